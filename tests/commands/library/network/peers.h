// The servers of peers.py, which the test fixture starts before the tests and ends after them. Their
// ports and root folder come from the file the fixture names in QUENDRA_NETWORK_PEERS.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace quendra::network::testing {

class Peers {
 public:
  static const Peers& Get() {
    static const Peers peers;
    return peers;
  }
  std::string Port(const std::string& name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? "1" : found->second;
  }
  // A path below the peers' root, as this program names it.
  std::string Root(const std::string& relative = {}) const {
    std::string path = "Z:" + values_.at("root") + "/" + relative;
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
    return path;
  }
  bool ready() const { return values_.count("root") != 0; }

 private:
  Peers() {
    const char* folder = std::getenv("QUENDRA_NETWORK_PEERS");
    if (!folder) return;
    std::ifstream in("Z:" + std::string(folder) + "/ports");
    std::string line;
    while (std::getline(in, line)) {
      const size_t equals = line.find('=');
      if (equals != line.npos) values_[line.substr(0, equals)] = line.substr(equals + 1);
    }
  }
  std::map<std::string, std::string> values_;
};

// A scratch file of the test's own in the temporary folder, removed at the end.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& name) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    path_ = std::string(folder) + "quendra-net-" + std::to_string(GetCurrentProcessId()) + "-" + name;
  }
  ScratchFile(const ScratchFile&) = delete;
  ~ScratchFile() { DeleteFileA(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool WriteWhole(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

inline bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The mails a peer received, in the order they came: "N.json" describes mail N, "N.partK" holds the
// decoded bytes of its K-th part.
class Mailbox {
 public:
  explicit Mailbox(const std::string& folder) : folder_(Peers::Get().Root(folder) + "\\") {}
  int count() const {
    int count = 0;
    while (Exists(folder_ + std::to_string(count + 1) + ".json")) ++count;
    return count;
  }
  std::string Summary(int mail) const { return ReadWhole(folder_ + std::to_string(mail) + ".json"); }
  std::string Part(int mail, int part) const {
    return ReadWhole(folder_ + std::to_string(mail) + ".part" + std::to_string(part));
  }

 private:
  std::string folder_;
};

}  // namespace quendra::network::testing
