// The language lexer: styles and fold levels of Quendra source, one line at a time.
//
// A line's result depends only on its text and on the LineState at its start, and the lexer gives the
// state at its end, so styling can restart at any line from the state stored for the line above and
// gives the same result as styling the whole text at once. Nothing spans lines: strings and comments
// end with their line, as the loader ends them. Texts are code page 1252 bytes.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "editor/lexer/keyword_sets.h"

namespace quendra::lexer {

// The style numbers that the editor's colours are set for.
enum class Style : std::uint8_t {
  kDefault = 0,          // white space and anything else
  kComment = 1,          // ' or // to the line end, a line beginning REM
  kNumber = 2,           // 1.5E3, $FF, &17, %101
  kFunction = 3,         // list 2; list 6 right before (
  kString = 4,           // "..." on one line
  kDirective = 5,        // $I, $IFDEF ... at the line start; ~NAME
  kOperator = 6,         // operators, brackets, , ; : @
  kIdentifier = 8,       // other words
  kUnclosedString = 9,   // a string that its line does not close
  kStructure = 10,       // list 0
  kCommand = 11,         // list 1; lists 6 and 7 otherwise; list 5 inside an assembler block
  kConstant = 14,        // other prefixed names, the program's DEF constants
  kSystemVariable = 15,  // lists 3 and 4
  kEscape = 19,          // \n, \q, \x41 ... inside a string
};

// Fold levels as the control takes them.
inline constexpr int kFoldBase = 0x400;
inline constexpr int kFoldHeaderFlag = 0x2000;
inline constexpr int kFoldMaximum = 0xFFF;

struct LineState {
  int level = kFoldBase;            // the fold level at the line start
  bool in_assembler = false;        // between ASMSTART and ASMEND
  bool below_fold_comment = false;  // the line above begins with '{

  // One int, to be kept per line by the control.
  int Pack() const;
  static LineState Unpack(int packed);

  friend bool operator==(const LineState&, const LineState&) = default;
};

struct LineResult {
  int fold_level = kFoldBase;  // this line's level, with kFoldHeaderFlag when it opens a fold
  LineState next;              // the state at the start of the next line
};

class Lexer {
 public:
  // List numbers 0 to 7, as the control's SCI_SETKEYWORDS numbers them. False: nothing changed.
  bool SetKeywords(int list, std::string_view words);

  // Any key is kept; "fold" other than 0 switches folding on. False: the value was already set.
  bool SetProperty(std::string_view key, std::string_view value);
  std::string_view Property(std::string_view key) const;  // empty when unset
  bool Folding() const;

  // Styles `line` (without its line end) into `styles`, which has one entry per byte of the line.
  LineResult LexLine(const LineState& start, std::string_view line, std::span<Style> styles) const;

 private:
  KeywordSets keywords_;
  std::map<std::string, std::string, std::less<>> properties_;
};

}  // namespace quendra::lexer
