// Whole Quendra programs that use FTP against the test peers, through the
// engine and the network families as the interpreter registers them.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/commands/library/network/peers.h"
#include "tests/commands/library/network/run_program.h"

namespace quendra {
namespace {

using network::testing::Exists;
using network::testing::Peers;
using network::testing::ReadWhole;
using network::testing::RunQuendra;
using network::testing::TempFolder;
using network::testing::WriteWhole;

class FtpProgram : public ::testing::TestWithParam<bool> {};

TEST_P(FtpProgram, RunsEverySubCommandAgainstARealServer) {
  ASSERT_TRUE(Peers::Get().ready());
  const std::string folder = GetParam() ? "prog-passive" : "prog-active";
  ASSERT_TRUE(WriteWhole(Peers::Get().Root("ftp/upload.bin"), std::string("\0\r\n\x1a\xff binary", 12)));
  const std::string source =
      std::string(GetParam() ? "Print FTP(\"SETPASSIVE\", 1)\n" : "Print 0\n") +
      "Print FTP(\"GETDIR\")\n"
      "Print FTP(\"DOWNLOAD\", \"upload.bin\", \"{TEMP}never.bin\")\n"
      "Print FTP(\"CONNECT\", \"tester\", \"geheim\", \"127.0.0.1\", \"{FTP}\")\n"
      "Print %FTPCONNECTED, %FTPSTATUS\n"
      "Print FTP(\"GETDIR\")\n"
      "Print FTP(\"MAKEDIR\", \"" +
      folder + "\"), FTP(\"SETDIR\", \"" + folder +
      "\")\n"
      "Print FTP(\"UPLOAD\", \"{ROOT}ftp/upload.bin\", \"a.bin\")\n"
      "Print FTP(\"GETFILESIZE\", \"a.bin\")\n"
      "Print FTP(\"DOWNLOAD\", \"a.bin\", \"{TEMP}" +
      folder +
      ".bin\")\n"
      "Print FTP(\"RENAME\", \"a.bin\", \"b.bin\"), FTP(\"RENAME\", \"a.bin\", \"c.bin\")\n"
      "Print FTP(\"LISTDIR\", \"{TEMP}" +
      folder +
      ".txt\"), FTP(\"LISTDIR\", \"\")\n"
      "Print FTP(\"DELETEFILE\", \"b.bin\"), FTP(\"DELETEFILE\", \"b.bin\")\n"
      "Print $FTPSTATUS\n"
      "Print FTP(\"DELETEFILE\", \"x\\nDELE upload.bin\"), %FTPSTATUS\n"
      "Print FTP(\"SETDIR\", \"..\"), FTP(\"DELETEDIR\", \"" +
      folder +
      "\")\n"
      "Print FTP(\"SETBINARY\", 0), FTP(\"SETBINARY\", 1)\n"
      "Print FTP(\"DISCONNECT\"), %FTPCONNECTED, FTP(\"DISCONNECT\")\n"
      "Print FTP(\"CONNECT\", \"tester\", \"falsch\", \"127.0.0.1\", \"{FTP}\")\n"
      "Print %FTPCONNECTED, %FTPSTATUS\n";
  const quendra::testing::RunResult result = RunQuendra(source);
  const std::string expected = std::string(GetParam() ? "0\n" : "0\n") +
                               "\n"
                               "0\n"
                               "1\n"
                               "1 230\n"
                               "257 \"/\" is the current directory.\n"
                               "1 1\n"
                               "1\n"
                               "12\n"
                               "1\n"
                               "1 0\n"
                               "1 0\n"
                               "1 0\n"
                               "550 No such file or directory.\n"
                               "0 0\n"
                               "1 1\n"
                               "1 0\n"
                               "1 0 0\n"
                               "0\n"
                               "0 530\n";
  EXPECT_EQ(result.output, expected);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(result.boxes.empty());
  EXPECT_EQ(ReadWhole(TempFolder() + folder + ".bin"), std::string("\0\r\n\x1a\xff binary", 12));
  EXPECT_NE(ReadWhole(TempFolder() + folder + ".txt").find("b.bin"), std::string::npos);
  EXPECT_TRUE(Exists(Peers::Get().Root("ftp/upload.bin")));
  EXPECT_FALSE(Exists(TempFolder() + "never.bin"));
  DeleteFileA((TempFolder() + folder + ".bin").c_str());
  DeleteFileA((TempFolder() + folder + ".txt").c_str());
}

INSTANTIATE_TEST_SUITE_P(Modes, FtpProgram, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Passive" : "Active"; });

TEST(FtpSubCommands, ALostConnectionEndsTheSession) {
  const auto result = RunQuendra(
      "Print FTP(\"CONNECT\", \"tester\", \"x\", \"127.0.0.1\", \"{FTPDROP}\"), %FTPCONNECTED\n"
      "Print FTP(\"DOWNLOAD\", \"big.bin\", \"{TEMP}lost.bin\"), %FTPCONNECTED\n"
      "Print FTP(\"DISCONNECT\"), FTP(\"GETDIR\"), FTP(\"GETFILESIZE\", \"big.bin\")\n");
  EXPECT_EQ(result.output, "1 1\n0 0\n0  -1\n");
  DeleteFileA((TempFolder() + "lost.bin").c_str());
}

TEST(FtpSubCommands, UnknownOnesGoToTheProgramsSubproc) {
  quendra::testing::RunResult result = RunQuendra(
      "Print FTP(\"SHOUT\", \"hallo\")\n"
      "End\n"
      "SubProc FTP.SHOUT\n"
      "  Parameters s$\n"
      "  Return s$ + \"!\"\n"
      "EndProc\n");
  EXPECT_EQ(result.output, "hallo!\n");
  result = RunQuendra("Print FTP(\"SHOUT\")\n");
  EXPECT_EQ(result.exit_code, 2);
  ASSERT_EQ(result.boxes.size(), 1u);
  EXPECT_NE(result.boxes[0].find("SHOUT"), std::string::npos) << result.boxes[0];
}

}  // namespace
}  // namespace quendra
