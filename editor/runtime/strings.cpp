#include "editor/runtime/strings.h"

#include <algorithm>
#include <string_view>

#include "common/text/strings.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/pattern_engine.h"
#include "editor/runtime/settings.h"

namespace quendra::runtime {
namespace {

LastMatch& match_state() {
  static LastMatch state;
  return state;
}

PatternEngine*& pattern_engine() {
  static PatternEngine* engine = nullptr;
  return engine;
}

void remember_match(const PatternMatch& match, std::string_view subject) {
  LastMatch& state = match_state();
  if (match.found) {
    state = {match.offset + 1, match.length, p_string(subject.substr(match.offset, match.length))};
  } else {
    state = {-1, -1, p_string()};
  }
}

std::optional<PatternMatch> find_pattern(const p_string& pattern, std::string_view subject) {
  if (!pattern_engine()) return std::nullopt;
  return pattern_engine()->find(pattern.view(), subject);
}

}  // namespace

PatternEngine* set_pattern_engine(PatternEngine* engine) { return std::exchange(pattern_engine(), engine); }

const LastMatch& last_match() { return match_state(); }
void reset_last_match() { match_state() = LastMatch(); }

p_string string_left(const p_string& text, std::int32_t count) {
  if (count <= 0) return {};
  return p_string(text.view().substr(0, count));
}

p_string string_right(const p_string& text, std::int32_t count) {
  if (count <= 0 || count > text.length()) return {};
  return p_string(text.view().substr(text.length() - count));
}

p_string string_mid(const p_string& text, std::int32_t from, std::int32_t count) {
  if (count <= 0 || from <= 0 || from > text.length()) return {};
  return p_string(text.view().substr(from - 1, count));
}

p_string string_chr(std::int32_t code) { return p_string(std::string(1, static_cast<char>(code & 0xFF))); }

std::int32_t string_ord(const p_string& text) { return text.byte(0); }

p_string string_space(std::int32_t count) { return p_string(std::string(std::max(count, 0), ' ')); }

p_string string_trim(const p_string& text) { return p_string(TrimControl(text.view())); }

p_string string_insert(const p_string& insert, const p_string& text, std::int32_t position) {
  if (position < 1) {
    report_error(ErrorCode::StringIndexBelowOne);
    position = text.length() + 1;
  }
  std::string result(text.view());
  result.insert(std::min<std::size_t>(position - 1, result.size()), insert.view());
  return p_string(std::move(result));
}

p_string string_delete(const p_string& text, std::int32_t position, std::int32_t count) {
  if (position < 1) {
    report_error(ErrorCode::StringIndexBelowOne);
    position = 1;
  }
  if (count <= 0 || position > text.length()) return text;
  std::string result(text.view());
  result.erase(position - 1, count);
  return p_string(std::move(result));
}

p_string string_upper(const p_string& text) { return p_string(UpperAnsi(text.view())); }
p_string string_lower(const p_string& text) { return p_string(LowerAnsi(text.view())); }

std::int32_t string_count(const p_string& text, const p_string& search) {
  if (search.empty()) return 0;
  std::int32_t count = 0;
  const std::string_view haystack = text.view();
  for (std::size_t hit = haystack.find(search.view()); hit != std::string_view::npos;
       hit = haystack.find(search.view(), hit + search.view().size()))
    ++count;
  return count;
}

p_string string_translate(const p_string& text, const p_string& search, const p_string& replacement) {
  if (!value_settings().regex) return p_string(ReplaceAll(text.view(), search.view(), replacement.view()));
  if (!pattern_engine()) return text;
  auto replaced = pattern_engine()->replace_all(search.view(), text.view(), replacement.view());
  if (!replaced) return text;  // no warning here, unlike string_instr
  remember_match(replaced->last, text.view());
  return p_string(std::move(replaced->text));
}

std::int32_t string_instr(const p_string& search, const p_string& text, std::int32_t start) {
  if (search.empty() || start > text.length()) return 0;
  const std::int32_t from = std::max(start - 1, 0);
  std::int32_t offset = -1;
  if (value_settings().regex) {
    const std::string_view part = text.view().substr(from);
    const auto match = find_pattern(search, part);
    if (!match) {
      report_warning(ErrorCode::BadPattern, search.view());
      return 0;
    }
    remember_match(*match, part);
    if (match->found) offset = from + match->offset;
  } else if (const auto hit = text.view().find(search.view(), from); hit != std::string_view::npos) {
    offset = static_cast<std::int32_t>(hit);
  }
  return offset < 0 ? 0 : offset + std::min(start, 1);
}

p_string string_substr(const p_string& text, std::int32_t field, const p_string& separator) {
  if (field == 0) {
    report_error(ErrorCode::SubstringBelowOne);
    return {};
  }
  const std::int32_t separators = string_count(text, separator);
  if (separators == 0) return field == 1 || field == -1 ? text : p_string();
  if (field < 0) field += separators + 2;
  if (field < 1 || field > separators + 1) return {};
  const std::string_view whole = text.view();
  std::size_t begin = 0;
  for (std::int32_t i = 1; i < field; ++i) begin = whole.find(separator.view(), begin) + separator.length();
  const std::size_t end = whole.find(separator.view(), begin);
  return p_string(whole.substr(begin, end == std::string_view::npos ? whole.npos : end - begin));
}

p_string string_match(const p_string& pattern, const p_string& text) {
  const auto match = find_pattern(pattern, text.view());
  if (!match) {
    report_warning(ErrorCode::BadPattern, pattern.view());
    return {};
  }
  remember_match(*match, text.view());
  return match_state().text;
}

const char* find_bytes(const char* buffer, const char* search, std::int32_t range,
                       std::int32_t search_length) {
  if (!buffer || !search || range <= 0 || search_length <= 0) return nullptr;
  const std::string_view window(buffer, range);
  const std::size_t hit = window.find(std::string_view(search, search_length));
  return hit == std::string_view::npos ? nullptr : buffer + hit;
}

}  // namespace quendra::runtime
