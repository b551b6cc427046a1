// The string value of translated programs: a byte string in code page 1252, NUL bytes allowed,
// copied by value. Positions are 1-based. Comparisons are by unsigned byte value, never by locale.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace quendra::runtime {

class p_variant;

class p_string {
 public:
  p_string() = default;
  p_string(const char* text) { assign_cstr(text); }        // NOLINT(google-explicit-constructor)
  p_string(std::string_view text) : bytes_(text) {}        // NOLINT(google-explicit-constructor)
  p_string(std::string text) : bytes_(std::move(text)) {}  // NOLINT(google-explicit-constructor)
  p_string(const char* text, std::size_t count) : bytes_(text, count) {}
  // count bytes from source + offset; a count below 1 gives the empty string.
  p_string(const char* source, std::int32_t offset, std::int32_t count);

  static p_string from_int(std::int32_t value) { return p_string().assign_int(value); }
  static p_string from_float(double value) { return p_string().assign_float(value); }

  p_string& assign(const p_string& other);
  p_string& assign_cstr(const char* text);   // a null pointer gives the empty string
  p_string& assign_int(std::int32_t value);  // decimal, padded to "numwidth"
  p_string& assign_float(double value);      // fixed point to "decimals", padded to "numwidth"
  // The variant's text; returns a copy, for an assignment used as an expression.
  p_string assign_variant(const p_variant& value);

  p_string& append(const p_string& other);
  p_string& append_cstr(const char* text);  // a null pointer appends nothing
  p_string& append_bytes(const void* bytes, std::int32_t count);
  p_string& append_char(char c);

  bool equals(const p_string& other) const { return compare(other) == 0; }
  bool not_equals(const p_string& other) const { return compare(other) != 0; }
  bool greater(const p_string& other) const { return compare(other) > 0; }

  std::int32_t length() const { return static_cast<std::int32_t>(bytes_.size()); }
  bool empty() const { return bytes_.empty(); }
  const char* c_str() const { return bytes_.c_str(); }
  char* data() { return bytes_.data(); }
  std::string_view view() const { return bytes_; }
  const std::string& str() const { return bytes_; }
  // The byte at a 0-based index; the NUL behind the text at index length().
  unsigned char byte(std::int32_t index) const { return static_cast<unsigned char>(bytes_[index]); }
  void clear() { bytes_.clear(); }

  p_string& operator=(const char* text) {
    assign_cstr(text);
    return *this;
  }
  p_string& operator+=(const p_string& other) { return append(other); }
  p_string& operator+=(const char* text) { return append_cstr(text); }
  p_string& operator+=(char c) { return append_char(c); }

  friend bool operator==(const p_string& left, const p_string& right) { return left.equals(right); }
  friend std::strong_ordering operator<=>(const p_string& left, const p_string& right) {
    return left.compare(right) <=> 0;
  }

 private:
  // The first min(length) bytes as unsigned bytes; when they are equal the shorter text is smaller.
  int compare(const p_string& other) const { return view().compare(other.view()); }

  std::string bytes_;
};

p_string string_concat(const p_string& left, const p_string& right);
p_string string_concat_cstr(const p_string& left, const char* right);
p_string cstr_concat_string(const char* left, const p_string& right);

inline p_string operator+(const p_string& left, const p_string& right) { return string_concat(left, right); }
inline p_string operator+(const p_string& left, const char* right) { return string_concat_cstr(left, right); }
inline p_string operator+(const char* left, const p_string& right) { return cstr_concat_string(left, right); }

}  // namespace quendra::runtime
