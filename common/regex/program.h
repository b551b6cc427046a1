// The compiled form of a pattern: a small instruction program that both matchers run. Every
// instruction that does not consume a byte moves to the next one unless it says otherwise.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "common/regex/case_mapping.h"

namespace quendra::regex {

enum class Op : std::uint8_t {
  kByte,     // the byte arg
  kSet,      // a byte in sets[arg]
  kAny,      // any byte
  kSplit,    // go on at arg and, failing that, at alt
  kJump,     // go on at arg
  kSave,     // record the position in capture slot arg
  kAssert,   // the Assertion in arg holds here
  kBackref,  // the text of group arg again; alt != 0: in either case
  kMark,     // record the position in loop slot arg (loops over back references only)
  kCheck,    // go on at alt (out of the loop) unless the position moved since the kMark of loop slot arg
  kMatch,
};

enum class Assertion : std::uint8_t {
  kSubjectStart,  // ^ without m, ~A
  kSubjectEnd,    // $ without m, ~Z
  kLineStart,     // ^ with m
  kLineEnd,       // $ with m
  kWordBoundary,
  kNotWordBoundary,
};

struct Instruction {
  Op op{};
  std::int32_t arg = 0;
  std::int32_t alt = 0;
};

using ByteSet = std::bitset<256>;

struct Program {
  std::vector<Instruction> code;
  std::vector<ByteSet> sets;
  int group_count = 0;
  int loop_slots = 0;
  bool has_backrefs = false;
  bool anchored = false;  // can match only at the subject's start
  // The bytes a match can begin with; all of them when a match may be empty or begin anywhere.
  ByteSet first_bytes;
  // Per instruction, for programs with back references: an index >= 0 for each split from which no
  // back reference and no loop check can be reached. Whether such a split leads to a match at a
  // position does not depend on the groups, so the backtracking search tries it there only once.
  std::vector<int> memo_index;
  int memo_count = 0;
  CaseMapping cases{};
};

}  // namespace quendra::regex
