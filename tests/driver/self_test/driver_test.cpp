// Tests the driver against this very program, started again as a peer with one of the roles below.
#include "tests/driver/driver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quendra::driver {
namespace {

constexpr wchar_t kEditorCaption[] = L"Peer editor";

// --box CAPTION TEXT: shows a message box and ends with exit code 7.
int ShowBox(const wchar_t* caption, const wchar_t* text) {
  MessageBoxW(nullptr, text, caption, MB_OK);
  return 7;
}

LRESULT CALLBACK EditorProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wparam, lparam);
}

// --editor: a window with a multi-line edit field that has the focus.
int RunEditor() {
  WNDCLASSW window_class = {};
  window_class.lpfnWndProc = EditorProcedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"PeerEditor";
  RegisterClassW(&window_class);
  const HWND window = CreateWindowExW(0, window_class.lpszClassName, kEditorCaption, WS_OVERLAPPEDWINDOW, 50,
                                      50, 300, 200, nullptr, nullptr, window_class.hInstance, nullptr);
  const HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 280, 150,
                                    window, nullptr, window_class.hInstance, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  SetFocus(edit);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

TEST(Driver, AnUnexpectedBoxFailsTheWaitAtOnceWithItsCaptionAndText) {
  Process peer(ProgramBeside(L"driver_test.exe"), L"--box Größe \"Die Datei fehlt.\"");
  try {
    peer.WaitForWindow(L"a window that never comes");
    FAIL() << "the wait did not fail";
  } catch (const DriverError& failure) {
    EXPECT_STREQ(
        failure.what(),
        "driver_test.exe showed a message box while the test waited for the window \"a window that never "
        "comes\": caption \"Größe\", text \"Die Datei fehlt.\"");
  }
}

TEST(Driver, ReadsAndPressesABoxAndGetsTheExitCode) {
  Process peer(ProgramBeside(L"driver_test.exe"), L"--box Frage \"Zeile 1\r\nÄnderung\"");
  const Box box = peer.WaitForMessageBox();
  EXPECT_EQ(box.caption, L"Frage");
  EXPECT_EQ(box.text, L"Zeile 1\r\nÄnderung");
  PressButton(box, IDOK);
  EXPECT_EQ(peer.WaitForExit(), 7u);
}

TEST(Driver, AProgramThatEndsFailsTheWait) {
  Process peer(ProgramBeside(L"driver_test.exe"), L"--exit");
  EXPECT_THROW(
      {
        try {
          peer.WaitForWindow(L"a window that never comes");
        } catch (const DriverError& failure) {
          EXPECT_STREQ(
              failure.what(),
              "driver_test.exe ended with exit code 3 while the test waited for the window \"a window that "
              "never comes\"");
          throw;
        }
      },
      DriverError);
}

TEST(Driver, TypesUmlautsAndEnter) {
  Process peer(ProgramBeside(L"driver_test.exe"), L"--editor");
  const HWND window = peer.WaitForWindow(kEditorCaption);
  const HWND edit = FindWindowExW(window, nullptr, L"Edit", nullptr);
  ASSERT_TRUE(edit);
  Type(window, L"Grüße\nÄ€ß");
  peer.WaitUntil([&] { return WindowText(edit) == L"Grüße\r\nÄ€ß"; }, "the typed text");
  RequestClose(window);
  EXPECT_EQ(peer.WaitForExit(), 0u);
}

}  // namespace
}  // namespace quendra::driver

int wmain(int count, wchar_t** arguments) {
  using namespace quendra::driver;
  const std::wstring_view role = count > 1 ? arguments[1] : L"";
  if (role == L"--box" && count == 4) return ShowBox(arguments[2], arguments[3]);
  if (role == L"--editor") return RunEditor();
  if (role == L"--exit") return 3;
  testing::InitGoogleTest(&count, arguments);
  return RUN_ALL_TESTS();
}
