#include "commands/windows/printing.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/win32/pictures.h"
#include "tests/commands/windows/graphics_fixture.h"

namespace quendra {
namespace {

using PrintingTest = GraphicsTest;

void Print(const char* text, int x, int y) {
  TextOutA(TheWindow().draw_dc, Scaled(x), Scaled(y), text,
           static_cast<int>(std::char_traits<char>::length(text)));
}

TEST_F(PrintingTest, ATwoPageJobGoesToTheDefaultPrinter) {
  DeleteFileA("C:\\out.ps");
  Drawing().print_scale = 10;
  ASSERT_EQ(StartPrintJob("Quendra-Testdruck mit einem viel zu langen Namen", false, nullptr),
            ErrorCode::None);
  DrawingState& drawing = Drawing();
  WindowState& window = TheWindow();
  EXPECT_TRUE(drawing.printing);
  EXPECT_EQ(window.draw_dc, drawing.printer_dc);
  EXPECT_EQ(window.draw_dc2, drawing.printer_dc);
  SIZE extent = {};
  GetWindowExtEx(drawing.printer_dc, &extent);
  EXPECT_EQ(extent.cx, 6400);
  EXPECT_EQ(extent.cy, 9600);
  EXPECT_EQ(StartPrintJob("again", false, nullptr), ErrorCode::ForbiddenWhilePrinting);
  EXPECT_EQ(StartPaint(-1), ErrorCode::ForbiddenWhilePrinting);

  UseFont("Courier New", 12, 0, false, false, false, DEFAULT_CHARSET, 0);
  UsePen(PS_SOLID, 1, 0);
  Print("Erste Seite", 50, 50);
  Rectangle(window.draw_dc, Scaled(50), Scaled(100), Scaled(300), Scaled(200));
  ASSERT_EQ(NextPrintPage(nullptr), ErrorCode::None);
  EXPECT_EQ(GetCurrentObject(drawing.printer_dc, OBJ_FONT), window.current_font);  // the font only
  Print("Zweite Seite", 50, 50);
  ASSERT_EQ(EndPrintJob(), ErrorCode::None);
  EXPECT_FALSE(drawing.printing);
  EXPECT_EQ(window.draw_dc, window.window_dc);
  EXPECT_EQ(window.draw_dc2, window.back_buffer_dc);
  EXPECT_EQ(EndPrintJob(), ErrorCode::StartPrintMissing);
  EXPECT_EQ(NextPrintPage(nullptr), ErrorCode::StartPrintMissing);

  const auto printed = ReadWholeFile("C:\\out.ps");
  ASSERT_TRUE(printed);
  const std::string text(printed->begin(), printed->end());
  EXPECT_NE(text.find("%%Pages: 2"), std::string::npos);
  EXPECT_NE(text.find("%%Title: Quendra-Testdruck mit einem viel"), std::string::npos);  // 32 characters
  EXPECT_EQ(text.find("viel zu"), std::string::npos);
  ASSERT_TRUE(WriteWholeFile(std::string(QUENDRA_TEST_PICTURES) + "/written/job.ps", *printed));
}

TEST_F(PrintingTest, TheHardCopyPrintsTheWindowsPicture) {
  DeleteFileA("C:\\out.ps");
  PatBlt(TheWindow().window_dc, 0, 0, kWidth, kHeight, BLACKNESS);
  EXPECT_EQ(PrintScreenRegion(100, 100, 300, 200, nullptr), ErrorCode::None);
  EXPECT_FALSE(Drawing().printing);
  const auto printed = ReadWholeFile("C:\\out.ps");
  ASSERT_TRUE(printed);
  const std::string text(printed->begin(), printed->end());
  EXPECT_NE(text.find("%%Title: ScreenCopy"), std::string::npos);
  EXPECT_EQ(PrintWindowCopy(nullptr, nullptr), ErrorCode::None);  // the desktop's DC
}

}  // namespace
}  // namespace quendra
