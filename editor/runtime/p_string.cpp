#include "editor/runtime/p_string.h"

#include <cmath>
#include <cstring>

#include "common/text/numbers.h"
#include "editor/runtime/p_variant.h"
#include "editor/runtime/settings.h"

namespace quendra::runtime {

ValueSettings& value_settings() {
  static ValueSettings settings;
  return settings;
}

p_string::p_string(const char* source, std::int32_t offset, std::int32_t count) {
  if (source && count > 0) bytes_.assign(source + offset, count);
}

p_string& p_string::assign(const p_string& other) {
  if (this != &other) bytes_ = other.bytes_;
  return *this;
}

p_string& p_string::assign_cstr(const char* text) {
  if (text)
    bytes_.assign(text);
  else
    bytes_.clear();
  return *this;
}

p_string& p_string::assign_int(std::int32_t value) {
  bytes_ = FormatInteger(value, value_settings().num_width);
  return *this;
}

p_string& p_string::assign_float(double value) {
  // Infinity and NaN have no text here.
  bytes_ = std::isfinite(value) ? FormatFixed(value, value_settings().decimals, value_settings().num_width)
                                : std::string();
  return *this;
}

p_string p_string::assign_variant(const p_variant& value) {
  assign(value.text());
  return *this;
}

p_string& p_string::append(const p_string& other) {
  bytes_.append(other.bytes_);
  return *this;
}

p_string& p_string::append_cstr(const char* text) {
  if (text) bytes_.append(text);
  return *this;
}

p_string& p_string::append_bytes(const void* bytes, std::int32_t count) {
  if (bytes && count > 0) bytes_.append(static_cast<const char*>(bytes), count);
  return *this;
}

p_string& p_string::append_char(char c) {
  bytes_.push_back(c);
  return *this;
}

p_string string_concat(const p_string& left, const p_string& right) { return p_string(left).append(right); }

p_string string_concat_cstr(const p_string& left, const char* right) {
  return p_string(left).append_cstr(right);
}

p_string cstr_concat_string(const char* left, const p_string& right) { return p_string(left).append(right); }

}  // namespace quendra::runtime
