// The operations for a program that makes and furnishes its windows itself: placing and showing them,
// and the texts of a status bar's parts. Each is a request that the GUI thread serves, and each may be
// called on either thread.
#pragma once

#include <windows.h>

#include <span>

#include "editor/runtime/win32/request_blocks.h"

namespace quendra::runtime {

// Moves and sizes each window and paints it again, in the order given.
void place_windows(std::span<const WindowPlace> places);
// Places the window, shows it with the show command and brings it to the front.
void show_window_at(const WindowPlace& place, int show_command);
void set_status_texts(HWND status_bar, std::span<const StatusText> parts);

}  // namespace quendra::runtime
