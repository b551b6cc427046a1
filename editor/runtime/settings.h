// The options that the value operations read. `set_option` writes them; the guards below change one
// for a while and put the old value back.
#pragma once

#include <cstdint>
#include <string>

#include "common/scoped.h"

namespace quendra::runtime {

struct ValueSettings {
  std::int32_t decimals = 6;         // "decimals": digits behind the point when a float becomes text
  std::int32_t num_width = 0;        // "numwidth": numbers become text right-aligned to this width
  std::int32_t str_width = 0;        // "strwidth": texts printed to a file number are right-aligned to it
  bool regex = false;                // "regex": string_instr and string_translate take patterns
  std::string list_separator = "|";  // "listdel": between the columns of a list-view item
};

// The program thread's settings; only that thread reads or writes them.
ValueSettings& value_settings();

// Sets "numwidth" for the life of the guard, e.g. to write a number without padding.
class ScopedNumWidth : ScopedValue<std::int32_t> {
 public:
  explicit ScopedNumWidth(std::int32_t width) : ScopedValue(value_settings().num_width, width) {}
};

class ScopedDecimals : ScopedValue<std::int32_t> {
 public:
  explicit ScopedDecimals(std::int32_t decimals) : ScopedValue(value_settings().decimals, decimals) {}
};

}  // namespace quendra::runtime
