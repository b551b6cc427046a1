#include "editor/runtime/win32/create_objects.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/text/strings.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/strings.h"
#include "editor/runtime/win32/dll_calls.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::runtime {
namespace {

struct CreateState {
  // Slot 0 is not used.
  std::array<p_variant, kFrameSlots + 1> arguments;
  KeywordExtensionTable extensions;
};

CreateState& state() {
  static CreateState instance;
  return instance;
}

std::vector<std::string> split_fields(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(';', start)) != std::string::npos; start = end + 1)
    fields.push_back(text.substr(start, end - start));
  fields.push_back(text.substr(start));
  return fields;
}

// The flag number of a list's text: 1 sorted, 2 several selected.
std::int32_t flags_of(const p_string& text, std::int32_t empty) {
  return text.empty() ? empty : std::atoi(text.c_str());
}

// The parent, text and rectangle that most kinds take, sent as request 40962 or another.
struct WindowShape {
  const char* window_class;
  DWORD style;
  DWORD extended_style = 0;
  bool with_text = true;
  bool no_font = false;
};

// The text must outlive the request.
template <typename Block = ControlCreateBlock>
Block block_for(const CreateArguments& a, const WindowShape& shape, const char* text) {
  Block block;
  block.style = shape.style;
  block.extended_style = shape.extended_style;
  block.window_class = shape.window_class;
  block.text = text;
  block.parent = a.handle<HWND>(1);
  block.x = a.integer(3);
  block.y = a.integer(4);
  block.width = a.integer(5);
  block.height = std::abs(a.integer(6));
  block.no_font = shape.no_font;
  return block;
}

HWND make_window(const CreateArguments& a, const WindowShape& shape) {
  const std::string text = shape.with_text ? a.text(2).str() : std::string();
  ControlCreateBlock block = block_for(a, shape, text.c_str());
  send_request(block);
  return block.result;
}

std::intptr_t handle(HWND window) { return reinterpret_cast<std::intptr_t>(window); }

std::intptr_t plain(const CreateArguments& a, const char* window_class, DWORD style) {
  return handle(make_window(a, {window_class, style}));
}

bool negative_height(const CreateArguments& a) { return a.integer(6) < 0; }

std::intptr_t edit(const CreateArguments& a) {
  return handle(make_window(a, {"EDIT", negative_height(a) ? 0x500100A0u : 0x50010080u, WS_EX_CLIENTEDGE}));
}

std::intptr_t multiedit(const CreateArguments& a) {
  const DWORD style = negative_height(a) ? 0x50311144u & ~WS_HSCROLL : 0x50311144u;
  return handle(make_window(a, {"EDIT", style, WS_EX_CLIENTEDGE}));
}

DWORD list_flags(std::int32_t flags) {
  return (flags & 1 ? LBS_SORT : 0) | (flags & 2 ? LBS_MULTIPLESEL : 0);
}

std::intptr_t listbox(const CreateArguments& a) {
  const DWORD style = 0x503101C1u | list_flags(flags_of(a.text(2), 0));
  return handle(make_window(a, {"LISTBOX", style, WS_EX_CLIENTEDGE, false}));
}

std::intptr_t sortedlistbox(const CreateArguments& a) {
  const DWORD style = 0x50B101C3u | list_flags(flags_of(a.text(2), 0));
  return handle(make_window(a, {"LISTBOX", style, WS_EX_CLIENTEDGE}));
}

std::intptr_t choicebox(const CreateArguments& a) {
  const std::int32_t flags = flags_of(a.text(2), 1);
  DWORD style = 0x54210603u | (flags & 1 ? CBS_SORT : 0);
  if (flags & 2) style = (style & ~3u) | CBS_DROPDOWN;
  return handle(make_window(a, {"COMBOBOX", style}));
}

std::intptr_t scroll_bar(const CreateArguments& a, DWORD style) {
  const HWND bar = make_window(a, {"SCROLLBAR", style});
  SetScrollRange(bar, SB_CTL, 0, 100, FALSE);
  SetScrollPos(bar, SB_CTL, 0, TRUE);
  return handle(bar);
}

template <typename Block = DialogCreateBlock>
Block dialog_block(const CreateArguments& a) {
  Block block;
  block.parent = a.handle<HWND>(1);
  block.title = a.text(2).c_str();
  block.x = a.integer(3);
  block.y = a.integer(4);
  block.width = a.integer(5);
  block.height = a.integer(6);
  return block;
}

std::intptr_t dialog(const CreateArguments& a) {
  DialogCreateBlock block = dialog_block(a);
  send_request(block);
  return handle(block.result);
}

// A window of class DIALOG with the main window's style, from the window module.
std::intptr_t dialog_window(const CreateArguments& a) {
  DialogWindowBlock block = dialog_block<DialogWindowBlock>(a);
  send_request(block);
  return handle(block.result);
}

std::intptr_t icon(const CreateArguments& a) {
  ControlCreateBlock block = block_for(a, {"STATIC", 0x50000003}, a.text(2).c_str());
  block.width = block.height = 0;
  send_request(block);
  return handle(block.result);
}

std::intptr_t tab_control(const CreateArguments& a) {
  auto block = block_for<TabControlBlock>(a, {WC_TABCONTROLA, 0x54010000}, a.text(2).c_str());
  if (!a.is_text(2)) {
    block.text = nullptr;
    block.id = static_cast<UINT_PTR>(a.integer(2));
  }
  send_request(block);
  return handle(block.result);
}

std::intptr_t richedit(const CreateArguments& a) {
  static const HMODULE version2 = LoadLibraryA("RICHED20.DLL");
  static const HMODULE version1 = version2 ? nullptr : LoadLibraryA("RICHED32.DLL");
  (void)version1;
  const char* window_class = version2 ? "RichEdit20A" : "RichEdit";
  const DWORD style = a.integer(6) > 0 ? 0x543150C4u : 0x54215044u;
  const HWND window = make_window(a, {window_class, style, WS_EX_CLIENTEDGE});
  InvalidateRect(a.handle<HWND>(1), nullptr, TRUE);
  return handle(window);
}

// "position;lower;upper", or the position as a number.
std::intptr_t spinedit(const CreateArguments& a) {
  const HWND field =
      make_window(a, {"EDIT", negative_height(a) ? 0x500100A0u : 0x50010080u, WS_EX_CLIENTEDGE, false});
  UpDownBlock block;
  block.parent = a.handle<HWND>(1);
  block.buddy = field;
  block.upper = 32767;
  block.lower = -32767;
  if (!a.is_text(2)) {
    block.position = a.integer(2);
  } else {
    const std::vector<std::string> fields = split_fields(a.text(2).c_str());
    int* targets[] = {&block.position, &block.lower, &block.upper};
    for (std::size_t i = 0; i < fields.size() && i < 3; ++i) *targets[i] = std::atoi(fields[i].c_str());
  }
  send_request(block);
  return handle(field);
}

// Set to the date or time of a text that is not empty.
std::intptr_t date_picker(const CreateArguments& a, DWORD style, void (*set)(HWND, const p_string&)) {
  const HWND picker = make_window(a, {DATETIMEPICK_CLASSA, style, WS_EX_CLIENTEDGE, false});
  if (picker && !a.text(2).empty()) set(picker, a.text(2));
  return handle(picker);
}

std::intptr_t image_button(const CreateArguments& a, DWORD style, UINT image_type) {
  const HWND button = make_window(a, {"BUTTON", style, 0, false});
  SendMessageA(button, BM_SETIMAGE, image_type, static_cast<LPARAM>(a.integer(2)));
  return handle(button);
}

constexpr DWORD kToolbarStyles[] = {0x50000141, 0x50000B41, 0x50000140, 0x50000B40};

std::intptr_t toolbar(const CreateArguments& a) {
  ToolbarBlock block;
  block.parent = a.handle<HWND>(1);
  block.style = WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS;
  block.images = a.integer(2);
  block.button_count = a.integer(3);
  block.image_size = a.integer(4);
  block.first_command = a.integer(5);
  send_request(block);
  const std::int32_t style = a.optional(6, -1);
  if (style >= 0 && style < 4) SendMessageA(block.result, TB_SETSTYLE, 0, kToolbarStyles[style]);
  return handle(block.result);
}

std::intptr_t status_window(const CreateArguments& a) {
  StatusBarBlock block;
  block.parent = a.handle<HWND>(1);
  block.text = a.text(2).c_str();
  send_request(block);
  if (a.count() >= 4)
    SendMessageA(block.result, SB_SETPARTS, a.integer(3), static_cast<LPARAM>(a.integer(4)));
  return handle(block.result);
}

std::intptr_t treeview(const CreateArguments& a) {
  const HWND tree = make_window(a, {WC_TREEVIEWA, 0x50000027, WS_EX_CLIENTEDGE, false});
  if (a.integer(2) > 0) SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, static_cast<LPARAM>(a.integer(2)));
  return handle(tree);
}

// The host of ActiveX controls: its module, which the window module frees at the end, is loaded
// once and initialised for every window.
std::intptr_t html_window(const CreateArguments& a) {
  HMODULE& atl = window_module().activex_library;
  if (!atl) {
    atl = LoadLibraryA("ATL.DLL");
    if (!atl) report_error(ErrorCode::DllLoadFailed, "ATL.DLL");
  }
  if (atl) call_pointer(reinterpret_cast<const void*>(GetProcAddress(atl, "AtlAxWinInit")));
  const std::string text = a.text(2).str();
  HtmlWindowBlock block;
  block.window_class = "AtlAxWin";
  block.style = 0x50300105;
  block.extended_style = a.integer(3) & 1 ? WS_EX_CLIENTEDGE : 0;
  block.text = text.c_str();
  block.parent = a.handle<HWND>(1);
  block.x = a.integer(4);
  block.y = a.integer(5);
  block.width = a.integer(6);
  block.height = a.integer(7);
  block.no_font = TRUE;
  send_request(block);
  return handle(block.result);
}

std::intptr_t tooltip(const CreateArguments& a) {
  TooltipBlock block;
  block.owner = gui_state().main_window ? gui_state().main_window : a.handle<HWND>(1);
  block.tool = a.handle<HWND>(2);
  block.text = a.text(3).c_str();
  send_request(block);
  return handle(block.result);
}

DWORD list_view_flags(DWORD style, std::int32_t flags) {
  if (flags & 1) style |= LVS_SORTASCENDING;
  if (flags & 2) style ^= LVS_SINGLESEL;
  return style;
}

void insert_column(HWND list, int index, const std::string& heading, int alignment, int width) {
  constexpr int kAlignments[] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER};
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
  column.fmt = alignment >= 0 && alignment < 3 ? kAlignments[alignment] : LVCFMT_LEFT;
  column.cx = width;
  column.pszText = const_cast<char*>(heading.c_str());
  SendMessageA(list, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
}

// Columns of "heading;alignment;width" groups; a trailing incomplete group is left out.
std::intptr_t gridbox(const CreateArguments& a) {
  ControlCreateBlock block = block_for(a, {WC_LISTVIEWA, 0, WS_EX_CLIENTEDGE, false, true}, "");
  block.style = list_view_flags(0x5421800D, a.integer(3));
  block.x = a.integer(4);
  block.y = a.integer(5);
  block.width = a.integer(6);
  block.height = a.integer(7);
  send_request(block);
  SendMessageA(block.result, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
               LVS_EX_GRIDLINES | LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT);
  if (!a.text(2).empty()) {
    const std::vector<std::string> fields = split_fields(a.text(2).c_str());
    for (std::size_t i = 0; i + 2 < fields.size(); i += 3)
      insert_column(block.result, static_cast<int>(i / 3), fields[i], std::atoi(fields[i + 1].c_str()),
                    std::atoi(fields[i + 2].c_str()));
  }
  return handle(block.result);
}

// A hidden window without parent that only holds items.
ControlCreateBlock hidden_block(const char* window_class, DWORD style) {
  ControlCreateBlock block;
  block.use_given_id = TRUE;
  block.instance = gui_state().instance;
  block.window_class = window_class;
  block.text = "";
  block.style = style;
  block.no_font = TRUE;
  return block;
}

std::intptr_t grid(const CreateArguments& a) {
  ControlCreateBlock block = hidden_block(WC_LISTVIEWA, list_view_flags(0x00004004, a.optional(2, 0)));
  send_request(block);
  for (std::int32_t i = 0; i < a.integer(1); ++i) insert_column(block.result, i, "", 0, 100);
  return handle(block.result);
}

std::intptr_t hidden_list(const CreateArguments& a) {
  ControlCreateBlock block = hidden_block("LISTBOX", list_flags(a.integer(1)));
  send_request(block);
  return handle(block.result);
}

std::intptr_t bitmap(const CreateArguments& a) {
  ControlCreateBlock block = block_for(a, {"STATIC", 0x5000000E, WS_EX_CONTROLPARENT, false}, "");
  block.width = block.height = 0;
  send_request(block);
  SendMessageA(block.result, STM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(a.integer(2)));
  return handle(block.result);
}

constexpr CreateKind kWindowKinds[] = {
    {"button", 6, [](const CreateArguments& a) { return plain(a, "BUTTON", 0x50010000); }},
    {"defbutton", 6, [](const CreateArguments& a) { return plain(a, "BUTTON", 0x50010001); }},
    {"checkbox", 6, [](const CreateArguments& a) { return plain(a, "BUTTON", 0x50010003); }},
    {"radiobutton", 6, [](const CreateArguments& a) { return plain(a, "BUTTON", 0x50010009); }},
    {"text", 6, [](const CreateArguments& a) { return plain(a, "STATIC", 0x50000000); }},
    {"edit", 6, edit},
    {"multiedit", 6, multiedit},
    {"listbox", 6, listbox},
    {"sortedlistbox", 6, sortedlistbox},
    {"choicebox", 6, choicebox},
    {"groupbox", 6, [](const CreateArguments& a) { return plain(a, "BUTTON", 0x50020007); }},
    {"hscroll", 6, [](const CreateArguments& a) { return scroll_bar(a, 0x50010000); }},
    {"vscroll", 6, [](const CreateArguments& a) { return scroll_bar(a, 0x50010001); }},
    {"dialog", 6, dialog},
    {"window", 6, dialog_window},
    {"icon", 4, icon},
    {"tabctrl", 6, tab_control},
    {"richedit", 6, richedit},
    {"spinedit", 6, spinedit},
    {"dateedit", 6,
     [](const CreateArguments& a) { return date_picker(a, 0x50000000, set_date_picker_date); }},
    {"timeedit", 6,
     [](const CreateArguments& a) { return date_picker(a, 0x50000009, set_date_picker_time); }},
    {"iconbutton", 6, [](const CreateArguments& a) { return image_button(a, 0x50000040, IMAGE_ICON); }},
    {"picbutton", 6, [](const CreateArguments& a) { return image_button(a, 0x50000080, IMAGE_BITMAP); }},
    {"toolbar", 5, toolbar},
    {"statuswindow", 2, status_window},
    {"treeview", 6, treeview},
    {"htmlwin", 7, html_window},
    {"tooltip", 3, tooltip},
    {"gridbox", 7, gridbox},
    {"grid", 2, grid},
    {"list", 1, hidden_list},
    {"bitmap", 4, bitmap},
};

const CreateKind* find_kind(const p_string& name) {
  const std::string lower = LowerAnsi(name.c_str());
  for (const auto kinds : {std::span<const CreateKind>(kWindowKinds), handle_kinds()})
    for (const CreateKind& kind : kinds)
      if (lower == kind.name) return &kind;
  return nullptr;
}

// A kind of the program's own; error 261 without one.
std::int32_t create_extension(const p_string& name, std::int32_t count) {
  return call_keyword_extension(state().extensions, name, state().arguments, count,
                                ErrorCode::UnknownCreateObject)
      .as_int();
}

}  // namespace

const p_variant& CreateArguments::at(std::int32_t k) const { return state().arguments[k]; }

void set_create_extensions(KeywordExtensionTable table) { state().extensions = table; }

std::int32_t create_object_args(const p_string& name, std::int32_t count, ArgumentList arguments) {
  static const bool classes = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)classes;
  count = std::clamp(count, 0, kMaxArguments);
  for (std::int32_t i = 0; i < count; ++i) state().arguments[i + 1] = *arguments[i];
  const CreateKind* kind = find_kind(name);
  if (!kind) return create_extension(name, count);
  // With too few arguments the kind is still made, of what the slots hold from earlier calls.
  if (count < kind->minimum) report_error(ErrorCode::TooFewParameters);
  return static_cast<std::int32_t>(kind->make(CreateArguments(count)));
}

}  // namespace quendra::runtime
