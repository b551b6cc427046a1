#include "commands/windows/drawing.h"

#include <windows.h>

#include <commctrl.h>

#include "commands/windows/printing.h"
#include "common/text/strings.h"
#include "common/win32/handle_kinds.h"

namespace quendra {
namespace {

HGDIOBJ& SavedObject(DrawingState& drawing, ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Pen: return drawing.saved_pen;
    case ObjectKind::Brush: return drawing.saved_brush;
    case ObjectKind::Font: break;
  }
  return drawing.saved_font;
}

HGDIOBJ CurrentObject(DrawingState& drawing, ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Pen: return drawing.pen;
    case ObjectKind::Brush: return drawing.brush;
    case ObjectKind::Font: break;
  }
  return TheWindow().current_font;
}

void SetCurrentObject(DrawingState& drawing, ObjectKind kind, HGDIOBJ object) {
  switch (kind) {
    case ObjectKind::Pen: drawing.pen = static_cast<HPEN>(object); return;
    case ObjectKind::Brush: drawing.brush = static_cast<HBRUSH>(object); return;
    case ObjectKind::Font: TheWindow().current_font = static_cast<HFONT>(object); return;
  }
}

bool IsWindowTarget(intptr_t target) {
  const DWORD type = GetObjectType(reinterpret_cast<HGDIOBJ>(target));
  return type != OBJ_BITMAP && type != OBJ_ENHMETADC && type != OBJ_DC && type != OBJ_MEMDC;
}

}  // namespace

DrawingState& Drawing() {
  static DrawingState state;
  return state;
}

COLORREF ConvertColor(int32_t value, bool true_color) {
  if (true_color) return static_cast<COLORREF>(value);
  const auto scale = [](int32_t c) { return c * 8 + (c * 8 > 0 ? 7 : 0); };
  const int32_t high = value / 1024, middle = value % 1024 / 32, low = value % 32;
  return static_cast<COLORREF>(scale(high) * 65536 + scale(middle) * 256 + scale(low));
}

DWORD CopyModeToRop(int32_t mode) {
  switch (mode) {
    case 1: return SRCAND;
    case 2: return SRCPAINT;
    case 3: return SRCINVERT;
    case 4: return DSTINVERT;
    default: return SRCCOPY;
  }
}

int32_t Scaled(int32_t value) {
  const DrawingState& drawing = Drawing();
  return drawing.printing ? value * drawing.print_scale : value;
}

void ReplaceObject(ObjectKind kind, HGDIOBJ object) {
  DrawingState& drawing = Drawing();
  WindowState& window = TheWindow();
  HGDIOBJ& saved = SavedObject(drawing, kind);
  if (saved) {
    // Out of every DC that may hold it, the window's too while drawing goes elsewhere, so it can go.
    for (HDC dc : {window.draw_dc2, window.draw_dc, window.back_buffer_dc, window.window_dc}) {
      if (dc) SelectObject(dc, saved);
    }
  }
  if (HGDIOBJ current = CurrentObject(drawing, kind)) {
    // The memory DC may hold the brush of MCLS: give it its own back before the brush goes.
    if (drawing.memory_dc && kind == ObjectKind::Brush)
      SelectObject(drawing.memory_dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(current);
  }
  if (kind == ObjectKind::Brush) DeleteKeptBrushes();
  SetCurrentObject(drawing, kind, object);
  if (window.draw_dc) {
    if (HGDIOBJ displaced = SelectObject(window.draw_dc, object)) saved = displaced;
  }
  if (window.draw_dc2) SelectObject(window.draw_dc2, object);
}

void DeleteKeptBrushes() {
  DrawingState& drawing = Drawing();
  const WindowState& window = TheWindow();
  const HDC holders[] = {window.draw_dc, window.draw_dc2, window.back_buffer_dc, window.window_dc,
                         drawing.memory_dc};
  std::erase_if(drawing.kept_brushes, [&](HBRUSH brush) {
    for (HDC dc : holders) {
      if (dc && GetCurrentObject(dc, OBJ_BRUSH) == brush) return false;
    }
    DeleteObject(brush);
    return true;
  });
}

void UsePen(int32_t style, int32_t width, COLORREF color) {
  if (width > 1 || style == PS_SOLID) width = Scaled(width);
  ReplaceObject(ObjectKind::Pen, CreatePen(style, width, color));
}

void UseBrush(int32_t style, COLORREF color) {
  LOGBRUSH& record = Drawing().brush_record;
  if (style == 0) {
    record.lbStyle = BS_NULL;
  } else if (style == 1) {
    record.lbStyle = BS_SOLID;
  } else if (style > 1) {
    record.lbStyle = BS_HATCHED;
    record.lbHatch = static_cast<ULONG_PTR>(style - 2);
  }
  record.lbColor = color;
  ReplaceObject(ObjectKind::Brush, CreateBrushIndirect(&record));
}

void UseFont(const std::string& name, int32_t height, int32_t width, bool bold, bool italic, bool underline,
             int32_t charset, int32_t orientation) {
  HFONT font =
      CreateFontA(Scaled(height), Scaled(width), orientation, orientation, bold ? FW_BOLD : FW_NORMAL, italic,
                  underline, FALSE, static_cast<DWORD>(charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  DEFAULT_QUALITY, DEFAULT_PITCH, name.c_str());
  ReplaceObject(ObjectKind::Font, font);
}

void PointDrawingAt(HDC dc) {
  WindowState& window = TheWindow();
  window.draw_dc = window.draw_dc2 = dc;
}

void RestoreDrawingDCs() {
  WindowState& window = TheWindow();
  window.draw_dc = window.window_dc;
  window.draw_dc2 = window.back_buffer_dc;
}

ErrorCode StartPaint(intptr_t target) {
  DrawingState& drawing = Drawing();
  WindowState& window = TheWindow();
  if (drawing.printing) return ErrorCode::ForbiddenWhilePrinting;
  if (drawing.paint_redirected) return ErrorCode::ForbiddenWhilePainting;
  drawing.paint_target = target;
  drawing.paint_redirected = true;
  drawing.paint_dc_made = false;
  if (target == reinterpret_cast<intptr_t>(window.window)) return ErrorCode::None;
  HGDIOBJ object = reinterpret_cast<HGDIOBJ>(target);
  const DWORD type = target == -1 ? 0 : GetObjectType(object);
  HDC dc = nullptr;
  if (target == -1) {
    dc = drawing.memory_dc;
  } else if (type == OBJ_BITMAP) {
    dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, object);
    drawing.paint_dc_made = true;
  } else if (type == OBJ_ENHMETADC || type == OBJ_DC || type == OBJ_MEMDC) {
    dc = static_cast<HDC>(object);
  } else {
    dc = GetDC(reinterpret_cast<HWND>(target));
  }
  drawing.paint_dc = dc;
  PointDrawingAt(dc);
  return ErrorCode::None;
}

ErrorCode EndPaint() {
  DrawingState& drawing = Drawing();
  WindowState& window = TheWindow();
  if (!drawing.paint_redirected) return ErrorCode::StartPaintMissing;
  drawing.paint_redirected = false;
  if (drawing.paint_target == reinterpret_cast<intptr_t>(window.window)) return ErrorCode::None;
  if (drawing.paint_dc_made) {
    DeleteDC(drawing.paint_dc);
  } else if (drawing.paint_target != -1 && IsWindowTarget(drawing.paint_target) &&
             drawing.paint_dc != drawing.memory_dc) {
    ReleaseDC(reinterpret_cast<HWND>(drawing.paint_target), drawing.paint_dc);
  }
  drawing.paint_dc = nullptr;
  drawing.paint_dc_made = false;
  RestoreDrawingDCs();
  return ErrorCode::None;
}

void ClearDrawing(const int32_t* color) {
  WindowState& window = TheWindow();
  if (color) {
    Drawing().brush_record.lbStyle = BS_SOLID;
    Drawing().brush_record.lbColor = static_cast<COLORREF>(*color);
    ReplaceObject(ObjectKind::Brush, CreateSolidBrush(static_cast<COLORREF>(*color)));
  } else {
    OnBothDCs([](HDC dc) { SelectObject(dc, GetStockObject(WHITE_BRUSH)); });
  }
  OnBothDCs([&](HDC dc) { PatBlt(dc, 0, 0, window.logical_width, window.logical_height, PATCOPY); });
  if (window.window) {
    InvalidateRect(window.window, nullptr, FALSE);
    UpdateWindow(window.window);
  }
}

void MapScreen(int32_t width, int32_t height) {
  WindowState& window = TheWindow();
  const DrawingState& drawing = Drawing();
  window.logical_width = width;
  window.logical_height = height;
  HWND target = window.window;
  if (drawing.paint_redirected && IsWindow(reinterpret_cast<HWND>(drawing.paint_target))) {
    target = reinterpret_cast<HWND>(drawing.paint_target);
  }
  RECT client = {};
  GetClientRect(target, &client);
  OnBothDCs([&](HDC dc) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, width, height, nullptr);
    SetViewportExtEx(dc, client.right, client.bottom, nullptr);
  });
}

int32_t PixelValue(int32_t x, int32_t y, bool true_color) {
  const COLORREF pixel = GetPixel(TheWindow().draw_dc, x, y);
  if (true_color) return pixel == CLR_INVALID ? -1 : static_cast<int32_t>(pixel);
  // Green in bits 10-14 and blue in 5-9, as GETGVALUE and GETBVALUE of old read them.
  return (GetGValue(pixel) >> 3) << 10 | (GetBValue(pixel) >> 3) << 5 | GetRValue(pixel) >> 3;
}

bool DrawIconOnBoth(HICON icon, int32_t x, int32_t y) {
  WindowState& window = TheWindow();
  if (!icon || !DrawIconEx(window.draw_dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL)) return false;
  if (window.draw_dc2 && window.draw_dc2 != window.draw_dc) {
    DrawIconEx(window.draw_dc2, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
  }
  return true;
}

std::string HandleKindName(intptr_t value) {
  const auto handle = reinterpret_cast<HANDLE>(value);
  if (value == 0) return {};
  if (auto name = win32::WindowClassOf(handle, 255)) return *name;
  if (const char* kind = win32::GdiObjectKind(handle)) return kind;
  if (win32::IsModule(handle)) return "Module";
  if (win32::IsIcon(handle)) return "Icon";
  if (win32::IsImageList(handle)) return "ImageList";
  return {};
}

std::string HandleKind(intptr_t handle) { return UpperAscii(HandleKindName(handle)); }

void DeleteHandle(intptr_t handle) {
  const std::string kind = HandleKind(handle);
  if (kind == "METAFILE") {
    DeleteEnhMetaFile(reinterpret_cast<HENHMETAFILE>(handle));
  } else if (kind == "ICON") {
    DestroyIcon(reinterpret_cast<HICON>(handle));
  } else if (kind == "IMAGELIST") {
    ImageList_Destroy(reinterpret_cast<HIMAGELIST>(handle));
  } else {
    DeleteObject(reinterpret_cast<HGDIOBJ>(handle));
  }
}

void ReleaseDrawing() {
  DrawingState& drawing = Drawing();
  WindowState& window = TheWindow();
  if (drawing.paint_redirected) EndPaint();
  if (drawing.printer_dc) EndPrintJob();  // a job still open at program end is printed
  if (drawing.printing && !drawing.printer_dc) RestoreDrawingDCs();  // SET "PDC"
  drawing.printing = false;
  const HGDIOBJ saved[] = {drawing.saved_pen, drawing.saved_brush, drawing.saved_font};
  for (HGDIOBJ object : saved) {
    if (!object) continue;
    if (window.draw_dc) SelectObject(window.draw_dc, object);
    if (window.draw_dc2) SelectObject(window.draw_dc2, object);
  }
  if (drawing.memory_dc) {
    SelectObject(drawing.memory_dc, drawing.memory_dc_original);
    SelectObject(drawing.memory_dc, GetStockObject(WHITE_BRUSH));
    DeleteDC(drawing.memory_dc);
  }
  if (drawing.memory_bitmap) DeleteObject(drawing.memory_bitmap);
  const HGDIOBJ current[] = {drawing.pen, drawing.brush, window.current_font};
  for (HGDIOBJ object : current) {
    if (object) DeleteObject(object);
  }
  for (HBRUSH brush : drawing.kept_brushes) DeleteObject(brush);
  window.current_font = nullptr;
  drawing = DrawingState{};
}

}  // namespace quendra
