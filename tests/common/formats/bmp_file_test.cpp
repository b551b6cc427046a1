#include "common/formats/bmp_file.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "common/formats/wmf_file.h"

namespace quendra {
namespace {

// A BMP file as an image program writes it: 14 + 40 bytes of headers, the colour table, then the rows.
std::vector<uint8_t> MakeBmp(int32_t width, int32_t height, uint16_t bits, uint32_t colors_used = 0,
                             uint32_t compression = 0, uint32_t size_image = 0) {
  const uint32_t table = bits <= 8 ? (colors_used ? colors_used : 1u << bits) : 0;
  const uint32_t row = (width * bits + 31) / 32 * 4;
  const uint32_t rows = height < 0 ? -height : height;
  const uint32_t offset = 54 + 4 * table + (compression == 3 ? 12 : 0);
  const uint32_t pixels = compression == 1 || compression == 2 ? size_image : row * rows;
  std::vector<uint8_t> file(offset + pixels, 0x55);
  auto put32 = [&](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<uint32_t>(file.size()));
  put32(10, offset);
  put32(14, 40);
  put32(18, width);
  put32(22, static_cast<uint32_t>(height));
  file[26] = 1;
  file[27] = 0;
  file[28] = static_cast<uint8_t>(bits);
  file[29] = 0;
  put32(30, compression);
  put32(34, size_image);
  put32(46, colors_used);
  return file;
}

TEST(ParseBmp, FindsTheTableAndRowsOfEachDepth) {
  struct Case {
    int32_t width, height;
    uint16_t bits;
    uint32_t colors_used, color_count, pixel_size;
  };
  const Case cases[] = {{3, 2, 24, 0, 0, 24},  {5, -4, 32, 0, 0, 80}, {7, 3, 8, 0, 256, 24},
                        {7, 3, 8, 16, 16, 24}, {9, 1, 1, 0, 2, 4},    {3, 3, 4, 0, 16, 12}};
  for (const Case& c : cases) {
    const auto file = MakeBmp(c.width, c.height, c.bits, c.colors_used);
    const auto layout = ParseBmp(file);
    ASSERT_TRUE(layout) << c.bits;
    EXPECT_EQ(layout->color_count, c.color_count);
    EXPECT_EQ(layout->color_offset, 54u);
    EXPECT_EQ(layout->pixel_size, c.pixel_size);
    EXPECT_EQ(layout->pixel_offset, 54 + 4 * c.color_count);
  }
  EXPECT_EQ(ParseBmp(MakeBmp(2, 2, 32))->ReportedBits(), 24);
}

TEST(ParseBmp, TakesRunLengthDataByItsStatedSize) {
  const auto file = MakeBmp(16, 16, 8, 0, 1, 40);
  const auto layout = ParseBmp(file);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->pixel_size, 40u);
  EXPECT_FALSE(ParseBmp(MakeBmp(16, 16, 8, 0, 1, 0)));    // no size: the data cannot be bounded
  EXPECT_FALSE(ParseBmp(MakeBmp(16, -16, 8, 0, 1, 40)));  // run-length rows are bottom-up only
}

TEST(ParseBmp, RefusesOtherHeadersAndFieldsThatPointOutside) {
  auto core = MakeBmp(4, 4, 24);
  core[14] = 12;
  EXPECT_FALSE(ParseBmp(core));
  auto large = MakeBmp(4, 4, 24);
  large[14] = 124;
  EXPECT_FALSE(ParseBmp(large));
  auto offset = MakeBmp(4, 4, 24);
  offset[13] = 0x7f;  // bfOffBits far past the end
  EXPECT_FALSE(ParseBmp(offset));
  auto wide = MakeBmp(4, 4, 24);
  wide[21] = 0x40;  // a width whose rows would need gigabytes
  EXPECT_FALSE(ParseBmp(wide));
  EXPECT_FALSE(ParseBmp(MakeBmp(4, 4, 8, 300)));  // more colours than 8 bits index
  EXPECT_FALSE(ParseBmp(MakeBmp(4, 4, 7)));
  EXPECT_FALSE(ParseBmp(MakeBmp(0, 4, 24)));
}

TEST(ParseBmp, EveryCutOfAFileIsRefusedAndNoDamageReadsOutside) {
  const auto file = MakeBmp(5, 3, 8);
  for (size_t size = 0; size < file.size(); ++size) {
    EXPECT_FALSE(ParseBmp(std::span(file).first(size))) << size;
    EXPECT_FALSE(ParseTextureBmp(std::span(file).first(size)));
  }
  // Damage the headers at random: whatever is accepted lies inside the file (ASan watches the rest).
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    auto damaged = MakeBmp(5, 3, 8);
    for (int flips = 0; flips < 3; ++flips) damaged[random() % 58] = static_cast<uint8_t>(random());
    damaged.resize(random() % damaged.size() + 1);
    if (const auto layout = ParseBmp(damaged)) {
      EXPECT_LE(uint64_t{layout->pixel_offset} + layout->pixel_size, damaged.size());
      EXPECT_LE(uint64_t{layout->color_offset} + 4 * layout->color_count, damaged.size());
    }
    if (const auto texture = ParseTextureBmp(damaged)) {
      const uint64_t rows = uint64_t(texture->width * 3 + 3) / 4 * 4 * texture->height;
      EXPECT_LE(texture->pixel_offset + rows, damaged.size());
    }
  }
}

TEST(PlanBmpWrite, PutsTheRowsAt58AfterTheColourTable) {
  const auto eight = PlanBmpWrite(10, 2, 8);
  ASSERT_TRUE(eight);
  EXPECT_EQ(eight->pixel_offset, 58u + 1024);
  EXPECT_EQ(eight->row_size, 12u);
  const auto deep = PlanBmpWrite(10, 2, 32);
  EXPECT_EQ(deep->bits, 24);
  EXPECT_EQ(deep->pixel_offset, 58u);
  EXPECT_EQ(deep->pixel_size, 64u);
  EXPECT_EQ(deep->file_size, 58u + 64);
  const auto header = BmpHeaders(10, 2, *deep);
  EXPECT_EQ(header[0], 'B');
  EXPECT_EQ(header[10], 58);
  EXPECT_EQ(header[28], 24);
  EXPECT_EQ(header[34], 64);
  EXPECT_FALSE(PlanBmpWrite(0, 2, 24));
}

TEST(ParseTextureBmp, TakesOnly24BitFilesWithAllRowsInside) {
  const auto file = MakeBmp(3, 2, 24);  // rows of 9 bytes padded to 12
  const auto layout = ParseTextureBmp(file);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->width, 3);
  EXPECT_EQ(layout->height, 2);
  EXPECT_EQ(layout->pixel_offset, 54u);
  EXPECT_FALSE(ParseTextureBmp(MakeBmp(3, 2, 32)));
  EXPECT_FALSE(ParseTextureBmp(MakeBmp(3, -2, 24)));
  auto cut = MakeBmp(3, 2, 24);
  cut.pop_back();
  EXPECT_FALSE(ParseTextureBmp(cut));
  // The older core header keeps 16-bit sides and the bit count at 24.
  std::vector<uint8_t> core(26 + 12, 0);
  core[0] = 'B', core[1] = 'M', core[10] = 26, core[14] = 12, core[18] = 2, core[20] = 2, core[24] = 24;
  core.resize(26 + 16);
  EXPECT_TRUE(ParseTextureBmp(core));
}

TEST(ParsePlaceableWmf, NeedsDataAfterTheHeader) {
  std::vector<uint8_t> file(22, 0);
  EXPECT_FALSE(ParsePlaceableWmf(file));
  EXPECT_FALSE(ParsePlaceableWmf({}));
  file[10] = 100;                    // right
  file[12] = 0xE8, file[13] = 0x03;  // bottom 1000
  file.resize(40, 1);
  const auto wmf = ParsePlaceableWmf(file);
  ASSERT_TRUE(wmf);
  EXPECT_EQ(wmf->data.size(), 18u);
  EXPECT_EQ(wmf->ExtentX(), 194);
  EXPECT_EQ(wmf->ExtentY(), 1943);
}

}  // namespace
}  // namespace quendra
