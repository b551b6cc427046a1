// The BMP files that pictures and textures are read from and written to: where the parts of a file lie,
// checked against the file's own size before anything is read, so a damaged file is refused and never
// read past its end.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/formats/bytes.h"

namespace quendra {

constexpr uint32_t kBmpFileHeaderSize = 14;
constexpr uint32_t kBmpInfoHeaderSize = 40;

// Compression values of the info header.
enum class BmpCompression : uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

// A picture file with a 40-byte info header, every part inside the file.
struct BmpLayout {
  int32_t width = 0;
  int32_t height = 0;  // negative: rows top-down
  uint16_t bits = 0;
  BmpCompression compression = BmpCompression::Rgb;
  uint32_t color_offset = 0;  // the colour table, 4 bytes an entry
  uint32_t color_count = 0;   // the entries really stored
  uint32_t pixel_offset = 0;
  uint32_t pixel_size = 0;
  // Bits per pixel as the picture information reports them: a 32-bit file counts as 24.
  int32_t ReportedBits() const { return bits == 32 ? 24 : bits; }
};

// The layout of a BMP file, or nothing when it is not one that can be read whole: no "BM", an info header
// other than 40 bytes, an odd bit count or compression, or masks, colour table or rows not inside it.
std::optional<BmpLayout> ParseBmp(Bytes file);

// The first 54 bytes of a BMP file that we write, for a picture of `width` by `height` pixels of `bits`
// (planes times bits per pixel; above 8 written as 24). A 4-byte gap follows the colour table, so the
// rows start at 58 plus the table.
struct BmpWriteLayout {
  uint16_t bits;
  uint32_t color_table_size;
  uint32_t row_size;
  uint32_t pixel_size;
  uint32_t pixel_offset;
  uint32_t file_size;
};
std::optional<BmpWriteLayout> PlanBmpWrite(int32_t width, int32_t height, int bits);
std::array<uint8_t, kBmpFileHeaderSize + kBmpInfoHeaderSize> BmpHeaders(int32_t width, int32_t height,
                                                                        const BmpWriteLayout& layout);

// A BMP file used as a texture: 24 bits per pixel, rows padded to four bytes, all inside the file.
struct TextureLayout {
  int32_t width = 0;
  int32_t height = 0;
  uint32_t pixel_offset = 0;
};
std::optional<TextureLayout> ParseTextureBmp(Bytes file);

}  // namespace quendra
