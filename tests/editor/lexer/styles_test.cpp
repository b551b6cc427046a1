#include <gtest/gtest.h>

#include "tests/editor/lexer/lexer_support.h"

namespace quendra::lexer {
namespace {

struct StyleCase {
  std::string_view line;
  std::string_view picture;
};

void ExpectPictures(const Lexer& lexer, std::initializer_list<StyleCase> cases) {
  for (const StyleCase& c : cases) EXPECT_EQ(Picture(lexer, c.line), c.picture) << c.line;
}

TEST(LexerStyles, CommentsStringsAndEscapes) {
  ExpectPictures(ProductLexer(),
                 {
                     {R"(PRINT "a'b" ' note)", R"(CCCCC SSSSS KKKKKK)"},
                     {R"(x = f('a') // c)", R"(I O IO I O KKKK)"},  // ' inside brackets starts no comment
                     {R"(PRINT "http://x")", R"(CCCCC SSSSSSSSSS)"},
                     {R"(  rem  anything "here)", R"(  KKKKKKKKKKKKKKKKKKK)"},
                     {R"(REMARK = 1)", R"(IIIIII O N)"},
                     {R"(x : REM y)", R"(I O WWW I)"},  // REM comments only at the line start
                     {R"(s$ = "a\n\q\\\x41\xZZ\y")", R"(II O SSEEEEEEEEEESSSSSSS)"},
                     {R"(s$ = "a\" + b)", R"(II O SSSS O I)"},  // a backslash never hides a quote
                     {R"(PRINT "open 'x)", R"(CCCCC UUUUUUUU)"},
                     {"'{ Anfang", "KKKKKKKKK"},
                 });
}

TEST(LexerStyles, NumbersAndPrefixes) {
  ExpectPictures(ProductLexer(), {
                                     {"x = 1.5E3 + .5 + 12", "I O NNNNN O NN O NN"},
                                     {"x = 1E-5", "I O IION"},  // the evaluator reads 1E and 5
                                     {"x = 1.2.3 + 7a", "I O IIIII O II"},
                                     {"x = $FF + &17 + %101", "I O NNN O NNN O NNNN"},
                                     {"x = &19 + %12 + $FG", "I O VVV O VVV O VVV"},
                                     {"x = $dbfname + %hwnd + !input", "I O YYYYYYYY O YYYYY O YYYYYY"},
                                     {"x = $MYCONST + %maxi + !pi", "I O VVVVVVVV O VVVVV O VVV"},
                                     {"a$ = ~MAXI + ~F(2)", "II O DDDDD O DDONO"},
                                 });
}

TEST(LexerStyles, KeywordsByList) {
  ExpectPictures(ProductLexer(),
                 {
                     {"WHILE x% < 10", "WWWWW II O NN"},
                     {"Print# 1, LEFT$(a$, 2)", "CCCCCC NO FFFFFOIIO NO"},
                     {"dim$ a, ListBoxItem$ 3", "CCCC IO CCCCCCCCCCCC N"},
                     {"x = if(a, b, c) : if a", "I O FFOIO IO IO O WW I"},
                     {"byte(a) + byte", "FFFFOIO O CCCC"},  // lists 1 and 2: a call is a function
                     {"x = foo$ + Text.Len(a)", "I O IIII O IIIIIIIIOIO"},
                     {"x = mid$(a) + lenx$", "I O FFFFOIO O IIIII"},
                     {"x = len% + len", "I O FFFF O FFF"},  // without the suffix
                     {"createbutton w : x = createbutton(w)", "CCCCCCCCCCCC I O I O FFFFFFFFFFFFOIO"},
                     {"setlfn 1 : x = getusage", "CCCCCC N O I O CCCCCCCC"},
                     {"x = and(a, b) + !(c) + %(d)", "I O FFFOIO IO O FOIO O FOIO"},
                     {"x = a AND b or c MOD d", "I O I OOO I OO I OOO I"},
                     {"x = .super(1) + %lfn", "I O FFFFFFONO O YYYY"},
                     {"x = mov(1) + proc", "I O IIIONO O WWWW"},  // list 5 counts only in assembler blocks
                     {"Gr\xF6\xDF"
                      "e = \xDC"
                      "bel_1.x + caf\xE9",
                      "IIIII O IIIIIIII O III "},  // é is no name character
                 });
}

}  // namespace
}  // namespace quendra::lexer
