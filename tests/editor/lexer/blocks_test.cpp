#include <gtest/gtest.h>

#include <string>

#include "tests/editor/lexer/lexer_support.h"

namespace quendra::lexer {
namespace {

constexpr int H = kFoldHeaderFlag;

TEST(LexerStyles, DirectivesAtTheLineStart) {
  const Lexer lexer = ProductLexer();
  const LinesStyled styled = StyleLines(lexer, SplitLines("  $I file.inc ' why\n"
                                                          "$IFDEF WIN32\n"
                                                          "$P+\n"
                                                          "$I \"a'b\" // c\n"
                                                          "x = 1 : $I y\n"
                                                          "$dbfname"));
  EXPECT_EQ(styled.pictures, (std::vector<std::string>{"  DDDDDDDDDDDDKKKKK", "DDDDDDDDDDDD", "DDD",
                                                       "DDDDDDDDDKKKK", "I O N O VV I", "YYYYYYYY"}));
}

TEST(LexerStyles, AssemblerWordsOnlyInsideTheBlock) {
  const Lexer lexer = ProductLexer();
  const LinesStyled styled = StyleLines(lexer, SplitLines("mov eax\n"
                                                          "AsmStart\n"
                                                          "mov eax, .386 : if x\n"
                                                          "CMPXCHG8B __file__\n"
                                                          "asmend\n"
                                                          "mov .386"));
  EXPECT_EQ(styled.pictures, (std::vector<std::string>{"III III", "WWWWWWWW", "CCC IIIO CCCC O WW I",
                                                       "CCCCCCCCC CCCCCCCC", "WWWWWW", "III NNNN"}));
}

struct FoldCase {
  std::string_view text;
  std::vector<int> levels;
};

void ExpectLevels(std::initializer_list<FoldCase> cases) {
  const Lexer lexer = ProductLexer();
  for (const FoldCase& c : cases) EXPECT_EQ(StyleLines(lexer, SplitLines(c.text)).levels, c.levels) << c.text;
}

TEST(LexerFolds, BlocksNestAndTheCloserBelongsToTheFold) {
  ExpectLevels({
      {"Proc Foo\n  If a = 1\n    x = 2\n  EndIf\nEndProc\ny = 1",
       {0x400 | H, 0x401 | H, 0x402, 0x402, 0x401, 0x400}},
      {"while a\nwend\nWHILENOT b\nendwhile\nwhileloop 3\nwend",
       {0x400 | H, 0x401, 0x400 | H, 0x401, 0x400 | H, 0x401}},
      {"repeat\nuntil a\nselect x\ncase 1\nendselect\nwith o#\nendwith",
       {0x400 | H, 0x401, 0x400 | H, 0x401, 0x401, 0x400 | H, 0x401}},
      {"SubProc A.b\nendproc\nErrorProc\nendproc\nasmstart\nif x\nasmend\nx",
       {0x400 | H, 0x401, 0x400 | H, 0x401, 0x400 | H, 0x401, 0x401, 0x400}},
  });
}

TEST(LexerFolds, OnlyTheFirstWordOfAStatementCounts) {
  ExpectLevels({
      {"x = 1 : if a\nprint 1 : endif", {0x400 | H, 0x401}},
      {"if(a, b, c)\nifnot(a)\nifnot a\nendif", {0x400, 0x400, 0x400 | H, 0x401}},
      {"print \"if x\" : x = f(a : if b)\nprint proc", {0x400, 0x400}},
      {"if a : x = 1 : endif\nif a ' endif", {0x400, 0x400 | H}},
      {"endif\nendproc\nx", {0x400, 0x400, 0x400}},  // never below the base level
      {"case 1\ncasenot 2\nclass A\nstruct B\ndef %x 1\nelse\nend\n$IFDEF X\n$ENDIF",
       {0x400, 0x400, 0x400, 0x400, 0x400, 0x400, 0x400, 0x400, 0x400}},
      {"if a\nelse\nelseif b\nendif", {0x400 | H, 0x401, 0x401, 0x401}},
      {"rem if a\nwhile\nwhile(x)\nwend", {0x400, 0x400 | H, 0x401, 0x401}},
  });
}

TEST(LexerFolds, FoldComments) {
  ExpectLevels({
      {"x = 1 '{ Anfang\ny = 2\n'} Ende\nz", {0x400 | H, 0x401, 0x401, 0x400}},
      {"'{\n  '{\n  '}\n'}", {0x400 | H, 0x401 | H, 0x402, 0x401}},
      {"PRINT \"'{\"\n// '{\nx '} ", {0x400, 0x400, 0x400}},
      // The comment that the editor puts above a SUBCLASSPROC holds the procedure's fold.
      {"'{subClassProc\nsubclassproc\n  x = 1\nendproc\ny", {0x400 | H, 0x401, 0x401, 0x401, 0x400}},
      {"subclassproc\nendproc\n  '{ x\nproc a\nendproc\n'}",
       {0x400 | H, 0x401, 0x400 | H, 0x401 | H, 0x402, 0x401}},
  });
}

TEST(LexerFolds, PropertiesSwitchFoldingOff) {
  Lexer lexer = ProductLexer();
  EXPECT_EQ(lexer.Property("fold"), "1");
  EXPECT_FALSE(lexer.SetProperty("fold", "1"));
  EXPECT_TRUE(lexer.SetProperty("fold", "0"));
  EXPECT_TRUE(lexer.SetProperty("fold.preproccessor", "0"));
  EXPECT_EQ(lexer.Property("fold.preproccessor"), "0");
  EXPECT_EQ(lexer.Property("fold.compact"), "");
  EXPECT_EQ(StyleLines(lexer, SplitLines("proc a\nendproc")).levels, (std::vector<int>{0x400, 0x400}));
}

TEST(LexerKeywords, ListsAreReplacedAndComparedInLowerCase) {
  Lexer lexer;
  EXPECT_EQ(Picture(lexer, "print x + !(y)"), "IIIII I O  OIO");
  EXPECT_TRUE(lexer.SetKeywords(1, "PRINT  Print# "));
  EXPECT_FALSE(lexer.SetKeywords(1, "PRINT  Print# "));
  EXPECT_FALSE(lexer.SetKeywords(8, "x"));
  EXPECT_EQ(Picture(lexer, "print x : PRINT# 1"), "CCCCC I O CCCCCC N");
  EXPECT_TRUE(lexer.SetKeywords(1, ""));
  EXPECT_EQ(Picture(lexer, "print x"), "IIIII I");
}

// A long text that touches every kind of state that crosses a line.
constexpr std::string_view kSample =
    "$I windows.inc\n"
    "'{ Hauptteil\n"
    "Proc Main\n"
    "  If %hwnd <> 0 : Print \"a\\n\" : EndIf\n"
    "  While x% < 10 'count\n"
    "    x% = x% + 1\n"
    "  Wend\n"
    "  AsmStart\n"
    "    mov eax, 1\n"
    "    if x\n"
    "  AsmEnd\n"
    "  s$ = \"open\n"
    "EndProc\n"
    "'{subClassProc\n"
    "SubClassProc\n"
    "  Select %smessage\n"
    "  CaseOf 1\n"
    "  EndSelect\n"
    "EndProc\n"
    "'}\n"
    "Repeat\n"
    "Until 1\n"
    "\n"
    "x = mov";

TEST(LexerRestart, EveryLineGivesTheSameResultAsTheWholeText) {
  const Lexer lexer = ProductLexer();
  const std::vector<std::string_view> lines = SplitLines(kSample);
  const LinesStyled whole = StyleLines(lexer, lines);
  EXPECT_EQ(whole.levels[2], 0x401 | H);
  EXPECT_EQ(whole.pictures[8], "    CCC IIIO N");
  EXPECT_EQ(whole.levels.back(), 0x400);
  for (std::size_t first = 0; first < lines.size(); ++first) {
    const LinesStyled restarted = StyleLines(lexer, lines, first, &whole);
    EXPECT_EQ(restarted.pictures, whole.pictures) << "restarted at line " << first;
    EXPECT_EQ(restarted.levels, whole.levels) << "restarted at line " << first;
    EXPECT_EQ(restarted.ends, whole.ends) << "restarted at line " << first;
  }
}

TEST(LexerRestart, LineStatePacksIntoOneInt) {
  for (const LineState state :
       {LineState{}, LineState{0x7FF, true, false}, LineState{kFoldMaximum, false, true}}) {
    EXPECT_EQ(LineState::Unpack(state.Pack()), state);
  }
}

}  // namespace
}  // namespace quendra::lexer
