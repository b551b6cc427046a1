// The windows side of error reporting and of the Set command, and the clock and locale of the date
// and time texts.
#pragma once

#include <cstdint>

#include "editor/runtime/p_string.h"

namespace quendra::runtime {

void install_system_hosts();
void remove_system_hosts();

// The local date and time as text (date modes 0 to 5, time modes 0 and 1).
p_string date_string(std::int32_t mode);
p_string time_string(std::int32_t mode);

}  // namespace quendra::runtime
