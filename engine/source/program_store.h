// The program store: one preprocessed statement per line, from index 1, with where each came from.
// It never changes once the program runs, which is what lets the executor keep what it learns about a
// line (its keyword, its parsed arguments, where its block ends) for the whole run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quendra {

struct DebugInfo {
  int32_t file = -1;  // index into ProgramStore::files; -1 for the empty lines left by continuations
  int32_t line = 0;   // line number in that file
  bool no_trace = false;
};

struct ProgramStore {
  std::vector<std::string> lines{std::string()};  // index 0 is never executed
  std::vector<DebugInfo> debug{DebugInfo{}};
  std::vector<std::string> files;

  int32_t line_count() const { return static_cast<int32_t>(lines.size()) - 1; }
  const std::string& FileOf(int32_t index) const {
    static const std::string kNone;
    const int32_t file = debug[index].file;
    return file < 0 ? kNone : files[file];
  }
  int32_t AddFile(const std::string& name) {
    files.push_back(name);
    return static_cast<int32_t>(files.size()) - 1;
  }
  // Appends an empty line and gives its index.
  int32_t Append() {
    lines.emplace_back();
    debug.emplace_back();
    return line_count();
  }
};

}  // namespace quendra
