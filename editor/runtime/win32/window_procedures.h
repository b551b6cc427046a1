// The run time's window and dialog procedures: they turn messages into events for the program and
// publish each as one record. The main window (class FENSTER), the resource dialogs ("LDIALOG" and
// named templates) and the windows of class DIALOG each have their own.
#pragma once

#include <windows.h>

#include "editor/runtime/window_events.h"

namespace quendra::runtime {

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK ldialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK dialog_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// The decisions of the procedures, GUI thread only.
WindowEvents& window_events();
// Hands the event to the program as its delivery says and does what it asks of the window.
void publish(HWND window, WindowEvent event, WPARAM wparam = 0);
// A window that goes away takes its queued events, and those of its children, with it.
void discard_events_of(HWND window);

}  // namespace quendra::runtime
