// Whole hostile programs made from what the families registered: every statement, function, system
// variable and option of a registry, called with huge, negative, empty and malformed arguments, among
// nested and unclosed blocks, recursion and binary text. The same seed and registry give the same
// program, so a finding is reproduced by its seed.
#pragma once

#include <cstdint>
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

}  // namespace quendra::fuzz
