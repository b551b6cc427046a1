#include "tests/engine/support/test_host.h"

#include <random>

#include "engine/core/stack.h"
#include "tests/engine/support/standin_library.h"

namespace quendra::testing {
namespace {

// Notes the statement at which the message pump runs.
class LinePump final : public EventPump {
 public:
  Program* program = nullptr;
  std::vector<int32_t> lines;
  void Pump() override { lines.push_back(program->running_line()); }
};

}  // namespace

ScratchFolder::ScratchFolder(const std::string& prefix)
    : folder_(std::filesystem::temp_directory_path() / (prefix + std::to_string(std::random_device()()))) {
  std::filesystem::create_directory(folder_);
  std::filesystem::current_path(folder_);
}

ScratchFolder::~ScratchFolder() {
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(folder_);
}

RunResult RunProgram(const std::string& source, bool caches, const std::map<std::string, std::string>& extra,
                     std::deque<std::string> input, const Registry* families, bool answer_ok) {
  MemoryFiles files;
  files.files["main.tvl"] = source;
  for (const auto& [name, text] : extra) files.files[name] = text;
  Transcript console;
  console.input = std::move(input);
  CollectedReports reports;
  reports.answer_ok = answer_ok;
  LinePump pump;
  Host host;
  host.pump = &pump;
  host.files = &files;
  host.console = &console;
  host.reports = &reports;
  static const Registry kStandIns = [] {
    Registry registry;
    registry.Add(kStandInFamily);
    return registry;
  }();
  RunResult result;
  RunOnLargeStack([&](size_t stack) {
    Program program(families ? *families : kStandIns, host);
    pump.program = &program;
    program.SetCaches(caches);
    program.SetStackBudget(stack);
    result.loaded = program.Load("main.tvl", {"main.tvl"});
    result.exit_code = result.loaded ? program.Run() : program.exit_code();
  });
  result.output = console.text;
  result.debug = reports.debug;
  result.boxes = reports.boxes;
  result.logs = reports.logs;
  result.error_log = reports.error_log;
  result.pumps = pump.lines;
  return result;
}

}  // namespace quendra::testing
