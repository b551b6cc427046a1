// The GDI statements: lines and shapes, pixels and flood fill, text, icons, pens, brushes, fonts, text
// colours, SCREEN, CLS, REPAINT, STARTPAINT/ENDPAINT, DELETEOBJECT and GETPIXEL, with the drawing
// state's system variables. Coordinates are multiplied by PRINTRES while a print job is open.
#include <windows.h>

#include <shellapi.h>

#include <array>
#include <string>

#include "commands/windows/drawing.h"
#include "commands/windows/graphics_call.h"
#include "commands/windows/windows_family.h"
#include "engine/call.h"
#include "engine/program.h"

namespace quendra {
namespace {

constexpr size_t kMaxText = 32767;

// x1, y1 - x2, y2 and what follows after ";": the coordinates of the shape statements.
template <size_t kCount>
std::array<int32_t, kCount> ReadShape(Call& call) {
  std::array<int32_t, kCount> values = {};
  values[0] = call.Int();
  values[1] = call.Read(Delimiter::Minus, Expect::Integer).integer;
  for (size_t i = 2; i + 1 < kCount; ++i) {
    // A pair's y ends at ";" when another pair follows.
    values[i] = i % 2 == 1 ? call.Read(Delimiter::Item, Expect::Integer).integer : call.Int();
  }
  values[kCount - 1] = call.LastInt();
  for (int32_t& value : values) value = Scaled(value);
  return values;
}

void CmdLine(Call& call) {
  Sync(call);
  const auto [x1, y1, x2, y2] = ReadShape<4>(call);
  OnBothDCs([&](HDC dc) { MoveToEx(dc, x1, y1, nullptr); });
  OnBothDCs([&](HDC dc) { LineTo(dc, x2, y2); });
}

void CmdLineTo(Call& call) {
  Sync(call);
  const int32_t x = Scaled(call.Int()), y = Scaled(call.LastInt());
  OnBothDCs([&](HDC dc) { LineTo(dc, x, y); });
}

void CmdMoveTo(Call& call) {
  Sync(call);
  const int32_t x = Scaled(call.Int()), y = Scaled(call.LastInt());
  OnBothDCs([&](HDC dc) { MoveToEx(dc, x, y, nullptr); });
}

void CmdRectangle(Call& call) {
  Sync(call);
  const auto [x1, y1, x2, y2] = ReadShape<4>(call);
  OnBothDCs([&](HDC dc) { Rectangle(dc, x1, y1, x2, y2); });
}

void CmdEllipse(Call& call) {
  Sync(call);
  const auto [x1, y1, x2, y2] = ReadShape<4>(call);
  OnBothDCs([&](HDC dc) { Ellipse(dc, x1, y1, x2, y2); });
}

void CmdRoundRect(Call& call) {
  Sync(call);
  const auto v = ReadShape<6>(call);
  OnBothDCs([&](HDC dc) { RoundRect(dc, v[0], v[1], v[2], v[3], v[4], v[5]); });
}

template <BOOL(WINAPI* kDraw)(HDC, int, int, int, int, int, int, int, int)>
void CmdArcShape(Call& call) {
  Sync(call);
  const auto v = ReadShape<8>(call);
  OnBothDCs([&](HDC dc) { kDraw(dc, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); });
}

void CmdSetPixel(Call& call) {
  if (!RequireWindow(call)) return;
  const int32_t x = Scaled(call.Int()), y = Scaled(call.Int());
  const COLORREF color = Color(call, call.LastInt());
  WindowState& window = TheWindow();
  SetPixel(window.draw_dc, x, y, color);
  if (!Drawing().printing && window.draw_dc2 != window.draw_dc) SetPixel(window.draw_dc2, x, y, color);
}

void CmdFill(Call& call) {
  if (!RequireWindow(call)) return;
  const int32_t x = Scaled(call.Int()), y = Scaled(call.Int());
  const COLORREF border = Color(call, call.LastInt());
  if (Drawing().brush_record.lbStyle == BS_NULL) return;
  WindowState& window = TheWindow();
  FloodFill(window.draw_dc, x, y, border);
  if (!Drawing().printing && window.draw_dc2 != window.draw_dc) FloodFill(window.draw_dc2, x, y, border);
}

void CmdDrawText(Call& call) {
  if (!RequireWindow(call)) return;
  const int32_t x = Scaled(call.Int()), y = Scaled(call.Int());
  const std::string text = call.LastAny().text().substr(0, kMaxText);
  WindowState& window = TheWindow();
  TextOutA(window.draw_dc, x, y, text.data(), static_cast<int>(text.size()));
  if (!Drawing().printing && window.draw_dc2 != window.draw_dc) {
    TextOutA(window.draw_dc2, x, y, text.data(), static_cast<int>(text.size()));
  }
}

void CmdUsePen(Call& call) {
  if (!RequireWindow(call)) return;
  const int32_t style = call.Int(), width = call.Int();
  const COLORREF color = Color(call, call.LastInt());
  UsePen(style, width, color);
}

void CmdUseBrush(Call& call) {
  if (!RequireWindow(call)) return;
  const int32_t style = call.Int();
  const COLORREF color = Color(call, call.LastInt());
  UseBrush(style, color);
}

void CmdUseFont(Call& call) {
  if (!RequireWindow(call)) return;
  const std::string name = call.Text().substr(0, kMaxText);
  const int32_t height = call.Int(), width = call.Int(), bold = call.Int(), italic = call.Int();
  const int32_t underline = call.LastInt();
  const Options& options = call.program().options();
  UseFont(name, height, width, bold != 0, italic != 0, underline != 0, options.charset, options.orientation);
}

void CmdTextColor(Call& call) {
  Sync(call);
  const COLORREF fore = Color(call, call.Int());
  const int32_t back = call.LastInt();
  OnBothDCs([&](HDC dc) {
    SetTextColor(dc, fore);
    SetBkMode(dc, back == -1 ? TRANSPARENT : OPAQUE);
    if (back != -1) SetBkColor(dc, ConvertColor(back, Drawing().true_color));
  });
}

void CmdScreen(Call& call) {
  if (RefuseWhilePrinting(call) || !RequireWindow(call)) return;
  const int32_t width = call.Int(), height = call.LastInt();
  MapScreen(width, height);
}

void CmdCls(Call& call) {
  if (RefuseWhilePrinting(call)) return;
  WindowState& window = TheWindow();
  window.console.Clear();
  if (call.HasArguments()) {
    const int32_t color = static_cast<int32_t>(Color(call, call.LastInt()));
    ClearDrawing(&color);
  } else {
    ClearDrawing(nullptr);
  }
}

void CmdRepaint(Call& call) {
  if (RefuseWhilePrinting(call)) return;
  const bool erase = call.HasArguments() && call.LastInt() != 0;
  WindowState& window = TheWindow();
  if (call.program().options().auto_paint > 0 && window.window) {
    if (erase) {
      RedrawWindow(window.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    } else {
      InvalidateRect(window.window, nullptr, FALSE);
      UpdateWindow(window.window);
    }
  }
  PumpUnlessSuspended(call.program());
}

// The five icon statements share one reading of their source.
void CmdDrawIcon(Call& call) {
  Sync(call);
  const Value source = call.Any();
  HICON icon = nullptr;
  bool owned = true;
  std::string name;
  HINSTANCE instance = TheWindow().instance;
  if (source.IsText()) {
    name = source.text();
    icon = LoadIconA(instance, name.c_str());
    if (!icon) {
      const int32_t index = call.Int();
      icon = ExtractIconA(instance, name.c_str(), static_cast<UINT>(index));
      if (icon == reinterpret_cast<HICON>(1)) icon = nullptr;  // the file holds no icons
    }
  } else {
    const intptr_t handle = source.integer;
    const std::string kind = HandleKind(handle);
    if (kind == "ICON") {
      icon = reinterpret_cast<HICON>(handle);
      owned = false;
    } else if (kind == "IMAGELIST") {
      icon = ImageListIcon(handle, call.Int());
    } else if (handle != 0 && kind == "MODULE") {
      icon = ModuleIcon(reinterpret_cast<HMODULE>(handle), call.Text());
    } else {
      icon = LoadIconA(nullptr, MAKEINTRESOURCEA(handle + 32512));
      owned = false;  // system icons are shared
    }
  }
  const int32_t x = call.Int(), y = call.LastInt();
  if (!DrawIconOnBoth(icon, x, y)) call.Warn(ErrorCode::IconMissing, name);
  if (icon && owned) DestroyIcon(icon);
}

void CmdStartPaint(Call& call) {
  const intptr_t target = call.LastInt();
  const ErrorCode message = StartPaint(target);
  if (message != ErrorCode::None) call.Fail(message, "STARTPAINT");
}

void CmdEndPaint(Call& call) {
  if (EndPaint() != ErrorCode::None) {
    call.Fail(ErrorCode::StartPaintMissing);
    return;
  }
  PumpUnlessSuspended(call.program());
}

void CmdDeleteObject(Call& call) { DeleteHandle(call.LastInt()); }

void FnGetPixel(Call& call) {
  Sync(call);
  const int32_t x = call.Int(), y = call.LastInt();
  call.ReturnLong(PixelValue(x, y, Drawing().true_color));
}

int32_t AsInt(const void* handle) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(handle)); }

void VarHdc(Call& call) { call.ReturnInt(AsInt(TheWindow().draw_dc)); }
void VarHdc2(Call& call) { call.ReturnInt(AsInt(TheWindow().draw_dc2)); }
void VarMemDc(Call& call) { call.ReturnLong(AsInt(Drawing().memory_dc)); }
void VarMemBmp(Call& call) { call.ReturnLong(AsInt(Drawing().memory_bitmap)); }
void VarFont(Call& call) { call.ReturnInt(AsInt(TheWindow().current_font)); }
void VarBmpX(Call& call) { call.ReturnInt(Drawing().picture_width); }
void VarBmpY(Call& call) { call.ReturnInt(Drawing().picture_height); }
void VarBmpB(Call& call) { call.ReturnInt(Drawing().picture_bits); }
void VarBmpCol(Call& call) { call.ReturnLong(Drawing().picture_colors); }
void VarBmpF(Call& call) { call.Return(Drawing().picture_scale); }
void VarMfX(Call& call) { call.ReturnInt(Drawing().metafile_x); }
void VarMfY(Call& call) { call.ReturnInt(Drawing().metafile_y); }

// SET "PDC": a DC to draw into as if printing; 0 gives the drawing back to the window.
void SetPdc(Call& call) {
  DrawingState& drawing = Drawing();
  const int32_t previous = drawing.printing ? AsInt(TheWindow().draw_dc) : 0;
  const int32_t value = call.LastInt();
  if (value != 0) {
    PointDrawingAt(reinterpret_cast<HDC>(static_cast<intptr_t>(value)));
    drawing.printing = true;
  } else {
    RestoreDrawingDCs();
    drawing.printing = false;
  }
  call.ReturnInt(previous);
}

void GetPdc(Call& call) { call.ReturnInt(Drawing().printing ? AsInt(TheWindow().draw_dc) : 0); }

void StartDrawing(Program&) { Drawing() = DrawingState{}; }
void EndDrawing(Program&) { ReleaseDrawing(); }

constexpr Statement kStatements[] = {
    {"SETPIXEL", CmdSetPixel, Effect::Windows},
    {"FILL", CmdFill, Effect::Windows},
    {"LINE", CmdLine, Effect::Windows},
    {"LINETO", CmdLineTo, Effect::Windows},
    {"MOVETO", CmdMoveTo, Effect::Windows},
    {"RECTANGLE", CmdRectangle, Effect::Windows},
    {"ROUNDRECT", CmdRoundRect, Effect::Windows},
    {"PIE", CmdArcShape<Pie>, Effect::Windows},
    {"ARC", CmdArcShape<Arc>, Effect::Windows},
    {"CHORD", CmdArcShape<Chord>, Effect::Windows},
    {"ELLIPSE", CmdEllipse, Effect::Windows},
    {"DRAWTEXT", CmdDrawText, Effect::Windows},
    {"USEPEN", CmdUsePen, Effect::Windows},
    {"USEBRUSH", CmdUseBrush, Effect::Windows},
    {"USEFONT", CmdUseFont, Effect::Windows},
    {"TEXTCOLOR", CmdTextColor, Effect::Windows},
    {"SCREEN", CmdScreen, Effect::Windows},
    {"CLS", CmdCls, Effect::Windows},
    {"REPAINT", CmdRepaint, Effect::Windows},
    {"DRAWICON", CmdDrawIcon, Effect::Windows},
    {"DRAWSYSICON", CmdDrawIcon, Effect::Windows},
    {"DRAWEXTICON", CmdDrawIcon, Effect::Windows},
    {"DRAWLIBICON", CmdDrawIcon, Effect::Windows},
    {"DRAWPROGICON", CmdDrawIcon, Effect::Windows},
    {"STARTPAINT", CmdStartPaint, Effect::Windows},
    {"ENDPAINT", CmdEndPaint, Effect::Windows},
    {"DELETEOBJECT", CmdDeleteObject, Effect::Windows},
};

constexpr Function kFunctions[] = {
    {"GETPIXEL", FnGetPixel, Effect::Windows},
};

constexpr SystemVariable kVariables[] = {
    {"%HDC", VarHdc, Effect::None},       {"%HDC2", VarHdc2, Effect::None},
    {"&MEMDC", VarMemDc, Effect::None},   {"&MEMBMP", VarMemBmp, Effect::None},
    {"%FONT", VarFont, Effect::None},     {"%BMPX", VarBmpX, Effect::None},
    {"%BMPY", VarBmpY, Effect::None},     {"%BMPB", VarBmpB, Effect::None},
    {"&BMPCOL", VarBmpCol, Effect::None}, {"!BMPF", VarBmpF, Effect::None},
    {"%MFX", VarMfX, Effect::None},       {"%MFY", VarMfY, Effect::None},
};

constexpr Option kOptions[] = {
    {"PDC", SetPdc, GetPdc, Effect::Windows},
};

}  // namespace

const Family kDrawingFamily = {"DRAWING", kStatements,  kFunctions, kVariables,
                               kOptions,  StartDrawing, EndDrawing};

}  // namespace quendra
