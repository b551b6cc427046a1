#include "common/formats/qngl_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quendra {
namespace {

TEST(ReadQnglText, GeneratesNormalsFromTheSideOfTheCentre) {
  const std::string text =
      "// a triangle pair\n"
      "t ; VN ; 2\n"
      "\n"
      "1, 2, -3 ;\n"
      "-1,0,3;\n"
      "  / skipped\n"
      "0.5,-2,0;\n"
      "1,1,1;\n"
      "2,2,2;\n"
      "-2,-2,-2;\n";
  QnglArray array;
  EXPECT_EQ(ReadQnglText(text, array), std::nullopt);
  EXPECT_EQ(array.kind, "T");
  EXPECT_EQ(array.format, "VN");
  ASSERT_EQ(array.count, 6);
  EXPECT_EQ(array.positions[0], 1);
  EXPECT_EQ(array.positions[2], -3);
  const double first[] = {0.5, 0.5, -0.5}, third[] = {0.5, -0.5, -0.5};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(array.normals[i], first[i]);
    EXPECT_EQ(array.normals[6 + i], third[i]);
  }
  EXPECT_TRUE(array.colors.empty());
}

TEST(ReadQnglText, ReportsTheLineAtFault) {
  struct Case {
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"Q;V;0\n", 1},                           // no elements
      {"\n;V;1\n1,2,3\n", 2},                   // no kind
      {"X;V;1\n1,2,3\n", 1},                    // unknown kind
      {"P;V;2\n1,2,3\n", 3},                    // early end
      {"P;V;99999999999\n1,2,3\n", 1},          // a count that overflows
      {"L;V;1073741824\n1,2,3\n", 1},           // elements times two overflow
      {"P;V;100000000\n1,2,3\n", 3},            // more vertices than the file has lines
      {"P;VC;2\n1,2,3;1,1,1,1\n\n4,5,6\n", 4},  // an empty C field
      {"P;vn;1\n1,2,3;\n", 2},                  // letters are not upper-cased
  };
  for (const Case& c : cases) {
    QnglArray array;
    EXPECT_EQ(ReadQnglText(c.text, array), c.line) << c.text;
    EXPECT_LE(array.positions.size(), static_cast<size_t>(array.count) * 3);
  }
}

TEST(ReadQnglText, StoresExactlyEachLettersNumbersAtTheVertexsOwnPlace) {
  QnglArray array;
  EXPECT_EQ(ReadQnglText("P;VTV;2\n1,2,3,4,5;9;7\n6\n", array), 3);  // second vertex lacks its T field
  ASSERT_EQ(array.count, 2);
  EXPECT_EQ(array.positions[0], 7);  // the repeated letter overwrote the vertex, nothing beyond it
  EXPECT_EQ(array.positions[1], 0);
  EXPECT_EQ(array.textures[0], 9);
  EXPECT_EQ(array.positions[3], 6);
  EXPECT_EQ(array.positions[4], 0);
  EXPECT_EQ(array.positions.size(), 6u);
}

TEST(QnglData, WritesTheOffsetsOfThePresentBlocksAndReadsThemBack) {
  QnglArray array;
  array.kind = "T";
  array.format = "VC";
  array.Allocate(3);
  for (size_t i = 0; i < array.positions.size(); ++i) array.positions[i] = i + 0.25;
  array.colors[11] = 0.5;
  const auto file = WriteQnglData(array.View());
  ASSERT_EQ(file.size(), 32u + 3 * 24 + 3 * 32);
  auto word = [&](size_t at) { return file[at] | file[at + 1] << 8; };
  EXPECT_EQ(std::string(file.begin(), file.begin() + 12), std::string("QNGL\x01\x00T VC  ", 12));
  EXPECT_EQ(word(16), 32);
  EXPECT_EQ(word(20), 32 + 72);
  EXPECT_EQ(word(24), 32 + 72);
  EXPECT_EQ(word(28), 32 + 72 + 96);

  QnglArray back;
  ASSERT_TRUE(ReadQnglData(file, back));
  EXPECT_EQ(back.kind, "T");
  EXPECT_EQ(back.format, "VC");
  EXPECT_EQ(back.count, 3);
  EXPECT_EQ(back.positions, array.positions);
  EXPECT_EQ(back.colors, array.colors);
}

TEST(QnglData, WritesALongFormatAsItsLettersOnce) {
  QnglArray array;
  array.kind = "P";
  array.format = "NVNVX";
  array.Allocate(1);
  const auto file = WriteQnglData(array.View());
  EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 12), "VN  ");
  EXPECT_EQ(file.size(), 32u + 24 + 24);
}

TEST(QnglData, RefusesDamagedFilesBeforeAllocating) {
  QnglArray array;
  array.kind = "Q";
  array.format = "VTCN";
  array.Allocate(2);
  const auto file = WriteQnglData(array.View());
  for (size_t size = 0; size < file.size(); ++size) {
    QnglArray back;
    EXPECT_FALSE(ReadQnglData(std::span(file).first(size), back)) << size;
    EXPECT_EQ(back.count, 0);
  }
  auto wrong = file;
  wrong[0] = 'X';
  QnglArray back;
  EXPECT_FALSE(ReadQnglData(wrong, back));
  auto negative = file;
  negative[15] = 0x80;
  EXPECT_FALSE(ReadQnglData(negative, back));
  auto huge = file;
  huge[14] = 0x7f;  // a count of millions in a file of 32 + 192 bytes
  EXPECT_FALSE(ReadQnglData(huge, back));
  std::mt19937 random(3);
  for (int round = 0; round < 20000; ++round) {
    auto damaged = file;
    damaged[12 + random() % 20] = static_cast<uint8_t>(random());
    QnglArray any;
    if (ReadQnglData(damaged, any)) {
      EXPECT_EQ(any.positions.size(), static_cast<size_t>(any.count) * 3);
    }
  }
}

TEST(ReadQnglText, SurvivesRandomTexts) {
  std::mt19937 random(11);
  const char alphabet[] = "PLTQSVCNvn0123456789,;.-+/ \n\r";
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    const size_t length = random() % 80;
    for (size_t i = 0; i < length; ++i) text += alphabet[random() % (sizeof alphabet - 1)];
    QnglArray array;
    ReadQnglText(text, array);
    EXPECT_LE(array.positions.size(), static_cast<size_t>(array.count) * 3);
  }
}

TEST(ClipQnglRange, KeepsTheRangeInsideTheShortestArray) {
  EXPECT_EQ(ClipQnglRange(0, 10, 6).count, 6);
  EXPECT_EQ(ClipQnglRange(4, 10, 6).count, 2);
  EXPECT_EQ(ClipQnglRange(6, 1, 6).count, 0);
  EXPECT_EQ(ClipQnglRange(-1, 3, 6).count, 0);
  EXPECT_EQ(ClipQnglRange(0, -3, 6).count, 0);
  EXPECT_EQ(FindQnglKind("QS")->primitive, 8u);
  EXPECT_EQ(FindQnglKind("q"), nullptr);
}

}  // namespace
}  // namespace quendra
