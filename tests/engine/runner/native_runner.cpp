// Runs a program natively with the console on standard output and the portable function library: for
// measuring the engine and for trying programs out. Not a product; the interpreter is QuendraFree.exe.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "commands/library/library_families.h"
#include "engine/core/stack.h"
#include "engine/program.h"

namespace {

class StdoutConsole : public quendra::Console {
 public:
  void Write(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
  void NewLine() override { std::fputc('\n', stdout); }
  std::optional<std::string> ReadLine() override {
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    return line;
  }
};

class StderrReports : public quendra::Reports {
 public:
  void DebugOutput(std::string_view line) override {
    std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
  }
  void ShowError(std::string_view caption, std::string_view text) override {
    std::fprintf(stderr, "[%.*s]\n%.*s\n", int(caption.size()), caption.data(), int(text.size()),
                 text.data());
  }
  bool ShowWarning(std::string_view caption, std::string_view text) override {
    ShowError(caption, text);
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [--no-cache]\n", argv[0]);
    return 2;
  }
  const bool caches = !(argc > 2 && std::string(argv[2]) == "--no-cache");
  quendra::Registry registry;
  for (const quendra::Family* family :
       {&quendra::kTextFamily, &quendra::kPatternFamily, &quendra::kNumberFamily,
        &quendra::kArrayFunctionFamily, &quendra::kMemoryFamily, &quendra::kBase64Family,
        &quendra::kDateFamily, &quendra::kChannelFamily, &quendra::kSystemServicesFamily,
        &quendra::kFileFamily})
    registry.Add(*family);
  StdoutConsole console;
  StderrReports reports;
  quendra::Host host;
  host.console = &console;
  host.reports = &reports;
  int code = 0;
  quendra::RunOnLargeStack([&](size_t stack) {
    quendra::Program program(registry, host);
    program.SetCaches(caches);
    program.SetStackBudget(stack);
    if (!program.Load(argv[1], {argv[1]})) {
      code = program.exit_code();
      return;
    }
    code = program.Run();
  });
  std::fflush(stdout);
  return code;
}
