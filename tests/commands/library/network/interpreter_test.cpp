// The shipped interpreter itself runs a program that uses FTP, SMTP and DOWNLOADFILE against the test
// peers; the program gives its results back as its exit code, one digit per step.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/commands/library/network/peers.h"
#include "tests/commands/library/network/run_program.h"

namespace quendra::network {
namespace {

using testing::Mailbox;
using testing::Peers;
using testing::ReadWhole;
using testing::TempFolder;
using testing::WriteWhole;

std::string Interpreter() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of('\\') + 1) + "QuendraFree.exe";
}

// Runs the interpreter on the file and gives its exit code, or -1 when it did not end in time.
int RunInterpreter(const std::string& program_file) {
  std::string command = "\"" + Interpreter() + "\" \"" + program_file + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return -2;
  }
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &code);
  } else {
    TerminateProcess(process.hProcess, 99);  // ours: started above
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

// Fills in the peers' ports and the scratch folder, and writes the program beside the scratch files.
std::string WriteProgram(const std::string& name, std::string program) {
  for (const auto& [key, value] :
       std::map<std::string, std::string>{{"{FTP}", Peers::Get().Port("ftp")},
                                          {"{FTPSTALL}", Peers::Get().Port("ftp_stall")},
                                          {"{SMTP}", Peers::Get().Port("smtp")},
                                          {"{HTTP}", Peers::Get().Port("http")},
                                          {"{TEMP}", TempFolder()}}) {
    for (size_t at = program.find(key); at != program.npos; at = program.find(key, at + value.size())) {
      program.replace(at, key.size(), value);
    }
  }
  const std::string path = TempFolder() + name;
  return WriteWhole(path, program) ? path : std::string();
}

TEST(Interpreter, TransfersMailsAndDownloadsForAProgram) {
  ASSERT_TRUE(Peers::Get().ready());
  const std::string source = TempFolder() + "e2e-source.bin", back = TempFolder() + "e2e-back.bin";
  const std::string bytes(
      "\x01\x02\r\n\0\xff"
      "Ende",
      10);
  ASSERT_TRUE(WriteWhole(source, bytes));
  ASSERT_TRUE(WriteWhole(Peers::Get().Root("ftp/e2e.txt"), "zwoelf Bytes"));
  Mailbox mailbox("mail");
  const int mails = mailbox.count();
  const std::string program =
      "Declare r%, t&\n"
      "r% = FTP(\"CONNECT\", \"tester\", \"geheim\", \"127.0.0.1\", \"{FTP}\")\n"
      "r% = r% * 10 + FTP(\"UPLOAD\", \"{TEMP}e2e-source.bin\", \"e2e.bin\")\n"
      "r% = r% * 10 + FTP(\"DOWNLOAD\", \"e2e.bin\", \"{TEMP}e2e-back.bin\")\n"
      "r% = r% * 10 + FTP(\"DISCONNECT\")\n"
      "r% = r% * 10 + SMTP(\"SENDFILE\", \"a@example.org\", \"b@example.org\", \"E2E\", "
      "\"127.0.0.1:{SMTP}\", \"\", "
      "\"\", \"Text\", \"{TEMP}e2e-source.bin\")\n"
      "t& = DOWNLOADFILE(\"http://127.0.0.1:{HTTP}/e2e.txt\")\n"
      "While %LOADING\n"
      "Wend\n"
      "r% = r% * 10 + (&BYTESREAD = 12)\n"
      "End r%\n";
  const std::string program_file = WriteProgram("e2e.tvl", program);
  ASSERT_FALSE(program_file.empty());
  EXPECT_EQ(RunInterpreter(program_file), 111111);
  EXPECT_TRUE(ReadWhole(back) == bytes);
  ASSERT_EQ(mailbox.count(), mails + 1);
  EXPECT_TRUE(mailbox.Part(mails + 1, 1) == bytes);
  for (const std::string& file : {source, back, program_file}) DeleteFileA(file.c_str());
}

// A download that stalls after the server's 150 and some bytes gives 0 after the one time-out of 15
// seconds, and the session is closed.
TEST(Interpreter, AStalledDownloadEndsAfterOneTimeOut) {
  ASSERT_TRUE(Peers::Get().ready());
  const std::string program_file =
      WriteProgram("stall.tvl",
                   "Declare r%\n"
                   "r% = FTP(\"SETPASSIVE\", 1)\n"
                   "r% = FTP(\"CONNECT\", \"tester\", \"geheim\", \"127.0.0.1\", \"{FTPSTALL}\")\n"
                   "r% = r% * 10 + FTP(\"DOWNLOAD\", \"down.bin\", \"{TEMP}stall.bin\")\n"
                   "End r% * 10 + %FTPCONNECTED\n");
  ASSERT_FALSE(program_file.empty());
  const ULONGLONG start = GetTickCount64();
  EXPECT_EQ(RunInterpreter(program_file), 100);
  const ULONGLONG spent = GetTickCount64() - start;
  EXPECT_GE(spent, 15000u);
  EXPECT_LT(spent, 25000u);
  for (const std::string& file : {program_file, TempFolder() + "stall.bin"}) DeleteFileA(file.c_str());
}

}  // namespace
}  // namespace quendra::network
