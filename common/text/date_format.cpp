#include "common/text/date_format.h"

namespace quendra {

std::string DateFormatDescriptor(std::string_view separator, std::string_view short_date) {
  const char mark = separator.empty() ? '.' : separator.front();
  std::string descriptor(1, mark);
  if (short_date.empty()) short_date = "dd.MM.yyyy";
  // Each letter is the first character that neither repeats the letter before nor is the separator.
  descriptor += short_date.front();
  for (const char c : short_date.substr(1)) {
    if (descriptor.size() == 4) break;
    if (c != descriptor.back() && c != mark) descriptor += c;
  }
  return descriptor;
}

}  // namespace quendra
