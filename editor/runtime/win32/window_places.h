// The operations for a program that makes and furnishes its windows itself: placing and showing them,
// the texts of a status bar's parts, and a window procedure of its own in front of a control's. Each
// is a request that the GUI thread serves, and each may be called on either thread.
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
// The window's messages go to the procedure, which hands them on to `former`; that is set before the
// first message arrives, on the GUI thread, where the procedure runs.
void put_window_procedure(HWND window, WNDPROC procedure, WNDPROC& former);

}  // namespace quendra::runtime
