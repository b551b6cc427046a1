// The menu, the accelerator table, the icons, cursors and toolbar pictures, and the manifest, loaded
// from the program's own resources as the interpreter and the editor load them.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/resources/resource_ids.h"
#include "common/text/ansi_literal.h"
#include "common/win32/handles.h"

namespace quendra::resources {
namespace {

HINSTANCE Self() { return GetModuleHandleA(nullptr); }

std::string_view ResourceBytes(const char* name, const char* type) {
  HRSRC found = FindResourceA(Self(), name, type);
  if (!found) return {};
  return {static_cast<const char*>(LockResource(LoadResource(Self(), found))), SizeofResource(Self(), found)};
}

TEST(Menu, LeerHoldsTheCopyrightItem) {
  OwnedMenu menu(LoadMenuA(Self(), kInfoMenu));
  ASSERT_TRUE(menu);
  ASSERT_EQ(GetMenuItemCount(menu.get()), 1);
  EXPECT_EQ(GetMenuItemID(menu.get(), 0), static_cast<UINT>(kInfoItem));
  char text[8] = {};
  GetMenuStringA(menu.get(), 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "©"_ansi);
}

TEST(Accelerators, HotKeyTableLoadsAndHoldsNoHotKey) {
  OwnedAccelerators table(LoadAcceleratorsA(Self(), kHotKeys));
  ASSERT_TRUE(table);
  std::vector<ACCEL> entries(CopyAcceleratorTableA(table.get(), nullptr, 0));
  CopyAcceleratorTableA(table.get(), entries.data(), static_cast<int>(entries.size()));
  for (const ACCEL& entry : entries) EXPECT_EQ(entry.cmd, 0);
}

// Each size has a drawing of its own: none is scaled from another.
TEST(Icons, EachIconIsDrawnAt16And32Pixels) {
  for (const char* name : {kInterpreterIcon, kEditorIcon}) {
    std::string_view group = ResourceBytes(name, RT_GROUP_ICON);
    ASSERT_FALSE(group.empty()) << name;
    for (int size : {16, 32}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(size));
      auto bits = reinterpret_cast<PBYTE>(const_cast<char*>(group.data()));
      const int id = LookupIconIdFromDirectoryEx(bits, TRUE, size, size, LR_DEFAULTCOLOR);
      std::string_view image = ResourceBytes(MAKEINTRESOURCEA(id), RT_ICON);
      ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
      const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
      EXPECT_EQ(header->biWidth, size);
      EXPECT_EQ(header->biHeight, 2 * size);  // the colours and the mask

      OwnedIcon icon(static_cast<HICON>(LoadImageA(Self(), name, IMAGE_ICON, size, size, 0)));
      ICONINFO info{};
      ASSERT_TRUE(icon && GetIconInfo(icon.get(), &info));
      OwnedBitmap colours(info.hbmColor), mask(info.hbmMask);
      EXPECT_TRUE(info.fIcon);
    }
  }
  // Shared loading, as the window classes do it.
  EXPECT_TRUE(LoadIconA(Self(), kInterpreterIcon));
  EXPECT_TRUE(LoadIconA(Self(), kEditorIcon));
}

TEST(Cursors, AreMonochromeCursorsWithTheHotSpotInside) {
  for (const char* name : {kPrinterCursor, kMoveCursor, kSizeCursor}) {
    SCOPED_TRACE(name);
    HCURSOR cursor = LoadCursorA(Self(), name);
    ICONINFO info{};
    ASSERT_TRUE(cursor && GetIconInfo(cursor, &info));
    OwnedBitmap colours(info.hbmColor), mask(info.hbmMask);
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.hbmColor, nullptr);  // monochrome: the mask holds both halves
    BITMAP bitmap{};
    GetObjectA(info.hbmMask, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 32);
    EXPECT_EQ(bitmap.bmHeight, 64);
    EXPECT_LT(info.xHotspot, 32u);
    EXPECT_LT(info.yHotspot, 32u);
  }
}

constexpr COLORREF kTransparent = RGB(192, 192, 192);
// The pictures that the editor shows; the others stay empty.
constexpr int kUsedPictures[] = {0,  1,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                 15, 16, 17, 18, 19, 32, 47, 49, 50, 51, 58};

TEST(Toolbar, IsAStripOf72SixteenColourPictures) {
  OwnedBitmap strip(
      static_cast<HBITMAP>(LoadImageA(Self(), kToolbarBitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  ASSERT_TRUE(strip);
  DIBSECTION dib{};
  ASSERT_EQ(GetObjectA(strip.get(), sizeof dib, &dib), static_cast<int>(sizeof dib));
  EXPECT_EQ(dib.dsBm.bmWidth, 16 * kToolbarPictureCount);
  EXPECT_EQ(dib.dsBm.bmHeight, 16);
  EXPECT_EQ(dib.dsBm.bmBitsPixel, 4);

  OwnedDC dc(CreateCompatibleDC(nullptr));
  ScopedSelect select(dc.get(), strip.get());
  auto drawn_pixels = [&](int picture) {
    int count = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) count += GetPixel(dc.get(), picture * 16 + x, y) != kTransparent;
    return count;
  };
  for (int picture = 0; picture < kToolbarPictureCount; ++picture) {
    const bool used =
        std::find(std::begin(kUsedPictures), std::end(kUsedPictures), picture) != std::end(kUsedPictures);
    if (used) {
      EXPECT_GE(drawn_pixels(picture), 30) << "picture " << picture << " is (nearly) empty";
      EXPECT_LE(drawn_pixels(picture), 256 - 16) << "picture " << picture << " has no transparent edge";
    } else {
      EXPECT_EQ(drawn_pixels(picture), 0) << "picture " << picture;
    }
  }
}

// The editor cuts the strip into an image list with light grey as the transparent colour.
TEST(Toolbar, CutsIntoAnImageListOf72) {
  HBITMAP strip = LoadBitmapA(Self(), kToolbarBitmap);
  ASSERT_TRUE(strip);
  OwnedBitmap owner(strip);
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, kToolbarPictureCount, 0);
  ASSERT_TRUE(list);
  EXPECT_EQ(ImageList_AddMasked(list, strip, kTransparent), 0);
  EXPECT_EQ(ImageList_GetImageCount(list), kToolbarPictureCount);
  ImageList_Destroy(list);
}

TEST(Manifest, AsksForCommonControls6AndGetsThem) {
  std::string_view manifest = ResourceBytes(MAKEINTRESOURCEA(1), RT_MANIFEST);
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), manifest.npos)
      << manifest;

  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&classes));
  char path[MAX_PATH] = {};
  GetModuleFileNameA(GetModuleHandleA("comctl32.dll"), path, sizeof path);
  std::string lower(path);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Version 6 comes from the side-by-side store, version 5 from the system folder.
  EXPECT_NE(lower.find("winsxs"), lower.npos) << path;
}

}  // namespace
}  // namespace quendra::resources
