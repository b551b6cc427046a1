#include "editor/lexer/lexer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

namespace quendra::lexer {
namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The language's name characters: digits, ASCII letters, ÄÖÜäöüß, '_' and '.'.
bool IsNameChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'))
    return true;
  return byte == '_' || byte == '.' || byte == 0xC4 || byte == 0xD6 || byte == 0xDC || byte == 0xE4 ||
         byte == 0xF6 || byte == 0xFC || byte == 0xDF;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsPrefix(char c) { return c == '$' || c == '%' || c == '&' || c == '!'; }
bool IsSuffix(char c) { return IsPrefix(c) || c == '#'; }
bool IsOperator(char c) { return c != '\0' && std::strchr("+-*/\\^=<>&|()[],;:@", c) != nullptr; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsHeaderNameChar(char c) { return IsDigit(c) || IsUpper(c) || (c >= 'a' && c <= 'z') || c == '_'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

bool EqualsUpper(std::string_view text, std::string_view upper) {
  return text.size() == upper.size() &&
         std::equal(text.begin(), text.end(), upper.begin(), [](char a, char b) {
           return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 32) : a) == b;
         });
}

// Digits, an optional point with digits, an optional exponent E with digits: what the evaluator reads
// as a number. A sign never belongs to it, since + and - end an operand.
bool IsDecimalNumber(std::string_view word) {
  std::size_t at = 0;
  const auto digits = [&] {
    const std::size_t from = at;
    while (at < word.size() && IsDigit(word[at])) ++at;
    return at - from;
  };
  std::size_t mantissa = digits();
  if (at < word.size() && word[at] == '.') {
    ++at;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (at < word.size() && (word[at] == 'e' || word[at] == 'E')) {
    ++at;
    if (digits() == 0) return false;
  }
  return at == word.size();
}

// $ hexadecimal, & octal, % binary.
bool IsBaseNumber(char prefix, std::string_view digits) {
  const auto valid = [prefix](char c) {
    switch (prefix) {
      case '$': return IsHexDigit(c);
      case '&': return c >= '0' && c <= '7';
      case '%': return c == '0' || c == '1';
      default: return false;
    }
  };
  return !digits.empty() && std::all_of(digits.begin(), digits.end(), valid);
}

// The statements that open or close a block, as the first word of a statement.
struct BlockWord {
  std::string_view word;
  int step;
  bool needs_blank;  // IF( and IFNOT( are function calls
};

constexpr BlockWord kBlockWords[] = {
    {"PROC", 1, false},      {"SUBPROC", 1, false},  {"ERRORPROC", 1, false},  {"SUBCLASSPROC", 1, false},
    {"IF", 1, true},         {"IFNOT", 1, true},     {"WHILE", 1, false},      {"WHILENOT", 1, false},
    {"WHILELOOP", 1, false}, {"REPEAT", 1, false},   {"SELECT", 1, false},     {"WITH", 1, false},
    {"ASMSTART", 1, false},  {"ENDPROC", -1, false}, {"ENDIF", -1, false},     {"ENDWHILE", -1, false},
    {"WEND", -1, false},     {"UNTIL", -1, false},   {"ENDSELECT", -1, false}, {"ENDWITH", -1, false},
    {"ASMEND", -1, false},
};

constexpr int kListOrder[] = {0, 1, 2, 3, 4, 6, 7};  // list 5 counts only in assembler blocks

class LineScanner {
 public:
  LineScanner(const KeywordSets& keywords, const LineState& start, std::string_view line,
              std::span<Style> styles)
      : keywords_(keywords), line_(line), styles_(styles), start_(start), state_(start) {
    state_.below_fold_comment = false;
  }

  LineResult Run() {
    std::fill(styles_.begin(), styles_.end(), Style::kDefault);
    std::size_t at = 0;
    while (at < line_.size() && IsBlank(line_[at])) ++at;
    state_.below_fold_comment = line_.substr(at).starts_with("'{");
    if (EqualsUpper(line_.substr(at, 4), "REM ")) {
      Paint(at, line_.size(), Style::kComment);
    } else if (at + 1 < line_.size() && line_[at] == '$' && IsUpper(line_[at + 1])) {
      Directive(at);
    } else {
      Statements(at);
    }
    const int level = start_.level | (state_.level > start_.level ? kFoldHeaderFlag : 0);
    return {level, state_};
  }

 private:
  char At(std::size_t at) const { return at < line_.size() ? line_[at] : '\0'; }

  void Paint(std::size_t from, std::size_t to, Style style) {
    std::fill(styles_.begin() + from, styles_.begin() + to, style);
  }

  void Step(int step) { state_.level = std::clamp(state_.level + step, kFoldBase, kFoldMaximum); }

  // A comment runs to the line end. One that begins '{ opens a fold and '} closes one, wherever it
  // stands; the editor inserts '{ itself above a SUBCLASSPROC.
  void Comment(std::size_t at) {
    Paint(at, line_.size(), Style::kComment);
    if (At(at) != '\'') return;
    if (At(at + 1) == '{') Step(1);
    if (At(at + 1) == '}') Step(-1);
  }

  // The directive runs to its comment, which is found as the loader finds it: ' outside strings and
  // brackets, // outside strings.
  void Directive(std::size_t from) {
    int depth = 0;
    for (std::size_t at = from; at < line_.size(); ++at) {
      const char c = line_[at];
      if ((c == '\'' && depth == 0) || (c == '/' && At(at + 1) == '/')) {
        Paint(from, at, Style::kDirective);
        Comment(at);
        return;
      }
      if (c == '"') {
        const std::size_t close = line_.find('"', at + 1);
        if (close == std::string_view::npos) break;
        at = close;
      }
      if (c == '(' || c == '[') ++depth;
      if (c == ')' || c == ']') --depth;
    }
    Paint(from, line_.size(), Style::kDirective);
  }

  void Statements(std::size_t at) {
    int depth = 0;
    bool statement_start = true;
    while (at < line_.size()) {
      const char c = line_[at];
      if (IsBlank(c)) {
        ++at;
        continue;
      }
      if ((c == '\'' && depth == 0) || (c == '/' && At(at + 1) == '/')) {
        Comment(at);
        return;
      }
      if (c == '"') {
        at = String(at);
      } else if (c == '~' && IsHeaderNameChar(At(at + 1))) {
        const std::size_t from = at++;
        while (IsHeaderNameChar(At(at))) ++at;
        Paint(from, at, Style::kDirective);
      } else if (IsNameChar(c) || (IsPrefix(c) && (IsNameChar(At(at + 1)) || At(at + 1) == '('))) {
        at = Word(at, statement_start);
      } else {
        if (IsOperator(c)) styles_[at] = Style::kOperator;
        if (c == '(' || c == '[') ++depth;
        if (c == ')' || c == ']') --depth;
        ++at;
        if (c == ':' && depth == 0) {
          statement_start = true;
          continue;
        }
      }
      statement_start = false;
    }
  }

  // Gives the position after the string. A backslash never hides the closing quote.
  std::size_t String(std::size_t from) {
    const std::size_t close = line_.find('"', from + 1);
    if (close == std::string_view::npos) {
      Paint(from, line_.size(), Style::kUnclosedString);
      return line_.size();
    }
    Paint(from, close + 1, Style::kString);
    for (std::size_t at = from + 1; at + 1 < close; ++at) {
      if (line_[at] != '\\') continue;
      const char next = line_[at + 1];
      std::size_t length = 0;
      if (std::strchr("\\abfnqrtz", next) != nullptr) length = 2;
      if (next == 'x' && at + 3 < close && IsHexDigit(line_[at + 2]) && IsHexDigit(line_[at + 3])) length = 4;
      if (length == 0) continue;
      Paint(at, at + length, Style::kEscape);
      at += length - 1;
    }
    return close + 1;
  }

  std::size_t Word(std::size_t from, bool statement_start) {
    const bool prefixed = IsPrefix(line_[from]);
    std::size_t end = prefixed ? from + 1 : from;
    while (IsNameChar(At(end))) ++end;
    const bool suffixed = !prefixed && IsSuffix(At(end));
    if (suffixed) ++end;
    const std::string_view word = line_.substr(from, end - from);
    const Style style = Classify(word, prefixed, suffixed, At(end));
    Paint(from, end, style);
    if (statement_start && !prefixed && !suffixed)
      Block(word, At(end), end + 1 < line_.size() ? line_[end + 1] : '\0');
    return end;
  }

  Style Classify(std::string_view word, bool prefixed, bool suffixed, char next) const {
    std::string lower(word.size(), ' ');
    std::transform(word.begin(), word.end(), lower.begin(), LowerAnsi);
    const bool call = next == '(';
    if (call) {
      if (const auto style = FromLists(lower + '(', true)) return *style;  // and( or( mod( !( ...
    }
    if (const auto style = FromLists(lower, call)) return *style;
    if (suffixed) {
      if (const auto style = FromLists(std::string_view(lower).substr(0, lower.size() - 1), call))
        return *style;
    }
    if (prefixed && word.size() == 1) return Style::kDefault;  // a prefix form that no list holds
    if (prefixed) return IsBaseNumber(word[0], word.substr(1)) ? Style::kNumber : Style::kConstant;
    if (IsDecimalNumber(word)) return Style::kNumber;
    if (next == ' ' && (lower == "and" || lower == "or" || lower == "mod")) return Style::kOperator;
    return Style::kIdentifier;
  }

  std::optional<Style> FromLists(std::string_view lower, bool call) const {
    const ListMask lists = keywords_.Find(lower);
    if (lists == 0) return std::nullopt;
    const auto has = [lists](int list) { return (lists >> list & 1) != 0; };
    if (call && has(2)) return Style::kFunction;
    for (const int list : kListOrder) {
      if (!has(list)) continue;
      switch (list) {
        case 0: return Style::kStructure;
        case 1: return Style::kCommand;
        case 2: return Style::kFunction;
        case 3:
        case 4: return Style::kSystemVariable;
        case 6: return call ? Style::kFunction : Style::kCommand;
        default: return Style::kCommand;
      }
    }
    if (state_.in_assembler && has(5)) return Style::kCommand;
    return std::nullopt;
  }

  // The statement's keyword is the word before the first blank; a word followed by ( is a call.
  void Block(std::string_view word, char next, char after_next) {
    const bool ends =
        next == '\0' || next == ' ' || next == ':' || next == '\'' || (next == '/' && after_next == '/');
    if (!ends) return;
    for (const BlockWord& block : kBlockWords) {
      if (!EqualsUpper(word, block.word) || (block.needs_blank && next != ' ')) continue;
      // Inside an assembler block only its end counts: its mnemonics and macro words are no statements.
      if (state_.in_assembler && block.word != "ASMEND") return;
      // The editor puts '{ above a SUBCLASSPROC; that comment's fold is the procedure's.
      if (block.word == "SUBCLASSPROC" && start_.below_fold_comment) return;
      if (block.word == "ASMSTART") state_.in_assembler = true;
      if (block.word == "ASMEND") state_.in_assembler = false;
      Step(block.step);
      return;
    }
  }

  const KeywordSets& keywords_;
  std::string_view line_;
  std::span<Style> styles_;
  const LineState start_;
  LineState state_;
};

}  // namespace

int LineState::Pack() const {
  return (level & kFoldMaximum) | (in_assembler ? 0x1000 : 0) | (below_fold_comment ? 0x2000 : 0);
}

LineState LineState::Unpack(int packed) {
  LineState state;
  state.level = std::clamp(packed & kFoldMaximum, kFoldBase, kFoldMaximum);
  state.in_assembler = (packed & 0x1000) != 0;
  state.below_fold_comment = (packed & 0x2000) != 0;
  return state;
}

bool Lexer::SetKeywords(int list, std::string_view words) { return keywords_.Set(list, words); }

bool Lexer::SetProperty(std::string_view key, std::string_view value) {
  const auto found = properties_.find(key);
  if (found != properties_.end() && found->second == value) return false;
  properties_[std::string(key)] = value;
  return true;
}

std::string_view Lexer::Property(std::string_view key) const {
  const auto found = properties_.find(key);
  return found == properties_.end() ? std::string_view() : std::string_view(found->second);
}

bool Lexer::Folding() const {
  const std::string_view text = Property("fold");
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value != 0;
}

LineResult Lexer::LexLine(const LineState& start, std::string_view line, std::span<Style> styles) const {
  LineResult result = LineScanner(keywords_, start, line, styles).Run();
  if (!Folding()) result.fold_level = kFoldBase;
  return result;
}

}  // namespace quendra::lexer
