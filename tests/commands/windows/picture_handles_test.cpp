#include "commands/windows/picture_handles.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/windows/pictures.h"
#include "common/win32/pictures.h"
#include "tests/commands/windows/graphics_fixture.h"

namespace quendra {
namespace {

std::string Written(const char* name) { return std::string(QUENDRA_TEST_PICTURES) + "/written/" + name; }

// A placeable metafile of a red filled rectangle over the whole box of 100 by 50 units.
std::vector<uint8_t> PlaceableRedBox() {
  HDC recorder = CreateMetaFileA(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(recorder, brush);
  SelectObject(recorder, GetStockObject(NULL_PEN));
  SetWindowExtEx(recorder, 100, 50, nullptr);
  Rectangle(recorder, 0, 0, 101, 51);
  HMETAFILE metafile = CloseMetaFile(recorder);
  DeleteObject(brush);
  const UINT size = GetMetaFileBitsEx(metafile, 0, nullptr);
  std::vector<uint8_t> file(22 + size, 0);
  GetMetaFileBitsEx(metafile, size, &file[22]);
  DeleteMetaFile(metafile);
  const uint32_t key = 0x9AC6CDD7;
  std::memcpy(&file[0], &key, 4);
  const int16_t box[] = {0, 0, 100, 50};
  std::memcpy(&file[6], box, sizeof box);
  file[14] = 0xA0, file[15] = 0x05;  // 1440 units an inch
  return file;
}

using PictureHandlesTest = GraphicsTest;

TEST_F(PictureHandlesTest, PlaceableMetafilesBecomeEnhancedOnesOrError298) {
  ASSERT_TRUE(WriteWholeFile(Written("box.wmf"), PlaceableRedBox()));
  const LoadedMetafile loaded = LoadMetafileFile(Written("box.wmf"));
  ASSERT_TRUE(loaded.metafile);
  HDC dc = TheWindow().back_buffer_dc;
  PatBlt(dc, 0, 0, 100, 100, WHITENESS);
  const RECT frame = {0, 0, 40, 20};
  PlayEnhMetaFile(dc, loaded.metafile, &frame);
  EXPECT_EQ(GetPixel(dc, 20, 10), RGB(255, 0, 0));
  EXPECT_EQ(HandleKind(reinterpret_cast<intptr_t>(loaded.metafile)), "METAFILE");
  DeleteEnhMetaFile(loaded.metafile);

  ASSERT_TRUE(WriteWholeFile(Written("short.wmf"), std::vector<uint8_t>(22, 1)));
  EXPECT_EQ(LoadMetafileFile(Written("short.wmf")).error, ErrorCode::MetafileNotLoadable);
  EXPECT_EQ(LoadMetafileFile(Written("missing.wmf")).error, ErrorCode::FileNotReadable);
  EXPECT_EQ(LoadMetafileFile(Written("missing.emf")).error, ErrorCode::FileNotReadable);
  EXPECT_EQ(LoadMetafileFile(Written("box.gif")).error, ErrorCode::MetafileNotLoadable);
}

TEST_F(PictureHandlesTest, NewMetafilesAddTheirExtensionAndGiveTheirSize) {
  DeleteFileA(Written("drawing.emf").c_str());
  HDC dc = NewMetafile(Written("drawing"), "Test", 200, 100);
  ASSERT_TRUE(dc);
  EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_ENHMETADC));
  Rectangle(dc, 0, 0, 200, 100);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  SetMetafileSize(metafile);
  EXPECT_NEAR(Drawing().metafile_x, 200, 2);
  EXPECT_NEAR(Drawing().metafile_y, 100, 2);
  DeleteEnhMetaFile(metafile);
  const LoadedMetafile loaded = LoadMetafileFile(Written("drawing.emf"));
  EXPECT_TRUE(loaded.metafile);
  DeleteEnhMetaFile(loaded.metafile);
  HDC upper = NewMetafile(Written("UPPER.EMF"), "", 10, 10);
  DeleteEnhMetaFile(CloseEnhMetaFile(upper));
  EXPECT_NE(GetFileAttributesA(Written("UPPER.EMF").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA(Written("UPPER.EMF.emf").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(PictureHandlesTest, SourcesByWordAndSizedTargets) {
  const SourcePicture screen = LoadPictureSource(0, "&scrbmp", 0);
  ASSERT_TRUE(screen.bitmap);
  BITMAP object = {};
  GetObjectA(screen.bitmap, sizeof object, &object);
  EXPECT_EQ(object.bmWidth, kWidth);
  DeleteObject(screen.bitmap);
  EXPECT_EQ(LoadPictureSource(0, "&OGLBMP", 0).error, ErrorCode::OpenGLNotInitialised);
  EXPECT_FALSE(LoadPictureSource(0, "&MEMBMP", 0).bitmap);
  const COLORREF red = RGB(255, 0, 0);
  ASSERT_EQ(RemakeMemoryBitmap(30, 20, &red), ErrorCode::None);
  const SourcePicture memory = LoadPictureSource(0, "&MEMBMP", 0);
  EXPECT_NE(memory.bitmap, Drawing().memory_bitmap);  // a copy the program may delete
  DeleteObject(memory.bitmap);
  EXPECT_EQ(GetObjectType(Drawing().memory_bitmap), static_cast<DWORD>(OBJ_BITMAP));

  const SizedTarget kept = SizedPictureTarget(200, 100, 100, 100, 1);
  EXPECT_EQ(kept.width, 100);
  EXPECT_EQ(kept.height, 50);
  EXPECT_DOUBLE_EQ(kept.scale, 0.5);
  const SizedTarget stretched = SizedPictureTarget(200, 100, 100, 100, 0);
  EXPECT_EQ(stretched.height, 100);
  EXPECT_DOUBLE_EQ(stretched.scale, -1.0);
}

}  // namespace
}  // namespace quendra
