// Runs generated hostile programs in the native engine, each in a child process of its own, and counts
// what no program may do: a crash (a signal, a sanitizer report), an exit code other than 0, 1, 2 and
// the program's own END codes, or running past the time limit without a loop, a recursion or a wait.
//
//   run_native --seed FIRST --count N --findings DIR [--seconds S] [--minutes M]
//                                       generates and runs N programs (or as many as M minutes take)
//   run_native --replay FILE_OR_FOLDER...                             runs kept programs; fails on a finding
//
// The native engine has the portable families only, which touch neither files nor raw addresses.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/library/library_families.h"
#include "engine/core/core_families.h"
#include "engine/core/stack.h"
#include "engine/program.h"
#include "engine/registry/registry.h"
#include "tests/engine/support/test_host.h"
#include "tests/fuzz/generated/program_generator.h"

// A sanitizer report must not look like the exit code 1 of a failed load; a request beyond what a
// 32-bit process could have fails as it would there.
extern "C" const char* __asan_default_options() {
  return "exitcode=97:allocator_may_return_null=1:max_allocation_size_mb=2047:detect_leaks=0";
}
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:exitcode=97:print_stacktrace=1"; }

namespace {

constexpr uint64_t kStatementLimit = 40'000;  // checks, each at most 256 statements apart

const quendra::Registry& Families() {
  static const quendra::Registry registry = [] {
    quendra::Registry families;
    quendra::AddCoreFamilies(families);
    for (const quendra::Family* family :
         {&quendra::kTextFamily, &quendra::kPatternFamily, &quendra::kNumberFamily, &quendra::kBase64Family,
          &quendra::kArrayFunctionFamily, &quendra::kDateFamily})
      families.Add(*family);
    return families;
  }();
  return registry;
}

int RunInThisProcess(const std::string& source) {
  quendra::testing::MemoryFiles files;
  files.files["main.tvl"] = source;
  quendra::Host host;
  host.files = &files;
  int code = 0;
  quendra::RunOnLargeStack([&](size_t stack) {
    quendra::Program program(Families(), host);
    program.SetStackBudget(stack);
    program.SetStatementLimit(kStatementLimit);
    code = program.Load("main.tvl", {"main.tvl"}) ? program.Run() : program.exit_code();
  });
  return code;
}

using quendra::fuzz::Outcome;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Outcome Judge(const quendra::fuzz::GeneratedProgram& program, unsigned seconds) {
  const std::filesystem::path report =
      std::filesystem::temp_directory_path() / ("run_native." + std::to_string(getpid()) + ".txt");
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    alarm(seconds);
    if (!std::freopen(report.c_str(), "w", stderr)) std::_Exit(98);
    std::_Exit(RunInThisProcess(program.text));
  }
  int status = 0;
  waitpid(child, &status, 0);
  const std::string reported = ReadFile(report);
  std::filesystem::remove(report);
  // The sanitizer cannot let a request beyond 2 GB fail as std::bad_alloc, as the 32-bit process does:
  // what follows such a failure is judged under Wine only.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 97 &&
      reported.find("allocator is out of memory") != std::string::npos)
    return {false, "more memory than a 32-bit process has"};
  if (!reported.empty() && (WIFSIGNALED(status) || WEXITSTATUS(status) == 97))
    std::fprintf(stderr, "%s", reported.c_str());
  if (WIFSIGNALED(status)) {
    if (WTERMSIG(status) == SIGALRM) {
      if (program.may_hang) return {false, "ran on (it may)"};
      return {true, "hang"};
    }
    return {true, "signal " + std::to_string(WTERMSIG(status))};
  }
  const auto code = static_cast<uint32_t>(WEXITSTATUS(status));
  // The child's exit status keeps the low 8 bits of the program's code.
  quendra::fuzz::GeneratedProgram narrowed = program;
  narrowed.end_codes.clear();
  for (const uint32_t end : program.end_codes) narrowed.end_codes.insert(end & 0xFF);
  if (!quendra::fuzz::AllowedExitCode(narrowed, code)) return {true, "exit " + std::to_string(code)};
  return {false, "exit " + std::to_string(code)};
}

}  // namespace

int main(int argc, char** argv) {
  return quendra::fuzz::RunGenerated(argc, argv, Families(), "native", 20, 60, false, Judge);
}
