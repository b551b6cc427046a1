#include "common/formats/bmp_file.h"

namespace quendra {
namespace {

bool StartsWithBm(Bytes file) { return file.size() >= 2 && file[0] == 'B' && file[1] == 'M'; }

// Bytes of one row of `bits` per pixel, padded to four bytes.
uint64_t RowBytes(uint64_t width, uint64_t bits) { return (width * bits + 31) / 32 * 4; }

bool KnownBits(uint16_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool CompressionFits(BmpCompression compression, uint16_t bits, int32_t height) {
  switch (compression) {
    case BmpCompression::Rgb: return true;
    case BmpCompression::Rle8: return bits == 8 && height > 0;
    case BmpCompression::Rle4: return bits == 4 && height > 0;
    case BmpCompression::BitFields: return bits == 16 || bits == 32;
  }
  return false;
}

}  // namespace

std::optional<BmpLayout> ParseBmp(Bytes file) {
  if (!StartsWithBm(file)) return std::nullopt;
  const auto off_bits = ReadLittle<uint32_t>(file, 10);
  const auto info_size = ReadLittle<uint32_t>(file, 14);
  if (!off_bits || !info_size || *info_size != kBmpInfoHeaderSize) return std::nullopt;
  if (!Inside(file, kBmpFileHeaderSize, kBmpInfoHeaderSize)) return std::nullopt;

  BmpLayout layout;
  layout.width = *ReadLittle<int32_t>(file, 18);
  layout.height = *ReadLittle<int32_t>(file, 22);
  layout.bits = *ReadLittle<uint16_t>(file, 28);
  layout.compression = static_cast<BmpCompression>(*ReadLittle<uint32_t>(file, 30));
  const uint32_t size_image = *ReadLittle<uint32_t>(file, 34);
  const uint32_t colors_used = *ReadLittle<uint32_t>(file, 46);
  if (layout.width < 1 || layout.height == 0 || layout.height == INT32_MIN) return std::nullopt;
  if (!KnownBits(layout.bits) || !CompressionFits(layout.compression, layout.bits, layout.height)) {
    return std::nullopt;
  }

  uint64_t next = kBmpFileHeaderSize + kBmpInfoHeaderSize;
  if (layout.compression == BmpCompression::BitFields) next += 12;  // three colour masks
  const uint64_t full_table = layout.bits <= 8 ? uint64_t{1} << layout.bits : 0;
  const uint64_t table = colors_used != 0 ? colors_used : full_table;
  if (layout.bits <= 8 && table > full_table) return std::nullopt;
  if (!Inside(file, next, table * 4)) return std::nullopt;
  layout.color_offset = static_cast<uint32_t>(next);
  layout.color_count = static_cast<uint32_t>(table);

  const bool run_length =
      layout.compression == BmpCompression::Rle8 || layout.compression == BmpCompression::Rle4;
  const uint64_t rows = layout.height < 0 ? -int64_t{layout.height} : layout.height;
  const uint64_t pixels = run_length ? size_image : RowBytes(layout.width, layout.bits) * rows;
  if (pixels == 0 || !Inside(file, *off_bits, pixels)) return std::nullopt;
  layout.pixel_offset = *off_bits;
  layout.pixel_size = static_cast<uint32_t>(pixels);
  return layout;
}

std::optional<BmpWriteLayout> PlanBmpWrite(int32_t width, int32_t height, int bits) {
  if (width < 1 || height < 1 || bits < 1) return std::nullopt;
  BmpWriteLayout layout{};
  layout.bits = static_cast<uint16_t>(bits > 8 ? 24 : bits);
  layout.color_table_size = layout.bits < 24 ? 4u << layout.bits : 0;
  const uint64_t row = RowBytes(width, layout.bits);
  const uint64_t pixels = row * static_cast<uint64_t>(height);
  const uint64_t offset = kBmpFileHeaderSize + kBmpInfoHeaderSize + layout.color_table_size + 4;
  if (offset + pixels > UINT32_MAX) return std::nullopt;
  layout.row_size = static_cast<uint32_t>(row);
  layout.pixel_size = static_cast<uint32_t>(pixels);
  layout.pixel_offset = static_cast<uint32_t>(offset);
  layout.file_size = static_cast<uint32_t>(offset + pixels);
  return layout;
}

std::array<uint8_t, kBmpFileHeaderSize + kBmpInfoHeaderSize> BmpHeaders(int32_t width, int32_t height,
                                                                        const BmpWriteLayout& layout) {
  std::array<uint8_t, kBmpFileHeaderSize + kBmpInfoHeaderSize> header = {};
  header[0] = 'B';
  header[1] = 'M';
  WriteLittle<uint32_t>(&header[2], layout.file_size);
  WriteLittle<uint32_t>(&header[10], layout.pixel_offset);
  WriteLittle<uint32_t>(&header[14], kBmpInfoHeaderSize);
  WriteLittle<int32_t>(&header[18], width);
  WriteLittle<int32_t>(&header[22], height);
  WriteLittle<uint16_t>(&header[26], 1);
  WriteLittle<uint16_t>(&header[28], layout.bits);
  WriteLittle<uint32_t>(&header[34], layout.pixel_size);
  return header;
}

std::optional<TextureLayout> ParseTextureBmp(Bytes file) {
  if (!StartsWithBm(file)) return std::nullopt;
  const auto offset = ReadLittle<uint32_t>(file, 10);
  const auto header = ReadLittle<uint32_t>(file, 14);
  if (!offset || !header) return std::nullopt;
  TextureLayout layout;
  std::optional<uint16_t> bits;
  if (*header == kBmpInfoHeaderSize) {
    bits = ReadLittle<uint16_t>(file, 28);
    const auto width = ReadLittle<int32_t>(file, 18), height = ReadLittle<int32_t>(file, 22);
    if (!width || !height) return std::nullopt;
    layout.width = *width;
    layout.height = *height;
  } else {  // the older core header: 16-bit sides
    bits = ReadLittle<uint16_t>(file, 24);
    const auto width = ReadLittle<int16_t>(file, 18), height = ReadLittle<int16_t>(file, 20);
    if (!width || !height) return std::nullopt;
    layout.width = *width;
    layout.height = *height;
  }
  if (!bits || *bits != 24 || layout.width < 1 || layout.height < 1) return std::nullopt;
  if (!Inside(file, *offset, RowBytes(layout.width, 24) * static_cast<uint64_t>(layout.height))) {
    return std::nullopt;
  }
  layout.pixel_offset = *offset;
  return layout;
}

}  // namespace quendra
