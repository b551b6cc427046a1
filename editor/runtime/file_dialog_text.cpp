#include "editor/runtime/file_dialog_text.h"

#include <algorithm>

namespace quendra::runtime {

std::string file_extension(std::string_view path) {
  const std::size_t name_start = path.find_last_of("\\/:");
  const std::string_view name = name_start == path.npos ? path : path.substr(name_start + 1);
  const std::size_t point = name.rfind('.');
  return point == name.npos ? std::string() : std::string(name.substr(point + 1));
}

FileDialogText file_dialog_text(bool save, const p_string& filter_or_name) {
  FileDialogText text;
  const std::string_view given = filter_or_name.c_str();  // up to its first NUL
  if (given.find('|') != given.npos) {
    text.filter = std::string(given);
    std::replace(text.filter.begin(), text.filter.end(), '|', '\0');
    text.filter.append(2, '\0');
    return text;
  }
  const std::string extension = file_extension(given);
  if (save) {
    text.file_name = std::string(given.substr(0, kFileNameRoom - 1));
    text.default_extension = extension;
  }
  if (given.find('.') != given.npos && !extension.empty()) {
    const std::string pattern = "*." + extension;
    text.filter = pattern + '\0' + pattern + '\0' + '\0';
  }
  return text;
}

}  // namespace quendra::runtime
