#include "commands/library/channels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace quendra {
namespace {

class ChannelTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto unique = std::to_string(std::random_device()());
    folder_ = (std::filesystem::temp_directory_path() / ("channel_test_" + unique)).string();
    std::filesystem::create_directory(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(folder_);
  }

  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  void WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Lines(const std::string& bytes) {
    WriteFile("lines.txt", bytes);
    Channel channel;
    channel.name = Path("lines.txt");
    EXPECT_EQ(OpenText(channel, TextMode::Input, FileCreation::OpenExisting), 0u);
    std::vector<std::string> lines;
    uint32_t error = 0;
    while (!TextAtEnd(channel, error)) {
      std::string line;
      EXPECT_EQ(ReadLine(channel, line), 0u);
      lines.push_back(line);
    }
    return lines;
  }

  std::string folder_;
};

TEST_F(ChannelTest, LinesEndInCrLfLfOrCr) {
  using List = std::vector<std::string>;
  EXPECT_EQ(Lines("a\r\nb\nc\rd"), (List{"a", "b", "c", "d"}));
  EXPECT_EQ(Lines("a\r\n\r\nb\r\n"), (List{"a", "", "b"}));
  EXPECT_EQ(Lines(""), List{});
  EXPECT_EQ(Lines(std::string("x\0y\n", 4)), List{std::string("x\0y", 3)});
}

TEST_F(ChannelTest, LongLinesAndLineEndsAcrossTheReadAhead) {
  // A CR LF pair split by the buffer's edge is one line end, and lines longer than the buffer stay whole.
  for (const size_t before : {65535u, 65534u, 65536u, 200000u}) {
    const std::string first(before, 'a');
    const auto lines = Lines(first + "\r\nnext\r\n");
    ASSERT_EQ(lines.size(), 2u) << before;
    EXPECT_EQ(lines[0], first);
    EXPECT_EQ(lines[1], "next");
  }
}

TEST_F(ChannelTest, ReadingPastTheEndGivesEmptyLines) {
  WriteFile("one.txt", "only");
  Channel channel;
  channel.name = Path("one.txt");
  ASSERT_EQ(OpenText(channel, TextMode::Input, FileCreation::OpenExisting), 0u);
  std::string line;
  ReadLine(channel, line);
  EXPECT_EQ(line, "only");
  ReadLine(channel, line);
  EXPECT_EQ(line, "");
  uint32_t error = 0;
  EXPECT_TRUE(TextAtEnd(channel, error));
}

TEST_F(ChannelTest, WritesReachTheFileAtOnce) {
  Channel channel;
  channel.name = Path("out.txt");
  ASSERT_EQ(OpenText(channel, TextMode::Output, FileCreation::CreateOrTruncate), 0u);
  EXPECT_EQ(WriteText(channel, "12345"), 0u);
  EXPECT_EQ(ReadFile("out.txt"), "12345");  // nothing held back while the channel is open
  EXPECT_EQ(WriteText(channel, "\r\n"), 0u);
  EXPECT_EQ(ReadFile("out.txt"), "12345\r\n");
  std::string line;
  EXPECT_EQ(ReadLine(channel, line), Code(IoError::NotOpenForInput));
  CloseChannel(channel);
  EXPECT_EQ(WriteText(channel, "x"), Code(IoError::NotOpenForOutput));
  uint32_t error = 0;
  EXPECT_TRUE(TextAtEnd(channel, error));
  EXPECT_EQ(error, Code(IoError::NotOpenForInput));
}

TEST_F(ChannelTest, MissingFilesAreReported) {
  Channel channel;
  channel.name = Path("missing.txt");
  EXPECT_EQ(OpenText(channel, TextMode::Input, FileCreation::OpenExisting), Code(IoError::FileNotFound));
  EXPECT_EQ(channel.text_mode, TextMode::Closed);
}

TEST_F(ChannelTest, MakeDirPathCreatesEveryLevel) {
  EXPECT_TRUE(MakeDirPath(Path("a/b/c/")));
  EXPECT_TRUE(std::filesystem::is_directory(Path("a/b/c")));
  // Short names are created too; only the empty path and a drive stand for themselves.
  std::filesystem::current_path(folder_);
  EXPECT_TRUE(MakeDirPath("ab"));
  EXPECT_TRUE(std::filesystem::is_directory(Path("ab")));
  EXPECT_TRUE(MakeDirPath(""));
  WriteFile("file", "x");
  EXPECT_FALSE(MakeDirPath(Path("file/sub")));
}

TEST_F(ChannelTest, SearchesFindFilesAndDirectories) {
  WriteFile("one.dat", "1");
  WriteFile("two.dat", "22");
  std::filesystem::create_directory(Path("sub.dat"));
  DirSearch search;
  uint32_t error = 0;
  std::vector<std::string> names;
  for (auto entry = search.First(Path("*.dat"), kDirectory, error); entry; entry = search.Next(error)) {
    names.push_back(entry->name + ((entry->attributes & kDirectory) ? "/" : ""));
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"one.dat", "sub.dat/", "two.dat"}));
  EXPECT_EQ(error, Code(IoError::NoMoreFiles));
  EXPECT_FALSE(search.First(Path("*.none"), kDirectory, error));
  EXPECT_TRUE(MatchesMask("Bild.JPG", "*.txt;*.jpg"));
  EXPECT_FALSE(MatchesMask("Bild.png", "*.txt;*.jpg"));
}

TEST_F(ChannelTest, RenameKeepsAnExistingTarget) {
  WriteFile("a", "first");
  WriteFile("b", "second");
  EXPECT_NE(RenameOsFile(Path("a"), Path("b")), 0u);
  EXPECT_EQ(ReadFile("b"), "second");
  EXPECT_EQ(RenameOsFile(Path("a"), Path("c")), 0u);
  EXPECT_EQ(ReadFile("c"), "first");
}

}  // namespace
}  // namespace quendra
