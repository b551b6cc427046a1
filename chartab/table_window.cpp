#include "chartab/table_window.h"

#include <windowsx.h>

#include <cstdint>
#include <cstring>

#include "common/text/ansi_literal.h"
#include "common/win32/handles.h"

namespace quendra::chartab {
namespace {

constexpr int kCellSize = 18;
constexpr int kRows = 14;
constexpr int kColumns = 16;

constexpr std::string_view kMouseHint = "HILFE = Rechte Maustaste";
constexpr const char* kUsage =
    "Wählen Sie den gewünschten Buchstaben aus der Tabelle aus und klicken Sie Ihn mit der linken "
    "Maustaste an. Der Buchstabe wird in die Zwischenablage kopiert und der ANSI-Wert wird angezeigt."_ansi;

// Rows and columns count from 1, so row 1 holds 32 to 47 and row 14 holds 240 to 255.
constexpr int CodeOfCell(int row, int column) { return 16 * row + column + 15; }

class TableWindow : public WindowObject {
 public:
  TableWindow(WindowObject* parent, std::string_view title) : WindowObject(parent, title) {
    attributes.left = 300;
    attributes.top = 10;
    attributes.width = 320;
    attributes.height = 350;
    BindPaint(&TableWindow::PaintTable);
    Respond(WM_LBUTTONDOWN, &TableWindow::HandleLeftClick);
    Respond(WM_RBUTTONDOWN, &TableWindow::ShowHelp);
  }

 private:
  void PaintTable(HDC dc, const PAINTSTRUCT& paint);
  void HandleLeftClick(const Message& message);
  void ShowHelp(const Message& message);
  void CopyCharToClipboard(const char* text);

  std::int32_t code_ = 0;  // of the character clicked last
  char text_[2] = {};      // that character and a terminating zero
};

void TableWindow::PaintTable(HDC dc, const PAINTSTRUCT&) {
  const OwnedFont font(CreateFontA(16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, "Arial"));
  const ScopedSelect select(dc, font.get());
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const char character = static_cast<char>(CodeOfCell(row, column));
      TextOutA(dc, kCellSize * column, kCellSize * row + 2, &character, 1);
    }
  }
  TextOutA(dc, 18, 290, kMouseHint.data(), static_cast<int>(kMouseHint.size()));
}

void TableWindow::HandleLeftClick(const Message& message) {
  // The hit test is 3 pixels lower than the drawing, and its division truncates towards zero, so
  // every click above y = 23 misses the first row.
  const int column = GET_X_LPARAM(message.lparam) / kCellSize;
  const int row = (GET_Y_LPARAM(message.lparam) - 5) / kCellSize;
  if (column < 1 || column > kColumns || row < 1 || row > kRows) {
    MessageBeep(MB_OK);
    return;
  }
  code_ = CodeOfCell(row, column);
  text_[0] = static_cast<char>(code_);
  text_[1] = '\0';
  CopyCharToClipboard(text_);
  // The decimal code always gets one leading zero, also before three digits ("0255").
  const std::string report = std::string("Zeichen: ") + text_ + "\r\nAnsi-Code: 0" + std::to_string(code_) +
                             "\r\nHex: $" + ByteToHex(static_cast<unsigned char>(code_));
  MessageBoxA(nullptr, report.c_str(), "Zeichen:", MB_TASKMODAL);
}

void TableWindow::ShowHelp(const Message&) {
  MessageBoxA(nullptr, kUsage, kApplicationName, MB_TASKMODAL | MB_ICONEXCLAMATION);
}

// The block goes to the clipboard unlocked; it stays ours, and is freed, unless SetClipboardData took it.
void TableWindow::CopyCharToClipboard(const char* text) {
  OwnedGlobal block(GlobalAlloc(GMEM_MOVEABLE, 2));
  if (!block) return;
  {
    const ScopedGlobalLock lock(block.get());
    if (!lock.get()) return;
    std::memcpy(lock.get(), text, 2);
  }
  const ScopedClipboard clipboard(handle());
  if (!clipboard) return;
  EmptyClipboard();
  if (SetClipboardData(CF_TEXT, block.get())) block.release();
}

}  // namespace

std::unique_ptr<WindowObject> InitTableWindow(WindowObject* parent, std::string_view title) {
  return std::make_unique<TableWindow>(parent, title);
}

std::string ByteToHex(unsigned char value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[value >> 4], kDigits[value % 16]};
}

}  // namespace quendra::chartab
