// CREATE: windows, controls and fonts by kind, the generic CONTROL, and SETDIALOGFONT. The interpreter
// keeps no record of what it made beyond the handles it returns; later commands find a handle's kind
// again from its class name.
#include "commands/windows/create.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "commands/windows/date_picker.h"
#include "commands/windows/fields.h"
#include "commands/windows/main_window.h"
#include "commands/windows/picture_handles.h"
#include "commands/windows/window_procedures.h"
#include "commands/windows/windows_family.h"
#include "common/resources/resource_ids.h"
#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "engine/call.h"
#include "engine/core/subclass.h"
#include "engine/program.h"

namespace quendra {
namespace {

constexpr size_t kMaxText = 32767;

HINSTANCE Instance() { return TheWindow().instance; }

HWND AsWindow(int32_t value) { return reinterpret_cast<HWND>(static_cast<intptr_t>(value)); }
int32_t AsInt(const void* handle) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(handle)); }

// The arguments most kinds share: parent, text, x, y, w, h.
struct Placement {
  HWND parent;
  std::string text;
  int32_t x, y, width, height;
};

// The x, y, w, h that end most kinds' arguments.
void ReadRectangle(Call& call, Placement& place) {
  place.x = call.Int();
  place.y = call.Int();
  place.width = call.Int();
  place.height = call.LastInt();
}

Placement ReadPlacement(Call& call) {
  Placement place;
  place.parent = AsWindow(call.Int());
  place.text = call.Text().substr(0, kMaxText);
  ReadRectangle(call, place);
  return place;
}

// The next control id; SPINEDIT takes two.
UINT TakeId(int count = 1) {
  ControlState& controls = Controls();
  const int32_t id = controls.next_id;
  controls.next_id += count;
  return static_cast<UINT>(id);
}

void ApplyDialogFont(HWND window, bool redraw = true) {
  const ControlState& controls = Controls();
  if (controls.dialog_font_on && window) {
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(controls.dialog_font), redraw);
  }
}

HWND Make(const char* window_class, const std::string& text, DWORD style, const Placement& place, UINT id,
          DWORD ex_style = 0) {
  return CreateWindowExA(ex_style, window_class, text.c_str(), style, place.x, place.y, place.width,
                         place.height, place.parent, reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)),
                         Instance(), nullptr);
}

// Made at 0, 0 with no size, then given a client edge and moved into place.
HWND MakeWithEdge(const char* window_class, const std::string& text, DWORD style, const Placement& place,
                  UINT id) {
  HWND window = CreateWindowExA(0, window_class, text.c_str(), style, 0, 0, 0, 0, place.parent,
                                reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), Instance(), nullptr);
  SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
  SetWindowPos(window, nullptr, place.x, place.y, place.width, place.height, SWP_NOZORDER | SWP_FRAMECHANGED);
  return window;
}

void ReturnWindow(Call& call, HWND window) { call.ReturnInt(AsInt(window)); }

void KindText(Call& call) {
  const Placement place = ReadPlacement(call);
  HWND window = Make("STATIC", place.text, WS_CHILD | WS_VISIBLE | SS_LEFT, place, 0);
  ApplyDialogFont(window, false);
  ReturnWindow(call, window);
}

void KindIcon(Call& call) {
  Placement place;
  place.parent = AsWindow(call.Int());
  place.text = call.Text().substr(0, kMaxText);
  place.x = call.Int();
  place.y = call.LastInt();
  place.width = place.height = 0;
  ReturnWindow(call, Make("STATIC", place.text, WS_CHILD | WS_VISIBLE | SS_ICON, place, 0));
}

template <DWORD kStyle>
void KindButton(Call& call) {
  const Placement place = ReadPlacement(call);
  HWND window = Make("BUTTON", place.text, WS_CHILD | WS_VISIBLE | kStyle, place, TakeId());
  ApplyDialogFont(window);
  ReturnWindow(call, window);
}

// PICBUTTON and ICONBUTTON: the second argument is a picture handle, shown on the button.
template <DWORD kStyle, UINT kImage>
void KindImageButton(Call& call) {
  Placement place;
  place.parent = AsWindow(call.Int());
  const int32_t image = call.Int();
  ReadRectangle(call, place);
  HWND window = Make("BUTTON", "", WS_CHILD | WS_VISIBLE | kStyle, place, TakeId());
  SendMessageA(window, BM_SETIMAGE, kImage, static_cast<LPARAM>(image));
  ApplyDialogFont(window);
  ReturnWindow(call, window);
}

void KindEdit(Call& call) {
  Placement place = ReadPlacement(call);
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
  if (place.height < 0) {
    style |= ES_PASSWORD;
    place.height = -place.height;
  }
  HWND window = MakeWithEdge("EDIT", place.text, style, place, TakeId());
  ApplyDialogFont(window);
  ReturnWindow(call, window);
}

void KindMultiEdit(Call& call) {
  Placement place = ReadPlacement(call);
  DWORD style =
      0x50311144;  // both scroll bars, multi-line, auto vertical scroll, no hide-selection, want-return
  if (place.height < 0) {
    style = 0x50211144;  // no horizontal scroll bar: lines wrap
    place.height = -place.height;
  }
  HWND window = MakeWithEdge("EDIT", place.text, style, place, TakeId());
  ApplyDialogFont(window);
  ReturnWindow(call, window);
}

template <DWORD kStyle>
void KindScrollBar(Call& call) {
  const Placement place = ReadPlacement(call);
  HWND window = Make("SCROLLBAR", place.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | kStyle, place, TakeId());
  SetScrollRange(window, SB_CTL, 0, 100, kStyle == SBS_VERT ? FALSE : TRUE);
  ReturnWindow(call, window);
}

constexpr DWORD kListStyle =
    0x503101C0;  // both scroll bars, tab stop, strings, tab stops, no integral height

void KindListBox(Call& call) {
  Placement place;
  place.parent = AsWindow(call.Int());
  const int32_t flags = call.Int();
  ReadRectangle(call, place);
  place.height = std::abs(place.height);
  DWORD style = kListStyle | LBS_NOTIFY;
  if (flags & 1) style |= LBS_SORT;
  if (flags & 2) style |= LBS_MULTIPLESEL;
  HWND window = Make("LISTBOX", "", style, place, TakeId(), WS_EX_CLIENTEDGE);
  ApplyDialogFont(window);
  ReturnWindow(call, window);
}

void KindSortedListBox(Call& call) {
  Placement place = ReadPlacement(call);
  DWORD style = kListStyle | LBS_NOTIFY | LBS_SORT;
  if (place.height < 0) {
    style |= LBS_MULTIPLESEL;
    place.height = -place.height;
  }
  HWND window = Make("LISTBOX", place.text, style, place, TakeId(), WS_EX_CLIENTEDGE);
  ApplyDialogFont(window);
  ReturnWindow(call, window);
}

void KindChoiceBox(Call& call) {
  Placement place;
  place.parent = AsWindow(call.Int());
  const Value& flags_value = call.Any();
  const int32_t flags = flags_value.IsText() && flags_value.text().empty() ? 1 : flags_value.integer;
  ReadRectangle(call, place);
  DWORD style = 0x50310600 | ((flags & 2) ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
  if (flags & 1) style |= CBS_SORT;
  HWND window = Make("COMBOBOX", "", style, place, TakeId());
  ApplyDialogFont(window);
  ReturnWindow(call, window);
}

void KindTabCtrl(Call& call) {
  Placement place;
  place.parent = AsWindow(call.Int());
  const Value first = call.Any();
  ReadRectangle(call, place);
  HWND window = Make(WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, TakeId());
  if (first.IsText()) {
    std::string text = first.text().substr(0, kMaxText);
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageA(window, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  } else {
    SendMessageA(window, TCM_SETIMAGELIST, 0, static_cast<LPARAM>(first.integer));
  }
  ApplyDialogFont(window);
  ReturnWindow(call, window);
}

void KindStatusWindow(Call& call) {
  HWND parent = AsWindow(call.Int());
  const bool parts = call.More();
  const std::string text = (parts ? call.Text() : call.LastText()).substr(0, kMaxText);
  const UINT id = TakeId();
  HWND window = CreateStatusWindowA(0x50800820, text.c_str(), parent, id);
  ShowWindow(window, SW_SHOW);
  if (parts) {
    const int32_t count = call.Int();
    const int32_t widths = call.LastInt();
    if (count != 0)
      SendMessageA(window, SB_SETPARTS, static_cast<WPARAM>(count), static_cast<LPARAM>(widths));
  }
  ApplyDialogFont(window);
  ReturnWindow(call, window);
}

// A field of SPINEDIT's spec; an empty one keeps the default.
bool SpinField(Call& call, std::string_view field, int32_t& value) {
  if (Trim(field).empty()) return true;
  const IntegerParse parse = ParseInteger(field);
  if (!parse.whole) {
    call.Fail(ErrorCode::BadFunctionValue);
    return false;
  }
  value = parse.value;
  return true;
}

void KindSpinEdit(Call& call) {
  Placement place;
  place.parent = AsWindow(call.Int());
  const Value spec = call.Any();
  ReadRectangle(call, place);
  int32_t value = 0, lower = -32768, upper = 32767;
  if (spec.IsText()) {
    const std::string& text = spec.text();
    const size_t first = text.find(';');
    const size_t second = first == std::string::npos ? first : text.find(';', first + 1);
    const std::string_view all = text;
    if (!SpinField(call, all.substr(0, first), value)) return;
    if (first != std::string::npos &&
        !SpinField(call, all.substr(first + 1, second == std::string::npos ? second : second - first - 1),
                   lower)) {
      return;
    }
    if (second != std::string::npos && !SpinField(call, all.substr(second + 1), upper)) return;
  } else {
    value = spec.integer;
  }
  const UINT edit_id = TakeId(2);
  HWND edit = MakeWithEdge("EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, place, edit_id);
  ApplyDialogFont(edit);
  CreateUpDownControl(0x54000026, 0, 0, 0, 0, place.parent, static_cast<int>(edit_id + 1), Instance(), edit,
                      upper, lower, value);
  ReturnWindow(call, edit);
}

// The date and time pickers take their start value from a text.
HWND MakePicker(Call& call, DWORD style, std::string& text) {
  Placement place = ReadPlacement(call);
  text = place.text;
  HWND window = Make(DATETIMEPICK_CLASSA, "", style, place, TakeId());
  ShowWindow(window, SW_SHOW);
  ApplyDialogFont(window);
  return window;
}

void KindDateEdit(Call& call) {
  std::string text;
  HWND window = MakePicker(call, WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT, text);
  SetPickerDate(window, text);
  ReturnWindow(call, window);
}

void KindTimeEdit(Call& call) {
  std::string text;
  HWND window = MakePicker(call, WS_CHILD | WS_VISIBLE | DTS_TIMEFORMAT, text);
  if (!text.empty()) SetPickerTime(window, text);
  ReturnWindow(call, window);
}

void KindToolTip(Call& call) {
  HWND parent = AsWindow(call.Int());
  HWND tool = AsWindow(call.Int());
  std::string text = call.LastText().substr(0, kMaxText);
  HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, "", TTS_ALWAYSTIP, 0, 0, 0, 0, parent, nullptr, Instance(),
                             nullptr);
  Controls().tooltips.push_back(tip);
  SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 32767);
  SendMessageA(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 250);
  SendMessageA(tip, TTM_SETDELAYTIME, TTDT_RESHOW, 250);
  SendMessageA(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 32767);
  TOOLINFOA info = {};
  info.cbSize = 40;  // the size without the reserved fields, which every version accepts
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = parent;
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.lpszText = text.data();
  SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  ApplyDialogFont(tip);
  PumpUnlessSuspended(call.program());
  TakeId();
  ReturnWindow(call, tip);
}

void InsertColumn(HWND list, const std::string& title, int format, int width) {
  std::string text = title;
  LVCOLUMNA column = {};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
  column.fmt = format;
  column.cx = width;
  column.pszText = text.data();
  SendMessageA(list, LVM_INSERTCOLUMNA, 32767, reinterpret_cast<LPARAM>(&column));
}

// GRIDBOX columns: groups of title;format;width, later groups inheriting empty fields.
bool InsertColumns(Call& call, HWND list, const std::string& spec) {
  if (spec.empty()) return true;
  const auto fields = SplitFields(spec, ';');
  std::string title = " ";
  int32_t format = 0, width = 100;
  for (size_t group = 0; group * 3 < fields.size(); ++group) {
    const std::string_view name = fields[group * 3];
    if (group > 0 && name.empty()) break;
    if (!name.empty()) title = std::string(name);
    for (const auto& [index, target] : {std::pair{1u, &format}, std::pair{2u, &width}}) {
      if (group * 3 + index >= fields.size() || fields[group * 3 + index].empty()) continue;
      const IntegerParse parse = ParseInteger(fields[group * 3 + index]);
      if (!parse.whole) {
        call.Fail(ErrorCode::BadFunctionValue);
        return false;
      }
      *target = parse.value;
    }
    InsertColumn(list, title, format, width);
  }
  return true;
}

void KindGridBox(Call& call) {
  Placement place;
  place.parent = AsWindow(call.Int());
  const std::string spec = call.Text();
  const int32_t flags = call.Int();
  ReadRectangle(call, place);
  DWORD style = 0x50018000 | LVS_REPORT | LVS_SHOWSELALWAYS;
  if (!(flags & 2)) style |= LVS_SINGLESEL;
  if (flags & 1) style |= LVS_SORTASCENDING;
  HWND list = Make(WC_LISTVIEWA, "", style, place, TakeId(), WS_EX_CLIENTEDGE);
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
               LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES);
  InsertColumns(call, list, spec);
  PumpUnlessSuspended(call.program());
  ReturnWindow(call, list);
}

void KindGrid(Call& call) {
  const int32_t columns = call.Int();
  const int32_t flags = call.LastInt();
  DWORD style = LVS_NOCOLUMNHEADER | LVS_REPORT;
  if (flags & 1) style |= LVS_SORTASCENDING;
  if (!(flags & 2)) style |= LVS_SINGLESEL;
  HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", style, 0, 0, 0, 0, nullptr, nullptr, Instance(), nullptr);
  for (int32_t i = 0; i < columns; ++i) InsertColumn(list, "", LVCFMT_LEFT, 100);
  PumpUnlessSuspended(call.program());
  ReturnWindow(call, list);
}

void KindList(Call& call) {
  const int32_t flags = call.LastInt();
  DWORD style = 0;
  if (flags & 1) style |= LBS_SORT;
  if (flags & 2) style |= LBS_MULTIPLESEL;
  ReturnWindow(call,
               CreateWindowExA(0, "LISTBOX", "", style, 0, 0, 0, 0, nullptr, nullptr, Instance(), nullptr));
}

void KindBitmap(Call& call) {
  HWND parent = AsWindow(call.Int());
  const int32_t bitmap = call.Int();
  const int32_t x = call.Int();
  const int32_t y = call.LastInt();
  HWND window = CreateWindowExA(WS_EX_CONTROLPARENT, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_BITMAP, x, y, 0,
                                0, parent, nullptr, Instance(), nullptr);
  SendMessageA(window, STM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(bitmap));
  ReturnWindow(call, window);
}

// WINDOW and CHILDWINDOW: a DIALOG window, or a FENSTER window (with the main window's events) for h < 0.
template <bool kChild>
void KindWindow(Call& call) {
  const WindowState& state = TheWindow();
  Placement place = ReadPlacement(call);
  int height = static_cast<int16_t>(place.height);
  const bool fenster = height < 0;
  height = fenster ? -height : height;
  const DWORD style = kChild ? 0x44CF0000 : state.style;
  const DWORD ex_style = kChild ? 0 : state.ex_style;
  HWND window = CreateWindowExA(ex_style, fenster ? "FENSTER" : "DIALOG", place.text.c_str(), style, place.x,
                                place.y, place.width, height, place.parent, nullptr, Instance(), nullptr);
  ShowWindow(window, !kChild && state.HasStyle(kStyleHidden) ? SW_HIDE : kChild ? SW_SHOWNORMAL : SW_SHOW);
  ReturnWindow(call, window);
}

void KindDialog(Call& call) {
  const Placement place = ReadPlacement(call);
  HWND dialog = CreateDialogParamA(Instance(), resources::kEmptyDialog, place.parent, ResDialogProc, 0);
  SetWindowTextA(dialog, place.text.c_str());
  MoveWindow(dialog, place.x, place.y, place.width, static_cast<int16_t>(place.height), TRUE);
  ShowWindow(dialog, SW_SHOWNORMAL);
  ApplyDialogFont(dialog);
  ReturnWindow(call, dialog);
}

void KindExtDialog(Call& call) {
  const auto module = reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(call.Int()));
  HWND parent = AsWindow(call.Int());
  const std::string name = call.LastText();
  const IntegerParse number = ParseInteger(name);
  HWND dialog = CreateDialogParamA(module, number.whole ? MAKEINTRESOURCEA(number.value) : name.c_str(),
                                   parent, ResDialogProc, 0);
  ShowWindow(dialog, SW_SHOWNORMAL);
  ReturnWindow(call, dialog);
}

void KindFont(Call& call) {
  const std::string name = call.Text();
  const int32_t height = call.Int();
  const int32_t width = call.Int();
  const int32_t bold = call.Int();
  const int32_t italic = call.Int();
  const int32_t underline = call.LastInt();
  const Options& options = call.program().options();
  HFONT font =
      CreateFontA(height, width, options.orientation, options.orientation, bold ? FW_BOLD : FW_NORMAL,
                  italic != 0, underline != 0, FALSE, static_cast<DWORD>(options.charset), OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, name.c_str());
  ReturnWindow(call, reinterpret_cast<HWND>(font));
}

struct Kind {
  std::string_view name;
  Handler handler;
};

// The kinds in the order CREATE compares them; the picture kinds join with their family.
constexpr Kind kKinds[] = {
    {"TEXT", KindText},
    {"TABCTRL", KindTabCtrl},
    {"EDIT", KindEdit},
    {"RICHEDIT", KindRichEdit},
    {"MULTIEDIT", KindMultiEdit},
    {"WINDOW", KindWindow<false>},
    {"CHILDWINDOW", KindWindow<true>},
    {"DIALOG", KindDialog},
    {"EXTDIALOG", KindExtDialog},
    {"VSCROLL", KindScrollBar<SBS_VERT>},
    {"HSCROLL", KindScrollBar<SBS_HORZ>},
    {"CHOICEBOX", KindChoiceBox},
    {"SORTEDLISTBOX", KindSortedListBox},
    {"LISTBOX", KindListBox},
    {"ICON", KindIcon},
    {"GROUPBOX", KindButton<WS_GROUP | BS_GROUPBOX>},
    {"BUTTON", KindButton<WS_TABSTOP | BS_PUSHBUTTON>},
    {"DEFBUTTON", KindButton<WS_TABSTOP | BS_DEFPUSHBUTTON>},
    {"CHECKBOX", KindButton<WS_TABSTOP | BS_AUTOCHECKBOX>},
    {"RADIOBUTTON", KindButton<WS_TABSTOP | BS_AUTORADIOBUTTON>},
    {"FONT", KindFont},
    {"STATUSWINDOW", KindStatusWindow},
    {"SPINEDIT", KindSpinEdit},
    {"DATEEDIT", KindDateEdit},
    {"TIMEEDIT", KindTimeEdit},
    {"TOOLTIP", KindToolTip},
    {"ICONBUTTON", KindImageButton<BS_ICON, IMAGE_ICON>},
    {"PICBUTTON", KindImageButton<BS_BITMAP, IMAGE_BITMAP>},
    {"TOOLBAR", KindToolbar},
    {"GRIDBOX", KindGridBox},
    {"BITMAP", KindBitmap},
    {"LIST", KindList},
    {"GRID", KindGrid},
    {"HICON", KindHIcon},
    {"HPIC", KindHPic},
    {"HNEWPIC", KindHNewPic},
    {"HPICCOPY", KindHPicCopy},
    {"HSIZEDPIC", KindHSizedPic},
    {"HMETAFILE", KindHMetafile},
    {"TREEVIEW", KindTreeView},
    {"IMAGELIST", KindImageList},
    {"HTMLWIN", KindHtmlWin},
};

void RunKind(Call& call, Handler kind) {
  kind(call);
  PumpUnlessSuspended(call.program());
}

// The kinds that may also be written into the function's name, the older spelling: CREATEBUTTON(w, ...)
// runs as CREATE("BUTTON", w, ...).
constexpr std::string_view kKindsInName[] = {
    "WINDOW",   "TEXT",    "EDIT",      "MULTIEDIT",     "DIALOG",      "EXTDIALOG",
    "VSCROLL",  "HSCROLL", "CHOICEBOX", "SORTEDLISTBOX", "LISTBOX",     "ICON",
    "GROUPBOX", "BUTTON",  "DEFBUTTON", "CHECKBOX",      "RADIOBUTTON", "FONT"};
static_assert(std::ranges::all_of(kKindsInName, [](std::string_view name) {
  return std::ranges::any_of(kKinds, [name](const Kind& kind) { return kind.name == name; });
}));

void FnCreate(Call& call) {
  const std::string kind = UpperAscii(call.Text());
  for (const Kind& entry : kKinds) {
    if (entry.name != kind) continue;
    RunKind(call, entry.handler);
    return;
  }
  if (!call.RunSubproc("CREATE." + kind)) {
    call.Fail(ErrorCode::UnknownCreateObject, kind);
  }
}

// CONTROL (class, text, style, x, y, w, h, parent, id, instance [, exstyle])
void FnControl(Call& call) {
  const std::string window_class = call.Text();
  const std::string text = call.Text();
  const auto style = static_cast<DWORD>(call.Int());
  const int32_t x = call.Int(), y = call.Int(), width = call.Int(), height = call.Int();
  HWND parent = AsWindow(call.Int());
  const int32_t id = call.Int();
  const auto instance =
      reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(call.More() ? call.Int() : call.LastInt()));
  const auto ex_style = static_cast<DWORD>(call.HasArguments() ? call.LastInt() : 0);
  HWND window =
      CreateWindowExA(ex_style, window_class.c_str(), text.c_str(), style, x, y, width, height, parent,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), instance, nullptr);
  ApplyDialogFont(window);
  call.ReturnLong(AsInt(window));
}

void CmdSetDialogFont(Call& call) {
  ControlState& controls = Controls();
  const int32_t value = call.LastInt();
  controls.dialog_font_on = value != 0;
  controls.dialog_font =
      value == 1 ? TheWindow().current_font : reinterpret_cast<HFONT>(static_cast<intptr_t>(value));
}

constexpr Statement kStatements[] = {
    {"SETDIALOGFONT", CmdSetDialogFont, Effect::None},
};

constexpr Function kFunctions[] = {
    {"CREATE", FnCreate, Effect::Windows},
    {"CONTROL", FnControl, Effect::Windows},
};
constexpr JoinedSubcommands kJoined[] = {{"CREATE", kKindsInName}};

}  // namespace

ControlState& Controls() {
  static ControlState controls;
  return controls;
}

const Family kCreateFamily = {"CREATE", kStatements, kFunctions, {}, {}, nullptr, nullptr, kJoined};

}  // namespace quendra
