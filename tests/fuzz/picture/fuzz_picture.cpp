// The picture readers over any bytes: BMP files, BMP textures and placeable metafiles. Every part that
// a parser accepts is read whole here, so a layout that points outside the file shows at once.
#include <cstdint>
#include <numeric>

#include "common/formats/bmp_file.h"
#include "common/formats/wmf_file.h"

namespace {

uint8_t Touch(quendra::Bytes file, uint64_t offset, uint64_t size) {
  return std::accumulate(file.begin() + offset, file.begin() + offset + size, uint8_t{0});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const quendra::Bytes file(data, size);
  volatile uint8_t sum = 0;
  if (const auto bmp = quendra::ParseBmp(file)) {
    sum = sum + Touch(file, bmp->color_offset, uint64_t{bmp->color_count} * 4);
    sum = sum + Touch(file, bmp->pixel_offset, bmp->pixel_size);
    (void)bmp->ReportedBits();
  }
  if (const auto texture = quendra::ParseTextureBmp(file)) {
    const uint64_t row = (uint64_t(texture->width) * 3 + 3) / 4 * 4;
    sum = sum + Touch(file, texture->pixel_offset, row * uint64_t(texture->height));
  }
  if (const auto wmf = quendra::ParsePlaceableWmf(file)) {
    sum = sum + Touch(wmf->data, 0, wmf->data.size());
    (void)wmf->ExtentX();
    (void)wmf->ExtentY();
  }
  return 0;
}
