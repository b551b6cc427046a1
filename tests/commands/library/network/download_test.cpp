// DOWNLOADFILE in whole programs against Python's HTTP server: into a text, into a file, and the ways
// a download fails. The program waits on %LOADING as programs do.
#include <windows.h>

#include <gtest/gtest.h>
#include <psapi.h>

#include <fstream>
#include <random>

#include "tests/commands/library/network/peers.h"
#include "tests/commands/library/network/run_program.h"

namespace quendra::network {
namespace {

using testing::Exists;
using testing::Peers;
using testing::ReadWhole;
using testing::RunQuendra;
using testing::TempFolder;
using testing::WriteWhole;

// Starts the download of `arguments`, waits for its end and prints the result and the byte count.
std::string Program(const std::string& arguments) {
  return "Declare t&\nt& = DOWNLOADFILE(" + arguments +
         ")\n"
         "Print t& > 0\n"
         "While %LOADING\n"
         "  TestNap\n"
         "Wend\n"
         "Print \"[\" + $DOWNLOAD + \"]\", &BYTESREAD\n";
}

class Download : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Peers::Get().ready()); }
};

TEST_F(Download, IntoATextUpToANul) {
  ASSERT_TRUE(WriteWhole(Peers::Get().Root("ftp/hello.txt"), "Hallo Welt"));
  EXPECT_EQ(RunQuendra(Program("\"http://127.0.0.1:{HTTP}/hello.txt\"")).output, "1\n[Hallo Welt] 10\n");
  ASSERT_TRUE(WriteWhole(Peers::Get().Root("ftp/zero.txt"), std::string("vor\0nach", 8)));
  EXPECT_EQ(RunQuendra(Program("\"http://127.0.0.1:{HTTP}/zero.txt\"")).output, "1\n[vor] 8\n");
}

TEST_F(Download, IntoAFile) {
  std::string bytes;
  std::mt19937 random(5);
  for (int i = 0; i < 100000; ++i) bytes += static_cast<char>(random());
  ASSERT_TRUE(WriteWhole(Peers::Get().Root("ftp/data.bin"), bytes));
  const std::string target = TempFolder() + "download.bin";
  ASSERT_TRUE(WriteWhole(target, "old and longer than nothing"));
  EXPECT_EQ(RunQuendra(Program("\"http://127.0.0.1:{HTTP}/data.bin\", \"{TEMP}download.bin\"")).output,
            "1\n[0] 100000\n");
  EXPECT_TRUE(ReadWhole(target) == bytes);
  DeleteFileA(target.c_str());
}

TEST_F(Download, ErrorPagesRefusalsCutBodiesAndUnknownHostsFail) {
  const std::string target = TempFolder() + "failed.bin";
  for (const std::string& url :
       {std::string("http://127.0.0.1:{HTTP}/missing.txt"), std::string("http://127.0.0.1:{HTTP}/short"),
        "http://127.0.0.1:" + Peers::Get().Port("refused") + "/", std::string("http://unknown.invalid/")}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(RunQuendra(Program("\"" + url + "\"")).output, "1\n[] -1\n");
    EXPECT_EQ(RunQuendra(Program("\"" + url + "\", \"{TEMP}failed.bin\"")).output, "1\n[] -1\n");
  }
  // The error page was refused before the file was made.
  DeleteFileA(target.c_str());
  EXPECT_EQ(RunQuendra(Program("\"http://127.0.0.1:{HTTP}/missing.txt\", \"{TEMP}failed.bin\"")).output,
            "1\n[] -1\n");
  EXPECT_FALSE(Exists(target));
  DeleteFileA(target.c_str());
}

TEST_F(Download, ASecondDownloadWhileOneRunsRaises155) {
  const auto result = RunQuendra(
      "Declare t&\n"
      "t& = DOWNLOADFILE(\"http://127.0.0.1:{STALL}/\")\n"
      "Print %LOADING, $DOWNLOAD, &BYTESREAD\n"
      "t& = DOWNLOADFILE(\"http://127.0.0.1:{HTTP}/hello.txt\")\n");
  EXPECT_EQ(result.output, "1  0\n");
  EXPECT_EQ(result.exit_code, 2);
  ASSERT_EQ(result.boxes.size(), 1u);
  EXPECT_NE(result.boxes[0].find("DOWNLOADFILE"), std::string::npos) << result.boxes[0];
}

TEST_F(Download, ATargetThatCannotBeMadeIsReportedOnTheProgramsThread) {
  ASSERT_TRUE(WriteWhole(Peers::Get().Root("ftp/hello.txt"), "Hallo Welt"));
  const auto result = RunQuendra(
      "Declare e%\ne% = SET(\"ERRORLEVEL\", -1)\n" +
      Program("\"http://127.0.0.1:{HTTP}/hello.txt\", \"{TEMP}no/such/folder.bin\"") + "Print %LOADING\n");
  EXPECT_EQ(result.output, "1\n[] -1\n0\n");
  EXPECT_EQ(result.exit_code, 0);
  const auto shown =
      RunQuendra(Program("\"http://127.0.0.1:{HTTP}/hello.txt\", \"{TEMP}no/such/folder.bin\""));
  EXPECT_EQ(shown.exit_code, 2);
  ASSERT_EQ(shown.boxes.size(), 1u);
  EXPECT_NE(shown.boxes[0].find("Datei kann nicht erzeugt werden"), std::string::npos) << shown.boxes[0];
}

TEST_F(Download, AFailedWriteReportsItsOwnCode) {
  // Every write to this device fails: the disk is full.
  std::string bytes(100000, 'w');
  ASSERT_TRUE(WriteWhole(Peers::Get().Root("ftp/full.bin"), bytes));
  const auto result = RunQuendra(Program("\"http://127.0.0.1:{HTTP}/full.bin\", \"Z:/dev/full\""));
  EXPECT_EQ(result.output, "1\n[" + std::to_string(ERROR_DISK_FULL) + "] -1\n");
}

size_t PeakMemory() {
  PROCESS_MEMORY_COUNTERS counters = {};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PeakPagefileUsage;
}

TEST_F(Download, A100MegabyteFileKeepsMemoryFlat) {
  constexpr size_t kSize = 100u << 20;
  {
    std::ofstream out(Peers::Get().Root("ftp/big-http.bin"), std::ios::binary);
    const std::string block(1 << 20, 'q');
    for (size_t written = 0; written < kSize; written += block.size()) out.write(block.data(), block.size());
  }
  const size_t before = PeakMemory();
  const auto result = RunQuendra(Program("\"http://127.0.0.1:{HTTP}/big-http.bin\", \"{TEMP}big-http.bin\""));
  const size_t after = PeakMemory();
  EXPECT_EQ(result.output, "1\n[0] " + std::to_string(kSize) + "\n");
  EXPECT_GT(before, 0u);
  // Wine's peak can come out a page lower than before: no growth, then.
  EXPECT_LT(after > before ? after - before : 0, 4u << 20) << "peak grew from " << before << " to " << after;
  DeleteFileA((TempFolder() + "big-http.bin").c_str());
  DeleteFileA(Peers::Get().Root("ftp/big-http.bin").c_str());
}

}  // namespace
}  // namespace quendra::network
