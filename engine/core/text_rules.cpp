#include "engine/core/text_rules.h"

#include <string>

#include "common/text/strings.h"

namespace quendra {

size_t PosTopLevel(char c, std::string_view text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char at = text[i];
    if (depth == 0 && at == c) return i;
    if (at == '"') {
      const size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) return std::string_view::npos;
      i = close;
      continue;
    }
    if (at == '(' || at == '[') ++depth;
    if (at == ')' || at == ']') --depth;
  }
  return std::string_view::npos;
}

size_t PosOutsideBrackets(char c, std::string_view text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char at = text[i];
    if (depth == 0 && at == c) return i;
    if (at == '(' || at == '[') ++depth;
    if (at == ')' || at == ']') --depth;
  }
  return std::string_view::npos;
}

std::string ReplaceOutsideQuotes(std::string_view text, std::string_view old, std::string_view replacement) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '"') {
      const size_t close = text.find('"', i + 1);
      const size_t end = close == std::string_view::npos ? text.size() : close + 1;
      out.append(text.substr(i, end - i));
      i = end;
    } else if (text.compare(i, old.size(), old) == 0) {
      out.append(replacement);
      i += old.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

size_t PosOutsideQuotes(std::string_view sub, std::string_view text) {
  if (sub.empty() || sub.size() > text.size()) return std::string_view::npos;
  const size_t last = text.size() - sub.size();
  for (size_t i = 0; i <= last; ++i) {
    if (text.compare(i, sub.size(), sub) == 0) return i;
    if (text[i] == '"') {
      const size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos || close > last) return std::string_view::npos;
      i = close;
    }
  }
  return std::string_view::npos;
}

namespace {

// Removes a bracketed index of a member path ("a#[3].m(x)" reads as "a#.m(x)"): only a "#[" whose
// matching "]" is followed by a point, outside quoted text, and only at the front part of the text.
std::string DropMemberIndices(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      const size_t close = text.find('"', i + 1);
      const size_t end = close == std::string_view::npos ? text.size() : close + 1;
      out.append(text.substr(i, end - i));
      i = end - 1;
      continue;
    }
    if (c == '#' && i + 1 < text.size() && text[i + 1] == '[') {
      int depth = 0;
      size_t j = i + 1;
      for (; j < text.size(); ++j) {
        if (text[j] == '"') {
          const size_t close = text.find('"', j + 1);
          if (close == std::string_view::npos) break;
          j = close;
          continue;
        }
        if (text[j] == '[') ++depth;
        if (text[j] == ']' && --depth == 0) break;
      }
      if (j < text.size() && text[j] == ']' && j + 1 < text.size() && text[j + 1] == '.') {
        out += '#';
        i = j;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace

bool IsCallText(std::string_view text, bool strict) {
  std::string cleaned;
  if (text.find("#[") != std::string_view::npos) {
    cleaned = DropMemberIndices(text);
    text = cleaned;
  }
  const size_t open = text.find('(');
  if (open == std::string_view::npos || open == 0) return false;
  std::string_view name = text.substr(0, open);
  if (!strict) name = Trim(name);
  if (name.empty()) return false;
  static constexpr std::string_view kRefused = "'\"/)[\\]=?,;:-<>^*+\xB4{|}\xA7` ";
  for (const char c : name) {
    if (kRefused.find(c) != std::string_view::npos) return false;
  }
  // A call's name is followed by its argument list only: "a#[1] = b#[2].m()" is an assignment.
  return true;
}

void SplitStatement(std::string_view line, std::string& keyword, std::string& args) {
  keyword.clear();
  args.clear();
  if (line.empty()) return;
  if (line.front() == '@' || IsCallText(line, true)) {
    keyword = "@";
    args = std::string(line);
    return;
  }
  const size_t blank = PosTopLevel(' ', line);
  const size_t equals = PosTopLevel('=', line);
  if (blank == std::string_view::npos || (equals != std::string_view::npos && equals < blank)) {
    if (equals == std::string_view::npos) {
      keyword = UpperAscii(line);
    } else {
      keyword = "LET";
      args = std::string(Trim(line));
    }
  } else {
    keyword = std::string(Trim(UpperAscii(line.substr(0, blank))));
    args = std::string(Trim(line.substr(blank + 1)));
  }
  if (args.starts_with('=')) {
    args = keyword + args;
    keyword = "LET";
  }
}

}  // namespace quendra
