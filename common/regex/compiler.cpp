// Turns the syntax tree into the instruction program. Counted repeats are spelt out copy by copy,
// which keeps the matchers free of counters (and so linear); kMaxProgramSize bounds what that costs.
#include "common/regex/compiler.h"

#include <utility>

#include "common/regex/syntax.h"

namespace quendra::regex {
namespace {

class Emitter {
 public:
  explicit Emitter(Program& program) : program_(program) {}

  bool Emit(const Node& node) {
    if (Full()) return false;
    switch (node.kind) {
      case Node::Kind::kEmpty: return true;
      case Node::Kind::kByte: return Add(Op::kByte, node.value);
      case Node::Kind::kSet: return Add(Op::kSet, node.value);
      case Node::Kind::kAny: return Add(Op::kAny);
      case Node::Kind::kAssert: return Add(Op::kAssert, node.value);
      case Node::Kind::kBackref: return Add(Op::kBackref, node.value, node.ignore_case ? 1 : 0);
      case Node::Kind::kGroup:
        return Add(Op::kSave, 2 * node.value) && Emit(node.children[0]) && Add(Op::kSave, 2 * node.value + 1);
      case Node::Kind::kConcat:
        for (const Node& child : node.children) {
          if (!Emit(child)) return false;
        }
        return true;
      case Node::Kind::kAlternation: return EmitAlternation(node);
      case Node::Kind::kRepeat: return EmitRepeat(node);
    }
    return false;
  }

  bool Add(Op op, int arg = 0, int alt = 0) {
    if (Full()) return false;
    program_.code.push_back({op, arg, alt});
    return true;
  }

  bool Full() const { return program_.code.size() > static_cast<std::size_t>(kMaxProgramSize); }

 private:
  int Here() const { return static_cast<int>(program_.code.size()); }

  // Each branch but the last: split to it or onwards; after it, a jump to the end.
  bool EmitAlternation(const Node& node) {
    std::vector<int> jumps;
    for (std::size_t i = 0; i < node.children.size(); ++i) {
      const bool last = i + 1 == node.children.size();
      const int split = Here();
      if (!last && !Add(Op::kSplit, split + 1)) return false;
      if (!Emit(node.children[i])) return false;
      if (!last) {
        jumps.push_back(Here());
        if (!Add(Op::kJump)) return false;
        program_.code[split].alt = Here();
      }
    }
    for (const int jump : jumps) program_.code[jump].arg = Here();
    return true;
  }

  bool EmitRepeat(const Node& node) {
    const Node& body = node.children[0];
    for (int i = 0; i < node.min; ++i) {
      if (!Emit(body)) return false;
    }
    if (node.max == kUnbounded) return EmitLoop(node);
    std::vector<int> splits;
    for (int i = node.min; i < node.max; ++i) {
      splits.push_back(Here());
      if (!Add(Op::kSplit) || !Emit(body)) return false;
    }
    for (const int split : splits) SetSplit(split, split + 1, Here(), node.greedy);
    return true;
  }

  // A back reference may match the empty text, so a loop over one ends after a turn that took
  // nothing; that turn still counts, with what its groups recorded.
  bool EmitLoop(const Node& node) {
    const Node& body = node.children[0];
    const bool guarded = HasBackref(body);
    const int slot = guarded ? program_.loop_slots++ : 0;
    const int split = Here();
    if (!Add(Op::kSplit)) return false;
    if (guarded && !Add(Op::kMark, slot)) return false;
    if (!Emit(body)) return false;
    const int check = Here();
    if (guarded && !Add(Op::kCheck, slot)) return false;
    if (!Add(Op::kJump, split)) return false;
    if (guarded) program_.code[check].alt = Here();
    SetSplit(split, split + 1, Here(), node.greedy);
    return true;
  }

  void SetSplit(int split, int more, int done, bool greedy) {
    program_.code[split].arg = greedy ? more : done;
    program_.code[split].alt = greedy ? done : more;
  }

  Program& program_;
};

// Walks everything reachable from the start without consuming a byte and gathers the bytes that
// can come next, or all of them when a match may be empty or begin with anything. With
// stop_at_anchor, a path ends at "start of subject"; the walk then tells whether any path gets
// past the start without one.
ByteSet FirstBytes(const Program& program, bool stop_at_anchor) {
  ByteSet bytes;
  std::vector<bool> seen(program.code.size());
  std::vector<int> pending{0};
  while (!pending.empty()) {
    const int pc = pending.back();
    pending.pop_back();
    if (seen[pc]) continue;
    seen[pc] = true;
    const Instruction& instruction = program.code[pc];
    switch (instruction.op) {
      case Op::kByte: bytes.set(instruction.arg); break;
      case Op::kSet: bytes |= program.sets[instruction.arg]; break;
      case Op::kAny:
      case Op::kBackref:
      case Op::kMatch: return ByteSet().set();
      case Op::kSplit:
        pending.push_back(instruction.alt);
        pending.push_back(instruction.arg);
        break;
      case Op::kJump: pending.push_back(instruction.arg); break;
      case Op::kAssert:
        if (!stop_at_anchor || static_cast<Assertion>(instruction.arg) != Assertion::kSubjectStart) {
          pending.push_back(pc + 1);
        }
        break;
      case Op::kSave:
      case Op::kMark:
      case Op::kCheck: pending.push_back(pc + 1); break;
    }
  }
  return bytes;
}

// Which splits are free of anything that depends on the groups (see Program::memo_index).
void FindMemoSplits(Program& program) {
  const int size = static_cast<int>(program.code.size());
  std::vector<std::vector<int>> before(size);  // the instructions that can go on at each one
  std::vector<int> pending;
  std::vector<bool> depends(size);
  for (int pc = 0; pc < size; ++pc) {
    const Instruction& instruction = program.code[pc];
    switch (instruction.op) {
      case Op::kMatch: break;
      case Op::kJump: before[instruction.arg].push_back(pc); break;
      case Op::kSplit:
        before[instruction.arg].push_back(pc);
        before[instruction.alt].push_back(pc);
        break;
      case Op::kCheck:
        before[instruction.alt].push_back(pc);
        before[pc + 1].push_back(pc);
        break;
      default: before[pc + 1].push_back(pc); break;
    }
    if (instruction.op == Op::kBackref || instruction.op == Op::kCheck) {
      depends[pc] = true;
      pending.push_back(pc);
    }
  }
  while (!pending.empty()) {
    const int pc = pending.back();
    pending.pop_back();
    for (const int earlier : before[pc]) {
      if (!depends[earlier]) {
        depends[earlier] = true;
        pending.push_back(earlier);
      }
    }
  }
  program.memo_index.assign(size, -1);
  for (int pc = 0; pc < size; ++pc) {
    if (program.code[pc].op == Op::kSplit && !depends[pc]) program.memo_index[pc] = program.memo_count++;
  }
}

}  // namespace

Status CompileProgram(const Syntax& syntax, const CaseMapping& cases, Program& program) {
  program.sets = syntax.sets;
  program.group_count = syntax.group_count;
  program.has_backrefs = HasBackref(syntax.root);
  program.cases = cases;
  Emitter emitter(program);
  const bool emitted = emitter.Add(Op::kSave, 0) && emitter.Emit(syntax.root) && emitter.Add(Op::kSave, 1) &&
                       emitter.Add(Op::kMatch);
  if (!emitted || emitter.Full()) return Status::kPatternTooLarge;
  program.first_bytes = FirstBytes(program, false);
  program.anchored = FirstBytes(program, true).none();
  if (program.has_backrefs) FindMemoSplits(program);
  return Status::kOk;
}

}  // namespace quendra::regex
