#include "editor/control/core/navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/strings.h"
#include "editor/control/core/document_lines.h"

namespace quendra::editor {
namespace {

using Rows = std::vector<std::string>;

TEST(NavigationScan, TheListAndTheTreeTakeTheirOwnLines) {
  const std::string document =
      "$I mylib.inc\r\n"
      "$i small.inc\r\n"
      "$U myunit\r\n"
      "    proc Main(x)\r\n"
      "def Fn(x) = x + 1\r\n"
      "Subproc Window.Create\r\n"
      "SubClassProc\r\n"
      "Proc\r\n"
      "Errorproc\r\n"
      "Class Punkt\r\n"
      "ende:\r\n"
      "x = 1 '{ Anfang\r\n"
      "Proc Foo ' :\r\n"
      "Print 1";
  EXPECT_EQ(ScanForList(document), (Rows{"$I mylib.inc", "$i small.inc", "proc Main(x)", "def Fn(x) = x + 1",
                                         "Class Punkt", "ende:", "Proc Foo ' :"}));
  const NavigationGroups groups = ScanForTree(document);
  EXPECT_EQ(groups[0], (Rows{"$I mylib.inc", "$U myunit"}));
  EXPECT_EQ(groups[1],
            (Rows{"proc Main(x)", "Subproc Window.Create", "SubClassProc", "Errorproc", "Proc Foo ' :"}));
  EXPECT_EQ(groups[2], (Rows{"Class Punkt"}));
  EXPECT_EQ(groups[3], (Rows{"ende:", "x = 1 '{ Anfang"}));
}

TEST(NavigationScan, AnEntryKeepsTheLinesRealTextUmlautsAndTabsIncluded) {
  const std::string document =
      "\tProc Men\xFC\r\nProc\tZeile\tmit Tab\nProc Gr\xF6\xDF"
      "e\r";
  // The patterns see tabs as blanks; the entries hold what the search must find.
  EXPECT_EQ(ScanForList(document), (Rows{"Proc Men\xFC", "Proc\tZeile\tmit Tab",
                                         "Proc Gr\xF6\xDF"
                                         "e"}));
}

TEST(NavigationScan, EmptyAndLineEnds) {
  EXPECT_TRUE(ScanForList("").empty());
  for (const auto& group : ScanForTree("")) EXPECT_TRUE(group.empty());
  EXPECT_EQ(ScanForList("a:\rb:\r\n\nc:"), (Rows{"a:", "b:", "c:"}));
  EXPECT_EQ(GroupTitle(NavigationGroup::Procedures, 12), "Prozeduren (12)");
  EXPECT_EQ(GroupTitle(NavigationGroup::Includes, 0), "Includes/Header (0)");
}

TEST(NavigationScan, AHugeDocumentIsScannedInOnePass) {
  std::string document;
  for (int i = 0; i < 20000; ++i) document += "Proc P" + std::to_string(i) + "\r\n  Print 1\r\n";
  document += std::string(1'000'000, 'x') + ":";
  const Rows rows = ScanForList(document);
  ASSERT_EQ(rows.size(), 20001u);
  EXPECT_EQ(rows[19999], "Proc P19999");
  EXPECT_EQ(rows.back().size(), 1'000'001u);
}

TEST(DocumentLines, SplitReadAndTrim) {
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string_view>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\r\n"), (std::vector<std::string_view>{"a", ""}));
  EXPECT_EQ(LineForReading("a\tb\r\n", 2), "a  b\r");
  EXPECT_EQ(LineForReading("end", 2), "end");
  EXPECT_EQ(LineForReading("", 2), "");
  // A damaged tab width counts as 2.
  EXPECT_EQ(LineForReading("\t", 0), "  ");
  EXPECT_EQ(LineForReading("\t", 100000), "  ");
  EXPECT_EQ(LineForReading("\t", 4), "    ");
  EXPECT_EQ(TrimControl(" \t\x01\xE4x\xFC\r"), "\xE4x\xFC");
}

}  // namespace
}  // namespace quendra::editor
