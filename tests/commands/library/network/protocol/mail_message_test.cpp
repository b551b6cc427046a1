#include "commands/library/network/protocol/mail_message.h"

#include <gtest/gtest.h>

namespace quendra::network {
namespace {

TEST(Addresses, EnvelopeAddressesComeFromAngleBracketsOrTheTrimmedText) {
  EXPECT_EQ(AddressOf("  anna@example.org "), "anna@example.org");
  EXPECT_EQ(AddressOf("Anna Beispiel <anna@example.org>"), "anna@example.org");
  EXPECT_EQ(SplitRecipients("a@x.org, \"Bertram, B.\" <b@x.org>,, ,c@x.org"),
            (std::vector<std::string>{"a@x.org", "b@x.org", "c@x.org"}));
  EXPECT_TRUE(SplitRecipients(" , ").empty());
}

TEST(Rfc822Date, NamesDayAndMonthInEnglishWithTheOffset) {
  EXPECT_EQ(Rfc822Date({2026, 2, 3, 9, 5, 7, 2, 60}), "Tue, 3 Feb 2026 09:05:07 +0100");
  EXPECT_EQ(Rfc822Date({2025, 12, 28, 23, 59, 0, 0, -330}), "Sun, 28 Dec 2025 23:59:00 -0530");
}

TEST(Base64, EncodesWithPadding) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
      {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe\x00", "//4A"}};
  for (const auto& [plain, encoded] : cases) {
    const std::string bytes =
        plain == std::string_view("\xff\xfe\x00") ? std::string("\xff\xfe\x00", 3) : plain;
    EXPECT_EQ(Base64(bytes), encoded) << plain;
  }
}

TEST(QuotedPrintable, EscapesWhatMustBeEscaped) {
  EXPECT_EQ(QuotedPrintable("a=b"), std::vector<std::string>{"a=3Db"});
  EXPECT_EQ(QuotedPrintable("Gr\xFC\xDF"
                            "e\tx"),
            std::vector<std::string>{"Gr=FC=DFe\tx"});
  EXPECT_EQ(QuotedPrintable("end \r\nnext\t"), (std::vector<std::string>{"end=20", "next=09"}));
  EXPECT_EQ(QuotedPrintable("a\rb\nc\r\n"), (std::vector<std::string>{"a", "b", "c", ""}));
}

TEST(QuotedPrintable, KeepsLinesShortAndNeverWritesABoundary) {
  const std::string long_line(200, 'x');
  const std::vector<std::string> lines = QuotedPrintable(long_line + "=");
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 76u);
    joined += line.back() == '=' ? line.substr(0, line.size() - 1) : line;
  }
  EXPECT_EQ(joined, long_line + "=3D");

  EXPECT_EQ(QuotedPrintable("--22334466\n--22334466--\n- item"),
            (std::vector<std::string>{"=2D-22334466", "=2D-22334466--", "- item"}));
  // Also where a soft break would start a line with the boundary.
  const std::vector<std::string> broken = QuotedPrintable(std::string(75, 'y') + "--22334466");
  ASSERT_EQ(broken.size(), 2u);
  EXPECT_EQ(broken[1], "=2D-22334466");
}

TEST(Messages, PlainMessageHasTheHeaderBlockThenTheBody) {
  const MailHeader header{"Anna <a@x.org>", "b@x.org", "Hallo", {2026, 1, 5, 8, 0, 0, 1, 60}};
  const std::vector<std::string> lines = PlainMessage(header, {"line one", "line two"});
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "From: Anna <a@x.org>");
  EXPECT_EQ(lines[1], "To: b@x.org");
  EXPECT_EQ(lines[2], "Date: Mon, 5 Jan 2026 08:00:00 +0100");
  EXPECT_EQ(lines[3], "Subject: Hallo");
  EXPECT_TRUE(lines[4].starts_with("X-mailer: "));
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[7], "line two");
}

TEST(Messages, MimeMessageCarriesTheFileInLinesOf72) {
  const std::string bytes(100, '\x9c');
  const std::vector<std::string> lines = MimeMessage({"a@x.org", "b@x.org", "Bericht", {}}, "Summe = 3",
                                                     FileNameOf("c:\\dir\\report.pdf"), bytes);
  const std::vector<std::string> expected_tail = {"--22334466",
                                                  "Content-Type: file/unknown; name=\"report.pdf\"",
                                                  "Content-Transfer-Encoding: base64",
                                                  "Content-Disposition: attachment; filename=\"report.pdf\"",
                                                  "",
                                                  Base64(bytes).substr(0, 72),
                                                  Base64(bytes).substr(72),
                                                  "",
                                                  "--22334466--"};
  ASSERT_GT(lines.size(), expected_tail.size());
  EXPECT_EQ(std::vector<std::string>(lines.end() - expected_tail.size(), lines.end()), expected_tail);
  EXPECT_EQ(lines[lines.size() - 3].size(), 64u);
  EXPECT_EQ(lines[5], "Content-Type: multipart/mixed; boundary=\"22334466\"");
  EXPECT_EQ(lines[11], "Summe =3D 3");
}

TEST(FileNameOf, TakesThePartAfterTheLastSlash) {
  EXPECT_EQ(FileNameOf("c:\\dir\\report.pdf"), "report.pdf");
  EXPECT_EQ(FileNameOf("dir/sub\\a.txt"), "a.txt");
  EXPECT_EQ(FileNameOf("plain"), "plain");
}

TEST(DataBlock, EndsEveryLineWithCrLfAndDoublesLeadingPoints) {
  EXPECT_EQ(DataBlock({"Subject: x", "", ".hidden", "a\nb\r.c\r\n..d", "."}),
            "Subject: x\r\n\r\n..hidden\r\na\r\nb\r\n..c\r\n...d\r\n..\r\n.\r\n");
  EXPECT_EQ(DataBlock({}), ".\r\n");
}

}  // namespace
}  // namespace quendra::network
