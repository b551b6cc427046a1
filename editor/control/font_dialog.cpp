#include <string>

#include "common/text/ansi_literal.h"
#include "editor/control/dialog_window.h"
#include "editor/control/globals.h"
#include "editor/control/option_dialogs.h"
#include "editor/runtime/ini.h"
#include "editor/runtime/string_list.h"
#include "editor/runtime/strings.h"
#include "editor/runtime/win32/list_controls.h"

namespace quendra::editor {

std::int32_t ShowFontDialog(tschrift& font) {
  const HWND dialog =
      CreateDialogWindow("Schrift auswählen:"_ansi, CentredLeft(154), CentredTop(42), 308, DialogHeight(71));
  CreateDialogControl(dialog, ControlKind::Text, "Schrift", 8, 8, 136, 16);
  CreateDialogControl(dialog, ControlKind::Text, "Größe"_ansi, 180, 8, 56, 16);
  const HWND families = CreateDialogControl(dialog, ControlKind::ChoiceBox, "", 8, 30, 160, 112);
  const HWND size = CreateDialogControl(dialog, ControlKind::SpinEdit, std::to_string(font.Size()) + ";6;32",
                                        180, 30, 40, 22);
  const HWND ok = CreateDialogControl(dialog, ControlKind::Button, "&Ok", 228, 6, 64, 22);
  const HWND cancel = CreateDialogControl(dialog, ControlKind::Button, "&Abbruch", 228, 32, 64, 22);
  runtime::clear_list();
  runtime::add_fonts_to_list();
  runtime::move_list_to_control(families);
  SendMessageA(families, CB_SELECTSTRING, static_cast<WPARAM>(-1),
               reinterpret_cast<LPARAM>(font.Name().c_str()));
  std::int32_t result = 0;
  for (;;) {
    const runtime::EventState& event = runtime::wait_input();
    if (IsCloseRequest(event) || runtime::is_clicked(cancel)) break;
    if (!runtime::is_clicked(ok)) continue;
    font.SetName(WindowText(families));
    font.SetSize(runtime::string_val(WindowText(size)).as_int());
    runtime::write_ini(SettingsFile, kFontSection, "FontName", font.Name());
    runtime::write_ini(SettingsFile, kFontSection, "Size", std::to_string(font.Size()));
    result = 1;
    break;
  }
  DestroyDialogWindow(dialog);
  return result;
}

}  // namespace quendra::editor
