// Runs every program in this folder and compares what it did with the expectations in its comments:
//   ' expect: TEXT    the next line of console output
//   ' exit: N         the exit code (0 when not given)
//   ' box: CAPTION    an error or warning box was shown with this caption
//   ' debug: TEXT     a line of debugger output that begins with TEXT
//   ' input: TEXT     a line that the user types
//   ' file: NAME      the following lines, up to "' end", are the file NAME (without the "' ")
// Each program runs with the caches on and off, and must give the same both ways.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/engine/support/test_host.h"

namespace quendra::testing {
namespace {

struct Expectations {
  std::string output;
  int exit_code = 0;
  std::vector<std::string> boxes;
  std::vector<std::string> debug;
  std::deque<std::string> input;
  std::map<std::string, std::string> files;
};

Expectations Read(const std::string& source) {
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

std::vector<std::string> Programs() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(QUENDRA_LANGUAGE_TESTS)) {
    if (entry.path().extension() == ".tvl") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class LanguageTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LanguageTest, GivesItsExpectedOutput) {
  std::ifstream in(std::string(QUENDRA_LANGUAGE_TESTS) + "/" + GetParam(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string source = bytes.str();
  const Expectations expected = Read(source);
  for (const bool caches : {true, false}) {
    SCOPED_TRACE(caches ? "caches on" : "caches off");
    const RunResult result = RunProgram(source, caches, expected.files, expected.input);
    EXPECT_EQ(result.output, expected.output);
    EXPECT_EQ(result.exit_code, expected.exit_code);
    EXPECT_EQ(result.boxes, expected.boxes);
    size_t at = 0;
    for (const std::string& want : expected.debug) {
      while (at < result.debug.size() && !result.debug[at].starts_with(want)) ++at;
      EXPECT_LT(at, result.debug.size()) << "debug output missing: " << want;
      ++at;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, LanguageTest, ::testing::ValuesIn(Programs()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param.substr(0, info.param.size() - 4);
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace quendra::testing
