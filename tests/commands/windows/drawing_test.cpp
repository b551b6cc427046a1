#include "commands/windows/drawing.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "commands/windows/pictures.h"
#include "common/win32/pictures.h"
#include "tests/commands/windows/graphics_fixture.h"

namespace quendra {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

TEST(ConvertColor, ReadsFifteenBitColoursWithBlueOnTop) {
  EXPECT_EQ(ConvertColor(31, false), kRed);
  EXPECT_EQ(ConvertColor(31 * 1024, false), kBlue);
  EXPECT_EQ(ConvertColor(32767, false), kWhite);
  EXPECT_EQ(ConvertColor(0, false), 0u);
  EXPECT_EQ(ConvertColor(0x123456, true), 0x123456u);
  EXPECT_EQ(CopyModeToRop(3), static_cast<DWORD>(SRCINVERT));
  EXPECT_EQ(CopyModeToRop(9), static_cast<DWORD>(SRCCOPY));
}

TEST_F(GraphicsTest, ABrushFillsBothDCsAndTheStockBrushReplacesIt) {
  const int32_t red = static_cast<int32_t>(kRed);
  ClearDrawing(&red);
  EXPECT_EQ(BackPixel(10, 10), kRed);
  EXPECT_EQ(GetPixel(TheWindow().window_dc, 10, 10), kRed);
  HBRUSH brush = Drawing().brush;
  ClearDrawing(nullptr);  // selects the white stock brush; the program's brush stays allocated
  EXPECT_EQ(BackPixel(10, 10), kWhite);
  EXPECT_EQ(Drawing().brush, brush);
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  UseBrush(1, kBlue);  // still deletes the earlier brush
  EXPECT_EQ(GetObjectType(brush), 0u);
}

TEST_F(GraphicsTest, PenAndBrushDrawOnTheBackBuffer) {
  UsePen(PS_SOLID, 1, kBlue);
  UseBrush(1, kRed);
  OnBothDCs([](HDC dc) { Rectangle(dc, 20, 20, 60, 60); });
  EXPECT_EQ(BackPixel(20, 40), kBlue);
  EXPECT_EQ(BackPixel(40, 40), kRed);
  UseBrush(0, kRed);  // null brush: an outline only
  OnBothDCs([](HDC dc) { Rectangle(dc, 100, 20, 140, 60); });
  EXPECT_NE(BackPixel(120, 40), kRed);
  UseBrush(-1, kBlue);  // a negative style keeps the null style
  EXPECT_EQ(Drawing().brush_record.lbStyle, static_cast<UINT>(BS_NULL));
  UseBrush(7, kBlue);
  EXPECT_EQ(Drawing().brush_record.lbStyle, static_cast<UINT>(BS_HATCHED));
  EXPECT_EQ(Drawing().brush_record.lbHatch, static_cast<ULONG_PTR>(HS_DIAGCROSS));
}

TEST_F(GraphicsTest, PrintScaleWidensSolidPensAndFonts) {
  DrawingState& drawing = Drawing();
  drawing.printing = true;
  drawing.print_scale = 10;
  EXPECT_EQ(Scaled(10), 100);
  UsePen(PS_DASH, 1, 0);
  LOGPEN pen = {};
  GetObjectA(drawing.pen, sizeof pen, &pen);
  EXPECT_EQ(pen.lopnWidth.x, 1);
  UsePen(PS_SOLID, 1, 0);
  GetObjectA(drawing.pen, sizeof pen, &pen);
  EXPECT_EQ(pen.lopnWidth.x, 10);
  UseFont("Arial", 12, 0, true, false, false, DEFAULT_CHARSET, 0);
  LOGFONTA font = {};
  GetObjectA(TheWindow().current_font, sizeof font, &font);
  EXPECT_EQ(font.lfHeight, 120);
  EXPECT_EQ(font.lfWeight, FW_BOLD);
  drawing.printing = false;
}

TEST_F(GraphicsTest, ManyChangesOfObjectsLeakNothing) {
  UsePen(PS_SOLID, 1, 0);
  UseBrush(1, 0);
  UseFont("Arial", 12, 0, false, false, false, DEFAULT_CHARSET, 0);
  std::set<uintptr_t> slots;
  for (int i = 0; i < 100000; ++i) {
    const COLORREF color = static_cast<COLORREF>(i);
    switch (i % 4) {
      case 0: UsePen(i % 5, 1 + i % 4, color); break;
      case 1: UseBrush(i % 8, color); break;
      case 2:
        ASSERT_EQ(RemakeMemoryBitmap(8 + i % 5, 8, (i / 4) % 2 ? &color : nullptr), ErrorCode::None);
        break;
      default: UseFont("Arial", 8 + i % 20, 0, i & 1, false, false, DEFAULT_CHARSET, 0); break;
    }
    if (!Drawing().pen || !Drawing().brush || !TheWindow().current_font) FAIL() << "no GDI object at " << i;
    // A freed handle's slot in the process's handle table is used again; a leak takes ever new ones.
    for (const void* handle :
         {static_cast<const void*>(Drawing().pen), static_cast<const void*>(Drawing().brush),
          static_cast<const void*>(TheWindow().current_font),
          static_cast<const void*>(Drawing().memory_bitmap), static_cast<const void*>(Drawing().memory_dc)}) {
      slots.insert(reinterpret_cast<uintptr_t>(handle) & 0xFFFF);
    }
  }
  EXPECT_LT(slots.size(), 200u);
  // The saved objects are the DC's own, never a program object.
  EXPECT_NE(Drawing().saved_pen, Drawing().pen);
  EXPECT_EQ(GetCurrentObject(TheWindow().draw_dc2, OBJ_PEN), Drawing().pen);
}

TEST_F(GraphicsTest, StartPaintDrawsIntoABitmapUntilEndPaint) {
  HBITMAP bitmap = CreateCompatibleBitmap(TheWindow().window_dc, 50, 50);
  ASSERT_EQ(StartPaint(reinterpret_cast<intptr_t>(bitmap)), ErrorCode::None);
  EXPECT_EQ(StartPaint(reinterpret_cast<intptr_t>(bitmap)), ErrorCode::ForbiddenWhilePainting);
  WindowState& window = TheWindow();
  EXPECT_EQ(window.draw_dc, window.draw_dc2);
  OnBothDCs([](HDC dc) { PatBlt(dc, 0, 0, 50, 50, WHITENESS); });
  EXPECT_EQ(EndPaint(), ErrorCode::None);
  EXPECT_EQ(EndPaint(), ErrorCode::StartPaintMissing);
  EXPECT_EQ(window.draw_dc, window.window_dc);
  EXPECT_EQ(window.draw_dc2, window.back_buffer_dc);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  EXPECT_EQ(GetPixel(dc, 25, 25), kWhite);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST_F(GraphicsTest, StartPaintOnTheMainWindowChangesNothing) {
  WindowState& window = TheWindow();
  ASSERT_EQ(StartPaint(reinterpret_cast<intptr_t>(window.window)), ErrorCode::None);
  EXPECT_EQ(window.draw_dc2, window.back_buffer_dc);
  EXPECT_EQ(EndPaint(), ErrorCode::None);
  EXPECT_EQ(window.draw_dc2, window.back_buffer_dc);
  Drawing().printing = true;
  EXPECT_EQ(StartPaint(-1), ErrorCode::ForbiddenWhilePrinting);
  Drawing().printing = false;
}

TEST_F(GraphicsTest, GetPixelGivesTheOldFifteenBitLayout) {
  SetPixel(TheWindow().draw_dc, 5, 5, kBlue);
  EXPECT_EQ(PixelValue(5, 5, false), 31 * 32);
  EXPECT_EQ(PixelValue(5, 5, true), static_cast<int32_t>(kBlue));
}

TEST_F(GraphicsTest, ScreenMapsTheLogicalAreaOntoTheClientArea) {
  MapScreen(kWidth / 2, kHeight / 2);
  const int32_t blue = static_cast<int32_t>(kBlue);
  ClearDrawing(&blue);
  EXPECT_EQ(BackPixel(kWidth / 2 - 1, kHeight / 2 - 1), kBlue);  // logical units: the whole client area
  SIZE extent = {};
  GetWindowExtEx(TheWindow().draw_dc2, &extent);
  EXPECT_EQ(extent.cx, kWidth / 2);
  SetMapMode(TheWindow().draw_dc2, MM_TEXT);
  EXPECT_EQ(BackPixel(kWidth - 1, kHeight - 1), kBlue);
}

TEST_F(GraphicsTest, IconsAndHandleKinds) {
  HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(32515));  // exclamation
  EXPECT_TRUE(DrawIconOnBoth(icon, 10, 10));
  EXPECT_FALSE(DrawIconOnBoth(nullptr, 10, 10));
  HICON own = CopyIcon(icon);
  EXPECT_EQ(HandleKind(reinterpret_cast<intptr_t>(own)), "ICON");
  DeleteHandle(reinterpret_cast<intptr_t>(own));
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  EXPECT_EQ(HandleKind(reinterpret_cast<intptr_t>(bitmap)), "BITMAP");
  DeleteHandle(reinterpret_cast<intptr_t>(bitmap));
  EXPECT_EQ(GetObjectType(bitmap), 0u);
  EXPECT_EQ(HandleKind(reinterpret_cast<intptr_t>(TheWindow().window)), "GRAPHICSTEST");
  EXPECT_EQ(HandleKind(reinterpret_cast<intptr_t>(TheWindow().back_buffer_dc)), "MEMDC");
}

TEST_F(GraphicsTest, ADrawingOfEveryShapeLandsInTheBackBuffer) {
  const int32_t white = static_cast<int32_t>(kWhite);
  ClearDrawing(&white);
  UsePen(PS_SOLID, 3, RGB(0, 0, 128));
  UseBrush(1, RGB(255, 200, 0));
  OnBothDCs([](HDC dc) { Rectangle(dc, 10, 10, 110, 70); });
  UseBrush(7, RGB(0, 160, 0));
  OnBothDCs([](HDC dc) { Ellipse(dc, 130, 10, 230, 90); });
  UseBrush(1, kRed);
  OnBothDCs([](HDC dc) { Pie(dc, 240, 10, 310, 80, 310, 45, 275, 10); });
  OnBothDCs([](HDC dc) { RoundRect(dc, 10, 100, 110, 160, 20, 20); });
  UsePen(PS_DASH, 1, 0);
  OnBothDCs([](HDC dc) {
    MoveToEx(dc, 10, 200, nullptr);
    LineTo(dc, 310, 180);
  });
  UseFont("Arial", 24, 0, true, false, true, DEFAULT_CHARSET, 0);
  OnBothDCs([](HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 130, 110, "Quendra", 7);
  });
  EXPECT_TRUE(DrawIconOnBoth(LoadIconA(nullptr, MAKEINTRESOURCEA(32515)), 270, 120));
  EXPECT_EQ(BackPixel(60, 40), RGB(255, 200, 0));
  EXPECT_EQ(BackPixel(11, 40), RGB(0, 0, 128));
  HBITMAP copy = CopyRegion(TheWindow().back_buffer_dc, 0, 0, kWidth, kHeight);
  const auto pixels = PixelsOfBitmap(copy, TheWindow().window_dc);
  ASSERT_TRUE(pixels);
  WriteWholeFile(std::string(QUENDRA_TEST_PICTURES) + "/written/drawing.png", *EncodePng(*pixels));
  DeleteObject(copy);
}

}  // namespace
}  // namespace quendra
