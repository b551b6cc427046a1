// The drawing state that every GDI statement draws through: the two drawing DCs of the main window
// (WindowState::draw_dc and draw_dc2), which are drawn on together, the program's current pen, brush
// and font, the redirection of STARTPAINT, the print job, the memory bitmap and the picture information
// that picture statements leave. One per process, like the main window.
//
// What must stay true:
// - Outside a redirection and a print job draw_dc is the window's DC and draw_dc2 the back buffer;
//   during either both are one DC, and a statement draws on it once.
// - A program object (pen, brush, font) is selected into both drawing DCs; the object it displaced in
//   draw_dc is the saved object, selected back before the program object is deleted, never deleted.
//
// The functions here hold the GDI work of the statements and give a message (ErrorCode::None: none) instead
// of raising it, so that tests can call them without a running program.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "commands/windows/main_window.h"
#include "common/text/error_texts.h"

namespace quendra {

struct DrawingState {
  // Redirection (STARTPAINT).
  bool paint_redirected = false;
  intptr_t paint_target = 0;
  HDC paint_dc = nullptr;
  bool paint_dc_made = false;  // a DC made for a bitmap target, deleted by ENDPAINT

  // Program objects and what they displaced.
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HGDIOBJ saved_pen = nullptr, saved_brush = nullptr, saved_font = nullptr;
  LOGBRUSH brush_record = {BS_SOLID, 0, 0};
  // Former program brushes that MCLS left to the drawing DCs, which keep theirs; deleted once no DC
  // holds them (DeleteKeptBrushes).
  std::vector<HBRUSH> kept_brushes;

  // Printing.
  bool printing = false;
  HDC printer_dc = nullptr;
  double printer_scale_x = 1.0, printer_scale_y = 1.0;

  // The memory bitmap.
  HDC memory_dc = nullptr;
  HBITMAP memory_bitmap = nullptr;
  HGDIOBJ memory_dc_original = nullptr;

  // Picture information (%BMPX, %BMPY, %BMPB, &BMPCOL, !BMPF) and metafile size (%MFX, %MFY).
  int32_t picture_width = 0, picture_height = 0, picture_bits = 0, picture_colors = 0;
  double picture_scale = 1.0;
  int32_t metafile_x = 0, metafile_y = 0;

  // The OpenGL window (OGL "INIT"), whose rendered frame SAVEBMP and "&OGLBMP" read.
  HWND opengl_window = nullptr;

  // The settings of the moment, copied from the program's options by each statement.
  bool true_color = true;
  int32_t print_scale = 10;
};

DrawingState& Drawing();

// Colour and drawing-mode arguments.
COLORREF ConvertColor(int32_t value, bool true_color);
DWORD CopyModeToRop(int32_t mode);
int32_t Scaled(int32_t value);  // times PRINTRES while printing

// Calls `draw(dc)` on the first drawing DC and, when it differs, on the second.
template <typename Draw>
void OnBothDCs(Draw draw) {
  const WindowState& window = TheWindow();
  draw(window.draw_dc);
  if (window.draw_dc2 && window.draw_dc2 != window.draw_dc) draw(window.draw_dc2);
}

// Selects an object into both drawing DCs; what it displaced in the first is the saved object.
enum class ObjectKind { Pen, Brush, Font };
void ReplaceObject(ObjectKind kind, HGDIOBJ object);
// Deletes each of DrawingState::kept_brushes that no drawing, window or memory DC holds any more.
void DeleteKeptBrushes();
void UsePen(int32_t style, int32_t width, COLORREF color);
void UseBrush(int32_t style, COLORREF color);
void UseFont(const std::string& name, int32_t height, int32_t width, bool bold, bool italic, bool underline,
             int32_t charset, int32_t orientation);
// Makes both drawing DCs one DC (a printer's, a metafile's, SET "PDC") or gives them back to the window.
void PointDrawingAt(HDC dc);
void RestoreDrawingDCs();

ErrorCode StartPaint(intptr_t target);
ErrorCode EndPaint();
// CLS's drawing part: an optional solid brush, then the logical area filled with the brush.
void ClearDrawing(const int32_t* color);
void MapScreen(int32_t width, int32_t height);
// The pixel as GETPIXEL gives it.
int32_t PixelValue(int32_t x, int32_t y, bool true_color);
// DRAWICON and its family: draws an icon at its own size on the drawing DCs; false when it failed.
bool DrawIconOnBoth(HICON icon, int32_t x, int32_t y);
// DELETEOBJECT.
void DeleteHandle(intptr_t handle);
// The kind of a handle as CLASSOF names it: a window's class name, "BitMap", "MetaFile", "DC", "MemDC",
// "MetaDC", "Module", "Icon", "ImageList", or empty.
std::string HandleKindName(intptr_t handle);
// The same in upper case, as the statements test it.
std::string HandleKind(intptr_t handle);

// Program end: program objects deselected and deleted, redirection and memory bitmap released.
void ReleaseDrawing();

}  // namespace quendra
