// Parsed arguments. An argument is parsed on first use into a small tree and kept by where it starts,
// how it ends (the delimiter the handler chose) and what type the handler expects, since the same text
// reads differently under another delimiter. A parse fault is a node too: it raises its error each time
// it is reached, after whatever the argument did before it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/text/numbers.h"
#include "engine/values/value.h"

namespace quendra {

class Machine;

// The argument record of one run of the executor: slot 0 the return value, 1 to 15 the arguments.
class Frame {
 public:
  Value slots[16];
  int used = 0;         // argument slots below this may hold values; the rest are empty
  bool result = false;  // slot 0 holds a value: only a RETURN into a record that outlives the call writes it

  void Wrote(int slot) {
    if (slot >= used) used = slot + 1;
  }
  void WroteResult() { result = true; }
  // Empties the slots for the next procedure that gets this record.
  void Clear() {
    if (result) slots[0].Reset();
    result = false;
    for (int i = 1; i < used; ++i) slots[i].Reset();
    used = 0;
  }
};

// Argument records of nested runs, reused by depth so that a call allocates nothing.
class FramePool {
 public:
  Frame& Acquire() {
    if (depth_ == frames_.size()) [[unlikely]]
      Grow();
    Frame& frame = *frames_[depth_++];
    frame.Clear();
    return frame;
  }
  void Release() { --depth_; }

 private:
  [[gnu::noinline]] void Grow() { frames_.push_back(std::make_unique<Frame>()); }
  std::vector<std::unique_ptr<Frame>> frames_;
  size_t depth_ = 0;
};

// Holds a pooled record for the length of a nested run.
class PooledFrame {
 public:
  explicit PooledFrame(FramePool& pool) : pool_(pool), frame_(pool.Acquire()) {}
  ~PooledFrame() { pool_.Release(); }
  PooledFrame(const PooledFrame&) = delete;
  PooledFrame& operator=(const PooledFrame&) = delete;
  Frame& get() { return frame_; }

 private:
  FramePool& pool_;
  Frame& frame_;
};

class Node {
 public:
  virtual ~Node() = default;
  virtual void Eval(Machine& machine, Frame& frame, Value& out) = 0;
  // The floating-point part of the value. Operands of arithmetic are read this way; nodes that always
  // give a number compute it without making a whole value.
  virtual double EvalNumber(Machine& machine, Frame& frame) {
    Value value;
    Eval(machine, frame, value);
    return value.number;
  }
  // TruncToInt of what EvalNumber gives, with the same effects: the operands of MOD, integer division and the
  // bitwise operators, and indices, are read this way. Integer nodes give it without a round trip through
  // doubles.
  virtual int32_t EvalInteger(Machine& machine, Frame& frame) {
    return TruncToInt(EvalNumber(machine, frame));
  }
  // The node never gives a text, so an operator whose right operand it is computes with numbers.
  bool numeric = false;
  // The node is a text variable (a VariableNode of a $ name).
  bool text_variable = false;
  // When not kNotExact: EvalNumber always gives a whole number of at most 2^exact_bits in magnitude, so
  // sums and products of such numbers up to 2^53 are exact in doubles and their integer parts can be
  // worked out in wrapping 32-bit arithmetic.
  static constexpr uint8_t kNotExact = 255;
  uint8_t exact_bits = kNotExact;
};
using NodePtr = std::unique_ptr<Node>;

struct ParsedArgument {
  uint32_t offset = 0;
  char delimiter = ' ';
  uint8_t expect = 0;
  uint32_t end = 0;      // where the remaining text starts afterwards
  char found = ' ';      // the delimiter that ended it
  bool no_more = false;  // a print-list item that used up the text
  bool literal = false;  // its first operand was a quoted literal
  NodePtr root;
};

// A text that arguments are read from: a statement's arguments, a call's, an index list. It lives as
// long as the text it points into.
struct ArgumentSite {
  std::string_view text;
  std::vector<ParsedArgument> parses;
  std::shared_ptr<void> plan;  // what a statement handler prepared from the raw text

  const ParsedArgument* Find(uint32_t offset, char delimiter, uint8_t expect) const {
    // Statements read the same arguments in the same order every time: try the one after the last.
    const size_t count = parses.size();
    for (size_t i = 0; i < count; ++i) {
      size_t at = next_ + i;
      if (at >= count) at -= count;
      const ParsedArgument& parse = parses[at];
      if (parse.offset == offset && parse.delimiter == delimiter && parse.expect == expect) {
        next_ = at + 1 < count ? at + 1 : 0;
        return &parse;
      }
    }
    return nullptr;
  }
  mutable size_t next_ = 0;
  // Whether the text calls nothing (no bracket outside quotes), found on first need: -1 not yet.
  mutable int8_t calls_nothing_ = -1;
  // What Call::More last found, and where: the text does not change, so neither does the answer.
  mutable uint32_t more_at_ = UINT32_MAX;
  mutable bool more_ = false;
};

}  // namespace quendra
