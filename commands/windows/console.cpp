#include "commands/windows/console.h"

#include <algorithm>

#include "commands/windows/main_window.h"
#include "engine/core/subclass.h"
#include "engine/program.h"

namespace quendra {
namespace {

// The console's four fonts, by FONT number; the first run of MeasureFonts looks at 1 and 2.
constexpr std::array<int, 4> kConsoleFonts = {ANSI_FIXED_FONT, OEM_FIXED_FONT, SYSTEM_FIXED_FONT,
                                              SYSTEM_FIXED_FONT};
constexpr size_t kKeyQueueSize = 64;
constexpr int kLineBufferSize = 128;  // a console line holds at most 126 characters
constexpr uint8_t kCtrlZ = 26;

// The window's DC (the paint DC while a paint is in progress) and the back buffer, both with the
// console's font and colours selected for as long as the object lives.
class ConsoleDraw {
 public:
  ConsoleDraw(WindowState& window, HFONT font, uint8_t attribute) : window_(window) {
    dc_ = window.painting ? window.paint.hdc : GetDC(window.window);
    previous_font_ = SelectObject(dc_, font);
    previous_back_font_ = SelectObject(window.back_buffer_dc, font);
    for (HDC dc : {dc_, window.back_buffer_dc}) {
      SetTextColor(dc, kConsolePalette[attribute & 15]);
      SetBkColor(dc, kConsolePalette[attribute >> 4]);
      SetBkMode(dc, OPAQUE);
    }
  }
  ConsoleDraw(const ConsoleDraw&) = delete;
  ~ConsoleDraw() {
    SelectObject(dc_, previous_font_);
    SelectObject(window_.back_buffer_dc, previous_back_font_);
    if (!window_.painting) ReleaseDC(window_.window, dc_);
  }

  void Text(int x, int y, std::string_view text) const {
    const int length = static_cast<int>(text.size());
    TextOutA(dc_, x, y, text.data(), length);
    TextOutA(window_.back_buffer_dc, x, y, text.data(), length);
  }
  void Select(HFONT font) const {
    SelectObject(dc_, font);
    SelectObject(window_.back_buffer_dc, font);
  }
  HDC dc() const { return dc_; }

 private:
  WindowState& window_;
  HDC dc_;
  HGDIOBJ previous_font_, previous_back_font_;
};

}  // namespace

HFONT TextConsole::StockFont(int index) const {
  return static_cast<HFONT>(GetStockObject(kConsoleFonts[index & 3]));
}

size_t TextConsole::Cell(int column, int row) const {
  return static_cast<size_t>((row + first_line_) % rows_) * columns_ + column;
}

void TextConsole::Allocate(int max_columns, int max_rows) {
  max_columns_ = max_columns;
  max_rows_ = max_rows;
  const size_t cells = static_cast<size_t>(max_columns) * max_rows;
  chars_.assign(cells, ' ');
  attributes_.assign(cells, attribute_);
  fonts_.assign(cells, font_);
}

void TextConsole::Release() {
  chars_.clear();
  attributes_.clear();
  fonts_.clear();
  cursor_column_ = cursor_row_ = 0;
}

void TextConsole::SetSize(int columns, int rows) {
  // The grids were allocated for the display; a window larger than it uses no more of them.
  columns_ = std::clamp(columns, 1, max_columns_);
  rows_ = std::clamp(rows, 1, max_rows_);
  first_line_ %= rows_;
  MoveCursor(cursor_column_ + 1, cursor_row_ + 1);
}

void TextConsole::MeasureFonts() {
  if (!window_.window_dc) return;
  ConsoleDraw draw(window_, StockFont(font_), attribute_);
  cell_width_ = 1;
  cell_height_ = 1;
  cell_ascent_ = 0;
  for (int i = 1, last = row_font_; i <= last; ++i) {
    draw.Select(StockFont(i));
    TEXTMETRICA metrics;
    GetTextMetricsA(draw.dc(), &metrics);
    cell_width_ = std::max<int>(cell_width_, metrics.tmMaxCharWidth);
    if (cell_height_ < metrics.tmHeight + metrics.tmExternalLeading) {
      cell_height_ = metrics.tmHeight + metrics.tmExternalLeading - 2;
      row_font_ = i;
    }
    cell_ascent_ = std::max<int>(cell_ascent_, metrics.tmAscent);
  }
}

void TextConsole::Clear() {
  EnsureMainWindow(window_);
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      const size_t cell = static_cast<size_t>(row) * columns_ + column;
      chars_[cell] = ' ';
      attributes_[cell] = attribute_;
      fonts_[cell] = font_;
    }
  }
  cursor_column_ = cursor_row_ = 0;
}

void TextConsole::SetColors(int foreground, int background) {
  attribute_ = static_cast<uint8_t>((background & 15) << 4 | (foreground & 15));
  for (HDC dc : {window_.window_dc, window_.back_buffer_dc}) {
    if (!dc) continue;
    SetTextColor(dc, kConsolePalette[foreground & 15]);
    SetBkColor(dc, kConsolePalette[background & 15]);
    SetBkMode(dc, OPAQUE);
  }
}

void TextConsole::Write(std::string_view text) {
  if (text.empty()) return;
  WriteCharacters(text);
  PumpUnlessSuspended(*window_.program);
}

void TextConsole::WriteCharacters(std::string_view text) {
  EnsureMainWindow(window_);
  run_start_ = run_end_ = cursor_column_;
  for (const char c : text) {
    switch (c) {
      case 7: MessageBeep(0); break;
      case 8:
        if (cursor_column_ > 0) {
          --cursor_column_;
          const size_t cell = Cell(cursor_column_, cursor_row_);
          chars_[cell] = ' ';
          attributes_[cell] = attribute_;
          fonts_[cell] = font_;
          run_start_ = std::min(run_start_, cursor_column_);
        }
        break;
      case 10: NewLine(); break;
      case 13: break;
      default: {
        const size_t cell = Cell(cursor_column_, cursor_row_);
        chars_[cell] = static_cast<uint8_t>(c);
        attributes_[cell] = attribute_;
        fonts_[cell] = font_;
        run_end_ = ++cursor_column_;
        if (cursor_column_ >= columns_ && cursor_row_ < rows_) NewLine();
      }
    }
    DrawRun(run_start_, run_end_);
  }
  MoveCursor(cursor_column_ + 1, cursor_row_ + 1);
}

void TextConsole::NewLine() {
  // PRINT without items may be the program's first output, and below the last row it scrolls.
  EnsureMainWindow(window_);
  DrawRun(run_start_, run_end_);
  run_start_ = run_end_ = 0;
  cursor_column_ = 0;
  if (++cursor_row_ < rows_) return;
  cursor_row_ = rows_ - 1;
  run_end_ = columns_;
  first_line_ = (first_line_ + 1) % rows_;
  for (int column = 0; column < columns_; ++column) {
    const size_t cell = Cell(column, cursor_row_);
    chars_[cell] = ' ';
    attributes_[cell] = attribute_;
    fonts_[cell] = font_;
  }
  ScrollWindow(window_.window, 0, -cell_height_, nullptr, nullptr);
  // The back buffer scrolls too, so that a repaint brings back no old lines.
  if (HDC back = window_.back_buffer_dc) {
    RECT client;
    GetClientRect(window_.window, &client);
    BitBlt(back, 0, 0, client.right, client.bottom - cell_height_, back, 0, cell_height_, SRCCOPY);
    RECT bottom = {0, cursor_row_ * cell_height_, client.right, client.bottom};
    const HBRUSH brush = CreateSolidBrush(kConsolePalette[attribute_ >> 4]);
    FillRect(back, &bottom, brush);
    DeleteObject(brush);
  }
  UpdateWindow(window_.window);
}

void TextConsole::DrawRun(int from, int to) {
  if (to <= from || chars_.empty()) return;
  ConsoleDraw draw(window_, StockFont(font_), attribute_);
  const int x = from * cell_width_, y = cursor_row_ * cell_height_;
  if (font_ != row_font_) {
    // Blanks in the tallest font first, so that the cells' background has the full row height.
    draw.Select(StockFont(row_font_));
    draw.Text(x, y, std::string(static_cast<size_t>(to - from), ' '));
    draw.Select(StockFont(font_));
  }
  std::string run(static_cast<size_t>(to - from), ' ');
  for (int column = from; column < to && column < columns_; ++column) {
    run[static_cast<size_t>(column - from)] = static_cast<char>(chars_[Cell(column, cursor_row_)]);
  }
  draw.Text(x, y, run);
}

void TextConsole::WriteTextAt(int column, int row, std::string_view text, int font) {
  EnsureMainWindow(window_);
  column = std::clamp(column, 1, columns_) - 1;
  row = std::clamp(row, 1, rows_) - 1;
  const uint8_t saved = font_;
  SetFont(font);
  {
    ConsoleDraw draw(window_, StockFont(font_), attribute_);
    draw.Text(column * cell_width_, row * cell_height_, text);
    draw.Text(column * cell_width_, row * cell_height_ + 1, text);
  }
  font_ = saved;
}

void TextConsole::MoveCursor(int column, int row) {
  // In 64 bits: 1 less than the smallest position must not wrap round to the largest.
  cursor_column_ = static_cast<int>(std::clamp<int64_t>(int64_t{column} - 1, 0, columns_ - 1));
  cursor_row_ = static_cast<int>(std::clamp<int64_t>(int64_t{row} - 1, 0, rows_ - 1));
}

int TextConsole::CharAt(int column, int row) {
  if (chars_.empty()) return ' ';
  if (column < 1 || row < 1 || column > columns_ || row > rows_) return 0;
  return chars_[Cell(column - 1, row - 1)];
}

void TextConsole::PutKey(uint8_t code) {
  last_char_key = code == 0 ? 1 : code;
  help_requested = code == static_cast<uint8_t>(PseudoKey::Help) && waiting_for_event;
  if (keys_.size() < kKeyQueueSize) keys_.push_back(last_char_key);
}

void TextConsole::ClearKeys() {
  keys_.clear();
  check_eof_ = true;
}

uint8_t TextConsole::ReadKey() {
  if (keys_.empty()) {
    const bool caret = focused;
    if (caret) {
      CreateCaret(window_.window, nullptr, cell_width_, 2);
      SetCaretPos(cursor_column_ * cell_width_, cursor_row_ * cell_height_ + cell_ascent_);
      ShowCaret(window_.window);
    }
    for (PumpMessages(window_); keys_.empty(); PumpMessages(window_)) WaitMessage();
    if (caret) DestroyCaret();
  }
  const uint8_t code = keys_.front();
  keys_.erase(keys_.begin());
  return code;
}

std::optional<std::string> TextConsole::ReadLine() {
  EnsureMainWindow(window_);
  std::string line;
  for (;;) {
    const uint8_t key = ReadKey();
    if (key == 13 || (key == kCtrlZ && check_eof_)) break;
    if (key == 8) {
      if (!line.empty()) {
        line.pop_back();
        WriteCharacters("\b");
      }
    } else if (key >= 32 && static_cast<int>(line.size()) < kLineBufferSize - 2) {
      line.push_back(static_cast<char>(key));
      WriteCharacters(std::string_view(&line.back(), 1));
    }
  }
  WriteCharacters("\r");  // the echo of Return, which moves nothing: INPUT ends the line itself
  return line;
}

}  // namespace quendra
