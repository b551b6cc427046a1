#include "common/text/ansi_text.h"

#include <gtest/gtest.h>

#include "common/text/ansi_literal.h"
#include "common/text/error_catalogue.h"

namespace quendra {
namespace {

TEST(AnsiText, TrimControlKeepsLetters) {
  EXPECT_EQ(TrimControl("\t Öl ß\r\n"_ansi), "Öl ß"_ansi);
  EXPECT_EQ(TrimControl(" \t "), "");
  EXPECT_EQ(TrimControl(""), "");
}

TEST(AnsiText, CaseOfEveryLetterOfTheCodePage) {
  EXPECT_EQ(ToUpperAnsi("abcxyz àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ ÷ß µ šœžÿ"_ansi),
            "ABCXYZ ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ ÷ß µ ŠŒŽŸ"_ansi);
  EXPECT_EQ(ToLowerAnsi("ABCXYZ ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ × ŠŒŽŸ 09"_ansi),
            "abcxyz àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ × šœžÿ 09"_ansi);
}

TEST(AnsiText, ReplaceAllPlain) {
  EXPECT_EQ(ReplaceAllPlain("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAllPlain("abab", "b", "bb"), "abbabb");
  EXPECT_EQ(ReplaceAllPlain("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAllPlain("", "a", "x"), "");
  EXPECT_EQ(ReplaceAllPlain("xax", "x", ""), "a");
}

TEST(ErrorCatalogue, SharedTexts) {
  EXPECT_EQ(SharedErrorText(240), "Zu wenig Speicher für Bereichs-Variable!"_ansi);
  EXPECT_EQ(SharedErrorText(411), "Ungültger Objekttyp: "_ansi);
  EXPECT_EQ(SharedErrorText(101), "Funktion unbekannt: ");
  EXPECT_EQ(SharedErrorText(230), "");  // the two programs word it differently
  EXPECT_EQ(SharedErrorText(999), "");
}

}  // namespace
}  // namespace quendra
