#include "editor/control/dialog_window.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdio>

#include "editor/runtime/event_channel.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/list_controls.h"

namespace quendra::editor {
namespace {

constexpr char kDialogClass[] = "QuendraDialogWindow";
constexpr int kFirstControlId = 100;  // above IDOK and IDCANCEL, which the dialog keys send

void Post(runtime::EventKind kind, HWND dialog, HWND clicked = nullptr) {
  runtime::EventRecord record;
  record.event_kind = static_cast<std::int32_t>(kind);
  record.clicked_control = reinterpret_cast<runtime::Address>(clicked);
  record.source = reinterpret_cast<runtime::Address>(dialog);
  runtime::event_channel().post(record);
}

void OnCommand(HWND dialog, WPARAM wparam, LPARAM lparam) {
  const int id = LOWORD(wparam);
  if (id == IDCANCEL) return Post(runtime::EventKind::Close, dialog);
  if (id == IDOK) return Post(runtime::EventKind::Enter, dialog);
  if (HIWORD(wparam) != BN_CLICKED || !lparam) return;
  const auto button = reinterpret_cast<HWND>(lparam);
  SetFocus(button);
  Post(runtime::EventKind::Clicked, dialog, button);
}

LRESULT CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: runtime::gui_state().current_dialog = dialog; return 0;
    case WM_DESTROY:
      if (runtime::gui_state().current_dialog == dialog) runtime::gui_state().current_dialog = nullptr;
      return 0;
    case WM_CLOSE: Post(runtime::EventKind::Close, dialog); return 0;
    case WM_COMMAND: OnCommand(dialog, wparam, lparam); return 0;
    default: return DefWindowProcA(dialog, message, wparam, lparam);
  }
}

void RegisterDialogClass() {
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = DialogProcedure;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = kDialogClass;
    return RegisterClassA(&window_class) != 0;
  }();
  (void)registered;
}

struct KindStyle {
  const char* window_class;
  DWORD style;
  DWORD extended_style;
};

KindStyle StyleOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Text: return {"STATIC", SS_LEFT, 0};
    case ControlKind::Edit: return {"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ControlKind::CheckBox: return {"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0};
    case ControlKind::GroupBox: return {"BUTTON", BS_GROUPBOX | WS_GROUP, 0};
    case ControlKind::RadioButton: return {"BUTTON", BS_AUTORADIOBUTTON, 0};
    case ControlKind::Button: return {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::DefButton: return {"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::ChoiceBox:
      return {"COMBOBOX", CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 0};
    case ControlKind::SpinEdit: return {"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ControlKind::PicButton: return {"BUTTON", BS_BITMAP, 0};
  }
  return {"STATIC", 0, 0};
}

// The classic dialog font, for which the dialogs' fixed positions were laid out.
HFONT DialogFont() {
  static const HFONT font =
      CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
  return font;
}

int NextId() {
  static int id = kFirstControlId;
  return id++;
}

// "position;low;high": an up-down control bound to the edit field.
void AddSpin(HWND dialog, HWND edit, const std::string& text) {
  int position = 0, low = -32767, high = 32767;
  std::sscanf(text.c_str(), "%d;%d;%d", &position, &low, &high);
  const HWND spin = runtime::create_control(
      UPDOWN_CLASSA, "", WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS, 0, 0, 0, 0,
      dialog, NextId(), GetModuleHandleA(nullptr), 0);
  SendMessageA(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
  SendMessageA(spin, UDM_SETRANGE32, low, high);
  SendMessageA(spin, UDM_SETPOS32, 0, position);
}

}  // namespace

HWND CreateDialogWindow(const std::string& title, int x, int y, int width, int height) {
  RegisterDialogClass();
  const HWND dialog = runtime::create_control(
      kDialogClass, title, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, x, y, width, height,
      runtime::gui_state().main_window, 0, GetModuleHandleA(nullptr), WS_EX_DLGMODALFRAME);
  SetForegroundWindow(dialog);
  return dialog;
}

HWND CreateDialogControl(HWND dialog, ControlKind kind, const std::string& text, int x, int y, int width,
                         int height) {
  const KindStyle style = StyleOf(kind);
  const std::string shown = kind == ControlKind::SpinEdit || kind == ControlKind::PicButton ? "" : text;
  const HWND control =
      runtime::create_control(style.window_class, shown, WS_CHILD | style.style, x, y, width, height, dialog,
                              NextId(), GetModuleHandleA(nullptr), style.extended_style);
  // Shown only once it has its font, so that nothing is drawn in another one first.
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont()), FALSE);
  ShowWindow(control, SW_SHOWNA);
  if (kind == ControlKind::SpinEdit) AddSpin(dialog, control, text);
  return control;
}

void DestroyDialogWindow(HWND dialog) {
  runtime::DestroyWindowBlock block;
  block.window = dialog;
  runtime::send_request(block);
}

int DialogHeight(int client) { return GetSystemMetrics(SM_CYCAPTION) + client; }
int CentredLeft(int half_width) { return GetSystemMetrics(SM_CXSCREEN) / 2 - half_width; }
int CentredTop(int half_height) { return GetSystemMetrics(SM_CYSCREEN) / 2 - half_height; }

bool IsCloseRequest(const runtime::EventState& event) {
  return event.event.event_kind == static_cast<std::int32_t>(runtime::EventKind::Close);
}

bool IsEnterKey(const runtime::EventState& event) {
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
