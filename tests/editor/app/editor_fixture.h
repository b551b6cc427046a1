// The driver tests' view of the real editor: its windows, its document's text, and a fixture that starts it
// from a folder of its own, so that it finds fresh settings there (the editor keeps one settings file per
// start folder).
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "tests/driver/driver.h"

namespace quendra::driver {

inline constexpr wchar_t kTitle[] = L" Quended für Quendra 11.2 Free";
inline constexpr UINT kGetLength = 2006;  // the control's SCI_GETLENGTH

inline std::string Ansi(std::wstring_view text) {
  std::string bytes(text.size() * 2 + 1, '\0');
  const int length = WideCharToMultiByte(1252, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                         static_cast<int>(bytes.size()), nullptr, nullptr);
  bytes.resize(length);
  return bytes;
}

// Reads with every sharing allowed, as a reader beside the editor should: a test that polls the file may not
// keep the editor's save from replacing it.
inline std::string FileBytes(const std::wstring& path) {
  const OwnedHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string bytes;
  if (!file) return bytes;
  char buffer[65536];
  DWORD read = 0;
  while (ReadFile(file.get(), buffer, sizeof(buffer), &read, nullptr) && read > 0) bytes.append(buffer, read);
  return bytes;
}

inline void WriteFile(const std::wstring& path, const std::string& bytes) {
  std::ofstream(path.c_str(), std::ios::binary) << bytes;
}

inline bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The editing control that is shown: the one child of the tab control with a size.
inline HWND ShownEditor(HWND main) {
  const HWND tabs = FindWindowExW(main, nullptr, L"SysTabControl32", nullptr);
  for (HWND child = FindWindowExW(tabs, nullptr, L"Scintilla", nullptr); child;
       child = FindWindowExW(tabs, child, L"Scintilla", nullptr)) {
    RECT rect;
    GetWindowRect(child, &rect);
    if (rect.right > rect.left && IsWindowEnabled(child)) return child;
  }
  return nullptr;
}

inline HWND FocusOf(HWND main) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info);
  return info.hwndFocus;
}

inline std::string TextOf(HWND editor) {
  const LRESULT length = SendMessageW(editor, kGetLength, 0, 0);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessageA(editor, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Waits until the shown document holds the text; the failure tells what it held.
inline void WaitForText(const Process& editor, HWND main, const std::string& expected) {
  try {
    editor.WaitUntil([&] { return TextOf(ShownEditor(main)) == expected; }, "the typed text");
  } catch (const DriverError&) {
    FAIL() << "the document holds \"" << TextOf(ShownEditor(main)) << "\"";
  }
}

class Editor : public ::testing::Test {
 protected:
  // A start folder of its own, with `name` in it when it is given.
  void SetUp() override {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::wstring(temp) + L"quended " +
              std::wstring(info->name(), info->name() + strlen(info->name())) + L" " +
              std::to_wstring(GetTickCount()) + L" Ä";
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
    GetCurrentDirectoryW(MAX_PATH, saved_folder_);
    SetCurrentDirectoryW(folder_.c_str());
  }
  void TearDown() override { SetCurrentDirectoryW(saved_folder_); }

  std::wstring Path(std::wstring_view name) const { return folder_ + L"\\" + std::wstring(name); }

  // The settings file of this start folder: its path with "_" for "\\" and no ":".
  std::wstring SettingsFile() const {
    wchar_t appdata[MAX_PATH] = {};
    GetEnvironmentVariableW(L"APPDATA", appdata, MAX_PATH);
    std::wstring key;
    for (const wchar_t c : folder_) {
      if (c != L':') key.push_back(c == L'\\' ? L'_' : c);
    }
    return std::wstring(appdata) + L"\\QuendraFree\\" + key + L"\\QuendedFree.cfg";
  }

  static Process StartEditor(std::wstring_view arguments = {}) {
    return Process(ProgramBeside(L"QuendedFree.exe"), arguments);
  }

  // The editor with one document, named on its command line in quotes (test folders hold blanks).
  static Process StartEditorWith(const std::wstring& file) { return StartEditor(L"\"" + file + L"\""); }

  static HWND MainWindow(const Process& editor) {
    const HWND main = editor.WaitForWindow(kTitle);
    // Keys typed before the control has the focus would go to the main window.
    editor.WaitUntil([&] { return ShownEditor(main) != nullptr && FocusOf(main) == ShownEditor(main); },
                     "the editing control with the focus");
    return main;
  }

  static void CloseAndExpectExit(const Process& editor, HWND main) {
    RequestClose(main);
    EXPECT_EQ(editor.WaitForExit(), 0u);
  }

  std::wstring folder_;
  wchar_t saved_folder_[MAX_PATH] = {};
};

}  // namespace quendra::driver
