#include "common/text/ansi_literal.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quendra {
namespace {

TEST(AnsiLiteral, ConvertsUtf8ToCodePage1252) {
  EXPECT_EQ(std::string_view("Wählen"_ansi), "W\xE4hlen");
  EXPECT_EQ(std::string_view("€‚ƒ„…†‡ˆ‰Š‹ŒŽ"_ansi), "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E");
  EXPECT_EQ(std::string_view("‘’“”•–—˜™š›œžŸ"_ansi),
            "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F");
  EXPECT_EQ(std::string_view("ÿ ß Ü"_ansi), "\xFF \xDF \xDC");
  EXPECT_EQ(std::string_view(""_ansi), "");
}

}  // namespace
}  // namespace quendra
