#include "editor/control/search_dialogs.h"

#include <string>

#include "common/text/ansi_literal.h"
#include "editor/control/dialog_window.h"
#include "editor/control/globals.h"

namespace quendra::editor {
namespace {

constexpr int kSearchTextLimit = 256;

void NotFound(const tsuch& search) {
  Prompts().inform("\"" + search.SearchText().str() + "\" nicht gefunden!", "Information");
}

HWND SearchField(HWND dialog, int y, const std::string& text) {
  const HWND field = CreateDialogControl(dialog, ControlKind::Edit, "", 88, y, 170, 20);
  SendMessageA(field, EM_LIMITTEXT, kSearchTextLimit, 0);
  SetWindowTextA(field, text.c_str());
  return field;
}

struct FindDialog {
  HWND window, text, match_case, whole_word, up, down, find_next, cancel, ok;

  FindDialog() {
    window = CreateDialogWindow("Suchen", CentredLeft(182), CentredTop(65), 364, DialogHeight(110));
    CreateDialogControl(window, ControlKind::Text, "&Suchen nach:", 15, 12, 70, 20);
    text = SearchField(window, 12, "");
    match_case =
        CreateDialogControl(window, ControlKind::CheckBox, "&Groß-/Kleinschreibung"_ansi, 15, 50, 150, 20);
    whole_word =
        CreateDialogControl(window, ControlKind::CheckBox, "&Nur ganzes Wort suchen", 15, 75, 150, 20);
    CreateDialogControl(window, ControlKind::GroupBox, "Such&richtung", 170, 40, 90, 60);
    up = CreateDialogControl(window, ControlKind::RadioButton, "nach &oben", 175, 55, 80, 20);
    down = CreateDialogControl(window, ControlKind::RadioButton, "nach &unten", 175, 75, 80, 20);
    find_next = CreateDialogControl(window, ControlKind::Button, "&Weitersuchen", 268, 11, 80, 22);
    cancel = CreateDialogControl(window, ControlKind::Button, "&Abbruch", 268, 38, 80, 22);
    ok = CreateDialogControl(window, ControlKind::DefButton, "&Ok", 268, 78, 80, 22);
  }
  ~FindDialog() { DestroyDialogWindow(window); }

  // The direction follows the clicks on the two buttons, not their ticks, which a change of focus in
  // the dialog can move; the ticks are put right again before each search.
  void ShowDirection() const {
    SetChecked(up, upwards);
    SetChecked(down, !upwards);
  }

  bool upwards = false;
};

struct ReplaceDialog {
  HWND window, text, replacement, match_case, whole_word, find_next, replace, replace_all, cancel;

  ReplaceDialog() {
    window =
        CreateDialogWindow("Suchen & Ersetzen", CentredLeft(182), CentredTop(75), 364, DialogHeight(131));
    CreateDialogControl(window, ControlKind::Text, "&Suchen nach:", 15, 12, 70, 20);
    text = SearchField(window, 12, "");
    CreateDialogControl(window, ControlKind::Text, "Ersetzen &mit:", 15, 32, 70, 20);
    replacement = SearchField(window, 40, "");
    match_case =
        CreateDialogControl(window, ControlKind::CheckBox, "&Groß-/Kleinschreibung"_ansi, 15, 70, 190, 20);
    whole_word =
        CreateDialogControl(window, ControlKind::CheckBox, "&Nur ganzes Wort suchen", 15, 90, 190, 20);
    find_next = CreateDialogControl(window, ControlKind::DefButton, "&Weitersuchen", 268, 11, 80, 22);
    replace = CreateDialogControl(window, ControlKind::Button, "&Ersetzen", 268, 38, 80, 22);
    EnableWindow(replace, FALSE);
    replace_all = CreateDialogControl(window, ControlKind::Button, "A&lle ersetzen", 268, 65, 80, 22);
    cancel = CreateDialogControl(window, ControlKind::Button, "&Abbruch", 268, 92, 80, 22);
  }
  ~ReplaceDialog() { DestroyDialogWindow(window); }

  // Stores the fields and options; false when there is nothing to search for.
  bool Store(tsuch& search) const {
    search.SetMatchCase(IsChecked(match_case));
    search.SetWholeWord(IsChecked(whole_word));
    search.SetSearchText(WindowText(text));
    search.SetReplacement(WindowText(replacement));
    search.SetReplaceMode(1);
    return !search.SearchText().empty();
  }
};

void FocusAll(HWND field) {
  runtime::set_focus(field);
  SendMessageA(field, EM_SETSEL, 0, -1);
}

std::int32_t Step(tsuch& search, xscitorv& editor, bool replace_first) {
  return editor.ReplaceNext(search.SearchText(), search.Replacement(), search.WholeWord(), search.MatchCase(),
                            replace_first);
}

}  // namespace

std::int32_t ShowFindDialog(tsuch& search, xscitorv& editor) {
  FindDialog dialog;
  dialog.ShowDirection();
  SetChecked(dialog.match_case, search.MatchCase());
  SetChecked(dialog.whole_word, search.WholeWord());
  SetWindowTextA(dialog.text, search.SearchText().c_str());
  FocusAll(dialog.text);
  for (bool done = false; !done;) {
    const runtime::EventState& event = runtime::wait_input();
    if (IsCloseRequest(event) || runtime::is_clicked(dialog.cancel)) break;
    if (runtime::is_clicked(dialog.up) || runtime::is_clicked(dialog.down))
      dialog.upwards = runtime::is_clicked(dialog.up);
    const bool closes = runtime::is_clicked(dialog.ok) || IsEnterKey(event);
    if (!closes && !runtime::is_clicked(dialog.find_next)) continue;
    done = closes;
    search.SetMatchCase(IsChecked(dialog.match_case));
    search.SetWholeWord(IsChecked(dialog.whole_word));
    search.SetSearchText(WindowText(dialog.text));
    search.SetReplaceMode(0);
    if (search.SearchText().empty()) continue;
    dialog.ShowDirection();
    if (editor.Find(search.SearchText(), search.WholeWord(), search.MatchCase(), dialog.upwards) == -1)
      NotFound(search);
  }
  return 1;
}

std::int32_t ShowReplaceDialog(tsuch& search, xscitorv& editor) {
  const ReplaceDialog dialog;
  SetChecked(dialog.match_case, search.MatchCase());
  SetChecked(dialog.whole_word, search.WholeWord());
  SetWindowTextA(dialog.text, search.SearchText().c_str());
  SetWindowTextA(dialog.replacement, search.Replacement().c_str());
  FocusAll(dialog.text);
  for (;;) {
    const runtime::EventState& event = runtime::wait_input();
    if (IsCloseRequest(event) || runtime::is_clicked(dialog.cancel)) break;
    const bool find = runtime::is_clicked(dialog.find_next) || IsEnterKey(event);
    const bool replace = runtime::is_clicked(dialog.replace);
    const bool replace_all = runtime::is_clicked(dialog.replace_all);
    if (!(find || replace || replace_all) || !dialog.Store(search)) continue;
    if (replace_all) {
      const std::int32_t count = editor.ReplaceAll(search.SearchText(), search.Replacement(),
                                                   search.WholeWord(), search.MatchCase());
      if (count == 0)
        NotFound(search);
      else
        Prompts().inform(
            "\"" + search.SearchText().str() + "\" " + std::to_string(count) + " mal gefunden und ersetzt!",
            "Information");
      EnableWindow(dialog.replace, FALSE);
      continue;
    }
    const bool found = Step(search, editor, replace) != -1;
    if (!found) NotFound(search);
    EnableWindow(dialog.replace, found);
  }
  return 1;
}

void FindNext(tsuch& search, xscitorv& editor) {
  if (search.SearchText().empty()) return;
  if (editor.Replace(search.SearchText(), search.Replacement(), search.WholeWord(), search.MatchCase(),
                     search.ReplaceMode()) == -1)
    Prompts().inform("Kein weiteres Vorkommen von \"" + search.SearchText().str() + "\"!", "Information");
}

}  // namespace quendra::editor
