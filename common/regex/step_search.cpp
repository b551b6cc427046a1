// The search in step: every thread of the program advances over the subject together, ordered by
// priority, so the first thread to reach kMatch is the match a backtracking search would find
// first, and no position is looked at twice. A thread is a program position and its capture slots.
#include <vector>

#include "common/regex/compiler.h"

namespace quendra::regex {

bool AssertionHolds(Assertion assertion, std::string_view subject, int at) {
  const int size = static_cast<int>(subject.size());
  const auto byte = [&](int i) { return i >= 0 && i < size ? subject[i] : '\0'; };
  const auto word = [&](int i) {
    const char c = byte(i);
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  };
  switch (assertion) {
    case Assertion::kSubjectStart: return at == 0;
    case Assertion::kSubjectEnd: return at == size;
    // CR LF is one line end: nothing starts or ends between its two bytes.
    case Assertion::kLineStart:
      return at == 0 || byte(at - 1) == '\n' || (byte(at - 1) == '\r' && byte(at) != '\n');
    case Assertion::kLineEnd:
      return at == size || byte(at) == '\r' || (byte(at) == '\n' && byte(at - 1) != '\r');
    case Assertion::kWordBoundary: return word(at - 1) != word(at);
    case Assertion::kNotWordBoundary: return word(at - 1) == word(at);
  }
  return false;
}

namespace {

bool ConsumesByte(const Program& program, const Instruction& instruction, unsigned char c) {
  switch (instruction.op) {
    case Op::kByte: return c == instruction.arg;
    case Op::kSet: return program.sets[instruction.arg][c];
    case Op::kAny: return true;
    default: return false;
  }
}

class StepSearch {
 public:
  StepSearch(const Program& program, std::string_view subject)
      : program_(program),
        subject_(subject),
        slots_(2 * (program.group_count + 1)),
        listed_(program.code.size(), -1),
        unset_(slots_, -1),
        scratch_(slots_, -1),
        stack_(2 * program.code.size() + 1) {}

  bool Run(int start, std::vector<int>& found) {
    const int size = static_cast<int>(subject_.size());
    bool matched = false;
    for (int at = start; at <= size; ++at) {
      if (!matched && (at == start || !program_.anchored)) {
        if (current_.pcs.empty()) at = SkipToFirstByte(at);
        if (at > size) break;
        if ((!program_.anchored || at == 0) && CanBegin(at)) Add(current_, 0, at, unset_.data());
      }
      if (current_.pcs.empty()) {
        if (matched || program_.anchored) break;
        continue;
      }
      const unsigned char c = at < size ? static_cast<unsigned char>(subject_[at]) : 0;
      for (std::size_t t = 0; t < current_.pcs.size(); ++t) {
        const int pc = current_.pcs[t];
        int* slots = &current_.slots[t * slots_];
        const Instruction& instruction = program_.code[pc];
        if (instruction.op == Op::kMatch) {
          matched = true;
          found.assign(slots, slots + slots_);
          break;  // the threads behind this one have a lower priority
        }
        if (at < size && ConsumesByte(program_, instruction, c)) Add(next_, pc + 1, at + 1, slots);
      }
      std::swap(current_, next_);
      next_.pcs.clear();
      next_.slots.clear();
    }
    return matched;
  }

 private:
  struct Threads {
    std::vector<int> pcs;
    std::vector<int> slots;  // slots_ per thread
  };

  bool CanBegin(int at) const {
    return program_.first_bytes.all() || (at < static_cast<int>(subject_.size()) &&
                                          program_.first_bytes[static_cast<unsigned char>(subject_[at])]);
  }

  // With no thread alive, the next match can only begin at a byte that begins one.
  int SkipToFirstByte(int at) const {
    const int size = static_cast<int>(subject_.size());
    if (program_.first_bytes.all()) return at;
    while (at < size && !program_.first_bytes[static_cast<unsigned char>(subject_[at])]) ++at;
    return at < size ? at : size + 1;
  }

  // Follows the program from pc through everything that consumes nothing and lists each thread
  // that waits for a byte or has matched, in priority order. Explicit stack: a pattern may chain
  // thousands of such steps.
  void Add(Threads& threads, int pc0, int at, const int* slots) {
    const Op op = program_.code[pc0].op;
    if (op == Op::kByte || op == Op::kSet || op == Op::kAny || op == Op::kMatch) {  // the usual case
      if (listed_[pc0] == at) return;
      listed_[pc0] = at;
      threads.pcs.push_back(pc0);
      threads.slots.insert(threads.slots.end(), slots, slots + slots_);
      return;
    }
    std::copy(slots, slots + slots_, scratch_.begin());
    // Each instruction is entered once per position, so a split or a save pushes at most twice per
    // instruction and the stack never outgrows its size.
    std::size_t top = 0;
    for (int pc = pc0;;) {
      if (Follow(pc, at, top)) {
        threads.pcs.push_back(pc);
        threads.slots.insert(threads.slots.end(), scratch_.begin(), scratch_.end());
      }
      while (true) {
        if (top == 0) return;
        const Pending pending = stack_[--top];
        if (pending.slot < 0) {
          pc = pending.pc;
          break;
        }
        scratch_[pending.slot] = pending.value;
      }
    }
  }

  // Moves pc on through everything that consumes nothing; true when it stops at an instruction
  // that waits for a byte or has matched, false when the path ended or was listed already.
  bool Follow(int& pc, int at, std::size_t& top) {
    while (true) {
      if (listed_[pc] == at) return false;
      listed_[pc] = at;
      const Instruction& instruction = program_.code[pc];
      switch (instruction.op) {
        case Op::kJump: pc = instruction.arg; break;
        case Op::kSplit:
          stack_[top++] = {instruction.alt, -1, 0};
          pc = instruction.arg;
          break;
        case Op::kSave:
          stack_[top++] = {0, instruction.arg, scratch_[instruction.arg]};
          scratch_[instruction.arg] = at;
          ++pc;
          break;
        case Op::kAssert:
          if (!AssertionHolds(static_cast<Assertion>(instruction.arg), subject_, at)) return false;
          ++pc;
          break;
        case Op::kMark:
        case Op::kCheck: ++pc; break;  // only loops over back references have these, never seen here
        default: return true;
      }
    }
  }

  struct Pending {
    int pc;
    int slot;  // >= 0: restore this capture slot to value
    int value;
  };

  const Program& program_;
  std::string_view subject_;
  const std::size_t slots_;
  std::vector<int> listed_;  // per instruction, the position for which it was last listed
  const std::vector<int> unset_;
  std::vector<int> scratch_;
  std::vector<Pending> stack_;
  Threads current_, next_;
};

}  // namespace

Status SearchInStep(const Program& program, std::string_view subject, int start, Match& match) {
  std::vector<int> found;
  match = Match{};
  if (!StepSearch(program, subject).Run(start, found)) return Status::kOk;
  match.found = true;
  for (int group = 0; group <= program.group_count; ++group) {
    if (found[2 * group] >= 0 && found[2 * group + 1] >= 0) {
      match.groups[group] = {found[2 * group], found[2 * group + 1]};
    }
  }
  return Status::kOk;
}

}  // namespace quendra::regex
