// The functions of the common-dialog and print-spooler DLLs, bound at their first use. Few programs open a
// file or colour dialog or print, and loading these two DLLs at start-up costs more than the rest of the
// interpreter's start. A function that cannot be bound fails as a cancelled dialog does.
//
// The file dialogs overrun a buffer of the system's own with a start name that does not fit one path
// together with the folder they start in, so both cut such a start name in lpstrFile to what fits.
#pragma once

#include <windows.h>

#include <commdlg.h>

namespace quendra {

BOOL OpenFileNameDialog(OPENFILENAMEA* dialog);    // GetOpenFileNameA
BOOL SaveFileNameDialog(OPENFILENAMEA* dialog);    // GetSaveFileNameA
BOOL ColorDialog(CHOOSECOLORA* dialog);            // ChooseColorA
BOOL PrintDialog(PRINTDLGA* dialog);               // PrintDlgA
BOOL DefaultPrinterName(char* name, DWORD* size);  // GetDefaultPrinterA

}  // namespace quendra
