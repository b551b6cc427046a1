// SciLexer.dll: the editing control, unchanged, with the language's lexer. The control's window class
// is registered as usual and then registered again with a window procedure of ours in front, which
// answers the lexer number 79 by installing our lexer and switches new controls to code page 1252.
#include <windows.h>

#include <Scintilla.h>

#include <new>

#include "editor/scilexer/scintilla_lexer.h"

// As the control's win32/ScintillaWin.h declares them.
namespace Scintilla::Internal {
int ResourcesRelease(bool fromDllMain) noexcept;
int RegisterClasses(void* hInstance) noexcept;
}  // namespace Scintilla::Internal

namespace quendra::scilexer {
namespace {

// SCI_SETLEXER: gone from the control, still sent by the editor with the lexer's number.
constexpr UINT kSetLexer = 4001;

constexpr wchar_t kClassName[] = L"Scintilla";
WNDPROC control_procedure = nullptr;

LRESULT Forward(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return CallWindowProcW(control_procedure, window, message, wparam, lparam);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kSetLexer) {
    // The control takes the lexer over and releases it when it gets another one or is destroyed.
    Scintilla::ILexer5* lexer = nullptr;
    if (wparam == kQuendraLexerId) lexer = new (std::nothrow) ScintillaLexer;
    return Forward(window, SCI_SETILEXER, 0, reinterpret_cast<LPARAM>(lexer));
  }
  const LRESULT result = Forward(window, message, wparam, lparam);
  // The control starts in UTF-8; the editor's texts are code page 1252.
  if (message == WM_CREATE && result == 0) Forward(window, SCI_SETCODEPAGE, 0, 0);
  return result;
}

bool RegisterControl(HINSTANCE instance) {
  if (!Scintilla::Internal::RegisterClasses(instance)) return false;
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof(window_class);
  if (!GetClassInfoExW(instance, kClassName, &window_class)) return false;
  UnregisterClassW(kClassName, instance);
  control_procedure = window_class.lpfnWndProc;
  window_class.lpfnWndProc = WindowProcedure;
  window_class.hInstance = instance;
  return RegisterClassExW(&window_class) != 0;
}

}  // namespace
}  // namespace quendra::scilexer

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) return quendra::scilexer::RegisterControl(instance) ? TRUE : FALSE;
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    // On process end (reserved != nullptr) Windows frees everything itself.
    UnregisterClassW(quendra::scilexer::kClassName, instance);
    Scintilla::Internal::ResourcesRelease(true);
  }
  return TRUE;
}
