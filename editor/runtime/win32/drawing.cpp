#include "editor/runtime/win32/drawing.h"

#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "common/win32/handles.h"
#include "common/win32/printing.h"
#include "editor/runtime/environment.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/options.h"
#include "editor/runtime/win32/dll_calls.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::runtime {
namespace {

constexpr std::int32_t kLongestJobName = 32;
constexpr std::size_t kLongestFace = 31;

bool printing_now() {
  const DrawingState& state = drawing_state();
  return state.drawing_dc && state.drawing_dc == state.printer_dc;
}

std::int32_t scaled(std::int32_t value) {
  return static_cast<std::int32_t>(value * drawing_state().print_factor);
}

void restore_window_dcs() {
  DrawingState& state = drawing_state();
  state.drawing_dc = state.window_dc;
  state.mirror_dc = state.back_buffer_dc;
}

// The printer chosen in the dialog, which runs on the GUI thread, the thread of its owner; a
// cancel leaves no error.
struct ChosenPrinter {
  HDC dc = nullptr;
  DWORD error = 0;
};

ChosenPrinter chosen_printer() {
  struct Dialog {
    static std::uint32_t WINAPI run(ChosenPrinter* chosen) {
      chosen->dc = ChoosePrinterDC(gui_state().main_window).dc;
      chosen->error = chosen->dc ? 0 : CommDlgExtendedError();
      return 0;
    }
  };
  ChosenPrinter chosen;
  call_pointer(reinterpret_cast<const void*>(&Dialog::run), &chosen);
  return chosen;
}

// The printer of the job's name: asked for with "*", else the default one. Error 235 when none is
// had, except for a cancelled dialog.
HDC printer_for(p_string& name) {
  if (name.length() > kLongestJobName) name = p_string(name.view().substr(0, kLongestJobName));
  if (!name.view().starts_with("*")) {
    const HDC dc = DefaultPrinterDC().dc;
    if (!dc) report_error(ErrorCode::PrintingImpossible);
    return dc;
  }
  name = name.length() == 1 ? p_string("DruckSeite") : p_string(name.view().substr(1));
  const ChosenPrinter chosen = chosen_printer();
  if (chosen.error) report_error(ErrorCode::PrintingImpossible);
  return chosen.dc;
}

// A new page with the job's mapping, pen, brush, font and colours.
void set_up_page() {
  const DrawingState& state = drawing_state();
  const HDC dc = state.printer_dc;
  StartPage(dc);
  PrinterDC printer{dc, GetDeviceCaps(dc, LOGPIXELSX) / 300.0, GetDeviceCaps(dc, LOGPIXELSY) / 300.0};
  MapPrinterPage(printer, scaled(640), scaled(960));
  SelectObject(dc, state.draw_pen);
  SelectObject(dc, state.draw_brush);
  if (state.drawing_font) SelectObject(dc, state.drawing_font);
  SetTextColor(dc, state.text_color);
  if (state.back_color == -1) {
    SetBkMode(dc, TRANSPARENT);
  } else {
    SetBkColor(dc, static_cast<COLORREF>(state.back_color));
    SetBkMode(dc, OPAQUE);
  }
}

void delete_printer_dc(HDC dc) { call_external("GDI32", "DeleteDC", dc); }

}  // namespace

DrawingState& drawing_state() {
  static DrawingState state;
  return state;
}

void drawing_init() {
  DrawingState& state = drawing_state();
  state = DrawingState();
  state.draw_brush = GetSysColorBrush(COLOR_WINDOW);
  state.draw_pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  window_switches().orientation = 0;
  window_switches().charset = DEFAULT_CHARSET;
}

void drawing_exit() {
  DrawingState& state = drawing_state();
  if (state.memory_dc) DeleteDC(state.memory_dc);
  if (state.memory_bitmap) DeleteObject(state.memory_bitmap);
  if (state.drawing_font) DeleteObject(state.drawing_font);
  // The pen and the brush are the system's own: deleting them does nothing, so nothing is deleted.
  state = DrawingState();
}

void set_window_dcs(HDC window_dc, HDC back_buffer_dc) {
  DrawingState& state = drawing_state();
  state.window_dc = window_dc;
  state.back_buffer_dc = back_buffer_dc;
  restore_window_dcs();
}

void printer_dc_cleared() {
  drawing_state().drawing_dc = drawing_state().window_dc;
  drawing_state().print_active = 0;
}

HFONT make_font(const p_string& face, std::int32_t height, std::int32_t width, std::int32_t bold,
                std::int32_t italic, std::int32_t underline) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfEscapement = font.lfOrientation = window_switches().orientation;
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = static_cast<BYTE>(italic);
  font.lfUnderline = static_cast<BYTE>(underline);
  font.lfCharSet = static_cast<BYTE>(window_switches().charset.load());
  const std::string_view name = face.c_str();
  std::memcpy(font.lfFaceName, name.data(), std::min(name.size(), kLongestFace));
  return CreateFontIndirectA(&font);
}

void draw_text(std::int32_t x, std::int32_t y, const p_string& text) {
  const DrawingState& state = drawing_state();
  if (!state.drawing_dc) return report_error(ErrorCode::WindowRequired);
  if (printing_now()) {
    TextOutA(state.drawing_dc, scaled(x), scaled(y), text.view().data(), text.length());
    return;
  }
  TextOutA(state.drawing_dc, x, y, text.view().data(), text.length());
  if (state.drawing_dc == state.window_dc && state.mirror_dc)
    TextOutA(state.mirror_dc, x, y, text.view().data(), text.length());
}

void set_draw_font(const p_string& face, std::int32_t height, std::int32_t width, std::int32_t bold,
                   std::int32_t italic, std::int32_t underline) {
  DrawingState& state = drawing_state();
  if (!state.drawing_dc) return report_error(ErrorCode::WindowRequired);
  if (printing_now()) {
    height = scaled(height);
    width = scaled(width);
  }
  state.drawing_font = make_font(face, height, width, bold, italic, underline);
  const HGDIOBJ previous = SelectObject(state.drawing_dc, state.drawing_font);
  if (state.drawing_dc == state.window_dc && state.mirror_dc)
    SelectObject(state.mirror_dc, state.drawing_font);
  // The font it replaced was the previous drawing font, or the DC's stock font, which ignores this.
  if (previous && previous != state.drawing_font) DeleteObject(previous);
}

void create_memory_bitmap(std::int32_t width, std::int32_t height, std::int32_t colour) {
  DrawingState& state = drawing_state();
  const ScopedDC screen(nullptr);
  if (!state.memory_dc) state.memory_dc = CreateCompatibleDC(screen.get());
  const HBITMAP bitmap = CreateCompatibleBitmap(screen.get(), width, height);
  SelectObject(state.memory_dc, bitmap);
  if (state.memory_bitmap) DeleteObject(state.memory_bitmap);
  state.memory_bitmap = bitmap;
  const RECT whole{0, 0, width, height};
  if (colour == -1) {
    FillRect(state.memory_dc, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return;
  }
  const OwnedBrush brush(CreateSolidBrush(color_ref(colour)));
  FillRect(state.memory_dc, &whole, brush.get());
}

HBITMAP copy_memory_bitmap() {
  const HBITMAP source = drawing_state().memory_bitmap;
  if (!source) return nullptr;
  // Without LR_COPYRETURNORG: a program that deletes its copy must not delete the run time's bitmap.
  return static_cast<HBITMAP>(CopyImage(source, IMAGE_BITMAP, 0, 0, 0));
}

void start_print(p_string name) {
  // A job needs the main window's DCs to come back to; printing without one makes it.
  if (!gui_state().main_window) clear_window();
  DrawingState& state = drawing_state();
  const HDC dc = printer_for(name);
  if (!dc) return;
  state.printer_dc = dc;
  window_switches().printer_dc = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(dc));
  // Integer arithmetic in this order keeps the page whole at any resolution.
  state.page_extent = {GetDeviceCaps(dc, LOGPIXELSX) * 2200 / 300,
                       GetDeviceCaps(dc, LOGPIXELSY) * 3300 / 300};
  state.print_factor = window_switches().print_resolution;
  state.drawing_dc = state.mirror_dc = dc;
  DOCINFOA document{};
  document.cbSize = sizeof document;
  document.lpszDocName = name.c_str();
  if (StartDocA(dc, &document) <= 0) {
    delete_printer_dc(dc);
    state.printer_dc = nullptr;
    window_switches().printer_dc = 0;
    restore_window_dcs();
    return report_error(ErrorCode::PrintingImpossible);
  }
  set_up_page();
  state.print_active = 1;
}

void new_print_page() {
  EndPage(drawing_state().printer_dc);
  set_up_page();
}

void end_print() {
  DrawingState& state = drawing_state();
  if (!state.print_active) return report_error(ErrorCode::StartPaintMissing);
  EndPage(state.printer_dc);
  EndDoc(state.printer_dc);
  restore_window_dcs();
  delete_printer_dc(state.printer_dc);
  state.print_active = 0;
}

void delete_handle(HANDLE handle) {
  ICONINFO icon{};
  if (GetIconInfo(static_cast<HICON>(handle), &icon)) {
    if (icon.hbmColor) DeleteObject(icon.hbmColor);
    if (icon.hbmMask) DeleteObject(icon.hbmMask);
    DestroyIcon(static_cast<HICON>(handle));
  } else if (GetObjectType(handle) == OBJ_ENHMETAFILE) {
    DeleteEnhMetaFile(static_cast<HENHMETAFILE>(handle));
  } else {
    DeleteObject(handle);
  }
}

}  // namespace quendra::runtime
