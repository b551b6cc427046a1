#include "editor/control/navigation_views.h"

#include <string>
#include <vector>

#include "editor/control/xscitorv.h"
#include "editor/runtime/options.h"
#include "editor/runtime/win32/dll_calls.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::editor {
namespace {

// The hourglass over the editor while it is busy.
class BusyCursor {
 public:
  BusyCursor() : window_(runtime::main_window()) { Set(LoadCursorA(nullptr, IDC_WAIT)); }
  ~BusyCursor() { Set(LoadCursorA(nullptr, IDC_ARROW)); }
  BusyCursor(const BusyCursor&) = delete;

 private:
  void Set(HCURSOR cursor) {
    if (window_) SetClassLongPtrA(window_, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
    SetCursor(cursor);
  }
  HWND window_;
};

// The view draws nothing until the guard ends, and is redrawn then.
class StoppedDrawing {
 public:
  explicit StoppedDrawing(HWND view) : view_(view) { SendMessageA(view_, WM_SETREDRAW, FALSE, 0); }
  ~StoppedDrawing() {
    SendMessageA(view_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(view_, nullptr, TRUE);
  }
  StoppedDrawing(const StoppedDrawing&) = delete;

 private:
  HWND view_;
};

void AppendRow(HWND list, const std::string& text) {
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

HTREEITEM InsertItem(HWND tree, HTREEITEM parent, const std::string& text) {
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent ? parent : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_CHILDREN | TVIF_PARAM;
  insert.item.pszText = const_cast<char*>(text.c_str());
  return reinterpret_cast<HTREEITEM>(
      SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

void SetGroupItem(HWND tree, HTREEITEM group, const std::string& text, bool has_entries) {
  TVITEMA item{};
  item.mask = TVIF_TEXT | TVIF_CHILDREN;
  item.hItem = group;
  item.pszText = const_cast<char*>(text.c_str());
  item.cChildren = has_entries ? 1 : 0;
  SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

// What the GUI thread puts into the views: all of it in one request, since each message from the
// program thread to a view would cross the threads on its own.
struct FillJob {
  NavigationViews* views;
  int mode;
  std::vector<std::string> rows;
  NavigationGroups groups;
};

void FillList(const FillJob& job) {
  const HWND list = job.views->list;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const StoppedDrawing stopped(list);
  for (const std::string& row : job.rows) AppendRow(list, row);
}

void FillTree(const FillJob& job) {
  NavigationViews& views = *job.views;
  {
    const StoppedDrawing stopped(views.tree);
    // Before the first scan there are no groups: the whole tree goes.
    if (!views.groups[0]) SendMessageA(views.tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    for (const HTREEITEM group : views.groups)
      if (group) SendMessageA(views.tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(group));
    for (int group = 0; group < kNavigationGroupCount; ++group)
      views.groups[group] = InsertItem(views.tree, nullptr, std::string(kNavigationGroupTitles[group]));
    for (int group = 0; group < kNavigationGroupCount; ++group)
      for (const std::string& entry : job.groups[group]) InsertItem(views.tree, views.groups[group], entry);
  }
  for (int group = 0; group < kNavigationGroupCount; ++group)
    SetGroupItem(views.tree, views.groups[group],
                 GroupTitle(static_cast<NavigationGroup>(group), job.groups[group].size()),
                 !job.groups[group].empty());
  const HTREEITEM procedures = views.groups[static_cast<int>(NavigationGroup::Procedures)];
  SendMessageA(views.tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(procedures));
}

// Runs on the GUI thread; nothing may escape it.
std::uint32_t WINAPI ServeFill(FillJob* job) {
  try {
    if (job->mode == 1)
      FillList(*job);
    else
      FillTree(*job);
  } catch (...) {
    return 0;
  }
  return 1;
}

}  // namespace

void UpdateNavigation(xscitorv& editor, NavigationViews& views, int mode) {
  const BusyCursor busy;
  FillJob job{&views, mode, {}, {}};
  const std::string document = editor.Text();
  if (mode == 1)
    job.rows = ScanForList(document);
  else
    job.groups = ScanForTree(document);
  {
    const runtime::ScopedFastMode fast(true);
    runtime::call_pointer(reinterpret_cast<const void*>(&ServeFill), &job);
  }
  if (const HWND main = runtime::main_window()) EnableWindow(main, TRUE);
}

}  // namespace quendra::editor
