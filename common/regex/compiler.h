// From syntax tree to program, and the two matchers that run a program.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/regex/program.h"
#include "common/regex/regex.h"
#include "common/regex/syntax.h"

namespace quendra::regex {

Status CompileProgram(const Syntax& syntax, const CaseMapping& cases, Program& program);

// Both search subject (which holds no NUL) for the leftmost match at or after offset start, which is
// at most subject.size(), and fill match.
//
// Breadth first, all threads in step: linear in the subject. Takes no back references.
Status SearchInStep(const Program& program, std::string_view subject, int start, Match& match);
// Depth first with the choices on a heap stack; spends at most step_budget steps.
Status SearchBacktracking(const Program& program, std::string_view subject, int start,
                          std::int64_t step_budget, Match& match);

// Whether an assertion holds at offset at of subject.
bool AssertionHolds(Assertion assertion, std::string_view subject, int at);

}  // namespace quendra::regex
