// Mail through the SMTP family against aiosmtpd, with and without a login; Python's email package
// parses what arrived and the test compares the parts byte for byte. Then servers that misbehave.
#include <windows.h>

#include <gtest/gtest.h>

#include <random>

#include "commands/library/network/smtp_client.h"
#include "tests/commands/library/network/peers.h"
#include "tests/commands/library/network/run_program.h"

namespace quendra::network {
namespace {

using testing::Mailbox;
using testing::Peers;
using testing::ReadWhole;
using testing::RunQuendra;
using testing::TempFolder;
using testing::WriteWhole;

class SmtpProgram : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Peers::Get().ready()); }
  Mailbox plain_{"mail"}, login_{"mail_login"};
};

TEST_F(SmtpProgram, SendMailReachesEveryRecipientWithItsText) {
  const int before = plain_.count();
  const auto result = RunQuendra(
      "Print SMTP(\"SENDMAIL\", \"Anna <anna@example.org>\", \"b@example.org, \\qC, D\\q <c@example.org>\", "
      "\"Gruss\", \"127.0.0.1:{SMTP}\", \"\", \"\", \"Zeile 1\\nZeile 2\\r.punkt\\x0A..zwei\")\n");
  EXPECT_EQ(result.output, "1\n");
  ASSERT_EQ(plain_.count(), before + 1);
  const std::string summary = plain_.Summary(before + 1);
  EXPECT_NE(summary.find("\"from\": \"anna@example.org\""), std::string::npos) << summary;
  EXPECT_NE(summary.find("\"rcpt\": [\"b@example.org\", \"c@example.org\"]"), std::string::npos) << summary;
  EXPECT_NE(summary.find("\"size_option\": [\"SIZE="), std::string::npos) << summary;
  EXPECT_NE(summary.find("\"Subject\": \"Gruss\""), std::string::npos) << summary;
  EXPECT_NE(summary.find("\"date_ok\": true"), std::string::npos) << summary;
  EXPECT_NE(summary.find("\"To\": \"b@example.org, \\\"C, D\\\" <c@example.org>\""), std::string::npos)
      << summary;
  // Lone CR and LF became CR LF; the doubled points went back to one on the way.
  EXPECT_EQ(plain_.Part(before + 1, 0), "Zeile 1\r\nZeile 2\r\n.punkt\r\n..zwei\r\n");
}

TEST_F(SmtpProgram, SendListAndSendRawTakeTheItemList) {
  const int before = plain_.count();
  const auto result = RunQuendra(
      "AddString \"erste Zeile\"\n"
      "AddString \".zweite\"\n"
      "Print SMTP(\"SENDLIST\", \"a@example.org\", \"b@example.org\", \"Liste\", \"127.0.0.1:{SMTP}\", \"\", "
      "\"\")\n");
  EXPECT_EQ(result.output, "1\n");
  ASSERT_EQ(plain_.count(), before + 1);
  EXPECT_EQ(plain_.Part(before + 1, 0), "erste Zeile\r\n.zweite\r\n");

  const auto raw = RunQuendra(
      "AddString \"Roh <r@example.org>\"\n"
      "AddString \"x@example.org,y@example.org\"\n"
      "AddString \"Subject: Roh\"\n"
      "AddString \"\"\n"
      "AddString \"Inhalt\"\n"
      "Print SMTP(\"SENDRAW\", \"127.0.0.1:{SMTP}\", \"\", \"\")\n");
  EXPECT_EQ(raw.output, "1\n");
  ASSERT_EQ(plain_.count(), before + 2);
  const std::string summary = plain_.Summary(before + 2);
  EXPECT_NE(summary.find("\"from\": \"r@example.org\""), std::string::npos) << summary;
  EXPECT_NE(summary.find("\"rcpt\": [\"x@example.org\", \"y@example.org\"]"), std::string::npos) << summary;
  EXPECT_NE(summary.find("\"Subject\": \"Roh\""), std::string::npos) << summary;
  EXPECT_EQ(plain_.Part(before + 2, 0), "Inhalt\r\n");

  // Only the envelope: an empty message.
  EXPECT_EQ(RunQuendra("AddString \"r@example.org\"\nAddString \"x@example.org\"\nPrint SMTP(\"SENDRAW\", "
                       "\"127.0.0.1:{SMTP}\", \"\", \"\")\n")
                .output,
            "1\n");
  EXPECT_EQ(plain_.count(), before + 3);
}

TEST_F(SmtpProgram, SendFileCarriesTheAttachmentByteForByte) {
  std::string bytes;
  std::mt19937 random(3);
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i < 256 ? i : random());
  const std::string file = TempFolder() + "anhang.bin";
  ASSERT_TRUE(WriteWhole(file, bytes));
  const int before = plain_.count();
  const auto result = RunQuendra(
      "Print SMTP(\"SENDFILE\", \"a@example.org\", \"b@example.org\", \"Bericht\", \"127.0.0.1:{SMTP}\", "
      "\"\", "
      "\"\", \"Summe = 3\\n--22334466\\n--22334466--\\n\\xFCber\", \"{TEMP}anhang.bin\")\n");
  EXPECT_EQ(result.output, "1\n");
  ASSERT_EQ(plain_.count(), before + 1);
  const std::string summary = plain_.Summary(before + 1);
  const std::string name = file.substr(file.rfind('/') + 1);
  // Two parts: the boundary lines in the text did not end it.
  EXPECT_NE(
      summary.find("\"parts\": [{\"type\": \"text/plain\", \"filename\": null, \"file\": \"" +
                   std::to_string(before + 1) + ".part0\"}, {\"type\": \"file/unknown\", \"filename\": \"" +
                   name + "\", \"file\": \"" + std::to_string(before + 1) + ".part1\"}]"),
      std::string::npos)
      << summary;
  EXPECT_EQ(plain_.Part(before + 1, 0),
            "Summe = 3\r\n--22334466\r\n--22334466--\r\n\xFC"
            "ber");
  EXPECT_EQ(plain_.Part(before + 1, 1), bytes);
  DeleteFileA(file.c_str());
}

TEST_F(SmtpProgram, AnUnreadableAttachmentStopsTheMail) {
  const int before = plain_.count();
  const auto result = RunQuendra(
      "Print SMTP(\"SENDFILE\", \"a@example.org\", \"b@example.org\", \"x\", \"127.0.0.1:{SMTP}\", \"\", "
      "\"\", "
      "\"text\", \"{TEMP}missing.bin\")\n");
  EXPECT_EQ(result.exit_code, 2);
  ASSERT_EQ(result.boxes.size(), 1u);
  EXPECT_NE(result.boxes[0].find("Datei kann nicht gelesen werden"), std::string::npos) << result.boxes[0];
  EXPECT_EQ(plain_.count(), before);
}

// Where the error level lets the program go on, the mail goes all the same, its attachment part empty.
TEST_F(SmtpProgram, AnUnreadableAttachmentIsReportedAndTheMailStillGoes) {
  const int before = plain_.count();
  const auto result = RunQuendra(
      "Set(\"ErrorLevel\", -1)\n"
      "Print SMTP(\"SENDFILE\", \"a@example.org\", \"b@example.org\", \"x\", \"127.0.0.1:{SMTP}\", \"\", "
      "\"\", \"text\", \"{TEMP}missing.bin\")\n"
      "Print %ErrNumber\n");
  EXPECT_EQ(result.output, "1\n300\n");
  ASSERT_EQ(plain_.count(), before + 1);
  const std::string summary = plain_.Summary(before + 1);
  const std::string name = testing::TempFolder().substr(testing::TempFolder().rfind('/') + 1) + "missing.bin";
  EXPECT_NE(summary.find("{\"type\": \"file/unknown\", \"filename\": \"" + name + "\""), std::string::npos)
      << summary;
  EXPECT_EQ(plain_.Part(before + 1, 0), "text");
  EXPECT_EQ(plain_.Part(before + 1, 1), "");
}

TEST_F(SmtpProgram, LineBreaksInEnvelopeOrHeadersSendNothing) {
  const int before = plain_.count();
  const auto result = RunQuendra(
      "Print SMTP(\"SENDMAIL\", \"a@example.org\", \"b@example.org\", \"x\\nBcc: evil@example.org\", "
      "\"127.0.0.1:{SMTP}\", \"\", \"\", \"t\")\n"
      "Print SMTP(\"SENDMAIL\", \"a@example.org\\r\\nRCPT TO:<evil@example.org>\", \"b@example.org\", \"x\", "
      "\"127.0.0.1:{SMTP}\", \"\", \"\", \"t\")\n"
      "Print SMTP(\"SENDMAIL\", \"a@example.org\", \"b@example.org\\z\", \"x\", \"127.0.0.1:{SMTP}\", \"\", "
      "\"\", \"t\")\n"
      "Print SMTP(\"SENDFILE\", \"a@example.org\", \"b@example.org\", \"x\", \"127.0.0.1:{SMTP}\", \"\", "
      "\"\", \"t\", "
      "\"{TEMP}a\\nb.bin\")\n"
      "AddString \"a@example.org\\x0D\"\n"
      "AddString \"b@example.org\"\n"
      "Print SMTP(\"SENDRAW\", \"127.0.0.1:{SMTP}\", \"\", \"\")\n");
  EXPECT_EQ(result.output, "0\n0\n0\n0\n0\n");
  EXPECT_EQ(plain_.count(), before);
}

TEST_F(SmtpProgram, LoginWithTheRightPasswordOnly) {
  const int before = login_.count();
  const std::string send =
      "SMTP(\"SENDMAIL\", \"a@example.org\", \"b@example.org\", \"x\", \"127.0.0.1:{SMTPLOGIN}\", ";
  const auto result = RunQuendra("Print " + send + "\"tester\", \"geheim\", \"t\")\n" +  //
                                 "Print " + send + "\"tester\", \"falsch\", \"t\")\n" +  //
                                 "Print " + send + "\"\", \"\", \"t\")\n");
  EXPECT_EQ(result.output, "1\n0\n0\n");
  ASSERT_EQ(login_.count(), before + 1);
  EXPECT_NE(login_.Summary(before + 1).find("\"login\": true"), std::string::npos);
}

TEST_F(SmtpProgram, UnknownSubCommandsRaise263) {
  const auto result = RunQuendra("Print SMTP(\"SENDFAX\", \"a\")\n");
  EXPECT_EQ(result.exit_code, 2);
  ASSERT_EQ(result.boxes.size(), 1u);
  EXPECT_NE(result.boxes[0].find("SENDFAX"), std::string::npos);
}

// The commands of the newest conversation with a scripted peer.
std::string LastDialogue(const std::string& folder) {
  int last = 0;
  while (testing::Exists(Peers::Get().Root(folder + "/" + std::to_string(last + 1) + ".log"))) ++last;
  return ReadWhole(Peers::Get().Root(folder + "/" + std::to_string(last) + ".log"));
}

TEST(SmtpDialogue, FallsBackToHeloAndLogsInWithLogin) {
  const SmtpTimeouts timeouts{5000, 5000, 5000, 5000, 5000, 5000};
  SmtpMail mail{"127.0.0.1:" + Peers::Get().Port("smtp_helo"),
                "",
                "",
                "A <a@example.org>",
                {"b@example.org"},
                {"Subject: x", "", "t"}};
  EXPECT_TRUE(SendMail(mail, timeouts, nullptr));
  const std::string dialogue = LastDialogue("smtp_helo");
  const std::string name = dialogue.substr(5, dialogue.find('\n') - 5);
  EXPECT_EQ(dialogue, "EHLO " + name + "\nHELO " + name +
                          "\nMAIL FROM:<a@example.org>\nRCPT TO:<b@example.org>\nDATA\n(data)\nQUIT\n");
  // A login was asked for, and a server without EHLO offers none.
  mail.user = "tester";
  mail.password = "geheim";
  EXPECT_FALSE(SendMail(mail, timeouts, nullptr));
  EXPECT_EQ(LastDialogue("smtp_helo").find("MAIL"), std::string::npos);

  mail.host = "127.0.0.1:" + Peers::Get().Port("smtp_auth_login");
  EXPECT_TRUE(SendMail(mail, timeouts, nullptr));
  EXPECT_NE(
      LastDialogue("smtp_auth_login").find("AUTH LOGIN\nlogin tester geheim\nMAIL FROM:<a@example.org>\n"),
      std::string::npos)
      << LastDialogue("smtp_auth_login");
  mail.password = "falsch";
  EXPECT_FALSE(SendMail(mail, timeouts, nullptr));
  EXPECT_EQ(LastDialogue("smtp_auth_login").find("MAIL"), std::string::npos);
}

TEST(SmtpDialogue, TheFirstRefusedRecipientEndsTheTransaction) {
  const SmtpMail mail{"127.0.0.1:" + Peers::Get().Port("smtp_helo"),
                      "",
                      "",
                      "a@example.org",
                      {"b@example.org", "refuse@example.org", "c@example.org"},
                      {"t"}};
  EXPECT_FALSE(SendMail(mail, SmtpTimeouts{5000, 5000, 5000, 5000, 5000, 5000}, nullptr));
  const std::string dialogue = LastDialogue("smtp_helo");
  EXPECT_NE(dialogue.find("RCPT TO:<refuse@example.org>\nQUIT\n"), std::string::npos) << dialogue;
  EXPECT_EQ(dialogue.find("c@example.org"), std::string::npos);
}

// The client against servers that misbehave, with short time-outs.
TEST(SmtpTrouble, RefusingStallingEndlessMalformedAndDroppingServers) {
  SmtpTimeouts timeouts{1000, 1000, 1000, 1000, 1000, 1000};
  for (const char* peer : {"refused", "stall", "endless", "endless_line", "malformed", "smtp_drop"}) {
    SCOPED_TRACE(peer);
    const SmtpMail mail{
        "127.0.0.1:" + Peers::Get().Port(peer),      "", "", "a@example.org", {"b@example.org"},
        {"Subject: x", "", std::string(200000, 'y')}};
    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(SendMail(mail, timeouts, nullptr));
    EXPECT_LT(GetTickCount64() - start, 10000u);
  }
}

}  // namespace
}  // namespace quendra::network
