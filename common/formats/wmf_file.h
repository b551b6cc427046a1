// Placeable Windows metafiles: a 22-byte header with the picture's bounding box, then the metafile data.
// The header's key and checksum are not examined.
#pragma once

#include <cstdint>
#include <optional>

#include "common/formats/bytes.h"

namespace quendra {

constexpr uint32_t kPlaceableHeaderSize = 22;

struct PlaceableWmf {
  int16_t left = 0, top = 0, right = 0, bottom = 0;
  Bytes data;  // after the header; never empty
  // The picture's extents for the conversion, in the units the interpreter has always used.
  int32_t ExtentX() const;
  int32_t ExtentY() const;
};

// Nothing for a file of up to 22 bytes, which holds no metafile data.
std::optional<PlaceableWmf> ParsePlaceableWmf(Bytes file);

}  // namespace quendra
