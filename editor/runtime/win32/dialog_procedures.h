// The dialog procedures of the standard dialogs: the input box ("INPUT"), the edit box of the hidden
// list ("EDITBOX1", "EDITBOX2") and the choice from it ("LISTBOX1" to "LISTBOX8").
#pragma once

#include <windows.h>

namespace quendra::runtime {

// The creation parameter is the request's block (InputBoxBlock, ListBoxBlock) or, for the edit box,
// its title.
INT_PTR CALLBACK input_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK editbox_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK listbox_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace quendra::runtime
