#include <windows.h>

#include <array>
#include <string>

#include "editor/control/dialog_window.h"
#include "editor/control/globals.h"
#include "editor/control/option_dialogs.h"
#include "editor/runtime/ini.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::editor {
namespace {

struct ColorRow {
  const char* label;
  std::int32_t SyntaxColors::*color;
  std::int32_t SyntaxColors::*bold;  // null: the row has no bold box
};

constexpr std::array<ColorRow, 13> kRows = {{
    {"Normaler Text:", &SyntaxColors::normal, nullptr},
    {"Kommentare:", &SyntaxColors::comment, &SyntaxColors::bold_comment},
    {"Strukturbefehle:", &SyntaxColors::structure, &SyntaxColors::bold_structure},
    {"Befehle:", &SyntaxColors::command, &SyntaxColors::bold_command},
    {"Funktionen:", &SyntaxColors::function, &SyntaxColors::bold_function},
    {"Operatoren:", &SyntaxColors::op, &SyntaxColors::bold_operator},
    {"Stringliterale:", &SyntaxColors::strings, &SyntaxColors::bold_strings},
    {"Numerische Literale:", &SyntaxColors::number, &SyntaxColors::bold_number},
    {"Bezeichner:", &SyntaxColors::identifier, &SyntaxColors::bold_identifier},
    {"Systemvariablen:", &SyntaxColors::system_var, &SyntaxColors::bold_system_var},
    {"Direktiven:", &SyntaxColors::directive, &SyntaxColors::bold_directive},
    {"Hintergrund aktuelle Zeile:", &SyntaxColors::current, nullptr},
    {"Hintergrund:", &SyntaxColors::paper, nullptr},
}};

// A bitmap of 80 x 20 pixels in one colour; the caller owns it.
HBITMAP Swatch(COLORREF color) {
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 80, 20);
  const HGDIOBJ before = SelectObject(memory, bitmap);
  const HBRUSH brush = CreateSolidBrush(color);
  const RECT area{0, 0, 80, 20};
  FillRect(memory, &area, brush);
  DeleteObject(brush);
  SelectObject(memory, before);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

struct ColorDialog {
  HWND window;
  std::array<HWND, kRows.size()> buttons{};
  std::array<HWND, kRows.size()> boxes{};
  std::array<HBITMAP, kRows.size()> swatches{};
  HWND ok, apply, cancel;
  SyntaxColors working = SyntaxColorSettings;

  ColorDialog() {
    for (std::size_t row = 0; row < kRows.size(); ++row) swatches[row] = Swatch(working.*kRows[row].color);
    window = CreateDialogWindow("Syntaxfarben", CentredLeft(136), CentredTop(200), 272, DialogHeight(385));
    CreateDialogControl(window, ControlKind::GroupBox, "", 8, 6, 248, 336);
    CreateDialogControl(window, ControlKind::Text, "Fett", 222, 14, 70, 13);
    for (std::size_t row = 0; row < kRows.size(); ++row) {
      const int y = 30 + 24 * static_cast<int>(row);
      CreateDialogControl(window, ControlKind::Text, kRows[row].label, 16, y, 140, 13);
      buttons[row] = CreateDialogControl(window, ControlKind::PicButton, "", 160, y - 2, 50, 20);
      SendMessageA(buttons[row], BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(swatches[row]));
      if (!kRows[row].bold) continue;
      boxes[row] = CreateDialogControl(window, ControlKind::CheckBox, "", 225, y, 13, 13);
      SetChecked(boxes[row], working.*kRows[row].bold == 1);
    }
    ok = CreateDialogControl(window, ControlKind::Button, "&Ok", 4, 348, 81, 25);
    apply = CreateDialogControl(window, ControlKind::Button, "An&wenden", 92, 348, 81, 25);
    cancel = CreateDialogControl(window, ControlKind::Button, "&Abbrechen", 180, 348, 81, 25);
  }
  ~ColorDialog() {
    for (const HBITMAP swatch : swatches) DeleteObject(swatch);
    DestroyDialogWindow(window);
  }

  // The chooser starts from the colour in effect, not from one picked and not yet applied.
  void Pick(std::size_t row) {
    const std::int32_t chosen =
        runtime::choose_color(window, static_cast<std::int32_t>(SyntaxColorSettings.*kRows[row].color));
    if (chosen == -1) return;
    const HBITMAP swatch = Swatch(chosen);
    SendMessageA(buttons[row], BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(swatch));
    DeleteObject(swatches[row]);
    swatches[row] = swatch;
    working.*kRows[row].color = chosen;
  }

  void Apply(std::span<xscitorv* const> open) {
    for (std::size_t row = 0; row < kRows.size(); ++row)
      if (boxes[row]) working.*kRows[row].bold = IsChecked(boxes[row]) ? 1 : 0;
    SyntaxColorSettings = working;
    for (xscitorv* editor : open) editor->SetLexerColors();
  }

  // What the dialog chose, not what applying made of it.
  void Store() const {
    for (const SyntaxColorKey& stored : kSyntaxColorKeys)
      runtime::write_ini(SettingsFile, kEditorSection, stored.key, std::to_string(working.*stored.value));
    runtime::write_ini(SettingsFile, kEditorSection, "SyntaxFarben", "OK");
  }
};

}  // namespace

std::int32_t ShowColorDialog(std::span<xscitorv* const> open, HWND focus_after) {
  std::int32_t result = 0;
  {
    ColorDialog dialog;
    for (;;) {
      const runtime::EventState& event = runtime::wait_input();
      if (IsCloseRequest(event) || runtime::is_clicked(dialog.cancel)) break;
      for (std::size_t row = 0; row < kRows.size(); ++row)
        if (runtime::is_clicked(dialog.buttons[row])) dialog.Pick(row);
      if (runtime::is_clicked(dialog.apply)) dialog.Apply(open);
      if (runtime::is_clicked(dialog.ok)) {
        dialog.Apply(open);
        dialog.Store();
        result = 1;
        break;
      }
    }
  }
  if (focus_after) SetForegroundWindow(focus_after);
  return result;
}

}  // namespace quendra::editor
