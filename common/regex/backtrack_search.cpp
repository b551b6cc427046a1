// The search by backtracking, for patterns with back references (which the search in step cannot
// follow). Choices and the values they must restore live on a heap stack, so a long subject cannot
// exhaust the machine stack; a step budget ends searches that would take too long.
#include <vector>

#include "common/regex/compiler.h"

namespace quendra::regex {
namespace {

constexpr std::size_t kMaxMemoBits = std::size_t{1} << 27;  // 16 MB

class Backtracker {
 public:
  Backtracker(const Program& program, std::string_view subject, std::int64_t budget)
      : program_(program),
        subject_(subject),
        captures_(2 * (program.group_count + 1)),
        registers_(captures_ + program.loop_slots, -1),
        budget_(budget) {
    const std::size_t positions = subject.size() + 1;
    if (program.memo_count > 0 && positions <= kMaxMemoBits / program.memo_count) {
      tried_.resize(positions * program.memo_count);
    }
  }

  // Tries a match beginning at offset start. false with exhausted() when the budget ran out.
  bool MatchAt(int start) {
    stack_.push_back({0, start, -1});
    while (!stack_.empty()) {
      const Choice choice = stack_.back();
      stack_.pop_back();
      if (choice.restore >= 0) {
        registers_[choice.restore] = choice.at;
        continue;
      }
      if (Follow(choice.pc, choice.at)) {
        stack_.clear();
        return true;
      }
      if (exhausted_) return false;
    }
    return false;
  }

  bool exhausted() const { return exhausted_; }
  const std::vector<int>& registers() const { return registers_; }

 private:
  struct Choice {
    int pc;
    int at;       // the position to go on from, or the value to restore
    int restore;  // >= 0: a register to restore, not a choice
  };

  // Runs one path until it matches (true) or fails (false); choices go on the stack.
  bool Follow(int pc, int at) {
    const int size = static_cast<int>(subject_.size());
    while (true) {
      if (--budget_ < 0) {
        exhausted_ = true;
        return false;
      }
      const Instruction& instruction = program_.code[pc];
      switch (instruction.op) {
        case Op::kByte:
          if (at >= size || static_cast<unsigned char>(subject_[at]) != instruction.arg) return false;
          ++at, ++pc;
          break;
        case Op::kSet:
          if (at >= size || !program_.sets[instruction.arg][static_cast<unsigned char>(subject_[at])]) {
            return false;
          }
          ++at, ++pc;
          break;
        case Op::kAny:
          if (at >= size) return false;
          ++at, ++pc;
          break;
        case Op::kSplit:
          if (!tried_.empty() && program_.memo_index[pc] >= 0) {
            // Coming here again means the first time failed, and would fail again.
            const std::size_t index =
                static_cast<std::size_t>(at) * program_.memo_count + program_.memo_index[pc];
            if (tried_[index]) return false;
            tried_[index] = true;
          }
          stack_.push_back({instruction.alt, at, -1});
          pc = instruction.arg;
          break;
        case Op::kJump: pc = instruction.arg; break;
        case Op::kSave: Set(instruction.arg, at), ++pc; break;
        case Op::kMark: Set(captures_ + instruction.arg, at), ++pc; break;
        case Op::kCheck: pc = registers_[captures_ + instruction.arg] == at ? instruction.alt : pc + 1; break;
        case Op::kAssert:
          if (!AssertionHolds(static_cast<Assertion>(instruction.arg), subject_, at)) return false;
          ++pc;
          break;
        case Op::kBackref:
          if (!Backref(instruction.arg, instruction.alt != 0, at)) return false;
          ++pc;
          break;
        case Op::kMatch: return true;
      }
    }
  }

  void Set(int index, int value) {
    stack_.push_back({0, registers_[index], index});
    registers_[index] = value;
  }

  // The text of a group once more at at; an unset group (or one still open) matches nothing.
  bool Backref(int group, bool ignore_case, int& at) const {
    if (group > program_.group_count) return false;
    const int begin = registers_[2 * group];
    const int end = registers_[2 * group + 1];
    if (begin < 0 || end < begin) return false;
    const int length = end - begin;
    if (at + length > static_cast<int>(subject_.size())) return false;
    for (int i = 0; i < length; ++i) {
      const auto c = static_cast<unsigned char>(subject_[at + i]);
      const auto p = static_cast<unsigned char>(subject_[begin + i]);
      if (ignore_case ? !program_.cases.SameLetter(c, p) : c != p) return false;
    }
    at += length;
    return true;
  }

  const Program& program_;
  std::string_view subject_;
  const int captures_;
  std::vector<int> registers_;  // the capture slots, then the loop slots
  std::vector<Choice> stack_;
  std::int64_t budget_;
  bool exhausted_ = false;
  std::vector<bool> tried_;  // per position and memo split: tried already
};

}  // namespace

Status SearchBacktracking(const Program& program, std::string_view subject, int start,
                          std::int64_t step_budget, Match& match) {
  match = Match{};
  Backtracker backtracker(program, subject, step_budget);
  const int size = static_cast<int>(subject.size());
  for (int at = start; at <= size; ++at) {
    if (program.anchored && at != 0) break;
    if (at < size ? !program.first_bytes[static_cast<unsigned char>(subject[at])]
                  : !program.first_bytes.all()) {
      continue;
    }
    if (backtracker.MatchAt(at)) {
      match.found = true;
      const std::vector<int>& found = backtracker.registers();
      for (int group = 0; group <= program.group_count; ++group) {
        if (found[2 * group] >= 0 && found[2 * group + 1] >= 0) {
          match.groups[group] = {found[2 * group], found[2 * group + 1]};
        }
      }
      return Status::kOk;
    }
    if (backtracker.exhausted()) return Status::kTooComplex;
  }
  return Status::kOk;
}

}  // namespace quendra::regex
