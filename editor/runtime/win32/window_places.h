// The operations for a program that makes and furnishes its windows itself: the texts of a status bar's
// parts. Each is a request that the GUI thread serves, and each may be called on either thread.
#pragma once

#include <windows.h>

#include <span>

#include "editor/runtime/win32/request_blocks.h"

namespace quendra::runtime {

void set_status_texts(HWND status_bar, std::span<const StatusText> parts);

}  // namespace quendra::runtime
