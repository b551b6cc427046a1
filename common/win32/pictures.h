// Pictures as both programs use them: decoding and encoding PNG and JPEG, OLE's picture loader, copies of
// screens and regions, the 24-bit rows of a bitmap, fitting a picture into a box, and placeable
// metafiles. Nothing here keeps state or raises an error: each function returns what it made or a
// failure, and the caller reports it in its own way.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quendra {

using ByteSpan = std::span<const uint8_t>;

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);
// Creates or truncates the file and writes `bytes`; false when any step failed.
bool WriteWholeFile(const std::string& path, ByteSpan bytes);

// Pixels of 8-bit blue, green, red (and alpha) values, top row first, rows without padding.
struct PixelImage {
  int32_t width = 0, height = 0;
  int channels = 4;
  std::vector<uint8_t> pixels;
};

// A PNG file of any colour type (palette, grey, interlaced, true colour) as BGRA; nothing when libpng
// refuses it.
std::optional<PixelImage> DecodePng(ByteSpan file);
// A device-dependent bitmap of the image with its alpha laid over `background`.
HBITMAP BitmapFromPixels(const PixelImage& image, COLORREF background);
// The bitmap's pixels as BGR (GetDIBits through `dc`); nothing when the bitmap cannot be read.
std::optional<PixelImage> PixelsOfBitmap(HBITMAP bitmap, HDC dc);
// PNG and JPEG files of BGR pixels; nothing when the codec failed.
std::optional<std::vector<uint8_t>> EncodePng(const PixelImage& image);
std::optional<std::vector<uint8_t>> EncodeJpeg(const PixelImage& image, int quality);

// The bitmap that OLE's picture loader makes of the file's bytes (BMP, JPEG, GIF, icons, metafiles),
// rendered at its size in display pixels onto `background`; null when OLE cannot read it.
HBITMAP LoadOlePicture(ByteSpan file, COLORREF background);

// A copy of the region of a DC in a bitmap compatible with it.
HBITMAP CopyRegion(HDC source, int x, int y, int width, int height);

// The size of a picture fitted into width by height with its proportions kept, and the scale.
struct FittedSize {
  int32_t width, height;
  double scale;
};
FittedSize FitInto(int32_t picture_width, int32_t picture_height, int32_t width, int32_t height);

// A placeable metafile's data as an enhanced metafile with the given extents, or null.
HENHMETAFILE ConvertPlaceableMetafile(ByteSpan data, int32_t extent_x, int32_t extent_y, HDC reference);

}  // namespace quendra
