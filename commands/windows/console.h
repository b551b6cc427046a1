// The text console of the main window: a grid of 8 x 13 pixel cells into which PRINT writes and from which
// INPUT reads a line, and the key queue that the window procedures fill. The grids are circular in rows,
// so scrolling moves no memory. Text is drawn at once on the window and on its back buffer; the grids
// remember what stands where (SCRN reads them) but nothing is redrawn from them.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/win32/console_palette.h"
#include "engine/host/host.h"

namespace quendra {

struct WindowState;

// Pseudo-keys that the window procedures put into the key queue beside typed characters.
enum class PseudoKey : uint8_t {
  Notification = 1,
  Escape = 2,
  DoubleClick = 3,
  Resized = 4,
  Help = 5,
  Return = 13,
  Scrolled = 255,
};

class TextConsole final : public Console {
 public:
  explicit TextConsole(WindowState& window) : window_(window) {}

  // Console, for PRINT, INPUT, LOCATE, SCRN.
  void Write(std::string_view text) override;
  std::optional<std::string> ReadLine() override;
  void MoveCursor(int column, int row) override;
  int Column() override { return cursor_column_ + 1; }
  int Row() override { return cursor_row_ + 1; }
  int CharAt(int column, int row) override;

  // Grid upkeep by the main window.
  void Allocate(int max_columns, int max_rows);
  void Release();
  void SetSize(int columns, int rows);
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  void Clear();  // CLS
  void MeasureFonts();

  // Drawing state.
  void SetColors(int foreground, int background);
  uint8_t attribute() const { return attribute_; }
  void SetFont(int font) { font_ = static_cast<uint8_t>(font & 3); }
  // Draws text at a 1-based cell without touching the grids (TBOX's frames), and a second time one pixel
  // lower, so that vertical line characters join.
  void WriteTextAt(int column, int row, std::string_view text, int font);

  // Key queue.
  void PutKey(uint8_t code);
  bool HasKey() const { return !keys_.empty(); }
  void ClearKeys();
  uint8_t last_char_key = 0;  // a character key arrived while it is not 0
  uint8_t last_scan_key = 0;  // %SCANKEY
  uint8_t key_value = 0;      // %KEY
  bool help_requested = false;
  bool waiting_for_event = false;
  bool focused = false;

 private:
  void WriteCharacters(std::string_view text);
  void NewLine();
  void DrawRun(int from, int to);
  uint8_t ReadKey();
  size_t Cell(int column, int row) const;
  HFONT StockFont(int index) const;

  WindowState& window_;
  int columns_ = 80, rows_ = 32;
  int max_columns_ = 240, max_rows_ = 140;
  int cursor_column_ = 0, cursor_row_ = 0;
  int first_line_ = 0;
  int run_start_ = 0, run_end_ = 0;
  int cell_width_ = 8, cell_height_ = 13, cell_ascent_ = 10;
  int row_font_ = 2;  // the tallest of the measured fonts
  uint8_t attribute_ = 0xF0;
  uint8_t font_ = 0;
  bool check_eof_ = false;
  std::vector<uint8_t> chars_, attributes_, fonts_;
  std::vector<uint8_t> keys_;
};

}  // namespace quendra
