// The navigation panel's two views filled from a real control.
#include "editor/control/navigation_views.h"

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "tests/editor/control/control_fixture.h"

namespace quendra::editor {
namespace {

using Texts = std::vector<std::string>;

constexpr const char* kSource =
    "$I windows.inc\r\n"
    "Proc Main\r\n"
    "  Print 1\r\n"
    "EndProc\r\n"
    "\tProc Men\xFC\r\n"
    "ende:\r\n";

Texts ListRows(HWND list) {
  Texts rows;
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    char text[256] = {};
    LVITEMA item{};
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    rows.emplace_back(text);
  }
  return rows;
}

std::string ItemText(HWND tree, HTREEITEM handle) {
  char text[256] = {};
  TVITEMA item{};
  item.mask = TVIF_TEXT;
  item.hItem = handle;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  return text;
}

// Each group's text, then its entries.
Texts TreeItems(HWND tree) {
  Texts items;
  for (auto group = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); group;
       group = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(group)))) {
    items.push_back(ItemText(tree, group));
    for (auto entry =
             reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, LPARAM(group)));
         entry;
         entry = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(entry))))
      items.push_back("  " + ItemText(tree, entry));
  }
  return items;
}

std::string Joined(const Texts& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += text + "|";
  return joined;
}

TEST_F(ControlTest, TheListAndTheTreeAreFilledFromTheDocument) {
  Run([] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    ControlWindow window;
    NavigationViews views;
    views.list = runtime::create_control(WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 100, 100,
                                         window.frame, 1, GetModuleHandleA(nullptr), 0);
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = 90;
    SendMessageA(views.list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    views.tree = runtime::create_control(WC_TREEVIEWA, "", WS_CHILD, 0, 0, 100, 100, window.frame, 2,
                                         GetModuleHandleA(nullptr), 0);
    window.editor.SendText(SCI_SETTEXT, 0, kSource);
    UpdateNavigation(window.editor, views, 1);
    CHECK_EQUAL(Joined(ListRows(views.list)), std::string("$I windows.inc|Proc Main|Proc Men\xFC|ende:|"));
    for (int scan = 0; scan < 2; ++scan) {  // a second scan replaces the groups
      UpdateNavigation(window.editor, views, 2);
      CHECK_EQUAL(
          Joined(TreeItems(views.tree)),
          std::string("Includes/Header (1)|  $I windows.inc|Prozeduren (2)|  Proc Main|  Proc Men\xFC|"
                      "Strukturen/Klassen (0)|Kommentare/Faltungen (1)|  ende:|"));
    }
    window.editor.SendText(SCI_SETTEXT, 0, "");
    UpdateNavigation(window.editor, views, 1);
    CHECK_EQUAL(ListRows(views.list).size(), 0u);
  });
}

}  // namespace
}  // namespace quendra::editor
