// The pattern engine of both programs: compile a pattern once, then search, match again and replace
// with it as often as needed. The escape character is "~", so that patterns stand in the language's
// strings without doubled backslashes; a backslash is an ordinary character.
//
// What must stay true:
// - Nothing here holds state between calls or throws to its callers. A bad pattern or a search that
//   cannot go on gives a Status; the callers decide which numbered error or warning that becomes.
// - A compiled Regex is immutable and cheap to copy, so a loop compiles its pattern once.
// - Patterns without back references are matched in time linear in the subject (times the size of
//   the pattern). A pattern with back references is matched by backtracking on the heap under a step
//   budget per search; when the budget runs out the search ends with Status::kTooComplex.
// - A subject ends at its first NUL byte, as it always has for programs; ReplaceAll still copies the
//   text behind it, so nothing is lost.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/regex/case_mapping.h"

namespace quendra::regex {

// The numbers are the engine's error codes as programs and logs have always seen them.
enum class Status : int {
  kOk = 0,
  kPatternTooLarge = 101,      // the compiled program would exceed kMaxProgramSize
  kTooManyGroups = 102,        // a 15th group
  kMissingParen = 103,         // a group without its ")"
  kUnmatchedParen = 104,       // a ")" without its group
  kTrailingText = 105,         // characters left after the pattern
  kRepeatOfEmpty = 106,        // *, + or {..} on an element that can match the empty text
  kRepeatOfRepeat = 107,       // a quantifier directly after a quantifier
  kBadHexDigit = 108,          // ~x with a character that is no hexadecimal digit
  kBadRange = 109,             // a class range whose end is below its start
  kTildeEndsClass = 110,       // the pattern ends with "~" inside a class
  kIncompleteHex = 111,        // ~x without its digits
  kHexTooLarge = 112,          // ~x{...} above 255
  kUnterminatedClass = 113,    // a class without "]"
  kRepeatOfNothing = 115,      // a quantifier with nothing before it
  kTildeEndsPattern = 116,     // the pattern ends with "~"
  kCountTooLong = 122,         // a count in braces with more than 8 digits
  kCountMinAboveMax = 124,     // {n,m} with n > m
  kUnterminatedComment = 125,  // (?# without ")"
  kUnknownModifier = 127,      // a letter in (?...) that is no modifier
  kNoExpression = 1003,        // searching with an empty pattern
  kPositionZero = 1006,        // a search position below 1
  kNoPreviousMatch = 1007,     // searching again without a previous match
  kUnknownModifierNumber = 1013,
  kTooComplex = 1014,  // the backtracking search ran out of steps
};

constexpr int kMaxGroups = 14;
constexpr int kMaxProgramSize = 1 << 16;  // instructions, after counted repeats are spelt out
constexpr std::int64_t kDefaultStepBudget = 20'000'000;

// Modifier bits. Programs know them as the letters i r s g m x and as the numbers 1 to 6.
enum Modifier : unsigned {
  kIgnoreCase = 1,      // i: letters match in either case
  kCyrillicRanges = 2,  // r: the letter ranges of code page 1251 include their two outliers
  kDotAll = 4,          // s: "." matches CR and LF too
  kGreedy = 8,          // g: quantifiers take as much as they can (off: all are non-greedy)
  kMultiLine = 16,      // m: "^" and "$" also match at line ends
  kExtended = 32,       // x: white space in the pattern is ignored, "#" comments to the line end
};
constexpr unsigned kDefaultModifiers = kCyrillicRanges | kDotAll | kGreedy;

// Sets (on) or clears modifier number 1 to 6 (i, r, s, g, m, x) in modifiers.
Status SetModifier(unsigned& modifiers, int number, bool on);

// Offsets of a group in the subject, 0-based, end exclusive; -1 while the group is unset.
struct Span {
  int start = -1;
  int end = -1;

  bool IsSet() const { return start >= 0; }
  int Length() const { return IsSet() ? end - start : -1; }
};

struct Match {
  bool found = false;
  std::array<Span, kMaxGroups + 1> groups{};  // [0] is the whole match

  // What programs see: the 1-based position and the length of the whole match, -1 without one.
  int Position() const { return found ? groups[0].start + 1 : -1; }
  int Length() const { return found ? groups[0].Length() : -1; }
  std::string_view Text(std::string_view subject, int group = 0) const;
};

struct SearchResult {
  Status status = Status::kOk;
  Match match;
};

struct Program;  // the compiled form, program.h

class Regex {
 public:
  // Compiles pattern (up to its first NUL) with the given modifiers; (?...) groups may change them.
  // Any bytes at all give a Regex with a status, which makes this and Search the entry for fuzzing.
  static Regex Compile(std::string_view pattern, unsigned modifiers = kDefaultModifiers,
                       const CaseMapping& cases = CaseMapping::Ascii());

  Status status() const { return status_; }
  // Where in the pattern compiling stopped (0-based), for a compile error; 0 otherwise.
  int error_position() const { return error_position_; }

  // The leftmost match at or after the 1-based position start. A start beyond the subject's end + 1
  // finds nothing.
  SearchResult Search(std::string_view subject, int start = 1,
                      std::int64_t step_budget = kDefaultStepBudget) const;
  // The next match behind previous: from its end, one character further when it was empty.
  SearchResult SearchNext(std::string_view subject, const Match& previous,
                          std::int64_t step_budget = kDefaultStepBudget) const;

  // The compiled program, for the matchers; null unless status() is kOk.
  const Program* program() const { return program_.get(); }

 private:
  Status status_ = Status::kNoExpression;
  int error_position_ = 0;
  std::shared_ptr<const Program> program_;
};

struct ReplaceResult {
  Status status = Status::kOk;
  std::string text;
  Match last;  // the last match replaced; not found when there was none
};

// text with every match of regex replaced by replacement, taken as it is (no group references).
// Each search continues behind the previous match. On an error the text comes back unchanged.
ReplaceResult ReplaceAll(const Regex& regex, std::string_view text, std::string_view replacement,
                         std::int64_t step_budget = kDefaultStepBudget);

}  // namespace quendra::regex
