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

}  // namespace

SavedRun::SavedRun(Machine& m)
    : machine(m),
      cur_line(m.cur_line),
      call_top(m.call_top),
      proc_arg_count(m.proc_arg_count),
      if_depth(m.if_depth),
      select_depth(m.select_depth),
      cur_file(m.cur_file),
      context_line(m.context_line),
      method_line(m.method_line),
      keyword(m.keyword),
      no_more_args(m.no_more_args),
      declaring(m.declaring) {
  // Most calls run without WITH names: an empty one costs no copy.
  if (!m.with1.empty()) with1 = m.with1;
  if (!m.with2.empty()) with2 = m.with2;
  ++m.nesting;
  // 215 is kept quiet by the statement that runs (DECLARE, PARAMETERS), not by the expression: a
  // procedure called from a declaration reports its own undeclared names.
  m.declaring = false;
}

SavedRun::~SavedRun() {
  Machine& m = machine;
  m.declaring = declaring;
  while (m.call_top > call_top) m.PopCall();
  m.cur_line = cur_line;
  m.call_top = call_top;
  m.proc_arg_count = proc_arg_count;
  m.keyword = keyword;
  RestoreName(m.with1, with1);
  RestoreName(m.with2, with2);
  m.no_more_args = no_more_args;
  m.if_depth = if_depth;
  m.select_depth = select_depth;
  m.cur_file = cur_file;
  m.context_line = context_line;
  m.method_line = method_line;
  --m.nesting;
}

void SavedRun::RestoreName(std::string& name, std::string& saved) {
  if (saved.empty()) {
    name.clear();
  } else {
    name = std::move(saved);
  }
}

void Machine::PushCall(CallKind kind) {
  ++call_top;
  if (static_cast<int32_t>(calls.size()) <= call_top) calls.emplace_back();
  CallFrame& frame = calls[call_top];
  frame.return_line = cur_line;
  frame.kind = kind;
  frame.scope = vars.Mark();
  frame.if_depth = if_depth;
  frame.select_depth = select_depth;
  frame.loop_depth = loop_depth;
  frame.with_depth = with_stack.size();
}

void Machine::PopCall() {
  const CallFrame& frame = calls[call_top];
  cur_line = frame.return_line;
  vars.Restore(frame.scope);
  if_depth = frame.if_depth;
  select_depth = frame.select_depth;
  // Loops left by the return must not take the caller's WEND back into them.
  for (int32_t depth = frame.loop_depth + 1;
       depth < static_cast<int32_t>(loops.size()) && depth <= loop_depth; ++depth) {
    loops[depth].active = false;
  }
  loop_depth = frame.loop_depth;
  if (with_stack.size() > frame.with_depth) {
    with1 = with_stack[frame.with_depth];
    with_stack.resize(frame.with_depth);
  }
  --call_top;
}

void Machine::Return(ArgumentSite& site, Frame& frame, bool end_proc) {
  if (!end_proc && !site.text.empty()) {
    EvaluateAt(frame, site, 0, ' ', 0, registers);
    if (registers.type == ValueType::Member) RaiseError(200);
    SettleRegisters();
    frame.slots[0] = registers;
    frame.Wrote(0);
  }
  if (call_top == 0) return RaiseError(end_proc ? 112 : 111);
  const CallKind kind = calls[call_top].kind;
  PopCall();
  handled = true;
  if (kind == CallKind::Nested) leave_run = true;
  if (kind == CallKind::ErrorProc) {
    error.number = 0;
    error_proc_running = false;
  }
}

void Machine::Jump(ArgumentSite& site, Frame& frame, bool gosub) {
  EvaluateAt(frame, site, 0, ' ', 1, registers);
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
    RaiseError(113, label);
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
  PushCall(CallKind::Same);
  // The arguments are read with the PROC line as the current line, as errors in them are recorded.
  cur_line = proc_line;
  ArgumentSite& site = *cache.site;
  Value values[15];
  int count = 0;
  no_more_args = site.text.empty();
  for (uint32_t at = 0; count < 15 && !no_more_args;) {
    at = EvaluateAt(frame, site, at, 'p', 0, values[count]);
    if (values[count].type == ValueType::Member) RaiseError(200);
    ++count;
  }
  proc_arg_count = count;
  for (int i = 0; i < count; ++i) frame.slots[i + 1] = std::move(values[i]);
  frame.Wrote(count);
  handled = true;
  cur_line = proc_line;
  return true;
}

void Machine::StartErrorProc() {
  proc_arg_count = 0;
  PushCall(CallKind::ErrorProc);
  if (error_proc_line == 0) {
    PopCall();
    program.options().error_level = 0;
    RaiseError(144);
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
  const uint32_t end = m.EvaluateAt(caller, prefixed, 0, 'p', 0, slot);
  m.caches = caches;
  return static_cast<uint32_t>(rest.data() - site.text.data()) +
         static_cast<uint32_t>(end > caller_with.size() ? end - caller_with.size() : 0);
}

}  // namespace

[[gnu::noinline]] int ReadCallArguments(Machine& m, Frame& caller, ArgumentSite& site, uint32_t at,
                                        Frame& callee, bool prefix_with, const std::string& caller_with) {
  int count = 0;
  m.no_more_args = at >= site.text.size() || TrimLeft(std::string_view(site.text).substr(at)).empty();
  const bool prefix = prefix_with && !caller_with.empty();
  while (count < 15 && !m.no_more_args) {
    Value& slot = callee.slots[count + 1];
    const std::string_view rest =
        prefix ? TrimLeft(std::string_view(site.text).substr(std::min<size_t>(at, site.text.size())))
               : std::string_view();
    if (prefix && rest.starts_with('.')) {
      at = ReadPrefixed(m, caller, site, rest, caller_with, slot);
    } else {
      at = m.EvaluateAt(caller, site, at, 'p', 0, slot);
    }
    if (slot.type == ValueType::Member) m.RaiseError(200);
    if (!AreaKind(slot.kind)) {
      slot.area_size = 0;
      slot.struct_index = 0;
    }
    ++count;
  }
  callee.Wrote(count);
  return count;
}

void Machine::CallProcedure(int32_t line, Frame& caller, ArgumentSite& site, uint32_t position,
                            bool prefix_with) {
  if (stop) return;
  if (StackTooDeep()) Fatal(114);
  SavedRun saved(*this);
  PushCall(CallKind::Nested);
  cur_line = line;
  PooledFrame pooled(frames);
  Frame& callee = pooled.get();
  const int count = ReadCallArguments(*this, caller, site, position, callee, prefix_with, saved.with1);
  proc_arg_count = count;
  if (stop) return;
  method_line = 0;
  Run(callee, line);
  SettleRegisters();
}

bool Machine::CallSubproc(std::string_view name, Frame& caller, ArgumentSite& site, uint32_t position) {
  const auto found = subproc_lines.find(UpperAnsi(name));
  if (found == subproc_lines.end()) return false;
  CallProcedure(found->second, caller, site, position, false);
  return true;
}

}  // namespace quendra
