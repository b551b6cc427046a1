// Recursive descent over the pattern text. Groups nest at most kMaxGroups deep (there is no other
// kind of bracket that nests), so the recursion stays shallow whatever the pattern.
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "common/regex/syntax.h"

namespace quendra::regex {
namespace {

constexpr int kMaxCountDigits = 8;
constexpr int kOpenCount = 2147483646;  // what {n,} stands for

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordByte(int c) {
  return IsDigit(static_cast<char>(c)) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '_';
}
bool IsSpaceByte(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') return (c | 0x20) - 'a' + 10;
  return -1;
}

ByteSet ClassOf(char letter) {  // d, w or s
  ByteSet set;
  for (int c = 0; c < 256; ++c) {
    set[c] = letter == 'd' ? IsDigit(static_cast<char>(c)) : letter == 'w' ? IsWordByte(c) : IsSpaceByte(c);
  }
  return set;
}

class Parser {
 public:
  Parser(std::string_view pattern, unsigned modifiers, const CaseMapping& cases)
      : text_(pattern), modifiers_(modifiers), cases_(cases) {}

  Syntax Run() {
    Syntax syntax;
    syntax.root = ParseAlternation();
    if (!Failed() && !AtEnd()) Fail(Peek() == ')' ? Status::kUnmatchedParen : Status::kTrailingText);
    syntax.status = error_;
    syntax.error_position = Failed() ? static_cast<int>(std::min(at_, text_.size())) : 0;
    syntax.sets = std::move(sets_);
    syntax.group_count = group_count_;
    return syntax;
  }

 private:
  bool Failed() const { return error_ != Status::kOk; }
  bool AtEnd() const { return at_ >= text_.size(); }
  char Peek(std::size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }
  bool Has(std::size_t ahead) const { return at_ + ahead < text_.size(); }
  bool On(unsigned modifier) const { return (modifiers_ & modifier) != 0; }

  Node Fail(Status status) {
    if (!Failed()) error_ = status;
    return Node{};
  }

  int FailByte(Status status) {
    Fail(status);
    return 0;
  }

  // With x on, white space and # comments between elements do not count.
  void SkipExtended() {
    if (!On(kExtended)) return;
    while (!AtEnd()) {
      const char c = Peek();
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        ++at_;
      } else if (c == '#') {
        while (!AtEnd() && Peek() != '\r' && Peek() != '\n') ++at_;
      } else {
        return;
      }
    }
  }

  Node ParseAlternation() {
    Node first = ParseBranch();
    if (Failed() || Peek() != '|') return first;
    Node alternation{.kind = Node::Kind::kAlternation};
    alternation.children.push_back(std::move(first));
    while (!Failed() && !AtEnd() && Peek() == '|') {
      ++at_;
      alternation.children.push_back(ParseBranch());
    }
    return alternation;
  }

  Node ParseBranch() {
    Node concat{.kind = Node::Kind::kConcat};
    while (!Failed()) {
      SkipExtended();
      if (AtEnd() || Peek() == '|' || Peek() == ')') break;
      std::optional<Node> element = ParseQuantified();
      if (element) concat.children.push_back(std::move(*element));
    }
    if (concat.children.size() == 1) return std::move(concat.children[0]);
    return concat;
  }

  // An element and its quantifier; nothing for a comment or a modifier group.
  std::optional<Node> ParseQuantified() {
    if (StartsQuantifier()) {
      Fail(Status::kRepeatOfNothing);
      return std::nullopt;
    }
    std::optional<Node> atom = ParseAtom();
    if (!atom || Failed()) return atom;
    // Every element compiles to an instruction at least: beyond kMaxProgramSize of them the pattern is
    // too large already, and its tree is not built on, which would take memory in proportion to it.
    if (++elements_ > kMaxProgramSize) {
      Fail(Status::kPatternTooLarge);
      return std::nullopt;
    }
    SkipExtended();
    if (!StartsQuantifier()) return atom;
    const char kind = Peek();
    int min = 0;
    int max = kUnbounded;
    if (kind == '{') {
      if (!ReadCount(min, max)) return std::nullopt;
    } else {
      ++at_;
      min = kind == '+' ? 1 : 0;
      max = kind == '?' ? 1 : kUnbounded;
    }
    bool greedy = On(kGreedy);
    SkipExtended();
    if (Peek() == '?') {
      ++at_;
      greedy = false;
    }
    SkipExtended();
    if (StartsQuantifier()) {
      Fail(Status::kRepeatOfRepeat);
      return std::nullopt;
    }
    if (kind != '?' && CanBeEmpty(*atom)) {
      Fail(Status::kRepeatOfEmpty);
      return std::nullopt;
    }
    Node repeat{.kind = Node::Kind::kRepeat, .min = min, .max = max, .greedy = greedy};
    repeat.children.push_back(std::move(*atom));
    return repeat;
  }

  bool StartsQuantifier() const {
    const char c = Peek();
    if (AtEnd()) return false;
    if (c == '*' || c == '+' || c == '?') return true;
    return c == '{' && CountLength() > 0;
  }

  // The length of a valid {n}, {n,} or {n,m} at the current position, 0 when there is none (the "{"
  // is then a literal). Overlong digit runs count as valid, so that ReadCount reports them.
  std::size_t CountLength() const {
    std::size_t at = at_ + 1;
    const auto digits = [&] {
      const std::size_t begin = at;
      while (at < text_.size() && IsDigit(text_[at])) ++at;
      return at - begin;
    };
    if (digits() == 0) return 0;
    if (at < text_.size() && text_[at] == ',') {
      ++at;
      digits();
    }
    if (at >= text_.size() || text_[at] != '}') return 0;
    return at + 1 - at_;
  }

  bool ReadCount(int& min, int& max) {
    const std::size_t end = at_ + CountLength();
    ++at_;
    if (!ReadNumber(min)) return false;
    max = min;
    if (Peek() == ',') {
      ++at_;
      max = kOpenCount;
      if (Peek() != '}' && !ReadNumber(max)) return false;
    }
    at_ = end;
    if (max == kOpenCount) max = kUnbounded;
    if (max != kUnbounded && min > max) {
      Fail(Status::kCountMinAboveMax);
      return false;
    }
    return true;
  }

  bool ReadNumber(int& value) {
    value = 0;
    int digits = 0;
    for (; IsDigit(Peek()); ++at_, ++digits) {
      if (digits == kMaxCountDigits) {
        Fail(Status::kCountTooLong);
        return false;
      }
      value = value * 10 + (Peek() - '0');
    }
    return true;
  }

  std::optional<Node> ParseAtom() {
    const char c = Peek();
    ++at_;
    switch (c) {
      case '^': return Assert(On(kMultiLine) ? Assertion::kLineStart : Assertion::kSubjectStart);
      case '$': return Assert(On(kMultiLine) ? Assertion::kLineEnd : Assertion::kSubjectEnd);
      case '.': return On(kDotAll) ? Node{.kind = Node::Kind::kAny} : SetNode(AllButLineEnds());
      case '[': return ParseClass();
      case '(': return ParseGroup();
      case '~': return ParseEscape();
      default: return Literal(static_cast<unsigned char>(c));
    }
  }

  static Node Assert(Assertion assertion) {
    return Node{.kind = Node::Kind::kAssert, .value = static_cast<int>(assertion)};
  }

  static ByteSet AllButLineEnds() {
    ByteSet set;
    set.set();
    set.reset('\r');
    set.reset('\n');
    return set;
  }

  Node SetNode(const ByteSet& set) {
    sets_.push_back(set);
    return Node{.kind = Node::Kind::kSet, .value = static_cast<int>(sets_.size() - 1)};
  }

  Node Literal(unsigned char c) {
    if (On(kIgnoreCase) && (cases_.lower[c] != c || cases_.upper[c] != c)) {
      ByteSet set;
      set.set(c).set(cases_.lower[c]).set(cases_.upper[c]);
      return SetNode(set);
    }
    return Node{.kind = Node::Kind::kByte, .value = c};
  }

  std::optional<Node> ParseGroup() {
    if (Peek() == '?') {
      ++at_;
      if (Peek() == '#') return ParseComment();
      ParseModifiers();
      return std::nullopt;
    }
    if (group_count_ == kMaxGroups) return Fail(Status::kTooManyGroups);
    const int number = ++group_count_;
    const unsigned outer = modifiers_;
    Node inner = ParseAlternation();
    modifiers_ = outer;  // (?i) and the like end with the group
    if (Failed()) return Node{};
    if (Peek() != ')') return Fail(Status::kMissingParen);
    ++at_;
    Node group{.kind = Node::Kind::kGroup, .value = number};
    group.children.push_back(std::move(inner));
    return group;
  }

  std::optional<Node> ParseComment() {
    const std::size_t close = text_.find(')', at_);
    if (close == std::string_view::npos) {
      at_ = text_.size();
      Fail(Status::kUnterminatedComment);
    } else {
      at_ = close + 1;
    }
    return std::nullopt;
  }

  void ParseModifiers() {
    static constexpr std::string_view kLetters = "irsgmx";  // bit n is letter n
    bool on = true;
    while (!AtEnd() && Peek() != ')') {
      const char c = static_cast<char>(Peek() | 0x20);
      if (Peek() == '-') {
        on = false;
      } else if (const std::size_t bit = kLetters.find(c); bit != std::string_view::npos) {
        modifiers_ = on ? modifiers_ | 1u << bit : modifiers_ & ~(1u << bit);
      } else {
        Fail(Status::kUnknownModifier);
        return;
      }
      ++at_;
    }
    if (AtEnd()) {
      Fail(Status::kMissingParen);
      return;
    }
    ++at_;
  }

  std::optional<Node> ParseEscape() {
    if (AtEnd()) return Fail(Status::kTildeEndsPattern);
    const char c = Peek();
    switch (c) {
      case 'd':
      case 'w':
      case 's': ++at_; return SetNode(ClassOf(c));
      case 'D':
      case 'W':
      case 'S': ++at_; return SetNode(~ClassOf(static_cast<char>(c | 0x20)));
      case 'b': ++at_; return Assert(Assertion::kWordBoundary);
      case 'B': ++at_; return Assert(Assertion::kNotWordBoundary);
      case 'A': ++at_; return Assert(Assertion::kSubjectStart);
      case 'Z': ++at_; return Assert(Assertion::kSubjectEnd);
      default: break;
    }
    if (c >= '1' && c <= '9') {
      ++at_;
      return Node{.kind = Node::Kind::kBackref, .value = c - '0', .ignore_case = On(kIgnoreCase)};
    }
    const int value = EscapedByte();
    if (Failed()) return Node{};
    return Literal(static_cast<unsigned char>(value));
  }

  // The byte that the escape after "~" denotes: a control code, a ~x code or the character itself.
  int EscapedByte() {
    const char c = Peek();
    ++at_;
    switch (c) {
      case 'a': return 7;
      case 'e': return 27;
      case 'f': return 12;
      case 'n': return 10;
      case 'r': return 13;
      case 't': return 9;
      case 'x': return HexCode();
      default: return static_cast<unsigned char>(c);
    }
  }

  int HexCode() {
    if (Peek() == '{') {
      ++at_;
      int value = 0;
      int digits = 0;
      for (; !AtEnd() && Peek() != '}'; ++at_, ++digits) {
        const int digit = HexValue(Peek());
        if (digit < 0) return FailByte(Status::kBadHexDigit);
        value = std::min(value * 16 + digit, 0x1000);
      }
      if (AtEnd() || digits == 0) return FailByte(Status::kIncompleteHex);
      ++at_;
      if (value > 255) return FailByte(Status::kHexTooLarge);
      return value;
    }
    int value = 0;
    for (int i = 0; i < 2; ++i, ++at_) {
      if (AtEnd()) return FailByte(Status::kIncompleteHex);
      const int digit = HexValue(Peek());
      if (digit < 0) return FailByte(Status::kBadHexDigit);
      value = value * 16 + digit;
    }
    return value;
  }

  Node ParseClass() {
    ByteSet set;
    const bool negate = Peek() == '^';
    if (negate) ++at_;
    if (Peek() == ']') {
      set.set(']');
      ++at_;
    }
    while (!Failed()) {
      if (AtEnd()) return Fail(Status::kUnterminatedClass);
      if (Peek() == ']') break;
      std::optional<int> low = ClassMember(set);
      if (!low || Failed()) continue;
      if (Peek() == '-' && Has(1) && Peek(1) != ']' && !SetEscapeAt(1)) {
        ++at_;
        const std::optional<int> high = ClassMember(set);
        if (high) AddRange(set, *low, *high);
      } else {
        set.set(*low);
      }
    }
    if (Failed()) return Node{};
    ++at_;
    if (On(kIgnoreCase)) AddOtherCases(set);
    return SetNode(negate ? ~set : set);
  }

  bool SetEscapeAt(std::size_t ahead) const {
    if (Peek(ahead) != '~' || !Has(ahead + 1)) return false;
    const char c = static_cast<char>(Peek(ahead + 1) | 0x20);
    return c == 'd' || c == 's' || c == 'w';
  }

  // One member of a class: the byte it denotes, or nothing when it added a whole set (~d, ~s, ~w).
  std::optional<int> ClassMember(ByteSet& set) {
    const char c = Peek();
    ++at_;
    if (c != '~') return static_cast<unsigned char>(c);
    if (AtEnd()) {
      Fail(Status::kTildeEndsClass);
      return std::nullopt;
    }
    const char escaped = Peek();
    if (escaped == 'd' || escaped == 's' || escaped == 'w') {
      ++at_;
      set |= ClassOf(escaped);
      return std::nullopt;
    }
    return EscapedByte();
  }

  void AddRange(ByteSet& set, int low, int high) {
    if (On(kCyrillicRanges)) {
      // Code page 1251 keeps its two letters yo apart from the runs of the other letters.
      constexpr int kSmallYo = 0xB8, kCapitalYo = 0xA8;
      if (low == 0xE0 && high == 0xFF) set.set(kSmallYo);
      if (low == 0xC0 && high == 0xDF) set.set(kCapitalYo);
      if (low == 0xE0 && high == 0xDF) {
        for (int c = 0xC0; c <= 0xFF; ++c) set.set(c);
        set.set(kSmallYo).set(kCapitalYo);
        return;
      }
    }
    if (high < low) {
      Fail(Status::kBadRange);
      return;
    }
    for (int c = low; c <= high; ++c) set.set(c);
  }

  void AddOtherCases(ByteSet& set) const {
    const ByteSet members = set;
    for (int c = 0; c < 256; ++c) {
      if (members[c]) set.set(cases_.lower[c]).set(cases_.upper[c]);
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  unsigned modifiers_;
  const CaseMapping& cases_;
  Status error_ = Status::kOk;
  std::vector<ByteSet> sets_;
  int group_count_ = 0;
  int elements_ = 0;
};

}  // namespace

Syntax Parse(std::string_view pattern, unsigned modifiers, const CaseMapping& cases) {
  return Parser(pattern, modifiers, cases).Run();
}

bool CanBeEmpty(const Node& node) {
  switch (node.kind) {
    case Node::Kind::kEmpty:
    case Node::Kind::kAssert: return true;
    case Node::Kind::kByte:
    case Node::Kind::kSet:
    case Node::Kind::kAny:
    case Node::Kind::kBackref: return false;  // a quantified back reference is guarded at run time
    case Node::Kind::kGroup: return CanBeEmpty(node.children[0]);
    case Node::Kind::kRepeat: return node.min == 0 || CanBeEmpty(node.children[0]);
    case Node::Kind::kConcat: return std::all_of(node.children.begin(), node.children.end(), CanBeEmpty);
    case Node::Kind::kAlternation: return std::any_of(node.children.begin(), node.children.end(), CanBeEmpty);
  }
  return true;
}

bool HasBackref(const Node& node) {
  return node.kind == Node::Kind::kBackref ||
         std::any_of(node.children.begin(), node.children.end(), HasBackref);
}

}  // namespace quendra::regex
