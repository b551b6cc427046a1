// The syntax tree of a pattern, between the parser and the code generator.
#pragma once

#include <string_view>
#include <vector>

#include "common/regex/case_mapping.h"
#include "common/regex/program.h"
#include "common/regex/regex.h"

namespace quendra::regex {

constexpr int kUnbounded = -1;  // the open upper end of *, + and {n,}

struct Node {
  enum class Kind { kEmpty, kByte, kSet, kAny, kAssert, kBackref, kGroup, kConcat, kAlternation, kRepeat };

  Kind kind = Kind::kEmpty;
  int value = 0;             // the byte, set index, Assertion or group number
  bool ignore_case = false;  // kBackref
  int min = 0;
  int max = 0;  // kUnbounded or at least min
  bool greedy = true;
  std::vector<Node> children;
};

struct Syntax {
  Status status = Status::kOk;
  int error_position = 0;
  Node root;
  std::vector<ByteSet> sets;
  int group_count = 0;
};

// Parses pattern (which holds no NUL) under the given modifiers.
Syntax Parse(std::string_view pattern, unsigned modifiers, const CaseMapping& cases);

// Whether node can match the empty text.
bool CanBeEmpty(const Node& node);
bool HasBackref(const Node& node);

}  // namespace quendra::regex
