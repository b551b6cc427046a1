// Drives real Windows programs from a test: starts one, finds its windows and message boxes, reads
// them, presses buttons, clicks, types and reads the clipboard.
//
// Every wait is for a condition, up to a timeout. A wait fails at once, with the box's caption and
// text, when the program shows a message box that the test is not waiting for, and when it ends.
// Failures are thrown as DriverError, which GoogleTest reports with its text.
//
// The programs of one Wine prefix share the input even on separate displays: a test that clicks or
// types takes the CTest RESOURCE_LOCK "keyboard", one that uses the clipboard also "clipboard".
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/win32/handles.h"

namespace quendra::driver {

using Timeout = std::chrono::milliseconds;
// Generous, because the programs may run emulated and several at once.
inline constexpr Timeout kPatience = std::chrono::seconds(30);

class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A message box (dialog class #32770) as it was found.
struct Box {
  HWND handle;
  std::wstring caption;
  std::wstring text;
};

enum class MouseButton { kLeft, kRight };

class Process {
 public:
  // Starts `program`; `arguments` go on its command line as they stand.
  explicit Process(const std::wstring& program, std::wstring_view arguments = {});
  Process(const Process&) = delete;
  // Ends the program if it still runs, so that a failed test leaves none behind.
  ~Process();

  DWORD id() const { return id_; }
  // A visible top-level window of the program with this caption.
  HWND WaitForWindow(std::wstring_view caption, Timeout timeout = kPatience) const;
  // A message box or a common dialog of the program.
  Box WaitForMessageBox(Timeout timeout = kPatience) const;
  // The same, while the program's own dialog `dialog` stays open beneath it.
  Box WaitForMessageBoxOver(HWND dialog, Timeout timeout = kPatience) const;
  // `what` names the condition in the failure.
  void WaitUntil(const std::function<bool()>& condition, std::string_view what,
                 Timeout timeout = kPatience) const;
  // The exit code.
  DWORD WaitForExit(Timeout timeout = kPatience) const;
  std::optional<Box> FindMessageBox() const;

 private:
  std::string name_;
  OwnedHandle process_;
  DWORD id_ = 0;
};

std::wstring WindowText(HWND window);
// Presses the button with this id (IDOK, IDYES, ...: the captions follow the locale) and waits
// until the box is gone.
void PressButton(const Box& box, int id);
// Waits until the point is free to click in the window, which must be enabled, then clicks with
// real mouse input.
void Click(HWND window, POINT client, MouseButton button = MouseButton::kLeft);
// Clicks an item of an open pop-up menu and waits until the menu has closed. The pointer rests on the
// item before the click: a menu opened under the pointer may still get the display's late report of
// the pointer entering it, which takes the pointer back to where the menu opened between press and
// release; the menu then chooses nothing and stays open, and the click is given again.
void ChooseFromMenu(HWND menu, POINT client);
// Brings the top-level window to the foreground and types the text as Unicode keystrokes, so that
// umlauts arrive whatever the keyboard layout; "\n" is the Enter key.
void Type(HWND window, std::wstring_view text);
// Presses the virtual keys in order and releases them the other way round: {VK_CONTROL, 'K'} is Ctrl+K.
void PressChord(HWND window, std::initializer_list<WORD> keys);
// Asks the window to close, as its close box does.
void RequestClose(HWND window);

std::optional<std::wstring> ClipboardText();
// Empties the clipboard, so that a test sees what the program puts on it.
void ClearClipboard();

// A file in the folder of the running test program, where the build puts the programs too.
std::wstring ProgramBeside(std::wstring_view file_name);
std::string Utf8(std::wstring_view text);

}  // namespace quendra::driver
