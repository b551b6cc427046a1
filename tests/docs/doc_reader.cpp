#include "tests/docs/doc_reader.h"

#include <cctype>
#include <optional>
#include <sstream>
#include <string_view>

#include "common/text/strings.h"

namespace quendra::docs {
namespace {

std::optional<Kind> KindOfHeading(std::string_view heading) {
  const std::string upper = UpperAscii(Trim(heading));
  if (upper == "STATEMENTS") return Kind::Statement;
  if (upper == "FUNCTIONS") return Kind::Function;
  if (upper == "SYSTEM VARIABLES") return Kind::Variable;
  if (upper == "OPTIONS") return Kind::Option;
  if (upper == "KEYWORDS") return Kind::Keyword;
  return std::nullopt;
}

// The code spans at the start of `text` ("`a`, `b`: ..."); none when no ": " follows them.
std::vector<std::string> LeadingSpans(std::string_view text) {
  std::vector<std::string> spans;
  while (text.starts_with('`')) {
    const size_t close = text.find('`', 1);
    if (close == std::string_view::npos) return {};
    spans.emplace_back(text.substr(1, close - 1));
    text.remove_prefix(close + 1);
    if (text.starts_with(": ") || text == ":") return spans;
    if (!text.starts_with(", ")) return {};
    text.remove_prefix(2);
  }
  return {};
}

// The head of the table of messages, and one of its rows "| 201 | `text` | ...": the number and the text.
constexpr std::string_view kErrorTable = "| Number | Message |";

std::optional<std::pair<int, std::string>> ErrorRow(std::string_view line) {
  if (!line.starts_with("| ")) return std::nullopt;
  line.remove_prefix(2);
  size_t digits = 0;
  while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
  if (digits == 0 || line.substr(digits).find(" | `") != 0) return std::nullopt;
  const int number = std::stoi(std::string(line.substr(0, digits)));
  line.remove_prefix(digits + 4);
  const size_t close = line.find('`');
  if (close == std::string_view::npos) return std::nullopt;
  return std::make_pair(number, std::string(line.substr(0, close)));
}

}  // namespace

std::string NameOf(Kind kind, const std::string& span) {
  if (kind == Kind::Option) {
    const size_t open = span.find('"');
    const size_t close = span.find('"', open + 1);
    if (open == std::string::npos || close == std::string::npos) return UpperAscii(span);
    return UpperAscii(span.substr(open + 1, close - open - 1));
  }
  size_t end = 0;
  while (end < span.size() && span[end] != ' ' && span[end] != '(') ++end;
  return UpperAscii(span.substr(0, end));
}

void ReadMarkdown(const std::string& text, const std::string& label, Document& into) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  std::optional<Kind> kind;
  std::optional<Example> example;  // while inside a ```quendra block
  bool in_code = false;            // inside any other code block
  bool in_errors = false;          // inside the table of messages
  // A list item of the reference with its indented continuation lines, and where it began.
  std::pair<std::string, std::string> item;
  auto flush = [&] {
    for (const std::string& span : LeadingSpans(item.first)) {
      into.entries.push_back({*kind, NameOf(*kind, span), span, item.second});
    }
    item = {};
  };
  while (std::getline(lines, line)) {
    ++number;
    const std::string where = label + ":" + std::to_string(number);
    if (!item.first.empty() && line.starts_with("  ")) {
      item.first += " " + std::string(Trim(line));
      continue;
    }
    if (!item.first.empty()) flush();
    if (example) {
      if (line.starts_with("```")) {
        example->source = ToAnsi(example->source);
        into.examples.push_back(*example);
        example.reset();
      } else {
        example->source += line + "\r\n";
      }
      continue;
    }
    if (line.starts_with("```")) {
      if (!in_code && line == "```quendra") {
        example = Example{where, {}};
      } else {
        in_code = !in_code;
      }
      continue;
    }
    if (in_code) continue;
    if (line.starts_with('#')) {
      kind = KindOfHeading(std::string_view(line).substr(line.find_first_not_of('#')));
      continue;
    }
    if (line.starts_with(kErrorTable)) in_errors = true;
    if (!line.starts_with('|')) in_errors = false;
    if (auto row = in_errors ? ErrorRow(line) : std::nullopt) {
      into.errors[row->first] = row->second;
      continue;
    }
    if (kind && line.starts_with("- `")) item = {line.substr(2), where};
  }
  flush();
}

std::string ToAnsi(const std::string& utf8) {
  // The code page's characters 0x80 to 0x9F, where it differs from Unicode.
  static constexpr std::u32string_view kHigh = U"€?‚ƒ„…†‡ˆ‰Š‹Œ?Ž??‘’“”•–—˜™š›œ?žŸ";
  std::string ansi;
  for (size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at++]);
    const int trail = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t code = trail == 0 ? lead : lead & (0x3F >> trail);
    for (int i = 0; i < trail && at < utf8.size(); ++i) code = code << 6 | (utf8[at++] & 0x3F);
    const size_t high = kHigh.find(code);
    ansi += code <= 0xFF         ? static_cast<char>(code)
            : high != kHigh.npos ? static_cast<char>(0x80 + high)
                                 : '?';
  }
  return ansi;
}

}  // namespace quendra::docs
