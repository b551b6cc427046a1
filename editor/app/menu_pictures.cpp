#include "editor/app/menu_pictures.h"

#include <array>
#include <vector>

#include "common/win32/handles.h"
#include "common/win32/menu_drawing.h"

namespace quendra::editor {
namespace {

constexpr int kPictureCount = 72;

struct Entry {
  std::string text;
  int picture;
};

struct MenuPictures {
  HIMAGELIST strip = nullptr;
  std::array<OwnedIcon, kPictureCount> icons;  // made on first use
  std::vector<Entry> entries;                  // an item's data is its index here
};

MenuPictures& Pictures() {
  static MenuPictures pictures;
  return pictures;
}

// The text area on a light grey, the picture column a shade darker.
MenuItemLook Look() { return {RGB(249, 248, 247), RGB(230, 230, 230), -1}; }

HICON IconOf(int picture) {
  MenuPictures& pictures = Pictures();
  if (picture < 0 || picture >= kPictureCount || !pictures.strip) return nullptr;
  OwnedIcon& icon = pictures.icons[picture];
  if (!icon) icon = OwnedIcon(ImageList_GetIcon(pictures.strip, picture, ILD_NORMAL));
  return icon.get();
}

// The item data of a new entry.
ULONG_PTR Record(const std::string& text, int picture) {
  auto& entries = Pictures().entries;
  entries.push_back({text, picture});
  return entries.size() - 1;
}

bool IsSeparator(const std::string& text) { return text == "-"; }

// Owner-drawn items carry their entry as item data.
void Put(HMENU menu, UINT position, BOOL by_position, UINT flags, UINT_PTR id, const std::string& text,
         int picture) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_DATA | (flags & MF_POPUP ? MIIM_SUBMENU : MIIM_ID);
  info.fType = MFT_OWNERDRAW | (IsSeparator(text) ? MFT_SEPARATOR : 0);
  info.dwItemData = Record(text, picture);
  if (flags & MF_POPUP)
    info.hSubMenu = reinterpret_cast<HMENU>(id);
  else
    info.wID = static_cast<UINT>(id);
  InsertMenuItemA(menu, position, by_position, &info);
}

}  // namespace

void UseMenuPictures(HIMAGELIST strip) { Pictures().strip = strip; }

void AppendMenuEntry(HMENU menu, int id, const std::string& text, int picture) {
  Put(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, 0, static_cast<UINT_PTR>(id), text, picture);
}

void AppendSubmenuEntry(HMENU menu, HMENU submenu, const std::string& text) {
  Put(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu),
      text, kNoPicture);
}

void InsertMenuEntry(HMENU menu, int before, int id, const std::string& text) {
  Put(menu, static_cast<UINT>(before), FALSE, 0, static_cast<UINT_PTR>(id), text, kNoPicture);
}

bool MeasureMenuEntry(MEASUREITEMSTRUCT& item) {
  const auto& entries = Pictures().entries;
  if (item.CtlType != ODT_MENU || item.itemData >= entries.size()) return false;
  const SIZE size = MeasureMenuItem(entries[item.itemData].text, Look());
  item.itemWidth = static_cast<UINT>(size.cx);
  item.itemHeight = static_cast<UINT>(size.cy);
  return true;
}

bool DrawMenuEntry(const DRAWITEMSTRUCT& item) {
  const auto& entries = Pictures().entries;
  if (item.CtlType != ODT_MENU || item.itemData >= entries.size()) return false;
  const Entry& entry = entries[item.itemData];
  DrawMenuItem(item, entry.text, IconOf(entry.picture), Look());
  return true;
}

}  // namespace quendra::editor
