#include "common/win32/toolbar.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace quendra {

bool IsImageList(std::intptr_t handle) {
  return handle != 0 && !IsWindow(reinterpret_cast<HWND>(handle)) &&
         ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(handle)) >= 0 &&
         GetObjectType(reinterpret_cast<HGDIOBJ>(handle)) != OBJ_BITMAP;
}

HWND CreateNumberedToolbar(const NumberedToolbar& toolbar) {
  const int count = std::clamp(toolbar.count, 0, kMostToolbarButtons);  // a negative count is none
  std::vector<TBBUTTON> buttons(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    buttons[static_cast<size_t>(i)] = {i, -toolbar.first_command - i, TBSTATE_ENABLED, BTNS_GROUP, {}, 0, -1};
  HINSTANCE instance = nullptr;
  UINT_PTR resource = 0;
  int button_size = toolbar.size;
  const bool image_list = IsImageList(toolbar.images);
  if (toolbar.images == 0) {
    instance = HINST_COMMCTRL;
    resource = toolbar.size == 1   ? IDB_STD_SMALL_COLOR
               : toolbar.size == 2 ? IDB_STD_LARGE_COLOR
               : toolbar.size == 3 ? IDB_VIEW_SMALL_COLOR
                                   : IDB_VIEW_LARGE_COLOR;
  } else if (image_list) {
    instance = HINST_COMMCTRL;
    resource = IDB_VIEW_SMALL_COLOR;
    button_size = 0;
  } else {
    resource = static_cast<UINT_PTR>(toolbar.images);
  }
  const HWND made = CreateToolbarEx(toolbar.parent, toolbar.style, toolbar.id, kMostToolbarButtons, instance,
                                    resource, buttons.data(), count, button_size, button_size, button_size,
                                    button_size, sizeof(TBBUTTON));
  if (image_list) SendMessageA(made, TB_SETIMAGELIST, 0, toolbar.images);
  return made;
}

}  // namespace quendra
