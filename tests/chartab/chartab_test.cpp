// Drives the real ansi.exe. A cell (row r, column c) spans x = 18c to 18c + 17 and, for clicks,
// y = 18r + 5 to 18r + 22; its code is 16r + c + 15.
#include <windows.h>

#include <gtest/gtest.h>

#include "common/win32/handles.h"
#include "tests/driver/driver.h"

namespace quendra::driver {
namespace {

class CharTable : public ::testing::Test {
 protected:
  void SetUp() override { table_ = process_.WaitForWindow(L"TVN-ANSI-Tabelle 5.0-32"); }

  Box ClickForBox(POINT point, MouseButton button = MouseButton::kLeft) {
    Click(table_, point, button);
    return process_.WaitForMessageBox();
  }

  void CloseAndExpectExitCode0() {
    RequestClose(table_);
    EXPECT_EQ(process_.WaitForExit(), 0u);
  }

  Process process_{ProgramBeside(L"ansi.exe")};
  HWND table_ = nullptr;
};

TEST_F(CharTable, LeftClickCopiesTheCharacterAndShowsItsCodes) {
  struct Case {
    POINT point;
    const wchar_t* character;
    const wchar_t* codes;
  };
  const Case cases[] = {
      {{44, 66}, L"A", L"Zeichen: A\r\nAnsi-Code: 065\r\nHex: $41"},     // row 3, column 2
      {{20, 25}, L" ", L"Zeichen:  \r\nAnsi-Code: 032\r\nHex: $20"},     // the first cell
      {{300, 270}, L"ÿ", L"Zeichen: ÿ\r\nAnsi-Code: 0255\r\nHex: $FF"},  // the last cell
  };
  for (const Case& cell : cases) {
    SCOPED_TRACE(Utf8(cell.codes));
    ClearClipboard();
    const Box box = ClickForBox(cell.point);
    EXPECT_EQ(box.caption, L"Zeichen:");
    EXPECT_EQ(box.text, cell.codes);
    EXPECT_EQ(ClipboardText(), cell.character);
    EXPECT_FALSE(IsWindowEnabled(table_)) << "the box is task-modal";
    PressButton(box, IDOK);
  }
  CloseAndExpectExitCode0();
}

TEST_F(CharTable, ABusyClipboardStillGetsTheCodesShown) {
  ClearClipboard();
  {
    const ScopedClipboard held_by_the_test(nullptr);
    ASSERT_TRUE(held_by_the_test);
    const Box box = ClickForBox({44, 66});
    EXPECT_EQ(box.text, L"Zeichen: A\r\nAnsi-Code: 065\r\nHex: $41");
    PressButton(box, IDOK);
  }
  EXPECT_EQ(ClipboardText(), std::nullopt);
  CloseAndExpectExitCode0();
}

TEST_F(CharTable, ClickOutsideTheGridOnlyBeeps) {
  // Above the first row, left of the first column, column 17, row 15.
  for (const POINT miss : {POINT{150, 20}, POINT{10, 100}, POINT{306, 100}, POINT{100, 275}}) {
    Click(table_, miss);
  }
  // Clicks are handled in order, and a box would block the next one: the first box comes from "B".
  const Box box = ClickForBox({62, 66});
  EXPECT_EQ(box.text, L"Zeichen: B\r\nAnsi-Code: 066\r\nHex: $42");
  PressButton(box, IDOK);
  CloseAndExpectExitCode0();
}

TEST_F(CharTable, RightClickShowsTheUsageHintAnywhere) {
  for (const POINT point : {POINT{44, 66}, POINT{5, 5}}) {
    const Box box = ClickForBox(point, MouseButton::kRight);
    EXPECT_EQ(box.caption, L"ANSI Tabelle");
    EXPECT_EQ(
        box.text,
        L"Wählen Sie den gewünschten Buchstaben aus der Tabelle aus und klicken Sie Ihn mit der linken "
        L"Maustaste an. Der Buchstabe wird in die Zwischenablage kopiert und der ANSI-Wert wird angezeigt.");
    PressButton(box, IDOK);
  }
  CloseAndExpectExitCode0();
}

}  // namespace
}  // namespace quendra::driver
