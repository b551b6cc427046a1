#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "editor/runtime/environment.h"
#include "editor/runtime/win32/drawing.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/menus.h"
#include "editor/runtime/win32/picture_loaders.h"
#include "editor/runtime/win32/rich_text.h"

namespace quendra::runtime {
namespace {

TEST(PngBlend, OverWhiteAndNeverZero) {
  struct Case {
    std::uint8_t channel, alpha, blended;
  };
  constexpr Case kCases[] = {{0, 255, 1}, {255, 255, 255}, {0, 128, 127}, {0, 0, 255}, {200, 0, 255}};
  for (const Case& c : kCases) EXPECT_EQ(blend_over_white(c.channel, c.alpha), c.blended) << int(c.channel);
}

COLORREF PixelOf(HBITMAP bitmap) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF pixel = GetPixel(dc, 0, 0);
  SelectObject(dc, old);
  DeleteDC(dc);
  return pixel;
}

// A copy outlives the run time's bitmap, which the next one replaces.
TEST(MemoryBitmap, ItsPictureIsACopyInFifteenOrTwentyFourBits) {
  drawing_init();
  set_truecolor(0);
  create_memory_bitmap(4, 4, 31);
  const HBITMAP copy = load_special_picture("&MEMBMP");
  ASSERT_NE(copy, drawing_state().memory_bitmap);
  set_truecolor(1);
  create_memory_bitmap(4, 4, 31);
  EXPECT_EQ(PixelOf(copy), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(drawing_state().memory_dc, 0, 0), RGB(31, 0, 0));  // selected there
  DeleteObject(copy);
  set_truecolor(0);
  drawing_exit();
}

// Whatever the kind of GDI handle, one call deletes it as its kind needs.
TEST(DeleteHandle, IconsMetafilesAndOtherObjects) {
  const BYTE and_mask[4 * 32] = {}, xor_mask[4 * 32] = {};
  const HICON icon = CreateIcon(nullptr, 32, 32, 1, 1, and_mask, xor_mask);
  ASSERT_TRUE(icon);
  delete_handle(icon);
  ICONINFO info{};
  EXPECT_FALSE(GetIconInfo(icon, &info));
  const HENHMETAFILE metafile = CloseEnhMetaFile(CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr));
  ASSERT_EQ(GetObjectType(metafile), static_cast<DWORD>(OBJ_ENHMETAFILE));
  delete_handle(metafile);
  EXPECT_EQ(GetObjectType(metafile), 0u);
  const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  delete_handle(brush);
  EXPECT_EQ(GetObjectType(brush), 0u);
}

TEST(Metafile, APlaceableFileNoLongerThanItsHeaderGivesNone) {
  const char* name = "header_only.wmf";
  std::ofstream(name, std::ios::binary) << std::string(22, '\x01');
  EXPECT_EQ(load_metafile(name), nullptr);
  EXPECT_EQ(load_metafile("picture.txt"), nullptr);
  DeleteFileA(name);
}

// Showing a pop-up that was never made, or ending a submenu that was never begun, leaves the bar.
TEST(Menus, APopupNeverMadeLeavesTheMenuBar) {
  menu_init();
  add_menu_title("&Datei");
  const HMENU bar = menu_bar();
  end_submenu();
  EXPECT_EQ(show_popup_menu(-1, -1), 0);
  EXPECT_EQ(menu_bar(), bar);
  const HMENU popup = create_popup_menu();
  EXPECT_EQ(menu_bar(), popup);
  append_menu_item(7, "Sieben");
  EXPECT_EQ(GetMenuItemCount(popup), 1);
  menu_exit();
  DestroyMenu(bar);
}

UINT marks_after_request = 0;

// Marks the first item and clears the second of a menu that the GUI thread did not make.
void CheckMarksFromTheProgramThread() {
  const HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 7, "Sieben");
  AppendMenuA(menu, MF_STRING | MF_CHECKED, 8, "Acht");
  const MenuCheck marks[] = {{7, TRUE}, {8, FALSE}};
  check_menu_items(menu, marks);
  marks_after_request = (GetMenuState(menu, 7, MF_BYCOMMAND) & MF_CHECKED ? 1 : 0) |
                        (GetMenuState(menu, 8, MF_BYCOMMAND) & MF_CHECKED ? 2 : 0);
  DestroyMenu(menu);
  end_program(0);
}

TEST(Menus, CheckMarksAreSetAndCleared) {
  EXPECT_EQ(run_runtime(GetModuleHandleA(nullptr), CheckMarksFromTheProgramThread), 0);
  EXPECT_EQ(marks_after_request, 1u);
}

class RichEditWindow {
 public:
  RichEditWindow() {
    LoadLibraryA("RICHED20.DLL");
    // With options, as the run time's rich-edit controls have them.
    window_ = CreateWindowExA(0, "RichEdit20A", "", WS_POPUP | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, 200, 100,
                              nullptr, nullptr, nullptr, nullptr);
  }
  ~RichEditWindow() { DestroyWindow(window_); }
  HWND get() const { return window_; }
  bool modified() const { return SendMessageA(window_, EM_GETMODIFY, 0, 0) != 0; }

 private:
  HWND window_;
};

// Only a transfer without an error clears the modified flag: a failed save keeps the document changed.
TEST(RichText, ASavedTextComesBackAndAFailedSaveStaysModified) {
  RichEditWindow source, target;
  ASSERT_TRUE(is_richtext(source.get()));
  SetWindowTextA(source.get(), "Zeile eins");
  SendMessageA(source.get(), EM_SETMODIFY, TRUE, 0);
  EXPECT_NE(richtext_save(source.get(), "Z:\\no\\such\\folder\\x.rtf", RichTextFormat::Rtf), 0u);
  EXPECT_TRUE(source.modified());
  ASSERT_EQ(richtext_save(source.get(), "rich.rtf", RichTextFormat::Rtf), 0u);
  EXPECT_FALSE(source.modified());
  SendMessageA(target.get(), EM_SETMODIFY, TRUE, 0);
  ASSERT_EQ(richtext_load(target.get(), "rich.rtf", RichTextFormat::Rtf), 0u);
  EXPECT_FALSE(target.modified());
  char text[64] = {};
  GetWindowTextA(target.get(), text, sizeof text);
  EXPECT_STREQ(text, "Zeile eins");
  const HWND plain =
      CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(richtext_load(plain, "rich.rtf", RichTextFormat::Rtf),
            static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  DestroyWindow(plain);
  DeleteFileA("rich.rtf");
}

}  // namespace
}  // namespace quendra::runtime
