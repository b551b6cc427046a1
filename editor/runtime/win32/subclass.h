// The program's part in window messages: subclass_window puts the run time's procedure in front of a
// window's own, which runs the program's window-procedure callback on the GUI thread, but only while
// the program thread is parked in a wait, and holds it there until the callback is done.
#pragma once

#include <windows.h>

#include <cstdint>

namespace quendra::runtime {

// The program's callback (MainWindowProc in the editor); its result is the window's when it sets the
// option "winproc" to 0.
using WindowCallback = std::int32_t (*)();
void set_window_callback(WindowCallback callback);

// On: the run time's procedure in front of the window's own; a window already subclassed stays as it
// is. Off: the window's own procedure back.
void subclass_window(HWND window, bool on);
bool is_subclassed(HWND window);

// Inside the callback: whether it handles this message for this window.
bool is_winproc_message(HWND window, UINT message);

// Forgets the subclassed windows; the callback stays.
void reset_subclassing();

}  // namespace quendra::runtime
