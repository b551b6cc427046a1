#include "common/formats/wmf_file.h"

namespace quendra {
namespace {

// Programs' pictures have always been sized with this factor; kept for them.
constexpr double kExtentFactor = 1.9438;

int32_t Extent(int16_t low, int16_t high) {
  return static_cast<int32_t>((static_cast<int32_t>(high) - low) * kExtentFactor);
}

}  // namespace

int32_t PlaceableWmf::ExtentX() const { return Extent(left, right); }
int32_t PlaceableWmf::ExtentY() const { return Extent(top, bottom); }

std::optional<PlaceableWmf> ParsePlaceableWmf(Bytes file) {
  if (file.size() <= kPlaceableHeaderSize) return std::nullopt;
  PlaceableWmf wmf;
  wmf.left = *ReadLittle<int16_t>(file, 6);
  wmf.top = *ReadLittle<int16_t>(file, 8);
  wmf.right = *ReadLittle<int16_t>(file, 10);
  wmf.bottom = *ReadLittle<int16_t>(file, 12);
  wmf.data = file.subspan(kPlaceableHeaderSize);
  return wmf;
}

}  // namespace quendra
