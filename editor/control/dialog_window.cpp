#include "editor/control/dialog_window.h"

#include <windows.h>

#include "editor/runtime/event_channel.h"
#include "editor/runtime/win32/create_objects.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::editor {
namespace {

// The run time's Create kind of each control.
const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Text: return "text";
    case ControlKind::Edit: return "edit";
    case ControlKind::CheckBox: return "checkbox";
    case ControlKind::GroupBox: return "groupbox";
    case ControlKind::RadioButton: return "radiobutton";
    case ControlKind::Button: return "button";
    case ControlKind::DefButton: return "defbutton";
    case ControlKind::ChoiceBox: return "choicebox";  // an empty text makes it a sorted drop-down list
    case ControlKind::SpinEdit: return "spinedit";
    case ControlKind::PicButton: return "picbutton";
  }
  return "text";
}

// The classic dialog font, for which the dialogs' fixed positions were laid out.
HFONT DialogFont() {
  static const HFONT font =
      CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
  return font;
}

}  // namespace

HWND CreateDialogWindow(const std::string& title, int x, int y, int width, int height) {
  const auto dialog = runtime::create<HWND>("dialog", runtime::main_window(), title, x, y, width, height);
  SetForegroundWindow(dialog);
  return dialog;
}

HWND CreateDialogControl(HWND dialog, ControlKind kind, const std::string& text, int x, int y, int width,
                         int height) {
  // A picture button gets its picture later; its second argument is the bitmap, none yet.
  const HWND control = kind == ControlKind::PicButton
                           ? runtime::create<HWND>(KindName(kind), dialog, 0, x, y, width, height)
                           : runtime::create<HWND>(KindName(kind), dialog, text, x, y, width, height);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont()), TRUE);
  return control;
}

void DestroyDialogWindow(HWND dialog) { runtime::destroy_window(dialog); }

int DialogHeight(int client) { return GetSystemMetrics(SM_CYCAPTION) + client; }
int CentredLeft(int half_width) { return GetSystemMetrics(SM_CXSCREEN) / 2 - half_width; }
int CentredTop(int half_height) { return GetSystemMetrics(SM_CYSCREEN) / 2 - half_height; }

bool IsCloseRequest(const runtime::EventState& event) {
  return event.event.event_kind == static_cast<std::int32_t>(runtime::EventKind::Close);
}

bool IsEnterKey(const runtime::EventState& event) {
  // In the document Enter is the main window's accelerator, command 13.
  return event.event.event_kind == static_cast<std::int32_t>(runtime::EventKind::Enter) ||
         event.event.menu_item == VK_RETURN;
}

std::string WindowText(HWND window) {
  std::string text(GetWindowTextLengthA(window) + 1, '\0');
  text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
  return text;
}

bool IsChecked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void SetChecked(HWND button, bool checked) {
  SendMessageA(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace quendra::editor
