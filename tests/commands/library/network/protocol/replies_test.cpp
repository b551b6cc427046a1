#include "commands/library/network/protocol/replies.h"

#include <gtest/gtest.h>

#include "commands/library/network/protocol/ftp_commands.h"

namespace quendra::network {
namespace {

using State = ReplyReader::State;

std::vector<std::string> Split(std::initializer_list<std::string_view> chunks) {
  LineSplitter splitter;
  std::vector<std::string> lines;
  for (std::string_view chunk : chunks) {
    splitter.Append(chunk);
    while (auto line = splitter.Next()) lines.push_back(*line);
  }
  return lines;
}

TEST(LineSplitter, CutsAtLineFeedsWhereverTheChunksEnd) {
  EXPECT_EQ(Split({"220 he", "llo\r", "\n230-a\n230 b\r\n", "331"}),
            (std::vector<std::string>{"220 hello", "230-a", "230 b"}));
  EXPECT_EQ(Split({"\r\n\n"}), (std::vector<std::string>{"", ""}));
}

TEST(LineSplitter, RefusesALineThatNeverEnds) {
  LineSplitter splitter;
  for (int i = 0; i < 100 && !splitter.overflowed(); ++i) splitter.Append(std::string(1000, 'x'));
  EXPECT_TRUE(splitter.overflowed());
  EXPECT_FALSE(splitter.Next());
}

struct Fed {
  State state;
  Reply reply;
};
Fed Feed(std::initializer_list<std::string> lines) {
  ReplyReader reader;
  State state = State::NeedMore;
  for (const std::string& line : lines) state = reader.Feed(line);
  return {state, reader.reply()};
}

TEST(ReplyReader, ReadsSingleAndMultiLineReplies) {
  Fed fed = Feed({"257 \"/home\" is the current directory"});
  EXPECT_EQ(fed.state, State::Complete);
  EXPECT_EQ(fed.reply.code, 257);
  EXPECT_EQ(fed.reply.text, "257 \"/home\" is the current directory");

  // Lines inside a multi-line reply may look like anything, even another code.
  fed = Feed({"220-Welcome", "  to the server", "331 not the end", "220-still", "220 ready"});
  EXPECT_EQ(fed.state, State::Complete);
  EXPECT_EQ(fed.reply.code, 220);
  EXPECT_EQ(fed.reply.text, "220 ready");
  EXPECT_EQ(fed.reply.lines.size(), 5u);

  EXPECT_EQ(Feed({"250-a", "250"}).state, State::Complete);
  EXPECT_EQ(Feed({"250-a", "250-b"}).state, State::NeedMore);
}

TEST(ReplyReader, RefusesMalformedAndEndlessReplies) {
  for (const char* line : {"", "hello", "22", "2200 x", "620 x", "099 x", "22a x", "220x"}) {
    EXPECT_EQ(Feed({line}).state, State::Malformed) << line;
  }
  ReplyReader reader;
  State state = State::NeedMore;
  for (size_t i = 0; i <= kMaxReplyLines && state == State::NeedMore; ++i) state = reader.Feed("220-more");
  EXPECT_EQ(state, State::TooLong);
}

TEST(Extension, FindsWhatAnEhloReplyOffers) {
  const Fed fed = Feed({"250-mail.example Hello", "250-SIZE 33554432", "250-8BITMIME", "250-auth=LOGIN",
                        "250 AUTH LOGIN PLAIN"});
  ASSERT_EQ(fed.state, State::Complete);
  EXPECT_EQ(Extension(fed.reply, "SIZE"), "33554432");
  EXPECT_EQ(Extension(fed.reply, "8bitmime"), "");
  EXPECT_EQ(Extension(fed.reply, "AUTH"), "LOGIN");  // the first line that names it
  EXPECT_FALSE(Extension(fed.reply, "STARTTLS"));
  EXPECT_FALSE(Extension(fed.reply, "mail.example"));  // the greeting names no extension
}

TEST(FitsOneLine, RefusesLineBreaksAndNul) {
  EXPECT_TRUE(FitsOneLine("a file name.txt"));
  EXPECT_TRUE(FitsOneLine(""));
  for (std::string_view bad :
       {std::string_view("a\rb"), std::string_view("a\nDELE x"), std::string_view("a\0b", 3)}) {
    EXPECT_FALSE(FitsOneLine(bad));
  }
}

TEST(FtpCommands, PortArgumentAndPassivePort) {
  EXPECT_EQ(PortArgument(0x7F000001, 0x1234), "127,0,0,1,18,52");
  EXPECT_EQ(PassivePort("227 Entering Passive Mode (10,1,2,3,4,1)."), 1025);
  EXPECT_EQ(PassivePort("227 =127,0,0,1,255,255"), 65535);
  for (const char* bad : {"227 Entering Passive Mode", "227 (1,2,3,4,5)", "227 (1,2,3,4,256,1)",
                          "227 (1,2,3,4,0,0)", "227 (1,2,3,4,5,)", "227 (1,2,3,4,1000,1)"}) {
    EXPECT_FALSE(PassivePort(bad)) << bad;
  }
}

TEST(FtpCommands, SizeOfReply) {
  EXPECT_EQ(SizeOfReply("213 1048576"), 1048576);
  EXPECT_EQ(SizeOfReply("213  0 "), 0);
  EXPECT_EQ(SizeOfReply("213 2147483647"), 2147483647);
  EXPECT_EQ(SizeOfReply("213 2147483648"), 2147483647);
  EXPECT_EQ(SizeOfReply("213 99999999999999999999999"), 2147483647);
  for (const char* bad : {"213", "213 ", "213 12ab", "213 -5", "550 No such file"}) {
    EXPECT_EQ(SizeOfReply(bad), -1) << bad;
  }
}

TEST(FtpCommands, ProxyUser) {
  EXPECT_EQ(ProxyUser("anna", "ftp.example", ""), "anna@ftp.example");
  EXPECT_EQ(ProxyUser("anna", "ftp.example", "2121"), "anna@ftp.example:2121");
}

}  // namespace
}  // namespace quendra::network
