// An in-memory host for running programs in tests: files from a map, the console as a transcript,
// reports collected, input lines queued.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/host.h"
#include "engine/program.h"
#include "engine/registry/registry.h"

namespace quendra::testing {

class MemoryFiles : public SourceFiles {
 public:
  std::map<std::string, std::string> files;
  std::string include_path;
  std::optional<std::string> Read(std::string_view path) override {
    const auto found = files.find(std::string(path));
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  std::string IncludePath() override { return include_path; }
};

class Transcript : public Console {
 public:
  std::string text;
  std::deque<std::string> input;
  int column = 1, row = 1;
  void Write(std::string_view written) override {
    text += written;
    column += static_cast<int>(written.size());
  }
  void NewLine() override {
    text += "\n";
    column = 1;
    ++row;
  }
  std::optional<std::string> ReadLine() override {
    if (input.empty()) return std::nullopt;
    std::string line = input.front();
    input.pop_front();
    return line;
  }
  void MoveCursor(int new_column, int new_row) override {
    if (new_row > row) text += std::string(static_cast<size_t>(new_row - row), '\n'), column = 1;
    if (new_column > column) text += std::string(static_cast<size_t>(new_column - column), ' ');
    column = new_column;
    row = new_row;
  }
  int Column() override { return column; }
  int Row() override { return row; }
};

class CollectedReports : public Reports {
 public:
  std::vector<std::string> debug;
  std::vector<std::string> boxes;  // caption
  std::map<std::string, std::vector<std::string>> logs;
  std::vector<std::string> error_log;  // the type and line of each entry, such as "TRACE 3"
  bool answer_ok = true;
  void DebugOutput(std::string_view line) override { debug.emplace_back(line); }
  bool AppendToLog(std::string_view file, std::string_view line) override {
    logs[std::string(file)].emplace_back(line);
    return true;
  }
  void WriteErrorLog(std::string_view type, int line, std::string_view, int, std::string_view) override {
    error_log.push_back(std::string(type) + " " + std::to_string(line));
  }
  void ShowError(std::string_view caption, std::string_view) override { boxes.emplace_back(caption); }
  bool ShowWarning(std::string_view caption, std::string_view) override {
    boxes.emplace_back(caption);
    return answer_ok;
  }
};

struct RunResult {
  bool loaded = false;
  int exit_code = 0;
  std::string output;
  std::vector<std::string> debug;
  std::vector<std::string> boxes;
  std::map<std::string, std::vector<std::string>> logs;
  std::vector<std::string> error_log;
  std::vector<int32_t> pumps;  // the line (from 1) of the statement at each run of the message pump
};

// An empty current folder of its own for one run of a program that writes files, removed afterwards.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "program_");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  std::filesystem::path folder_;
};

// Runs `source` as the main file "main.tvl" (plus any `extra` files), with the caches on or off.
RunResult RunProgram(const std::string& source, bool caches = true,
                     const std::map<std::string, std::string>& extra = {}, std::deque<std::string> input = {},
                     const Registry* families = nullptr, bool answer_ok = true);

}  // namespace quendra::testing
