#include "commands/windows/pictures.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/formats/bmp_file.h"
#include "common/win32/pictures.h"
#include "tests/commands/windows/graphics_fixture.h"

namespace quendra {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

std::string Picture(const char* name) { return std::string(QUENDRA_TEST_PICTURES) + "/" + name; }
std::string Written(const char* name) { return std::string(QUENDRA_TEST_PICTURES) + "/written/" + name; }

COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF pixel = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return pixel;
}

bool Near(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) < 24 && std::abs(GetGValue(a) - GetGValue(b)) < 24 &&
         std::abs(GetBValue(a) - GetBValue(b)) < 24;
}

using PicturesTest = GraphicsTest;

TEST_F(PicturesTest, ReadsImageMagicksPngsJpegAndBmp3) {
  struct Case {
    const char* file;
    COLORREF top, bottom;
  };
  const Case cases[] = {{"palette.png", kBlue, kRed}, {"interlaced.png", kBlue, kRed},
                        {"true.png", kBlue, kRed},    {"grey.png", RGB(0, 0, 0), RGB(127, 127, 127)},
                        {"photo.jpg", kBlue, kRed},   {"bmp3.bmp", kBlue, kRed},
                        {"eight.bmp", kBlue, kRed}};
  for (const Case& c : cases) {
    const LoadedPicture loaded = LoadPictureFile(Picture(c.file), RGB(255, 255, 255), true);
    ASSERT_TRUE(loaded.bitmap) << c.file;
    BITMAP object = {};
    GetObjectA(loaded.bitmap, sizeof object, &object);
    EXPECT_EQ(object.bmWidth, 16) << c.file;
    EXPECT_EQ(object.bmHeight, 8) << c.file;
    EXPECT_TRUE(Near(PixelOf(loaded.bitmap, 2, 1), c.top)) << c.file;
    EXPECT_TRUE(Near(PixelOf(loaded.bitmap, 2, 6), c.bottom)) << c.file;
    DeleteObject(loaded.bitmap);
  }
  const auto eight = ReadWholeFile(Picture("eight.bmp"));  // the BMP reader reports the file's depth
  EXPECT_EQ(Drawing().picture_bits, (*eight)[28]);
  EXPECT_EQ(Drawing().picture_colors, 1 << (*eight)[28]);
}

TEST_F(PicturesTest, RefusesLargeHeadersMissingAndDamagedFiles) {
  EXPECT_FALSE(LoadBitmapFile(Picture("default.bmp")));  // a 124-byte header
  EXPECT_FALSE(LoadPngFile(Picture("missing.png"), 0));
  const auto png = ReadWholeFile(Picture("true.png"));
  ASSERT_TRUE(png);
  // A cut inside the image data; libpng itself forgives a missing end chunk.
  for (size_t size : {size_t{0}, size_t{8}, size_t{40}, png->size() / 2}) {
    EXPECT_FALSE(DecodePng(std::span(*png).first(size))) << size;
  }
  EXPECT_EQ(LoadPictureOle(Picture("missing.jpg"), 0).error, ErrorCode::FileNotReadable);
  ASSERT_TRUE(WriteWholeFile(Written("empty.jpg"), {}));
  EXPECT_EQ(LoadPictureOle(Written("empty.jpg"), 0).error, ErrorCode::BadFile);
}

TEST_F(PicturesTest, WritesBmpPngAndJpeg) {
  const LoadedPicture source = LoadPictureFile(Picture("true.png"), RGB(255, 255, 255), true);
  ASSERT_TRUE(source.bitmap);
  ASSERT_TRUE(SavePicture(Written("saved.bmp"), source.bitmap, nullptr));
  ASSERT_TRUE(SavePicture(Written("saved.png"), source.bitmap, nullptr));
  int32_t quality = 0;  // clamped to 1
  ASSERT_TRUE(SavePicture(Written("jpeg-named.png"), source.bitmap, &quality));
  quality = 250;
  ASSERT_TRUE(SavePicture(Written("saved.jpg"), source.bitmap, &quality));

  const auto bmp = ReadWholeFile(Written("saved.bmp"));
  ASSERT_TRUE(bmp);
  const auto layout = ParseBmp(*bmp);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->pixel_offset, 58u);
  EXPECT_EQ(layout->bits, 24);
  HBITMAP back = LoadBitmapFile(Written("saved.bmp"));
  ASSERT_TRUE(back);
  EXPECT_EQ(PixelOf(back, 3, 1), kBlue);
  EXPECT_EQ(PixelOf(back, 3, 7), kRed);
  DeleteObject(back);
  HBITMAP png = LoadPngFile(Written("saved.png"), 0);
  EXPECT_EQ(PixelOf(png, 3, 7), kRed);
  DeleteObject(png);
  DeleteObject(source.bitmap);
}

TEST_F(PicturesTest, AFailedSaveLeavesTheFileAlone) {
  ASSERT_TRUE(WriteWholeFile(Written("kept.bmp"), std::vector<uint8_t>{1, 2, 3}));
  HBITMAP gone = CreateBitmap(4, 4, 1, 32, nullptr);
  DeleteObject(gone);
  EXPECT_FALSE(SaveBitmapFile(Written("kept.bmp"), gone));
  EXPECT_EQ(ReadWholeFile(Written("kept.bmp"))->size(), 3u);
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  EXPECT_FALSE(SavePicture("Z:/no/such/folder/x.png", bitmap, nullptr));
  EXPECT_FALSE(SavePicture("Z:/no/such/folder/x.bmp", bitmap, nullptr));
  DeleteObject(bitmap);
}

TEST_F(PicturesTest, TransparentCopiesLeaveTheKeyColourAndTheSource) {
  const LoadedPicture source = LoadPictureFile(Picture("true.png"), RGB(255, 255, 255), true);
  ASSERT_TRUE(source.bitmap);
  HDC target = TheWindow().back_buffer_dc;
  PatBlt(target, 0, 0, 50, 50, WHITENESS);
  DrawTransparentBitmap(target, source.bitmap, 10, 10, 16, 8, static_cast<int32_t>(kBlue));
  EXPECT_EQ(GetPixel(target, 12, 11), RGB(255, 255, 255));  // blue was the key
  EXPECT_EQ(GetPixel(target, 12, 16), kRed);
  PatBlt(target, 0, 0, 50, 50, WHITENESS);
  DrawTransparentBitmap(target, source.bitmap, 10, 10, 16, 8, -1);  // key: the bottom-left pixel, red
  EXPECT_EQ(GetPixel(target, 12, 11), kBlue);
  EXPECT_EQ(GetPixel(target, 12, 16), RGB(255, 255, 255));
  EXPECT_EQ(PixelOf(source.bitmap, 2, 6), kRed);
  DeleteObject(source.bitmap);
}

TEST_F(PicturesTest, TheMemoryBitmapIsRemadeAndKeptOnFailure) {
  const COLORREF red = kRed;
  ASSERT_EQ(RemakeMemoryBitmap(100, 50, &red), ErrorCode::None);
  DrawingState& drawing = Drawing();
  HBITMAP first = drawing.memory_bitmap;
  EXPECT_EQ(GetPixel(drawing.memory_dc, 99, 49), kRed);
  EXPECT_EQ(RemakeMemoryBitmap(0, 50, nullptr), ErrorCode::BitmapNotLoadable);
  EXPECT_EQ(drawing.memory_bitmap, first);
  EXPECT_EQ(GetPixel(drawing.memory_dc, 10, 10), kRed);
  ASSERT_EQ(StartPaint(-1), ErrorCode::None);
  ASSERT_EQ(RemakeMemoryBitmap(20, 20, nullptr), ErrorCode::None);  // the redirection moves over
  EXPECT_EQ(TheWindow().draw_dc, drawing.memory_dc);
  EXPECT_EQ(GetObjectType(first), 0u);
  EXPECT_EQ(GetPixel(drawing.memory_dc, 5, 5), RGB(255, 255, 255));
  EXPECT_EQ(EndPaint(), ErrorCode::None);
  EXPECT_EQ(UseAsMemoryBitmap(nullptr), ErrorCode::BitmapNotLoadable);
  EXPECT_TRUE(drawing.memory_dc);
}

TEST_F(PicturesTest, DrawPicCopiesOntoBothDCsOrInvertsOnceWhenRedirected) {
  const LoadedPicture source = LoadPictureFile(Picture("true.png"), RGB(255, 255, 255), true);
  DrawPicture(source.bitmap, 30, 30, 0, -1);
  EXPECT_EQ(GetPixel(TheWindow().back_buffer_dc, 32, 31), kBlue);
  EXPECT_EQ(GetPixel(TheWindow().window_dc, 32, 37), kRed);
  ASSERT_EQ(RemakeMemoryBitmap(40, 40, nullptr), ErrorCode::None);
  ASSERT_EQ(StartPaint(-1), ErrorCode::None);
  DrawPicture(source.bitmap, 0, 0, 3, -1);  // SRCINVERT on white: once, not twice
  EXPECT_EQ(GetPixel(Drawing().memory_dc, 2, 6), RGB(0, 255, 255));
  EndPaint();
  DeleteObject(source.bitmap);
}

TEST(FitInto, KeepsProportionsAndNeverGivesAZeroSide) {
  const FittedSize wide = FitInto(200, 100, 100, 100);
  EXPECT_EQ(wide.width, 100);
  EXPECT_EQ(wide.height, 50);
  EXPECT_DOUBLE_EQ(wide.scale, 0.5);
  EXPECT_EQ(FitInto(1000, 1, 10, 10).height, 1);
}

}  // namespace
}  // namespace quendra
