// INTERSECT: whether two geometry records overlap. Records that only touch count as overlapping.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quendra {

// The bytes a record of the type letter (R, D, C, S, O) needs; nothing for an unknown letter.
std::optional<size_t> RecordSize(char type);

// Whether the two records of that type overlap. `posmode_centred` is false when OGL "POSMODE" was last
// set to a value <= 0, so that a sprite's posy is its bottom. Both records hold RecordSize(type) bytes.
bool RecordsIntersect(char type, const unsigned char* first, const unsigned char* second,
                      bool posmode_centred);

}  // namespace quendra
