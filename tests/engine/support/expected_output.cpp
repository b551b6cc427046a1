#include "tests/engine/support/expected_output.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace quendra::testing {

Expectations ReadExpectations(const std::string& source) {
  Expectations result;
  std::istringstream lines(source);
  std::string line;
  std::string file;
  auto value = [&](const std::string& tag) -> std::optional<std::string> {
    const size_t at = line.find(tag);
    if (at == std::string::npos) return std::nullopt;
    return line.substr(at + tag.size());
  };
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!file.empty()) {
      if (line == "' end") {
        file.clear();
      } else {
        result.files[file] += (line.starts_with("' ") ? line.substr(2) : line) + "\n";
      }
      continue;
    }
    if (auto v = value("' expect: ")) result.output += *v + "\n";
    if (line.ends_with("' expect:")) result.output += "\n";
    if (auto v = value("' exit: ")) result.exit_code = std::stoi(*v);
    if (auto v = value("' box: ")) result.boxes.push_back(*v);
    if (auto v = value("' debug: ")) result.debug.push_back(*v);
    if (auto v = value("' input: ")) result.input.push_back(*v);
    if (auto v = value("' file: ")) file = *v;
  }
  return result;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> ProgramsIn(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".tvl") names.push_back(prefix + entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string TestNameOf(const std::string& file) {
  std::string name = file.substr(0, file.size() - 4);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

}  // namespace quendra::testing
