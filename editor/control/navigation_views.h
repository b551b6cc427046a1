// The navigation panel filled from a document: a one-column list, or a tree of four groups. The
// document is read with one message and scanned in one pass; while the views are filled the GUI
// thread serves only requests and the view does not draw.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <array>

#include "editor/control/core/navigation.h"

namespace quendra::editor {

class xscitorv;

struct NavigationViews {
  HWND list = nullptr;  // a list view in report form with one column
  HWND tree = nullptr;
  // The group items of the last tree scan, in the order of the groups; null before the first.
  std::array<HTREEITEM, kNavigationGroupCount> groups{};
};

// Mode 1 rebuilds the list, any other mode the tree; the other view keeps its entries.
void UpdateNavigation(xscitorv& editor, NavigationViews& views, int mode);

}  // namespace quendra::editor
