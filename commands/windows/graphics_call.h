// What the drawing, picture, printing and OpenGL handlers share on top of the drawing state.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <string_view>

#include "commands/windows/drawing.h"
#include "common/text/numbers.h"
#include "engine/call.h"
#include "engine/program.h"

namespace quendra {

// Takes the options that drawing reads (TRUECOLOR, PRINTRES) into the drawing state.
inline void Sync(Call& call) {
  DrawingState& drawing = Drawing();
  drawing.true_color = call.program().options().true_color;
  drawing.print_scale = call.program().options().print_res;
}

inline COLORREF Color(Call& call, int32_t value) {
  return ConvertColor(value, call.program().options().true_color);
}

// Error 237 when there is no window to draw on; false then.
inline bool RequireWindow(Call& call) {
  Sync(call);
  if (TheWindow().draw_dc) return true;
  call.Fail(ErrorCode::WindowRequired);
  return false;
}

// Error 221 with the keyword while a print job is open; true then.
inline bool RefuseWhilePrinting(Call& call, std::string_view keyword = {}) {
  Sync(call);
  if (!Drawing().printing) return false;
  call.Fail(ErrorCode::ForbiddenWhilePrinting, keyword.empty() ? call.name() : keyword);
  return true;
}

inline HICON ImageListIcon(intptr_t list, int32_t index) {
  return ImageList_GetIcon(reinterpret_cast<HIMAGELIST>(list), index, ILD_NORMAL);
}

// A resource name: a number when the text is a valid integer, else the text.
inline HICON ModuleIcon(HMODULE module, const std::string& name) {
  const IntegerParse number = ParseInteger(name);
  if (number.whole) return LoadIconA(module, MAKEINTRESOURCEA(number.value));
  return LoadIconA(module, name.c_str());
}

}  // namespace quendra
