#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/editor/lexer/lexer_support.h"

namespace quendra::lexer {
namespace {

// Lines glued from pieces that change the state across lines, and from bytes of every value.
std::string RandomText(std::mt19937& random) {
  static constexpr std::string_view kPieces[] = {
      "proc ",        "endproc", "if ", "endif", "while ", "wend",   "asmstart", "asmend", "'{",  "'}",
      "subclassproc", "\"",      "\\q", "(",     ")",      ":",      " ",        "x%",     "$FF", "1.5E3",
      "REM ",         "$I ",     "//",  "~A",    "mov",    "print#", "and(",     "'",      "\t",  "mid$(",
  };
  std::string text;
  const int lines = 40;
  for (int line = 0; line < lines; ++line) {
    const int length = std::uniform_int_distribution(0, 8)(random);
    for (int piece = 0; piece < length; ++piece) {
      if (std::uniform_int_distribution(0, 5)(random) == 0) {
        const char byte = static_cast<char>(std::uniform_int_distribution(1, 255)(random));
        if (byte != '\n') text += byte;
      } else {
        text += kPieces[std::uniform_int_distribution<std::size_t>(0, std::size(kPieces) - 1)(random)];
      }
    }
    text += '\n';
  }
  return text;
}

TEST(LexerAnyText, RestartsAnywhereWithTheSameResult) {
  const Lexer lexer = ProductLexer();
  std::mt19937 random(20261229);
  for (int round = 0; round < 50; ++round) {
    const std::string text = RandomText(random);
    const std::vector<std::string_view> lines = SplitLines(text);
    const LinesStyled whole = StyleLines(lexer, lines);
    for (std::size_t line = 0; line < lines.size(); ++line) {
      ASSERT_EQ(whole.pictures[line].find('?'), std::string::npos) << lines[line];
      const int level_above = line == 0 ? kFoldBase : whole.ends[line - 1].level;
      ASSERT_EQ(whole.levels[line] & ~kFoldHeaderFlag, level_above)
          << "a line starts where the line above ended";
      ASSERT_GE(whole.ends[line].level, kFoldBase);
    }
    for (std::size_t first = 1; first < lines.size(); first += 3) {
      const LinesStyled restarted = StyleLines(lexer, lines, first, &whole);
      ASSERT_EQ(restarted.pictures, whole.pictures) << text;
      ASSERT_EQ(restarted.levels, whole.levels) << text;
    }
  }
}

}  // namespace
}  // namespace quendra::lexer
