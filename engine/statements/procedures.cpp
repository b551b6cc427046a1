// Procedures and the call stack: statement calls and GOSUB continue in the same run; function calls,
// methods and SUBPROCs are nested runs of the executor. A frame records the scope and the block depths,
// and popping it gives them back, together with the loops and WITH names opened since.
#include <string>

#include "common/text/strings.h"
#include "engine/core/machine.h"
#include "engine/program.h"

namespace quendra {
namespace {

bool AreaKind(char kind) { return kind == 'b' || kind == 'o' || kind == 's'; }

// The one depth check of every call (see kMaxCallDepth). The call stack never shrinks, so a frame
// deeper than any before passes here, and only such a frame: the push itself stays one comparison.
[[gnu::noinline]] void GrowCalls(Machine& m) {
  if (m.call_top > kMaxCallDepth) {
    --m.call_top;
    m.Fatal(ErrorCode::CallsTooDeep);
  }
  m.calls.emplace_back();
}

// The call stack's push and pop, inlined into the calls of functions; PushCall and PopCall are the same
// for the other statements.
[[gnu::always_inline]] inline void PushFrame(Machine& m, CallKind kind) {
  const int32_t top = ++m.call_top;
  if (static_cast<int32_t>(m.calls.size()) <= top) [[unlikely]]
    GrowCalls(m);
  CallFrame& frame = m.calls[top];
  frame.return_line = m.cur_line;
  frame.kind = kind;
  frame.scope = m.vars.Mark();
  frame.if_depth = m.if_depth;
  frame.select_depth = m.select_depth;
  frame.loop_depth = m.loop_depth;
  frame.with_depth = m.with_stack.size();
  frame.record = nullptr;
}

}  // namespace

void SavedRun::SaveNames() {
  Machine& m = machine;
  const size_t at = 2 * size_t{depth};
  while (m.saved_with.size() < at + 2) m.saved_with.emplace_back();
  m.saved_with[at] = m.with1;
  m.saved_with[at + 1] = m.with2;
}

void SavedRun::RestoreNames() {
  Machine& m = machine;
  if (!names) {
    m.with1.clear();
    m.with2.clear();
    return;
  }
  const size_t at = 2 * size_t{depth};
  m.with1.swap(m.saved_with[at]);
  m.with2.swap(m.saved_with[at + 1]);
}

const std::string& SavedRun::with1() const {
  static const std::string kNone;
  return names ? machine.saved_with[2 * size_t{depth}] : kNone;
}

void Machine::PushCall(CallKind kind) { PushFrame(*this, kind); }

void Machine::PopCall() { PopFrame(); }

// Loops left by the return must not take the caller's WEND back into them.
[[gnu::noinline]] void Machine::LeaveLoops(int32_t kept) {
  for (int32_t depth = kept + 1; depth < static_cast<int32_t>(loops.size()) && depth <= loop_depth; ++depth) {
    loops[depth].active = false;
  }
}

[[gnu::noinline]] void Machine::LeaveWith(size_t kept) {
  with1 = with_stack[kept];
  with_stack.resize(kept);
}

void Machine::Leave(bool end_proc) {
  if (call_top == 0) return RaiseError(end_proc ? ErrorCode::ProcMissing : ErrorCode::GosubOrProcMissing);
  const CallKind kind = calls[call_top].kind;
  PopFrame();
  if (kind == CallKind::Nested) leave_run = true;
  if (kind == CallKind::ErrorProc) {
    error.number = 0;
    error_proc_running = false;
  }
}

void Machine::Jump(ArgumentSite& site, Frame& frame, bool gosub) {
  EvaluateAt(frame, site, 0, Delimiter::Rest, Expect::Text, registers);
  const std::string label = UpperAscii(registers.text()) + ":";
  if (gosub) PushCall(CallKind::Same);
  int32_t target = -1;
  const auto known = labels.find(label);
  if (caches && known != labels.end()) {
    target = known->second;
  } else {
    for (int32_t i = 1; i <= line_count && target < 0; ++i) {
      if (StartsWithUpper(store.lines[i], label)) target = i;
    }
    if (caches && target > 0) labels.emplace(label, target);
  }
  if (target < 0) {
    RaiseError(ErrorCode::LabelNotFound, label);
    cur_line = line_count;
    return;
  }
  cur_line = target;
}

bool Machine::CallProcStatement(LineCache& cache, Frame& frame) {
  if (cache.proc_line == 0) {
    // Procedure names are interned with the code page's upper-case rule, keywords with the ASCII one.
    const auto found = proc_lines.find(UpperAnsi(cache.keyword));
    cache.proc_line = found == proc_lines.end() ? -1 : found->second;
  }
  if (cache.proc_line < 0) return false;
  const int32_t proc_line = cache.proc_line;
  PushFrame(*this, CallKind::Same);
  // The arguments are read with the PROC line as the current line, as errors in them are recorded.
  cur_line = proc_line;
  ArgumentSite& site = *cache.site;
  int count = 0;
  no_more_args = site.text.empty();
  if (!no_more_args) {
    // The procedure shares the caller's record, whose slots the arguments may read: they are read into
    // a record of their own first.
    PooledFrame pooled(frames);
    Frame& values = pooled.get();
    for (uint32_t at = 0; count < 15 && !no_more_args;) {
      Value& value = values.slots[count + 1];
      values.Wrote(count + 1);
      at = EvaluateAt(frame, site, at, Delimiter::Item, Expect::Any, value);
      if (value.type == ValueType::Member) RaiseError(ErrorCode::BadFunctionValue);
      ++count;
    }
    for (int i = 1; i <= count; ++i) frame.slots[i] = std::move(values.slots[i]);
  }
  proc_arg_count = count;
  frame.Wrote(count);
  cur_line = proc_line;
  return true;
}

void Machine::StartErrorProc() {
  proc_arg_count = 0;
  PushCall(CallKind::ErrorProc);
  if (error_proc_line == 0) {
    PopCall();
    program.options().error_level = 0;
    RaiseError(ErrorCode::ErrorProcMissing);
    return;
  }
  cur_line = error_proc_line;
  error_proc_running = true;
}

namespace {

// An argument written as a member of the caller's WITH object: read under that name.
[[gnu::noinline]] uint32_t ReadPrefixed(Machine& m, Frame& caller, ArgumentSite& site, std::string_view rest,
                                        const std::string& caller_with, Value& slot) {
  ArgumentSite prefixed;
  const std::string text = caller_with + std::string(rest);
  prefixed.text = text;
  const bool caches = m.caches;
  m.caches = false;
  const uint32_t end = m.EvaluateAt(caller, prefixed, 0, Delimiter::Item, Expect::Any, slot);
  m.caches = caches;
  return static_cast<uint32_t>(rest.data() - site.text.data()) +
         static_cast<uint32_t>(end > caller_with.size() ? end - caller_with.size() : 0);
}

}  // namespace

[[gnu::noinline]] int ReadCallArguments(Machine& m, Frame& caller, ArgumentSite& site, uint32_t at,
                                        Frame& callee, bool prefix_with, const std::string& caller_with) {
  int count = 0;
  // Most calls' arguments start right at `at`: only a blank there needs the text scanned.
  const std::string_view text = site.text;
  m.no_more_args =
      at >= text.size() || ((text[at] == ' ' || text[at] == '\t') && TrimLeft(text.substr(at)).empty());
  const bool prefix = prefix_with && !caller_with.empty();
  while (count < 15 && !m.no_more_args) {
    Value& slot = callee.slots[count + 1];
    const std::string_view rest =
        prefix ? TrimLeft(std::string_view(site.text).substr(std::min<size_t>(at, site.text.size())))
               : std::string_view();
    if (prefix && rest.starts_with('.')) {
      at = ReadPrefixed(m, caller, site, rest, caller_with, slot);
    } else {
      at = m.EvaluateAt(caller, site, at, Delimiter::Item, Expect::Any, slot);
    }
    if (slot.type == ValueType::Member) m.RaiseError(ErrorCode::BadFunctionValue);
    if (!AreaKind(slot.kind)) {
      slot.area_size = 0;
      slot.struct_index = 0;
    }
    ++count;
  }
  callee.Wrote(count);
  return count;
}

namespace {

// The arguments of a call without a WITH name to put in front: most calls, read here in place.
[[gnu::always_inline]] inline int ReadPlainArguments(Machine& m, Frame& caller, ArgumentSite& site,
                                                     uint32_t at, Frame& callee) {
  const std::string_view text = site.text;
  m.no_more_args =
      at >= text.size() || ((text[at] == ' ' || text[at] == '\t') && TrimLeft(text.substr(at)).empty());
  int count = 0;
  while (count < 15 && !m.no_more_args) {
    Value& slot = callee.slots[++count];
    at = m.EvaluateAt(caller, site, at, Delimiter::Item, Expect::Any, slot);
    if (slot.type == ValueType::Member) [[unlikely]]
      m.RaiseError(ErrorCode::BadFunctionValue);
    if (!AreaKind(slot.kind)) {
      slot.area_size = 0;
      slot.struct_index = 0;
    }
  }
  callee.Wrote(count);
  return count;
}

// The arguments of a nested run; with `prefixed`, one that begins with "." is read as a member of the
// caller's WITH object, when it had one.
[[gnu::always_inline]] inline int ReadArguments(Machine& m, Frame& caller, ArgumentSite& site, uint32_t at,
                                                Frame& callee, const SavedRun* prefixed) {
  if (prefixed != nullptr && prefixed->names && !prefixed->with1().empty()) [[unlikely]]
    return ReadCallArguments(m, caller, site, at, callee, true, prefixed->with1());
  return ReadPlainArguments(m, caller, site, at, callee);
}

}  // namespace

// Everything of a function call before its body runs; out of line, so that its frame is gone while the
// body runs.
void Machine::EnterProcedure(int32_t line, Frame& caller, ArgumentSite& site, uint32_t position,
                             const SavedRun* prefixed, Frame& callee) {
  PushFrame(*this, CallKind::Nested);
  cur_line = line;
  calls[call_top].record = &callee;
  proc_arg_count = ReadArguments(*this, caller, site, position, callee, prefixed);
}

void Machine::RunMethod(int32_t line, const std::string& object, bool star, Frame& caller,
                        ArgumentSite& site) {
  SavedRun saved(*this);
  PushFrame(*this, CallKind::Nested);
  if (with1 != object) with1 = object;
  if (with2 != object) with2 = object;
  PooledFrame pooled(frames);
  Frame& callee = pooled.get();
  calls[call_top].record = &callee;
  // Arguments are read under the object's name; "*." anywhere in them and a leading "." still mean
  // the caller's WITH object.
  std::unique_ptr<OwnedSite> owner;
  ArgumentSite& arguments =
      !star ? site : SiteFor(ReplaceOutsideQuotes(site.text, "*.", saved.with1() + "."), owner);
  proc_arg_count = ReadArguments(*this, caller, arguments, 0, callee, &saved);
  method_line = line;
  if (!stop) RunBody(callee, line);
}

bool Machine::CallSubproc(std::string_view name, Frame& caller, ArgumentSite& site, uint32_t position) {
  const auto found = subproc_lines.find(UpperAnsi(name));
  if (found == subproc_lines.end()) return false;
  CallProcedure(found->second, caller, site, position, false);
  return true;
}

}  // namespace quendra
