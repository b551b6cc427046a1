// Statements that act on the main window and its console: its place, title, style, icon and cursor, the
// console's colours and font, and text frames.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "commands/windows/main_window.h"
#include "commands/windows/windows_family.h"
#include "common/resources/resource_ids.h"
#include "common/text/numbers.h"
#include "engine/call.h"

namespace quendra {
namespace {

// Console output is refused while a print job is being built.
bool RefusedWhilePrinting(Call& call) {
  if (!call.program().pump().Printing()) return false;
  call.Fail(ErrorCode::ForbiddenWhilePrinting, call.name());
  return true;
}

POINT DisplaySize() {
  POINT size = {640, 480};
  if (HDC display = CreateICA("Display", nullptr, nullptr, nullptr)) {
    size = {GetDeviceCaps(display, HORZRES), GetDeviceCaps(display, VERTRES)};
    DeleteDC(display);
  }
  return size;
}

// WINDOW x, y - w, h   or   WINDOW w, h (centred on the display)
void CmdWindow(Call& call) {
  WindowState& state = TheWindow();
  const int32_t first = call.Int();
  const int32_t second = call.Read(Delimiter::Minus).integer;
  int32_t x, y, width, height;
  if (call.HasArguments()) {
    x = first;
    y = second;
    width = call.Int();
    height = call.LastInt();
  } else {
    width = first;
    height = second;
    const POINT display = DisplaySize();
    x = static_cast<int32_t>(std::trunc(display.x / 2.0 - width / 2.0));
    y = static_cast<int32_t>(std::trunc(display.y / 2.0 - height / 2.0));
  }
  if (x < 0 || y < 0 || width < 0 || height < 0) call.Warn(ErrorCode::NegativeWindowSize);
  state.prepared = {x, y, width, height};
  state.last_size = {static_cast<int16_t>(width), static_cast<int16_t>(height)};
  EnsureMainWindow(state);
  PlaceMainWindow(state);
}

void CmdWindowTitle(Call& call) {
  WindowState& state = TheWindow();
  const Value& title = call.LastAny();
  if (!title.IsText()) return;
  state.title = title.text().substr(0, 255);
  if (state.created) SetWindowTextA(state.window, state.title.c_str());
}

void CmdWindowStyle(Call& call) {
  WindowState& state = TheWindow();
  const int32_t value = call.LastInt();
  state.style_value = value;
  state.ex_style = value & kStyleToolWindow ? WS_EX_TOOLWINDOW : 0;
  state.style = static_cast<DWORD>(value & 15) << 16;
  if (value & kStylePopup) state.style |= WS_POPUP;
}

void Show(int how) {
  WindowState& state = TheWindow();
  ShowWindow(state.window, how);
  UpdateWindow(state.window);
}
void CmdShowMax(Call&) { Show(SW_SHOWMAXIMIZED); }
void CmdShowMin(Call&) { Show(SW_SHOWMINIMIZED); }
void CmdShowNormal(Call&) { Show(SW_SHOWNORMAL); }

void SetWindowCursor(HCURSOR cursor) {
  SetCursor(cursor);
  SetClassLongPtrA(TheWindow().window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
}

void CmdUseIcon(Call& call) {
  WindowState& state = TheWindow();
  const std::string name = call.LastText();
  if (!state.created) {
    call.Fail(ErrorCode::WindowRequired);
    return;
  }
  HICON icon = LoadIconA(state.instance, name.c_str());
  if (!icon) {
    call.Warn(ErrorCode::IconMissing, name);
    return;
  }
  // LoadIcon shares the icon with the module, so it stays valid as the class icon.
  SetClassLongPtrA(state.window, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
}

// USECURSOR numbers 0 to 16: system cursors, and the interpreter's own cursor resource.
void CmdUseCursor(Call& call) {
  const int32_t number = call.LastInt();
  if (number < 0 || number > 16) {
    call.Fail(ErrorCode::CursorMissing);
    return;
  }
  if (number == 11) {
    SetWindowCursor(LoadCursorA(TheWindow().instance, resources::kPrinterCursor));
    return;
  }
  constexpr std::array<int, 17> kIdentifiers = {32512, 32513, 32514, 32515, 32516, 32646, 32641, 32642, 32643,
                                                32644, 32645, 0,     32646, 32642, 32648, 32650, 32651};
  SetWindowCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(kIdentifiers[static_cast<size_t>(number)])));
}

void CmdUseExtCursor(Call& call) {
  const auto module = reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(call.Int()));
  const std::string name = call.LastText().substr(0, 32767);
  const IntegerParse number = ParseInteger(name);
  SetWindowCursor(LoadCursorA(module, number.whole ? MAKEINTRESOURCEA(number.value) : name.c_str()));
}

void CmdShowCursor(Call& call) {
  if (call.LastInt() != 0) {
    while (ShowCursor(TRUE) < 0) {
    }
  } else {
    while (ShowCursor(FALSE) >= 0) {
    }
  }
}

void CmdColor(Call& call) {
  if (RefusedWhilePrinting(call)) return;
  const int32_t foreground = call.Int();
  const int32_t background = call.LastInt();
  TheWindow().console.SetColors(foreground, background);
}

void CmdFont(Call& call) {
  if (RefusedWhilePrinting(call)) return;
  const int32_t font = call.LastInt();
  if (font < 4) TheWindow().console.SetFont(font);
}

// TBOX r1, c1 - r2, c2; style: a frame of code page 437 line characters around a console area.
void CmdTBox(Call& call) {
  if (RefusedWhilePrinting(call)) return;
  const int32_t top = call.Int();
  const int32_t left = call.Read(Delimiter::Minus).integer;
  const int32_t bottom = call.Int();
  const int32_t right = call.Read(Delimiter::Item).integer;
  const int32_t style = call.LastInt();
  TextConsole& console = TheWindow().console;
  EnsureMainWindow(TheWindow());
  if (top < 0 || left < 0 || bottom > console.rows() || right > console.columns()) {
    call.Fail(ErrorCode::BoxOutsideWindow);
  }
  struct Frame {
    char top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
  };
  constexpr Frame kDouble = {'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};
  constexpr Frame kSingle = {'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};
  constexpr Frame kMixed = {'\xD5', '\xB8', '\xD4', '\xBE', '\xCD', '\xB3'};
  constexpr Frame kBlank = {' ', ' ', ' ', ' ', ' ', ' '};
  const Frame& frame = style == 1 ? kDouble : style == 2 ? kMixed : style == 3 ? kBlank : kSingle;
  // WriteTextAt clamps every cell into the console, so a frame that reaches beyond it is drawn on the
  // console's edge cells: its rows and edges are clamped once here, and huge coordinates cost no more.
  const auto column = [&](int64_t at) {
    return static_cast<int>(std::clamp<int64_t>(at, 0, console.columns() + 1));
  };
  const auto row = [&](int64_t at) {
    return static_cast<int>(std::clamp<int64_t>(at, 0, console.rows() + 1));
  };
  const int64_t width = int64_t{right} - left + 1;
  constexpr int kOemFont = 1;
  const auto put = [&](int64_t at_column, int64_t at_row, std::string text) {
    console.WriteTextAt(column(at_column), row(at_row), text, kOemFont);
  };
  put(left, top, std::string(1, frame.top_left));
  put(right, top, std::string(1, frame.top_right));
  const auto inner = static_cast<size_t>(std::clamp<int64_t>(width - 2, 0, console.columns()));
  const std::string edge(inner, frame.horizontal);
  put(int64_t{left} + 1, top, edge);
  put(int64_t{left} + 1, bottom, edge);
  const int first = row(int64_t{top} + 1), last = row(int64_t{bottom} - 1);
  const bool rows_inside = int64_t{top} + 1 <= int64_t{bottom} - 1;
  for (int at = first; rows_inside && at <= last; ++at) {
    put(left, at, std::string(1, frame.vertical));
    put(right, at, std::string(1, frame.vertical));
  }
  put(left, bottom, std::string(1, frame.bottom_left));
  put(right, bottom, std::string(1, frame.bottom_right));
  const std::string inside(inner, ' ');
  for (int at = first; rows_inside && at <= last; ++at) put(int64_t{left} + 1, at, inside);
  console.MoveCursor(column(int64_t{left} + 1), row(int64_t{top} + 1));
}

constexpr Statement kStatements[] = {
    {"WINDOW", CmdWindow, Effect::Windows},
    {"WINDOWTITLE", CmdWindowTitle, Effect::Windows},
    {"WINDOWSTYLE", CmdWindowStyle, Effect::None},
    {"SHOWMAX", CmdShowMax, Effect::Windows},
    {"SHOWMIN", CmdShowMin, Effect::Windows},
    {"SHOWNORMAL", CmdShowNormal, Effect::Windows},
    {"USEICON", CmdUseIcon, Effect::Windows},
    {"USECURSOR", CmdUseCursor, Effect::Windows},
    {"USEEXTCURSOR", CmdUseExtCursor, Effect::Windows},
    {"SHOWCURSOR", CmdShowCursor, Effect::Windows},
    {"COLOR", CmdColor, Effect::Windows},
    {"FONT", CmdFont, Effect::None},
    {"TBOX", CmdTBox, Effect::Windows},
};

void StartProgram(Program&) { RegisterDialogClass(TheWindow().instance); }

}  // namespace

const Family kMainWindowFamily = {"MAINWINDOW", kStatements, {}, {}, {}, StartProgram, nullptr};

}  // namespace quendra
