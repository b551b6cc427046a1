// Turns argument text into node trees, following the evaluator's reading rules: where an operand ends,
// which operator follows, which form an operand has.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/expressions/node.h"

namespace quendra {

class Machine;

// Parses the argument at `offset` of `text`, ending at `delimiter` (one of , ) - = > p o or ' ').
ParsedArgument ParseArgument(Machine& machine, std::string_view text, uint32_t offset, char delimiter,
                             uint8_t expect);

// The escape rules of quoted literals; `bad` receives the first unknown escape.
// Whether an argument text calls no function: it has no bracket outside quotes.
bool CallsNothing(std::string_view text);
std::string ExpandEscapes(std::string_view text, std::string* bad = nullptr);

}  // namespace quendra
