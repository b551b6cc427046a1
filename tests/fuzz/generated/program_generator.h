// Whole hostile programs made from what the families registered: every statement, function, system
// variable and option of a registry, called with huge, negative, empty and malformed arguments, among
// nested and unclosed blocks, recursion and binary text. The same seed and registry give the same
// program, so a finding is reproduced by its seed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/registry/registry.h"

namespace quendra::fuzz {

struct GeneratedProgram {
  std::string text;
  // The exit codes its END statements may give (their literal arguments), beside 0, 1 and 2.
  std::set<uint32_t> end_codes;
  // It may run on or stop by design: a loop, a recursion without limit, a wait or an input.
  bool may_hang = false;
};

GeneratedProgram GenerateProgram(const Registry& registry, uint64_t seed);

// Whether a process that ended with `code` ended as a program may: 0, 1, 2 or one of its END codes.
bool AllowedExitCode(const GeneratedProgram& program, uint32_t code);

// What one run of a program showed; a finding is what no program may do.
struct Outcome {
  bool finding = false;
  std::string what;
};
// Runs a program with a time limit in seconds.
using Judge = std::function<Outcome(const GeneratedProgram& program, unsigned seconds)>;

// A kept program says in its first line what may end it: "' exit: 7 9" and "' may hang".
GeneratedProgram ReadKept(const std::filesystem::path& path);

// The two ways of a runner, `kind` naming it in its output and its findings' files:
//   --replay FILE_OR_FOLDER...   runs the kept programs; 1 when one of them is a finding
//   --seed FIRST --count N --findings DIR [--seconds S] [--minutes M]
//                                generates and runs N programs (or as many as M minutes take) and
//                                keeps each finding in DIR; `print_each` prints every program's outcome
int RunGenerated(int argc, char** argv, const Registry& registry, const char* kind, unsigned seconds,
                 unsigned replay_seconds, bool print_each, const Judge& judge);

}  // namespace quendra::fuzz
