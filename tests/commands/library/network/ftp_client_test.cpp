// The FTP client against a real server (pyftpdlib) in both data modes, and against servers that
// misbehave. Time-outs are short, so a stalling server costs a second.
#include "commands/library/network/ftp_client.h"

#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>
#include <psapi.h>

#include <random>

#include "tests/commands/library/network/peers.h"

namespace quendra::network {
namespace {

using testing::Exists;
using testing::Peers;
using testing::ReadWhole;
using testing::ScratchFile;
using testing::WriteWhole;

constexpr int kShortTimeout = 1500;

FtpLogin Login(const std::string& port, std::string user = "tester", std::string password = "geheim") {
  return {"127.0.0.1", port, std::move(user), std::move(password), {}, {}};
}

std::string Bytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i < 256 ? i : random());
  return bytes;
}

class FtpSession : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Peers::Get().ready()) << "QUENDRA_NETWORK_PEERS names no running peers";
    client_.set_waiting({5000, nullptr});
    client_.set_passive(GetParam());
    ASSERT_TRUE(client_.Connect(Login(Peers::Get().Port("ftp")))) << client_.status_text();
    EXPECT_EQ(client_.status_code(), 230);
    // Each mode works in a folder of its own.
    folder_ = GetParam() ? "passive" : "active";
    client_.Mkd(folder_);
    ASSERT_TRUE(client_.Cwd(folder_)) << client_.status_text();
  }
  void TearDown() override {
    if (client_.connected()) {
      EXPECT_TRUE(client_.Quit());
    }
    EXPECT_FALSE(client_.connected());
  }
  std::string OnServer(const std::string& name) const {
    return Peers::Get().Root("ftp/" + folder_ + "/" + name);
  }

  FtpClient client_;
  std::string folder_;
};

TEST_P(FtpSession, BinaryFilesGoUpAndComeBackByteForByte) {
  const ScratchFile local("up.bin"), back("back.bin");
  const std::string bytes = Bytes(300001, 7);
  ASSERT_TRUE(WriteWhole(local.path(), bytes));
  ASSERT_TRUE(client_.Put(local.path(), "data.bin", true)) << client_.status_text();
  EXPECT_EQ(client_.status_code(), 226);
  EXPECT_EQ(ReadWhole(OnServer("data.bin")), bytes);
  EXPECT_EQ(client_.Size("data.bin"), 300001);
  ASSERT_TRUE(client_.Get("data.bin", back.path(), true)) << client_.status_text();
  EXPECT_EQ(ReadWhole(back.path()), bytes);

  const ScratchFile empty("empty.bin"), empty_back("empty-back.bin");
  ASSERT_TRUE(WriteWhole(empty.path(), ""));
  ASSERT_TRUE(client_.Put(empty.path(), "empty.bin", true));
  ASSERT_TRUE(WriteWhole(empty_back.path(), "old"));
  ASSERT_TRUE(client_.Get("empty.bin", empty_back.path(), true));
  EXPECT_EQ(ReadWhole(empty_back.path()), "");
}

TEST_P(FtpSession, AsciiTransfersGoInTypeA) {
  // The server writes text lines with CR LF in type A, and stores them with its own line ends.
  ASSERT_TRUE(WriteWhole(OnServer("lines.txt"), "eins\nzwei\n"));
  const ScratchFile local("lines.txt");
  ASSERT_TRUE(client_.Get("lines.txt", local.path(), false)) << client_.status_text();
  EXPECT_EQ(ReadWhole(local.path()), "eins\r\nzwei\r\n");
  ASSERT_TRUE(client_.Put(local.path(), "back.txt", false)) << client_.status_text();
  EXPECT_EQ(ReadWhole(OnServer("back.txt")), "eins\nzwei\n");
}

TEST_P(FtpSession, DirectoriesListingsRenamesAndDeletes) {
  ASSERT_TRUE(WriteWhole(OnServer("old name.txt"), "text"));
  const auto directory = client_.Pwd();
  ASSERT_TRUE(directory);
  EXPECT_EQ(*directory, "257 \"/" + folder_ + "\" is the current directory.");

  const ScratchFile listing("list.txt");
  ASSERT_TRUE(client_.List(listing.path())) << client_.status_text();
  EXPECT_NE(ReadWhole(listing.path()).find("old name.txt"), std::string::npos);

  EXPECT_TRUE(client_.Rename("old name.txt", "new name.txt"));
  EXPECT_TRUE(Exists(OnServer("new name.txt")));
  EXPECT_FALSE(client_.Rename("missing.txt", "other.txt"));
  EXPECT_EQ(client_.status_code(), 550);
  EXPECT_TRUE(client_.Dele("new name.txt"));
  EXPECT_FALSE(Exists(OnServer("new name.txt")));
  EXPECT_FALSE(client_.Dele("new name.txt"));

  EXPECT_TRUE(client_.Mkd("sub"));
  EXPECT_TRUE(client_.Cwd("sub"));
  EXPECT_TRUE(client_.Cwd(".."));
  EXPECT_TRUE(client_.Rmd("sub"));
  EXPECT_FALSE(client_.Cwd("sub"));
  EXPECT_EQ(client_.Size("missing.bin"), -1);
}

TEST_P(FtpSession, ARefusedDownloadLeavesTheLocalFileAlone) {
  const ScratchFile local("keep.txt");
  ASSERT_TRUE(WriteWhole(local.path(), "precious"));
  EXPECT_FALSE(client_.Get("missing.bin", local.path(), true));
  EXPECT_EQ(client_.status_code(), 550);
  EXPECT_EQ(ReadWhole(local.path()), "precious");
  EXPECT_TRUE(client_.connected());
  // An upload of a file that cannot be read sends nothing.
  EXPECT_FALSE(client_.Put(local.path() + ".missing", "x.bin", true));
  EXPECT_FALSE(Exists(OnServer("x.bin")));
}

TEST_P(FtpSession, AFailedLocalWriteFailsTheDownloadAndKeepsTheSession) {
  ASSERT_TRUE(WriteWhole(OnServer("full.bin"), Bytes(500000, 2)));
  EXPECT_FALSE(client_.Get("full.bin", "Z:\\dev\\full", true));  // every write there fails
  EXPECT_TRUE(client_.connected());
  EXPECT_TRUE(client_.Pwd()) << client_.status_text();  // still in step with the server
}

TEST_P(FtpSession, LineBreaksInNamesSendNothing) {
  ASSERT_TRUE(WriteWhole(OnServer("victim.txt"), "v"));
  const ScratchFile local("inject.txt");
  const std::string injected[] = {"x\r\nDELE victim.txt", "x\nDELE victim.txt",
                                  std::string("x\0DELE victim.txt", 17), "x\rDELE victim.txt"};
  for (const std::string& name : injected) {
    EXPECT_FALSE(client_.Dele(name));
    EXPECT_EQ(client_.status_code(), 0);
    EXPECT_FALSE(client_.Get(name, local.path(), true));
    EXPECT_FALSE(client_.Rename(name, "y"));
    EXPECT_FALSE(client_.Rename("victim.txt", name));
    EXPECT_FALSE(client_.Cwd(name));
    EXPECT_EQ(client_.Size(name), -1);
  }
  EXPECT_TRUE(Exists(OnServer("victim.txt")));
  EXPECT_FALSE(Exists(local.path()));
  EXPECT_TRUE(client_.connected());
  EXPECT_TRUE(client_.Pwd());  // the session is still in step
}

INSTANTIATE_TEST_SUITE_P(Modes, FtpSession, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Passive" : "Active"; });

TEST(FtpLogin, AWrongPasswordKeepsTheRefusal) {
  FtpClient client;
  client.set_waiting({5000, nullptr});
  EXPECT_FALSE(client.Connect(Login(Peers::Get().Port("ftp"), "tester", "falsch")));
  EXPECT_EQ(client.status_code(), 530);
  EXPECT_FALSE(client.connected());
  EXPECT_FALSE(client.Connect(Login(Peers::Get().Port("ftp"), "tester", "geheim\r\nDELE x")));
  EXPECT_EQ(client.status_code(), 0);
}

TEST(FtpLogin, ThroughAProxyAsUserAtHost) {
  FtpClient client;
  client.set_waiting({5000, nullptr});
  client.set_passive(true);
  ASSERT_TRUE(
      client.Connect({"ftp.example", "2121", "tester", "x", "127.0.0.1", Peers::Get().Port("ftp_proxy")}))
      << client.status_text();
  const ScratchFile local("proxy.bin");
  EXPECT_TRUE(client.Get("file.bin", local.path(), true));
  EXPECT_EQ(ReadWhole(local.path()), "via proxy");
  EXPECT_TRUE(client.Quit());
  // Without a proxy port the connection is direct, whatever proxy server is named.
  EXPECT_TRUE(client.Connect({"127.0.0.1", Peers::Get().Port("ftp"), "tester", "geheim", "127.0.0.1", ""}));
  EXPECT_TRUE(client.Quit());
}

// Servers that misbehave give the failure result, in about the time-out, with the session closed.
TEST(FtpTrouble, RefusingStallingEndlessAndMalformedServers) {
  for (const char* peer : {"refused", "stall", "endless", "endless_line", "malformed"}) {
    SCOPED_TRACE(peer);
    FtpClient client;
    client.set_waiting({kShortTimeout, nullptr});
    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(client.Connect(Login(Peers::Get().Port(peer))));
    EXPECT_LT(GetTickCount64() - start, 20000u);
    EXPECT_EQ(client.status_code(), 0);
    EXPECT_FALSE(client.connected());
  }
}

TEST(FtpTrouble, TheWaitPumpsAndEndsAtTheTimeOutOrWhenThePumpSaysStop) {
  FtpClient client;
  int pumped = 0;
  client.set_waiting({kShortTimeout, [&pumped] { return ++pumped > 0; }});
  const ULONGLONG start = GetTickCount64();
  EXPECT_FALSE(client.Connect(Login(Peers::Get().Port("stall"))));
  EXPECT_GE(GetTickCount64() - start, static_cast<ULONGLONG>(kShortTimeout));
  EXPECT_GT(pumped, 5);

  // A pump that says stop ends the wait at once, long before the time-out.
  client.set_waiting({60000, [&pumped] { return ++pumped < 10; }});
  const ULONGLONG stopped = GetTickCount64();
  EXPECT_FALSE(client.Connect(Login(Peers::Get().Port("stall"))));
  EXPECT_LT(GetTickCount64() - stopped, 30000u);
  EXPECT_EQ(client.status_text(), "Abgebrochen");
}

TEST(FtpTrouble, ADropInMidTransferIsAFailure) {
  for (const bool passive : {false, true}) {
    FtpClient client;
    client.set_waiting({kShortTimeout, nullptr});
    client.set_passive(passive);
    ASSERT_TRUE(client.Connect(Login(Peers::Get().Port("ftp_drop"))));
    const ScratchFile local("drop.bin");
    EXPECT_FALSE(client.Get("big.bin", local.path(), true));
    EXPECT_FALSE(client.connected());
    EXPECT_FALSE(client.Quit());
  }
}

// A transfer that stalls after the server's 150 ends after one time-out, not a second one spent on the
// closing reply; the session goes with it, since that reply could still come.
TEST(FtpTrouble, AStalledTransferEndsAfterOneTimeOut) {
  constexpr int kTimeout = 3000;
  const ScratchFile upload("stall-up.bin"), download("stall-down.bin");
  ASSERT_TRUE(WriteWhole(upload.path(), Bytes(16u << 20, 5)));  // more than the sockets buffer
  struct Case {
    const char* what;
    bool passive, up;
  };
  for (const Case& transfer : {Case{"passive download: some bytes, then nothing", true, false},
                               Case{"active download: no data connection", false, false},
                               Case{"passive upload: never read", true, true},
                               Case{"active upload: no data connection", false, true}}) {
    SCOPED_TRACE(transfer.what);
    FtpClient client;
    client.set_waiting({kTimeout, nullptr});
    client.set_passive(transfer.passive);
    ASSERT_TRUE(client.Connect(Login(Peers::Get().Port("ftp_stall"))));
    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(transfer.up ? client.Put(upload.path(), "up.bin", true)
                             : client.Get("down.bin", download.path(), true));
    const ULONGLONG spent = GetTickCount64() - start;
    EXPECT_GE(spent, static_cast<ULONGLONG>(kTimeout));
    EXPECT_LT(spent, static_cast<ULONGLONG>(kTimeout * 3 / 2));
    EXPECT_FALSE(client.connected());
  }
}

TEST(FtpTrouble, TheServerDoesNotChooseTheDataPeer) {
  // Passive: the 227 reply names another host; the data still comes from the server itself.
  FtpClient client;
  client.set_waiting({kShortTimeout, nullptr});
  client.set_passive(true);
  ASSERT_TRUE(client.Connect(Login(Peers::Get().Port("ftp_foreign_pasv"))));
  const ScratchFile local("peer.bin");
  EXPECT_TRUE(client.Get("big.bin", local.path(), true)) << client.status_text();
  EXPECT_EQ(ReadWhole(local.path()).size(), 1u << 20);
  EXPECT_TRUE(client.Quit());

  // Active: a data connection from another address is not taken.
  client.set_passive(false);
  ASSERT_TRUE(client.Connect(Login(Peers::Get().Port("ftp_foreign_active"))));
  const ScratchFile refused("refused.bin");
  EXPECT_FALSE(client.Get("big.bin", refused.path(), true));
  EXPECT_FALSE(Exists(refused.path()));
}

size_t PeakMemory() {
  PROCESS_MEMORY_COUNTERS counters = {};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PeakPagefileUsage;
}

TEST(FtpStreaming, A100MegabyteRoundTripKeepsMemoryFlat) {
  constexpr size_t kSize = 100u << 20;
  const ScratchFile local("big-up.bin"), back("big-back.bin");
  {
    const std::string block = Bytes(1 << 20, 11);
    std::ofstream out(local.path(), std::ios::binary);
    for (size_t written = 0; written < kSize; written += block.size()) out.write(block.data(), block.size());
  }
  FtpClient client;
  client.set_waiting({10000, nullptr});
  client.set_passive(true);
  ASSERT_TRUE(client.Connect(Login(Peers::Get().Port("ftp"))));
  const size_t before = PeakMemory();
  ASSERT_TRUE(client.Put(local.path(), "big.bin", true)) << client.status_text();
  ASSERT_TRUE(client.Get("big.bin", back.path(), true)) << client.status_text();
  const size_t after = PeakMemory();
  EXPECT_GT(before, 0u) << "no memory counters";
  EXPECT_TRUE(client.Dele("big.bin"));
  EXPECT_TRUE(client.Quit());
  // Wine's peak can come out a page lower than before: no growth, then.
  EXPECT_LT(after > before ? after - before : 0, 4u << 20) << "peak grew from " << before << " to " << after;
  WIN32_FILE_ATTRIBUTE_DATA data;
  ASSERT_TRUE(GetFileAttributesExA(back.path().c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.nFileSizeLow, kSize);
  EXPECT_TRUE(ReadWhole(back.path()) == ReadWhole(local.path()));
}

}  // namespace
}  // namespace quendra::network
