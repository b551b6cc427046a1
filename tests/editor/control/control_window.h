// What the control's tests and the showcase set up alike: the syntax colours they start from, and a
// frame that stands in for the tab control with one configured control in it. Program thread.
#pragma once

#include <windows.h>

#include "editor/control/core/syntax_colors.h"
#include "editor/control/xscitorv.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/list_controls.h"

namespace quendra::editor {

inline constexpr SyntaxColors kTestColors{.normal = 0,
                                          .paper = 0xFFFFFF,
                                          .current = 0xE0FFFF,
                                          .comment = 0x008000,
                                          .number = 0x800080,
                                          .function = 0x800000,
                                          .strings = 0x0000C0,
                                          .directive = 0x808000,
                                          .op = 0x000080,
                                          .identifier = 0x404040,
                                          .structure = 0xC00000,
                                          .command = 0xFF0000,
                                          .system_var = 0x008080};

struct ControlWindow {
  HWND frame = nullptr;
  xscitorv editor;

  // The control fills the frame's client area below a strip as high as the tab control's tabs.
  explicit ControlWindow(int width = 700, int height = 500, int top = 26, DWORD style = WS_VISIBLE) {
    frame = runtime::create_control("STATIC", "Quendra", WS_OVERLAPPEDWINDOW | style, 10, 10, width, height,
                                    nullptr, 0, GetModuleHandleA(nullptr), 0);
    editor.Create(frame, 2, top, width - 20, height - top - 34, 4000);
  }
  ControlWindow(const ControlWindow&) = delete;
  ~ControlWindow() {
    editor.Free();
    runtime::DestroyWindowBlock block;
    block.window = frame;
    runtime::send_request(block);
  }
};

}  // namespace quendra::editor
