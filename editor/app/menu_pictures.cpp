#include "editor/app/menu_pictures.h"

#include <array>
#include <deque>
#include <mutex>
#include <optional>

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
  std::array<OwnedIcon, kPictureCount> icons;  // made on first use, by the drawing
  // An item's data is its index here. Recorded on either thread, read by the GUI thread's drawing.
  std::mutex lock;
  std::deque<Entry> entries;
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
  MenuPictures& pictures = Pictures();
  const std::lock_guard hold(pictures.lock);
  pictures.entries.push_back({text, picture});
  return pictures.entries.size() - 1;
}

// The entry of an item that is drawn or measured; none for what is not one of these menu items.
std::optional<Entry> EntryOf(UINT control_type, ULONG_PTR data) {
  MenuPictures& pictures = Pictures();
  const std::lock_guard hold(pictures.lock);
  if (control_type != ODT_MENU || data >= pictures.entries.size()) return std::nullopt;
  return pictures.entries[data];
}

bool IsSeparator(const std::string& text) { return text == "-"; }

// Owner-drawn items carry their entry as item data.
MENUITEMINFOA Item(UINT flags, UINT_PTR id, const std::string& text, int picture) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_DATA | (flags & MF_POPUP ? MIIM_SUBMENU : MIIM_ID);
  info.fType = MFT_OWNERDRAW | (IsSeparator(text) ? MFT_SEPARATOR : 0);
  info.dwItemData = Record(text, picture);
  if (flags & MF_POPUP)
    info.hSubMenu = reinterpret_cast<HMENU>(id);
  else
    info.wID = static_cast<UINT>(id);
  return info;
}

void Append(HMENU menu, const MENUITEMINFOA& item) {
  InsertMenuItemA(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &item);
}

}  // namespace

void UseMenuPictures(HIMAGELIST strip) { Pictures().strip = strip; }

void AppendMenuEntry(HMENU menu, int id, const std::string& text, int picture) {
  Append(menu, Item(0, static_cast<UINT_PTR>(id), text, picture));
}

void AppendSubmenuEntry(HMENU menu, HMENU submenu, const std::string& text) {
  Append(menu, Item(MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), text, kNoPicture));
}

MENUITEMINFOA MenuEntryItem(int id, const std::string& text) {
  return Item(0, static_cast<UINT_PTR>(id), text, kNoPicture);
}

bool MeasureMenuEntry(MEASUREITEMSTRUCT& item) {
  const std::optional<Entry> entry = EntryOf(item.CtlType, item.itemData);
  if (!entry) return false;
  const SIZE size = MeasureMenuItem(entry->text, Look());
  item.itemWidth = static_cast<UINT>(size.cx);
  item.itemHeight = static_cast<UINT>(size.cy);
  return true;
}

bool DrawMenuEntry(const DRAWITEMSTRUCT& item) {
  const std::optional<Entry> entry = EntryOf(item.CtlType, item.itemData);
  if (!entry) return false;
  DrawMenuItem(item, entry->text, IconOf(entry->picture), Look());
  return true;
}

}  // namespace quendra::editor
