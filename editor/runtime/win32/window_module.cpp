#include "editor/runtime/win32/window_module.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/resources/resource_ids.h"
#include "common/win32/console_palette.h"
#include "common/win32/handles.h"
#include "editor/runtime/console_text.h"
#include "editor/runtime/environment.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/options.h"
#include "editor/runtime/settings.h"
#include "editor/runtime/win32/dll_calls.h"
#include "editor/runtime/win32/drawing.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/registered_messages.h"
#include "editor/runtime/win32/system_environment.h"

namespace quendra::runtime {
namespace {

constexpr DWORD kStyleBase = 0x2000;
constexpr DWORD kMainStyle = WS_VISIBLE | WS_CLIPSIBLINGS | WS_OVERLAPPEDWINDOW | kStyleBase;

void measure_console_font(WindowModule& module) {
  const OwnedDC dc(CreateCompatibleDC(nullptr));
  const ScopedSelect font(dc.get(), GetStockObject(ANSI_FIXED_FONT));
  TEXTMETRICA metrics{};
  if (!GetTextMetricsA(dc.get(), &metrics)) return;
  module.cell_width = std::max<int>(metrics.tmAveCharWidth, 1);
  module.cell_height = std::max<int>(metrics.tmHeight, 1);
}

// The cursors of set_mouse_cursor, by number: a system cursor or one of ours.
struct CursorEntry {
  const char* system;
  const char* resource;
};

const CursorEntry kCursors[] = {
    {IDC_ARROW, nullptr},
    {IDC_IBEAM, nullptr},
    {IDC_WAIT, nullptr},
    {IDC_CROSS, nullptr},
    {IDC_UPARROW, nullptr},
    {IDC_SIZEALL, nullptr},
    {MAKEINTRESOURCEA(32641), nullptr},
    {IDC_SIZENWSE, nullptr},
    {IDC_SIZENESW, nullptr},
    {IDC_SIZEWE, nullptr},
    {IDC_SIZENS, nullptr},
    {nullptr, resources::kPrinterCursor},
    {nullptr, resources::kMoveCursor},
    {nullptr, resources::kSizeCursor},
    {IDC_NO, nullptr},
    {IDC_APPSTARTING, nullptr},
    {IDC_HELP, nullptr},
};

bool has_drawing_dc() { return drawing_state().drawing_dc != nullptr; }

// The console draws into the window and into the back buffer alike.
template <typename Draw>
void on_both(Draw draw) {
  const WindowModule& module = window_module();
  for (const HDC dc : {module.window_dc, module.memory_dc})
    if (dc) draw(dc);
}

void prepare_console(HDC dc) {
  const WindowModule& module = window_module();
  SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
  SetBkMode(dc, OPAQUE);
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  SetTextColor(dc, kConsolePalette[module.text_color & 15]);
  SetBkColor(dc, kConsolePalette[module.background_color & 15]);
}

// The last line is reached: everything moves up one line, and the freed line is blank.
void scroll_console(int columns) {
  WindowModule& module = window_module();
  const HWND main = gui_state().main_window;
  ScrollWindowEx(main, 0, -module.cell_height, nullptr, nullptr, nullptr, nullptr,
                 SW_SCROLLCHILDREN | SW_INVALIDATE);
  --module.row;
  const std::string blanks(static_cast<std::size_t>(columns) + 1, ' ');
  TextOutA(module.window_dc, 0, module.row * module.cell_height, blanks.c_str(),
           static_cast<int>(blanks.size()));
  BitBlt(module.memory_dc, 0, 0, module.client_width, module.client_height, module.window_dc, 0, 0, SRCCOPY);
}

// At the end every window of the GUI thread goes, so that the classes can go too.
BOOL CALLBACK destroy_window_of_thread(HWND window, LPARAM) {
  if (window != gui_state().request_window && IsWindow(window)) DestroyWindow(window);
  return TRUE;
}

void ensure_main_window() {
  if (gui_state().main_window) return;
  place_main_window((screen_width() - 640) / 2, (screen_height() - 480) / 2, 640, 480);
}

}  // namespace

WindowModule& window_module() {
  static WindowModule module;
  return module;
}

void window_module_init() {
  WindowModule& module = window_module();
  module.title = "Torvel2Cpp-Fenster";
  module.style = kMainStyle;
  module.extended_style = WS_EX_WINDOWEDGE;
  module.style_word = 15;
  module.no_menu = module.transparent = module.dialog_style_at_creation = false;
  module.dialog_style = false;
  module.painted = 0;
  module.column = module.row = 0;
  module.text_color = 0;
  module.background_color = 15;
  measure_console_font(module);
  INITCOMMONCONTROLSEX controls{sizeof controls,
                                ICC_DATE_CLASSES | ICC_UPDOWN_CLASS | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  reset_registered_messages();
  module.without_manifest = FindResourceA(gui_state().instance, MAKEINTRESOURCEA(1), RT_MANIFEST) == nullptr;
  module.display_dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  module.activex_library = nullptr;
}

void window_module_exit() {
  WindowModule& module = window_module();
  GuiState& gui = gui_state();
  EnumThreadWindows(GetCurrentThreadId(), destroy_window_of_thread, 0);
  gui.main_window = nullptr;
  if (module.small_icon) DestroyIcon(module.small_icon);
  module.small_icon = nullptr;
  reset_registered_messages();
  unregister_window_classes();
  if (module.activex_library) FreeLibrary(module.activex_library);
  module.activex_library = nullptr;
  if (module.display_dc) DeleteDC(module.display_dc);
  module.display_dc = nullptr;
}

void set_main_window(HWND window) { gui_state().main_window = window; }

HWND main_window() { return gui_state().main_window; }

void place_main_window(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  if (x < 0 || y < 0 || width < 0 || height < 0) report_warning(ErrorCode::NegativeWindowSize);
  if (const HWND main = gui_state().main_window) {
    set_window_pos(main, x, y, width, height, 0);
    RECT client{};
    GetClientRect(main, &client);
    window_module().client_width = client.right;
    window_module().client_height = client.bottom;
    return;
  }
  MainWindowBlock block{x, y, width, height};
  if (width == 0) block = {(screen_width() - x) / 2, (screen_height() - y) / 2, x, y};
  send_request(block);
}

void set_window_title(const p_string& text) {
  window_module().title = text;
  if (const HWND main = gui_state().main_window) SetWindowTextA(main, text.c_str());
}

// A later call adds to the four settings but never takes one away.
void set_window_style(std::int32_t bits) {
  WindowModule& module = window_module();
  module.style_word = bits;
  module.style = kStyleBase;
  module.extended_style = WS_EX_WINDOWEDGE;
  if (bits & kStyleMaximizeBox) module.style |= WS_MAXIMIZEBOX;
  if (bits & kStyleMinimizeBox) module.style |= WS_MINIMIZEBOX;
  if (bits & kStyleThickFrame) module.style |= WS_THICKFRAME;
  if (bits & kStyleSystemMenu) module.style |= WS_SYSMENU;
  if (bits & kStyleNoMenu) module.no_menu = true;
  if (bits & kStyleTransparent) module.transparent = true;
  if (bits & kStylePopup) {
    module.style = (module.style | WS_POPUP) & ~WS_CAPTION;
    module.extended_style &= ~WS_EX_WINDOWEDGE;
  }
  if (bits & kStyleSystemCommands) gui_state().system_command_as_command = true;
  if (bits & kStyleDialog) module.dialog_style = true;
  if (bits & kStyleToolWindow) module.extended_style |= WS_EX_TOOLWINDOW;
  if (bits & kStyleHidden) module.style &= ~WS_VISIBLE;
}

void maximize_main_window() { show_window_state(gui_state().main_window, SW_MAXIMIZE); }

std::int32_t client_width(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client.right - client.left;
}

std::int32_t client_height(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client.bottom - client.top;
}

void set_window_icon(const p_string& name) {
  if (!has_drawing_dc()) return report_error(ErrorCode::WindowRequired);
  const HWND main = gui_state().main_window;
  const auto icon = static_cast<HICON>(LoadImageA(gui_state().instance, name.c_str(), IMAGE_ICON, 0, 0, 0));
  if (!icon) report_warning(ErrorCode::IconMissing, name.view());
  SendMessageA(main, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  SetClassLongPtrA(main, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
  if (window_module().small_icon) DestroyIcon(window_module().small_icon);
  window_module().small_icon = icon;
}

void set_mouse_cursor(std::int32_t number) {
  if (number < 0 || number >= static_cast<std::int32_t>(std::size(kCursors)))
    return report_error(ErrorCode::CursorMissing);
  const CursorEntry& entry = kCursors[number];
  const HCURSOR cursor =
      entry.system ? LoadCursorA(nullptr, entry.system) : LoadCursorA(gui_state().instance, entry.resource);
  SetCursor(cursor);
  if (const HWND main = gui_state().main_window)
    SetClassLongPtrA(main, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
}

void set_control_font(std::intptr_t mode) { gui_state().control_font_mode = mode; }

void clear_window_color(std::int32_t color) {
  const OwnedBrush brush(CreateSolidBrush(color_ref(color)));
  fill_window(brush.get());
}

void clear_window() { fill_window(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))); }

void fill_window(HBRUSH brush) {
  ensure_main_window();
  WindowModule& module = window_module();
  const HWND main = gui_state().main_window;
  const RECT all{0, 0, screen_width(), screen_height()};
  const DrawingState& dcs = drawing_state();
  if (dcs.drawing_dc) FillRect(dcs.drawing_dc, &all, brush);
  if (dcs.mirror_dc && dcs.mirror_dc != dcs.drawing_dc) FillRect(dcs.mirror_dc, &all, brush);
  const std::int32_t auto_paint = window_switches().auto_paint.exchange(1);
  call_pointer(reinterpret_cast<const void*>(&InvalidateRect), main, nullptr, TRUE);
  call_pointer(reinterpret_cast<const void*>(&UpdateWindow), main);
  window_switches().auto_paint = auto_paint;
  module.column = module.row = 0;
}

void print_text(const p_string& text, std::int32_t separator_mode, bool wrap, bool pad) {
  ensure_main_window();
  WindowModule& module = window_module();
  on_both(prepare_console);
  const int columns = module.client_width / module.cell_width;
  const int rows = module.client_height / module.cell_height;
  std::vector<std::string> parts =
      console_parts(text.view(), columns, module.column, wrap, pad, value_settings().str_width);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string& part = parts[i];
    if (separator_mode == 0) part += ' ';
    if (module.row >= rows - 1) scroll_console(columns);
    const int x = module.column * module.cell_width, y = module.row * module.cell_height;
    on_both([&](HDC dc) { TextOutA(dc, x, y, part.c_str(), static_cast<int>(part.size())); });
    const bool held_back = i + 1 < parts.size();
    if (separator_mode == 2 || held_back) {
      module.column = 0;
      ++module.row;
    } else {
      module.column += static_cast<int>(part.size());
    }
  }
}

}  // namespace quendra::runtime
