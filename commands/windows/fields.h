// Splitting a text into the fields of a spec ("title;format;width", "24.12.2009", "12:30:00").
#pragma once

#include <string_view>
#include <vector>

namespace quendra {

inline std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    fields.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

}  // namespace quendra
