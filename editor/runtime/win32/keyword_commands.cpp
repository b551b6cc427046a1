#include "editor/runtime/win32/keyword_commands.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <span>
#include <string>

#include "common/text/strings.h"
#include "editor/runtime/errors.h"

namespace quendra::runtime {
namespace {

// The arguments of one call in slots 1 to n; the slots it does not fill read as 0.
using Slots = std::array<p_variant, kMaxArguments + 1>;

struct Arguments {
  const Slots& slots;
  std::int32_t count;

  std::intptr_t integer(std::int32_t n) const { return slots[static_cast<std::size_t>(n)].as_int(); }
  HWND window(std::int32_t n) const { return reinterpret_cast<HWND>(integer(n)); }
  const char* text(std::int32_t n) const { return slots[static_cast<std::size_t>(n)].text().c_str(); }
};

LRESULT send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  return SendMessageA(window, message, wparam, lparam);
}

WPARAM command_of(const Arguments& a, std::int32_t n) { return static_cast<WPARAM>(-a.integer(n)); }

// The button's tip on the toolbar's own tooltip control, then the button itself.
std::int32_t add_button(const Arguments& a, std::int32_t number, const char* tip, INT_PTR string_index) {
  const HWND toolbar = a.window(1);
  if (const HWND tips = reinterpret_cast<HWND>(send(toolbar, TB_GETTOOLTIPS))) {
    send(tips, TTM_SETMAXTIPWIDTH, 0, 300);
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = toolbar;
    tool.uId = static_cast<UINT_PTR>(-a.integer(number));
    tool.lpszText = const_cast<char*>(tip);
    send(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
  TBBUTTON button{};
  button.iBitmap = static_cast<int>(a.integer(2));
  button.idCommand = static_cast<int>(-a.integer(number));
  button.fsState = TBSTATE_ENABLED;
  button.fsStyle = 0x10;
  button.iString = string_index;
  send(toolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
  return 1;
}

std::int32_t add_text_button(const Arguments& a) {
  std::string text = a.text(4);
  text.push_back('\0');  // the list of strings ends in a second NUL
  const auto index =
      static_cast<INT_PTR>(send(a.window(1), TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(text.c_str())));
  return add_button(a, 3, a.text(5), index);
}

std::int32_t add_separator(const Arguments& a) {
  TBBUTTON button{};
  button.fsState = TBSTATE_ENABLED;
  button.fsStyle = BTNS_SEP;
  send(a.window(1), TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
  return 1;
}

std::int32_t result_of(LRESULT value) { return static_cast<std::int32_t>(value); }

struct SubCommand {
  const char* name;
  std::int32_t (*run)(const Arguments& a);
};

constexpr SubCommand kToolbar[] = {
    {"addbutton", [](const Arguments& a) { return add_button(a, 3, a.text(4), 0); }},
    {"addtextbutton", add_text_button},
    {"separator", add_separator},
    {"showbutton",
     [](const Arguments& a) {
       return result_of(send(a.window(1), TB_HIDEBUTTON, command_of(a, 2), a.integer(3) < 1));
     }},
    {"enablebutton",
     [](const Arguments& a) {
       return result_of(send(a.window(1), TB_ENABLEBUTTON, command_of(a, 2), a.integer(3)));
     }},
    {"checkbutton",
     [](const Arguments& a) {
       return result_of(send(a.window(1), TB_CHECKBUTTON, command_of(a, 2), a.integer(3)));
     }},
    {"ischecked",
     [](const Arguments& a) { return result_of(send(a.window(1), TB_ISBUTTONCHECKED, command_of(a, 2))); }},
};

std::int32_t insert_tree_item(const Arguments& a) {
  TVINSERTSTRUCTA insert{};
  insert.hParent = reinterpret_cast<HTREEITEM>(a.integer(2));
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.iImage = insert.item.iSelectedImage = static_cast<int>(a.integer(3));
  insert.item.pszText = const_cast<char*>(a.text(4));
  return result_of(send(a.window(1), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

std::int32_t set_tree_item_image(const Arguments& a) {
  TVITEMA item{};
  item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  item.hItem = reinterpret_cast<HTREEITEM>(a.integer(3));
  item.iImage = item.iSelectedImage = static_cast<int>(a.integer(2));
  return result_of(send(a.window(1), TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

std::int32_t set_tree_children(const Arguments& a) {
  TVITEMA item{};
  item.mask = TVIF_CHILDREN;
  item.hItem = reinterpret_cast<HTREEITEM>(a.integer(2));
  item.cChildren = static_cast<int>(a.integer(3));
  return result_of(send(a.window(1), TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

// Item 0 deletes every item.
std::int32_t delete_tree_item(const Arguments& a) {
  const LPARAM item =
      a.integer(2) == 0 ? reinterpret_cast<LPARAM>(TVI_ROOT) : static_cast<LPARAM>(a.integer(2));
  return result_of(send(a.window(1), TVM_DELETEITEM, 0, item));
}

constexpr SubCommand kTreeView[] = {
    {"insertitem", insert_tree_item},
    {"setitemimage", set_tree_item_image},
    {"setchildren", set_tree_children},
    {"expand",
     [](const Arguments& a) { return result_of(send(a.window(1), TVM_EXPAND, a.integer(3), a.integer(2))); }},
    {"getselected",
     [](const Arguments& a) { return result_of(send(a.window(1), TVM_GETNEXTITEM, TVGN_CARET)); }},
    {"select",
     [](const Arguments& a) {
       return result_of(send(a.window(1), TVM_SELECTITEM, TVGN_CARET, a.integer(2)));
     }},
    {"getparent",
     [](const Arguments& a) {
       return result_of(send(a.window(1), TVM_GETNEXTITEM, TVGN_PARENT, a.integer(2)));
     }},
    {"deleteitem", delete_tree_item},
};

HIMAGELIST image_list(const Arguments& a) { return reinterpret_cast<HIMAGELIST>(a.integer(1)); }

std::int32_t add_image(const Arguments& a) {
  const auto bitmap = reinterpret_cast<HBITMAP>(a.integer(2));
  if (a.count < 3) return ImageList_Add(image_list(a), bitmap, nullptr);
  const int index = ImageList_AddMasked(image_list(a), bitmap, static_cast<COLORREF>(a.integer(3)));
  ImageList_SetBkColor(image_list(a), CLR_NONE);
  return index;
}

constexpr SubCommand kImageList[] = {
    {"add", add_image},
    {"addicon",
     [](const Arguments& a) {
       return ImageList_ReplaceIcon(image_list(a), -1, reinterpret_cast<HICON>(a.integer(2)));
     }},
    {"geticon",
     [](const Arguments& a) {
       return result_of(reinterpret_cast<LRESULT>(
           ImageList_GetIcon(image_list(a), static_cast<int>(a.integer(2)), ILD_NORMAL)));
     }},
    {"destroy", [](const Arguments& a) { return ImageList_Destroy(image_list(a)) ? 1 : 0; }},
};

std::span<const SubCommand> sub_commands(KeywordFamily family) {
  switch (family) {
    case KeywordFamily::Toolbar: return kToolbar;
    case KeywordFamily::TreeView: return kTreeView;
    case KeywordFamily::ImageList: return kImageList;
  }
  return {};
}

std::array<KeywordExtensionTable, 3>& extension_tables() {
  static std::array<KeywordExtensionTable, 3> tables;
  return tables;
}

}  // namespace

std::int32_t keyword_command_args(KeywordFamily family, const p_string& name, std::int32_t count,
                                  ArgumentList arguments) {
  count = std::clamp(count, 0, kMaxArguments);
  Slots slots;
  for (std::int32_t i = 0; i < count; ++i)
    slots[static_cast<std::size_t>(i + 1)] = *arguments[static_cast<std::size_t>(i)];
  const std::string lower = LowerAnsi(name.c_str());
  for (const SubCommand& sub : sub_commands(family))
    if (lower == sub.name) return sub.run(Arguments{slots, count});
  const KeywordExtensionTable table = extension_tables()[static_cast<std::size_t>(family)];
  return call_keyword_extension(table, name, slots, count, ErrorCode::UnknownSubfunction).as_int();
}

void set_keyword_extensions(KeywordFamily family, KeywordExtensionTable table) {
  extension_tables()[static_cast<std::size_t>(family)] = table;
}

}  // namespace quendra::runtime
