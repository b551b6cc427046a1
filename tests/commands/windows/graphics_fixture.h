// A window with the main window's drawing DCs (its own DC and a back buffer of its size), made without
// the interpreter's window procedure, so that the drawing functions can be called and read back.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "commands/windows/drawing.h"

namespace quendra {

class GraphicsTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 240;

  void SetUp() override {
    WNDCLASSA window_class = {};
    window_class.style = CS_OWNDC;
    window_class.lpfnWndProc = DefWindowProcA;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.lpszClassName = "GRAPHICSTEST";
    RegisterClassA(&window_class);
    WindowState& window = TheWindow();
    window.instance = window_class.hInstance;
    window.window = CreateWindowExA(0, "GRAPHICSTEST", "test", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                                    nullptr, nullptr, window_class.hInstance, nullptr);
    ASSERT_TRUE(window.window);
    window.window_dc = window.draw_dc = GetDC(window.window);
    window.back_buffer_dc = window.draw_dc2 = CreateCompatibleDC(window.window_dc);
    window.back_buffer = CreateCompatibleBitmap(window.window_dc, kWidth, kHeight);
    window.back_buffer_previous = SelectObject(window.back_buffer_dc, window.back_buffer);
    window.logical_width = kWidth;
    window.logical_height = kHeight;
    Drawing() = DrawingState{};
  }

  void TearDown() override {
    ReleaseDrawing();
    WindowState& window = TheWindow();
    SelectObject(window.back_buffer_dc, window.back_buffer_previous);
    DeleteDC(window.back_buffer_dc);
    DeleteObject(window.back_buffer);
    DestroyWindow(window.window);
    window.window = nullptr;
    window.window_dc = window.draw_dc = window.back_buffer_dc = window.draw_dc2 = nullptr;
  }

  static COLORREF BackPixel(int x, int y) { return GetPixel(TheWindow().back_buffer_dc, x, y); }
};

}  // namespace quendra
