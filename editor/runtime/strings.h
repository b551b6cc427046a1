// The string functions of translated programs. Positions are 1-based; a result is a new string.
#pragma once

#include <cstdint>

#include "editor/runtime/p_string.h"
#include "editor/runtime/p_variant.h"

namespace quendra::runtime {

p_string string_left(const p_string& text, std::int32_t count);
// The last count bytes; a count beyond the length gives the empty string, unlike string_left, and
// programs rely on that.
p_string string_right(const p_string& text, std::int32_t count);
p_string string_mid(const p_string& text, std::int32_t from, std::int32_t count);
p_string string_chr(std::int32_t code);
std::int32_t string_ord(const p_string& text);
p_string string_space(std::int32_t count);  // a negative count gives the empty string
p_string string_trim(const p_string& text);
p_string string_insert(const p_string& insert, const p_string& text, std::int32_t position);
p_string string_delete(const p_string& text, std::int32_t position, std::int32_t count);
p_string string_upper(const p_string& text);
p_string string_lower(const p_string& text);
// Occurrences found from left to right without overlap; 0 for an empty search text.
std::int32_t string_count(const p_string& text, const p_string& search);
p_string string_translate(const p_string& text, const p_string& search, const p_string& replacement);
// A start of 0 or below counts from 0: the result is then the 0-based offset plus start.
std::int32_t string_instr(const p_string& search, const p_string& text, std::int32_t start);
p_string string_substr(const p_string& text, std::int32_t field, const p_string& separator);
p_variant string_val(const p_string& text);
p_string string_match(const p_string& pattern, const p_string& text);

// The first occurrence of `search` within the `range` bytes of `buffer`, or null.
const char* find_bytes(const char* buffer, const char* search, std::int32_t range,
                       std::int32_t search_length);

// The only decimal parser of the run time. `end`, when given, receives the position behind the last
// character used, or `text` when there was no digit.
double parse_double(const char* text, const char** end = nullptr);

// The result of the last regular-expression search: position 1-based and length, -1 after a search
// that found nothing; 0, 0 and "" before the first.
struct LastMatch {
  std::int32_t position = 0;
  std::int32_t length = 0;
  p_string text;
};
const LastMatch& last_match();
void reset_last_match();

}  // namespace quendra::runtime
