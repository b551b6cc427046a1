// The date-format descriptor: the date separator followed by the three order letters of a short date
// format, "." "dMy" for dd.MM.yyyy or "/" "Mdy" for M/d/yyyy.
#pragma once

#include <string>
#include <string_view>

namespace quendra {

// From the separator setting (its first character counts; "." when empty) and the short date format.
std::string DateFormatDescriptor(std::string_view separator, std::string_view short_date);

}  // namespace quendra
