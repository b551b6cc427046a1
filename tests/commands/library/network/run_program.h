// Runs a whole Quendra program with the network families, the test peers' ports filled in.
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "commands/library/network/network_families.h"
#include "commands/windows/windows_family.h"
#include "engine/call.h"
#include "engine/registry/registry.h"
#include "tests/commands/library/network/peers.h"
#include "tests/engine/support/test_host.h"

namespace quendra::network::testing {

// Lets a waiting program give the download thread the processor.
inline void CmdTestNap(Call&) { Sleep(5); }
constexpr Statement kTestStatements[] = {{"TESTNAP", CmdTestNap}};
constexpr Family kTestFamily = {"TEST", kTestStatements, {}, {}, {}, nullptr, nullptr};

inline const Registry& Families() {
  static const Registry registry = [] {
    Registry families;
    families.Add(kFtpFamily);
    families.Add(kSmtpFamily);
    families.Add(kDownloadFamily);
    families.Add(kListsFamily);
    families.Add(kTestFamily);
    return families;
  }();
  return registry;
}

inline std::string Slashes(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

inline std::string TempFolder() {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return Slashes(folder) + "quendra-net-" + std::to_string(GetCurrentProcessId()) + "-";
}

// Fills in {FTP}, {SMTP}, {SMTPLOGIN}, {HTTP}, {ROOT} (the peers' folder) and {TEMP} (a prefix for
// scratch files), then runs the program.
inline quendra::testing::RunResult RunQuendra(std::string source) {
  const Peers& peers = Peers::Get();
  const std::map<std::string, std::string> values = {{"{FTP}", peers.Port("ftp")},
                                                     {"{SMTP}", peers.Port("smtp")},
                                                     {"{SMTPLOGIN}", peers.Port("smtp_login")},
                                                     {"{HTTP}", peers.Port("http")},
                                                     {"{ROOT}", Slashes(peers.Root())},
                                                     {"{TEMP}", TempFolder()},
                                                     {"{STALL}", peers.Port("stall")},
                                                     {"{FTPDROP}", peers.Port("ftp_drop")}};
  for (const auto& [name, value] : values) {
    for (size_t at = source.find(name); at != source.npos; at = source.find(name, at + value.size())) {
      source.replace(at, name.size(), value);
    }
  }
  return quendra::testing::RunProgram(source, true, {}, {}, &Families());
}

}  // namespace quendra::network::testing
