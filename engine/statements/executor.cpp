// The statement executor. A line is split, checked and classified the first time it runs; afterwards
// only its classification is looked at. Block statements run here with their stacks and forward
// scans; everything else goes to a registered handler or falls back to a procedure call.
#include <algorithm>
#include <string>

#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "engine/core/assign.h"
#include "engine/core/machine.h"
#include "engine/expressions/nodes.h"
#include "engine/program.h"

namespace quendra {
namespace {

enum LineKind : uint8_t {
  kUnprepared,  // 0, what a fresh LineCache holds
  kBracketError,
  kNothing,
  kLabel,
  kBreakpoint,
  kDebugOut,
  kExecute,
  kCase,
  kCaseNot,
  kExpression,
  kIf,
  kIfNot,
  kElseIf,
  kElse,
  kEndIf,
  kSelect,
  kCaseOf,
  kOtherwise,
  kEndSelect,
  kWhileLoop,  // the four loop heads stand together (see LoopBack)
  kWhile,
  kWhileNot,
  kRepeat,
  kUntil,
  kWend,
  kBreak,
  kReturn,
  kEndProc,
  kGoto,
  kGosub,
  kProcSkip,
  kTraceOn,
  kTraceOff,
  kEnd,
  kProgEnd,
  kHandler,
  kFallback,
  kLet,
  kInc,
  kDec,
  kParameters,
  kDeclare,
  kWindowsHandler,  // a handler after which the pump runs
};

struct KeywordKind {
  std::string_view keyword;
  LineKind kind;
};

// The kind of a line whose statement the executor runs in place of its handler.
constexpr LineKind DirectKind(Direct direct) {
  switch (direct) {
    case Direct::Let: return kLet;
    case Direct::Inc: return kInc;
    case Direct::Dec: return kDec;
    case Direct::Parameters: return kParameters;
    case Direct::Declare: return kDeclare;
    case Direct::None: break;
  }
  return kHandler;
}

constexpr KeywordKind kInline[] = {
    {"@", kExpression},
    {"IF", kIf},
    {"IFNOT", kIfNot},
    {"ELSEIF", kElseIf},
    {"ELSE", kElse},
    {"ENDIF", kEndIf},
    {"SELECT", kSelect},
    {"CASEOF", kCaseOf},
    {"OTHERWISE", kOtherwise},
    {"ENDSELECT", kEndSelect},
    {"WHILE", kWhile},
    {"WHILENOT", kWhileNot},
    {"REPEAT", kRepeat},
    {"UNTIL", kUntil},
    {"WEND", kWend},
    {"ENDWHILE", kWend},
    {"CONTINUE", kWend},
    {"BREAK", kBreak},
    {"WHILELOOP", kWhileLoop},
    {"RETURN", kReturn},
    {"ENDPROC", kEndProc},
    {"GOTO", kGoto},
    {"GOSUB", kGosub},
    {"PROC", kProcSkip},
    {"SUBPROC", kProcSkip},
    {"ERRORPROC", kProcSkip},
    {"SUBCLASSPROC", kProcSkip},
    {"TRACEON", kTraceOn},
    {"TRACEOFF", kTraceOff},
    {"END", kEnd},
    {"PROGEND", kProgEnd},
};

// Statements that stand for a call of a built-in function (the older forms of SET options).
struct Rewrite {
  std::string_view keyword;
  std::string_view option;
};
constexpr Rewrite kRewrites[] = {
    {"CHARSET", "Charset"},   {"SETTRUECOLOR", "TrueColor"},  {"SETAUTOPAINT", "AutoPaint"},
    {"NUMWIDTH", "NumWidth"}, {"STRWIDTH", "StrWidth"},       {"DECIMALS", "Decimals"},
    {"FILEMODE", "Filemode"}, {"ORIENTATION", "Orientation"},
};

// The syntax check of every statement: closed strings, as many "(" as ")" outside them.
ErrorCode CheckBrackets(std::string_view text) {
  int balance = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'') break;
    if (c == '"') {
      const size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) return ErrorCode::StringEndMissing;
      i = close;
      continue;
    }
    if (c == '(') ++balance;
    if (c == ')') --balance;
  }
  return balance == 0 ? ErrorCode::None : ErrorCode::BracketsUnbalanced;
}

bool ConditionFalse(const Value& value) { return value.integer == 0; }

}  // namespace

void Machine::Prepare(LineCache& cache, std::string_view line, bool executed) {
  cache = LineCache();
  line = Trim(line);
  SplitStatement(line, cache.keyword, cache.args);
  if (line.empty()) cache.keyword = "REM";
  const std::string& keyword = cache.keyword;
  if (!executed && keyword != "REM") cache.bracket_error = CheckBrackets(cache.args);
  cache.kind = kFallback;
  if (!executed && keyword == "$B") {
    cache.kind = kBreakpoint;
  } else if (!executed && keyword == "$D") {
    cache.kind = kDebugOut;
  } else if (!executed && keyword.ends_with(':') && cache.args.empty()) {
    cache.kind = kLabel;
  } else if (keyword == "EXECUTE") {
    cache.kind = kExecute;
  } else if (keyword == "CASE") {
    cache.kind = kCase;
  } else if (keyword == "CASENOT") {
    cache.kind = kCaseNot;
  } else if (keyword.starts_with("//") || keyword.starts_with('\'') || keyword == "REM" ||
             keyword == "SETLFN" || keyword == "DEF" || keyword == "$O+" || keyword == "$O-") {
    cache.kind = kNothing;
  }
  if (cache.kind == kFallback) {
    // A trailing comment goes, then the older statement forms become function calls.
    std::string_view args = cache.args;
    const size_t quote = PosTopLevel('\'', args);
    if (quote != std::string_view::npos) args = args.substr(0, quote);
    const size_t slashes = PosOutsideQuotes("//", args);
    if (slashes != std::string_view::npos) args = args.substr(0, slashes);
    cache.args = std::string(Trim(args));
    if (keyword == "MESSAGEBOX") {
      cache.args = "MessageBox(" + cache.args + ")";
      cache.keyword = "@";
    }
    for (const Rewrite& rewrite : kRewrites) {
      if (keyword != rewrite.keyword) continue;
      cache.args = "Set(\"" + std::string(rewrite.option) + "\", " + cache.args + ")";
      cache.keyword = "@";
    }
    for (const KeywordKind& entry : kInline) {
      if (cache.keyword == entry.keyword) cache.kind = entry.kind;
    }
    if (cache.kind == kFallback) {
      cache.statement = registry.FindStatement(cache.keyword);
      if (cache.statement) cache.kind = kHandler;
      cache.windows = cache.statement && PumpsAfter(*cache.statement, cache.args);
      if (cache.statement && cache.statement->direct != Direct::None)
        cache.kind = DirectKind(cache.statement->direct);
      if (cache.kind == kHandler && cache.windows) cache.kind = kWindowsHandler;
    }
  }
  if (cache.bracket_error != ErrorCode::None) {
    cache.checked_kind = cache.kind;
    cache.kind = kBracketError;
  }
  cache.site = std::make_unique<ArgumentSite>();
  cache.site->text = cache.args;
}

namespace {

// A line's bracket error is raised each time it runs, before the statement, which runs all the same.
void RaiseBracketErrorOf(Machine& m, const LineCache& cache) {
  m.RaiseError(cache.bracket_error,
               cache.bracket_error == ErrorCode::BracketsUnbalanced ? std::string_view(cache.args) : "");
}

}  // namespace

uint8_t Machine::Checks(LineCache& cache, int32_t line) {
  if (cache.kind == kUnprepared) Prepare(cache, store.lines[line], false);
  uint8_t kind = cache.kind;
  if (kind == kBracketError) {
    kind = cache.checked_kind;
    RaiseBracketErrorOf(*this, cache);
  }
  if (trace_on || program.options().debug_mode > 0) TraceLine(cache);
  return kind;
}

void Machine::RaiseBracketError(LineCache& cache, Frame& frame) {
  RaiseBracketErrorOf(*this, cache);
  Dispatch(cache, cache.checked_kind, frame);
}

void Machine::AfterStatementSlow() {
  const bool windows = windows_due;
  windows_due = false;
  // The rare work after a statement, when it is due: a pump request, a Windows statement, a raised
  // error, or 256 statements since the clock was last read.
  if (statements_since_tick >= 256 || windows || pump_now_ || error.number > 0) {
    if (statement_limit != 0) CountTowardsLimit();
    const Options& options = program.options();
    if (!no_pump && !options.fast_mode) {
      bool due = windows || pump_now_;
      // Pure computation pumps once per clock tick; reading the clock is cheap, but not free.
      if (!due && statements_since_tick >= 256) {
        statements_since_tick = 0;
        const uint64_t tick = program.clock().Milliseconds();
        due = tick != last_tick;
        last_tick = tick;
      }
      if (due) {
        pump_now_ = false;
        program.pump().Pump();
      }
    } else {
      // Pumping is suspended (FASTMODE, a subclass procedure): a Windows statement's pump waits as a
      // function's does; the clock is not read, the count starts again, so that the statements in
      // between take the fast path.
      if (windows) pump_now_ = true;
      if (statements_since_tick >= 256) statements_since_tick = 0;
    }
    if (options.on_error && error.number > 0 && !error_proc_running) StartErrorProc();
  }
  if (!stop) program.pump().BeforeNextStatement();
  UpdateLineChecks();
  // A pump request waits while pumping is suspended; whatever lifts the suspension asks again
  // (ResumePumping).
  const bool pump_waits = pump_now_ && !no_pump && !program.options().fast_mode;
  attention_at = pump_waits || windows_due || error.number > 0 ? 0 : 256;
}

int32_t Machine::ScanFrom(Scan scan) {
  LineCache& cache = line_cache[cur_line];
  int32_t& known = cache.scans[static_cast<int>(scan)];
  if (caches && known != 0) return known;
  int nesting = 0;
  int32_t target = -1;
  for (int32_t i = cur_line + 1; i <= line_count && target < 0; ++i) {
    const BlockWord word = block_words[i];
    bool opener = false, closer = false, stop_here = false;
    switch (scan) {
      case Scan::ToElse:
        opener = word == BlockWord::If || word == BlockWord::IfNot;
        closer = word == BlockWord::EndIf;
        stop_here = word == BlockWord::ElseIf || word == BlockWord::Else;
        break;
      case Scan::ToEndIf:
        opener = word == BlockWord::If || word == BlockWord::IfNot;
        closer = word == BlockWord::EndIf;
        break;
      case Scan::ToNextCase:
        opener = word == BlockWord::Select;
        closer = word == BlockWord::EndSelect;
        stop_here = word == BlockWord::CaseOf || word == BlockWord::Otherwise;
        break;
      case Scan::ToEndSelect:
        opener = word == BlockWord::Select;
        closer = word == BlockWord::EndSelect;
        break;
      case Scan::ToLoopEnd:
        opener = word == BlockWord::While || word == BlockWord::WhileNot || word == BlockWord::WhileLoop;
        closer = word == BlockWord::Wend || word == BlockWord::EndWhile;
        break;
      case Scan::ToBreakEnd:
        opener = word == BlockWord::While || word == BlockWord::WhileNot || word == BlockWord::WhileLoop ||
                 word == BlockWord::Repeat;
        closer = word == BlockWord::Wend || word == BlockWord::EndWhile || word == BlockWord::Until;
        break;
      case Scan::ToEndProc:
        opener = word == BlockWord::Proc || word == BlockWord::Subproc || word == BlockWord::SubclassProc ||
                 word == BlockWord::ErrorProc;
        closer = word == BlockWord::EndProc;
        break;
      case Scan::kCount: break;
    }
    if (opener) {
      ++nesting;
    } else if (closer) {
      if (nesting > 0) {
        --nesting;
      } else {
        target = i;
      }
    } else if (stop_here && nesting == 0) {
      target = i;
    }
  }
  known = target;
  return target;
}

namespace {

[[gnu::noinline]] bool JumpSlow(Machine& m, Scan scan, ErrorCode error, bool before) {
  const int32_t target = m.ScanFrom(scan);
  if (target < 0) {
    m.RaiseError(error);
    m.cur_line = m.line_count;
    return false;
  }
  m.cur_line = before ? target - 1 : target;
  return true;
}

// Leaves cur_line so that the run continues at the target (before: the target line runs next).
bool JumpTo(Machine& m, Scan scan, ErrorCode error, bool before) {
  const int32_t known = m.line_cache[m.cur_line].scans[static_cast<int>(scan)];
  if (known > 0 && m.caches) [[likely]] {
    m.cur_line = before ? known - 1 : known;
    return true;
  }
  return JumpSlow(m, scan, error, before);
}

// The first reading of a line's argument as one expression, which learns its parse.
[[gnu::noinline]] void LearnWhole(Machine& m, LineCache& cache, Frame& frame) {
  ArgumentSite& site = *cache.site;
  m.EvaluateAt(frame, site, 0, Delimiter::Rest, Expect::Any, m.registers);
  if (!m.caches) return;
  for (const ParsedArgument& parse : site.parses) {
    if (parse.offset != 0 || parse.delimiter != ' ' || parse.expect != 0) continue;
    cache.root = parse.root.get();
    cache.found = parse.found;
    cache.no_more = parse.no_more;
  }
}

// The line's argument as one expression into the registers, as EvaluateAt reads it (parses are kept
// for the site's life, so the tree found the first time stays).
inline void EvaluateWhole(Machine& m, LineCache& cache, Frame& frame) {
  Node* root = cache.root;
  if (root == nullptr) [[unlikely]]
    return LearnWhole(m, cache, frame);
  m.registers_text = nullptr;
  root->Eval(m, frame, m.registers);
  m.delimiter = cache.found;
  if (cache.no_more) m.no_more_args = true;
}

[[gnu::always_inline]] inline LoopFrame& EnterLoop(Machine& m) {
  ++m.loop_depth;
  if (static_cast<int32_t>(m.loops.size()) <= m.loop_depth) m.loops.resize(m.loop_depth + 1);
  return m.loops[m.loop_depth];
}

void WhileHead(Machine& m, LineCache& cache, Frame& frame, bool negated) {
  EvaluateWhole(m, cache, frame);
  const bool run = ConditionFalse(m.registers) == negated;
  LoopFrame& loop = EnterLoop(m);
  loop.head = m.cur_line;
  loop.counter = m.loops[m.loop_depth - 1].counter;
  if (!run) {
    JumpTo(m, Scan::ToLoopEnd, ErrorCode::EndWhileMissing, false);
    --m.loop_depth;
  }
}

void RepeatHead(Machine& m) {
  LoopFrame& loop = EnterLoop(m);
  loop.head = m.cur_line;
  loop.counter = m.loops[m.loop_depth - 1].counter;
}

}  // namespace

// The next round of a running WHILELOOP; inlined where the loop's head and end run.
inline void Machine::WhileLoop(ArgumentSite& site, Frame& frame) {
  const int32_t depth = loop_depth + 1;
  if (depth < static_cast<int32_t>(loops.size()) && loops[depth].active) [[likely]] {
    loop_depth = depth;
    LoopFrame& loop = loops[depth];
    int32_t next = 0;
    const bool past_range = __builtin_add_overflow(loop.counter, loop.step, &next);
    loop.counter = next;
    if (past_range || (loop.step > 0 ? next > loop.limit : next < loop.limit)) EndWhileLoop();
    return;
  }
  StartWhileLoop(site, frame);
}

// WEND and UNTIL go back to the loop's head. When nothing is due after them and the head is a loop
// statement, the head runs here as the next statement, which saves a pass through the run loop; the
// statements are counted and the slow path taken as before.
inline void Machine::LoopBack(LineCache& from, int32_t head, Frame& frame) {
  if (&from == &line_cache[cur_line] && !line_checks && statements_since_tick + 1 < attention_at) {
    LineCache& target = line_cache[head];
    const uint8_t kind = target.kind;
    if (kind >= kWhileLoop && kind <= kRepeat) {
      ++statements_since_tick;
      cur_line = head;
      context_line = head;
      if (kind == kWhileLoop) return WhileLoop(*target.site, frame);
      if (kind == kRepeat) return RepeatHead(*this);
      return WhileHead(*this, target, frame, kind == kWhileNot);
    }
  }
  cur_line = head - 1;
}

void Machine::Execute(LineCache& cache, Frame& frame) {
  Dispatch(cache, cache.kind == kBracketError ? cache.checked_kind : cache.kind, frame);
}

// The first run of a line (without line checks, which prepare it themselves).
void Machine::PrepareAndRun(LineCache& cache, Frame& frame) {
  Prepare(cache, store.lines[cur_line], false);
  Dispatch(cache, cache.kind, frame);
}

// The statement's own work; inlined into the run loop, which saves a call per statement.
inline void Machine::Dispatch(LineCache& cache, uint8_t kind, Frame& frame) {
  // A line not prepared yet has no site yet.
  if (kind <= kBracketError) [[unlikely]]
    return kind == kUnprepared ? PrepareAndRun(cache, frame) : RaiseBracketError(cache, frame);
  ArgumentSite& site = *cache.site;
  switch (kind) {
    case kNothing:
    case kLabel: return;
    case kBreakpoint: return Breakpoint(cache);
    case kDebugOut: return DebugOut(cache, frame);
    case kExecute: return ExecuteText(site, frame);
    case kCase:
    case kCaseNot:
      EvaluateWhole(*this, cache, frame);
      if (ConditionFalse(registers) == (kind == kCase)) ++cur_line;
      return;
    case kExpression: EvaluateWhole(*this, cache, frame); return;
    case kIf:
    case kIfNot: {
      ++if_depth;
      if (static_cast<int32_t>(if_stack.size()) <= if_depth) if_stack.resize(if_depth + 1);
      if_stack[if_depth] = true;
      EvaluateWhole(*this, cache, frame);
      if (ConditionFalse(registers) == (kind == kIf)) {
        if_stack[if_depth] = false;
        JumpTo(*this, Scan::ToElse, ErrorCode::EndIfOrElseMissing, true);
      }
      return;
    }
    case kElseIf:
      EvaluateWhole(*this, cache, frame);
      if (!ConditionFalse(registers) && !if_stack[if_depth]) {
        if_stack[if_depth] = true;
      } else {
        JumpTo(*this, Scan::ToElse, ErrorCode::EndIfOrElseMissing, true);
      }
      return;
    case kElse:
      if (if_stack[if_depth]) {
        JumpTo(*this, Scan::ToEndIf, ErrorCode::EndIfMissing, true);
      } else {
        if_stack[if_depth] = true;
      }
      return;
    case kEndIf:
      if (--if_depth < 0) {
        if_depth = 0;
        RaiseError(ErrorCode::IfMissing);
      }
      return;
    case kSelect: return Select(cache, frame);
    case kCaseOf: return CaseOf(site, frame);
    case kOtherwise:
      if (select_depth == 0) return RaiseError(ErrorCode::SelectMissing);
      if (selects[select_depth].matched) {
        JumpTo(*this, Scan::ToEndSelect, ErrorCode::EndSelectMissing, true);
      } else {
        selects[select_depth].matched = true;
      }
      return;
    case kEndSelect:
      if (--select_depth < 0) {
        select_depth = 0;
        RaiseError(ErrorCode::SelectMissing);
      }
      return;
    case kWhile:
    case kWhileNot: return WhileHead(*this, cache, frame, kind == kWhileNot);
    case kRepeat: return RepeatHead(*this);
    case kUntil: {
      if (loop_depth == 0) return RaiseError(ErrorCode::LoopMissing);
      EvaluateWhole(*this, cache, frame);
      const int32_t head = loops[loop_depth].head;
      --loop_depth;
      if (ConditionFalse(registers)) LoopBack(cache, head, frame);
      return;
    }
    case kWend: {
      if (loop_depth == 0) return RaiseError(ErrorCode::LoopMissing);
      const int32_t head = loops[loop_depth].head;
      --loop_depth;
      return LoopBack(cache, head, frame);
    }
    case kBreak:
      if (loop_depth == 0) return RaiseError(ErrorCode::LoopMissing);
      loops[loop_depth].active = false;
      if (JumpTo(*this, Scan::ToBreakEnd, ErrorCode::EndWhileMissing, false)) --loop_depth;
      return;
    case kWhileLoop: return WhileLoop(site, frame);
    case kReturn:
      if (!site.text.empty()) {
        EvaluateWhole(*this, cache, frame);
        if (registers.type == ValueType::Member) [[unlikely]]
          RaiseError(ErrorCode::BadFunctionValue);
        SettleRegisters();
        // The value is in the registers; a function call's own record ends with the call, unread.
        if (calls[call_top].record != &frame) {
          frame.slots[0] = registers;
          frame.WroteResult();
        }
      }
      // A function's return ends its nested run; other returns go by Leave.
      if (call_top > 0 && calls[call_top].kind == CallKind::Nested) [[likely]] {
        PopFrame();
        leave_run = true;
        return;
      }
      return Leave(false);
    case kEndProc: return Leave(true);
    case kGoto:
    case kGosub: return Jump(site, frame, kind == kGosub);
    case kProcSkip: JumpTo(*this, Scan::ToEndProc, ErrorCode::EndProcMissing, false); return;
    case kTraceOn:
      trace_on = true;
      UpdateLineChecks();
      return;
    case kTraceOff:
      trace_on = false;
      UpdateLineChecks();
      return;
    case kEnd: return End(site, frame);
    case kProgEnd: stop = true; return;
    case kHandler: return RunHandler(cache, frame);
    case kWindowsHandler:
      RunHandler(cache, frame);
      windows_due = true;
      attention_at = 0;
      return;
    case kLet:
      if (LetNumber(*this, site, frame)) return;
      return Let(site, frame);
    case kInc: return Step(*cache.site, frame, 1);
    case kDec: return Step(*cache.site, frame, -1);
    case kParameters: return Parameters(*cache.site, frame);
    case kDeclare: return Declare(*cache.site, frame);
    case kFallback:
    default: return Fallback(cache, frame);
  }
}

// The run loop, inlined where a function's body runs (CallProcedure) and in RunCached, so that a nested
// function call stacks no frame of its own for it.
[[gnu::always_inline]] inline void Machine::RunLoop(Frame& frame, int32_t start_line, bool body) {
  UpdateLineChecks();
  cur_line = start_line;
  if (stop) return;
  // Most procedures begin with PARAMETERS naming plain scalars: when no check of the line and nothing
  // after a statement is due, that line is run here as the loop would run it (and counted), which saves
  // a round of the loop for each call.
  if (body && start_line < line_count && !line_checks && statements_since_tick + 1 < attention_at) {
    const int32_t first = start_line + 1;
    LineCache& cache = line_cache[first];
    if (cache.kind == kParameters && BindPlainParameters(*cache.site, frame)) {
      cur_line = context_line = first;
      ++statements_since_tick;
    }
  }
  while (cur_line < line_count) {
    const int32_t line = ++cur_line;
    LineCache& cache = line_cache[line];
    Dispatch(cache, Begin(cache, line), frame);
    // A statement that ends the program or this run leaves at once.
    if (stop) [[unlikely]] {
      leave_run = false;
      return;
    }
    AfterStatement();
    if (leave_run) [[unlikely]] {
      leave_run = false;
      return;
    }
  }
}

void Machine::RunCached(Frame& frame, int32_t start_line, bool body) { RunLoop(frame, start_line, body); }

void Machine::CallProcedure(int32_t line, Frame& caller, ArgumentSite& site, uint32_t position,
                            bool prefix_with) {
  if (stop) return;
  if (StackTooDeep()) [[unlikely]]
    Fatal(ErrorCode::CallsTooDeep);
  SavedRun saved(*this);
  PooledFrame pooled(frames);
  Frame& callee = pooled.get();
  EnterProcedure(line, caller, site, position, prefix_with ? &saved : nullptr, callee);
  if (stop) return;
  method_line = 0;
  if (caches) {
    RunLoop(callee, line, true);
  } else {
    RunUncached(callee, line);
  }
  SettleRegisters();
}

void Machine::RunUncached(Frame& frame, int32_t start_line) {
  UpdateLineChecks();
  cur_line = start_line;
  while (cur_line < line_count && !stop) {
    const int32_t line = ++cur_line;
    const auto cache = std::make_unique<LineCache>();
    Prepare(*cache, store.lines[line], false);
    Dispatch(*cache, Begin(*cache, line), frame);
    if (!stop) AfterStatement();
    if (leave_run) {
      leave_run = false;
      return;
    }
  }
}

// The rarer paths live in functions of their own, so that the executor's frame stays small: every
// nested function call of a program stacks one.
void Machine::RunHandler(LineCache& cache, Frame& frame) {
  Call call(program, frame, *cache.site, cache.keyword, Delimiter::Rest, &registers);
  cache.statement->handler(call);
}

void Machine::End(ArgumentSite& site, Frame& frame) {
  stop = true;
  program.set_exit_code(0);
  if (!site.text.empty()) {
    EvaluateAt(frame, site, 0, Delimiter::Rest, Expect::Any, registers);
    program.Exit(registers.integer);
  }
}

void Machine::ExecuteText(ArgumentSite& site, Frame& frame) {
  // An executed text that executes itself nests on the machine stack.
  if (StackTooDeep()) Fatal(ErrorCode::CallsTooDeep);
  EvaluateAt(frame, site, 0, Delimiter::Rest, Expect::Any, registers);
  const std::string text = registers.text();
  // Executed texts are kept by their text, up to a bound; past it they are prepared each time.
  const auto found = caches ? executed.find(text) : executed.end();
  // Only the line itself decides on the pump after it: an executed Windows statement does not.
  if (found != executed.end()) {
    keyword = found->second->keyword;
    Execute(*found->second, frame);
  } else if (caches && executed.size() < 4096) {
    auto made = std::make_unique<LineCache>();
    Prepare(*made, text, true);
    LineCache& statement = *executed.emplace(text, std::move(made)).first->second;
    keyword = statement.keyword;
    Execute(statement, frame);
  } else {
    LineCache local;
    Prepare(local, text, true);
    keyword = local.keyword;
    Execute(local, frame);
  }
  windows_due = false;
}

void Machine::Fallback(LineCache& cache, Frame& frame) {
  if (stop) return;
  if (CallProcStatement(cache, frame)) return;
  if (cache.call_text == nullptr) {
    const std::string text = cache.keyword + cache.args;
    if (!IsCallText(text)) return RaiseError(ErrorCode::UnknownStatement, cache.keyword);
    auto& made = executed["\x01" + text];
    if (!made) {
      made = std::make_unique<LineCache>();
      made->site = std::make_unique<ArgumentSite>();
      made->args = text;
      made->site->text = made->args;
    }
    cache.call_text = made.get();
  }
  EvaluateAt(frame, *cache.call_text->site, 0, Delimiter::Rest, Expect::Any, registers);
}

void Machine::Select(LineCache& cache, Frame& frame) {
  ++select_depth;
  if (static_cast<int32_t>(selects.size()) <= select_depth) selects.resize(select_depth + 1);
  EvaluateWhole(*this, cache, frame);
  SelectFrame& select = selects[select_depth];
  if (static_cast<int>(registers.type) > 4) RaiseError(ErrorCode::WrongParameterType, cache.args);
  select.matched = false;
  SettleRegisters();
  select.selector = registers;
  select.table = nullptr;
  if (caches && !line_checks && &cache == &line_cache[cur_line]) SelectByTable(cache);
}

namespace {

enum class CaseOp : uint8_t { Eq, Ne, Lt, Gt, Le, Ge, Never };

struct CaseItem {
  CaseOp op;
  uint32_t at;
  int32_t parse = -1;     // the item's parse in the site
  bool constant = false;  // a number literal: its value is `value`, nothing to evaluate
  // What the parse says of its end: the delimiter found, no more arguments, the end of the text.
  char found = ' ';
  bool no_more = false;
  bool last = false;
  Value value;
};

struct CasePlan {
  std::vector<CaseItem> items;
  bool constant = true;  // every item a number literal
};

CaseOp CaseOpOf(std::string_view op) {
  if (op.empty() || op == "=") return CaseOp::Eq;
  if (op == "<>") return CaseOp::Ne;
  if (op == "<") return CaseOp::Lt;
  if (op == ">") return CaseOp::Gt;
  if (op == "<=") return CaseOp::Le;
  if (op == ">=") return CaseOp::Ge;
  return CaseOp::Never;  // any other pair never matches
}

bool CaseMatches(const Value& selector, CaseOp op, const Value& item) {
  int order = 0;
  switch (selector.type) {
    case ValueType::Text: {
      const std::string& a = selector.text();
      const std::string& b = item.text();
      const size_t n = std::min(a.size(), b.size());
      for (size_t i = 0; i < n && order == 0; ++i) {
        order = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
      }
      if (order == 0) order = a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
      break;
    }
    case ValueType::Float:
      order = selector.number < item.number ? -1 : selector.number > item.number ? 1 : 0;
      break;
    case ValueType::Integer:
    case ValueType::Long:
      order = selector.integer < item.integer ? -1 : selector.integer > item.integer ? 1 : 0;
      break;
    default: return false;
  }
  switch (op) {
    case CaseOp::Eq: return order == 0;
    case CaseOp::Ne: return order != 0;
    case CaseOp::Lt: return order < 0;
    case CaseOp::Gt: return order > 0;
    case CaseOp::Le: return order <= 0;
    case CaseOp::Ge: return order >= 0;
    case CaseOp::Never: return false;
  }
  return false;
}

// Numbers are compared here; texts and other selectors by CaseMatches.
inline bool CaseMatchesNumber(const Value& selector, CaseOp op, const Value& item) {
  if (selector.type != ValueType::Integer && selector.type != ValueType::Long) [[unlikely]]
    return CaseMatches(selector, op, item);
  const int32_t a = selector.integer, b = item.integer;
  switch (op) {
    case CaseOp::Eq: return a == b;
    case CaseOp::Ne: return a != b;
    case CaseOp::Lt: return a < b;
    case CaseOp::Gt: return a > b;
    case CaseOp::Le: return a <= b;
    case CaseOp::Ge: return a >= b;
    case CaseOp::Never: return false;
  }
  return false;
}

}  // namespace

namespace {

// What CASEOF lines leave in the registers besides their match: the delimiter of the last item read
// and whether the argument text was used up.
struct CaseEffect {
  bool any = false;  // no line, no change
  bool sets_delimiter = false;
  char delimiter = ' ';
  bool no_more = false;
};

CaseEffect Then(const CaseEffect& first, CaseEffect second) {
  if (!second.any) return first;
  if (!second.sets_delimiter) {
    second.sets_delimiter = first.sets_delimiter;
    second.delimiter = first.delimiter;
  }
  return second;
}

void Apply(Machine& m, const CaseEffect& effect) {
  if (!effect.any) return;
  if (effect.sets_delimiter) m.delimiter = effect.delimiter;
  m.no_more_args = effect.no_more;
}

// The CASEOF lines of a SELECT that hold number literals only, from the first line after it on, with
// their items in the order a run of those lines compares them. The SELECT finds its case here and
// goes straight to it; a case body that ends at the next of these lines goes straight to ENDSELECT.
// The lines passed over count as statements run, and nothing is passed over while a line would be
// traced or the slow path after a statement would be due, so every line runs at its moment as before.
struct SelectTable {
  struct Item {
    CaseOp op;
    int32_t index;  // of its line in `lines`
    Value value;
  };
  std::vector<Item> items;
  // For a number selector when every item asks for equality: the case of each value from `lowest` on
  // (the number of lines where none).
  std::vector<int32_t> by_value;
  int32_t lowest = 0;
  std::vector<int32_t> lines;
  std::vector<CaseEffect> before;  // before[k]: what lines[0] to lines[k - 1] leave in the registers
  std::vector<CaseEffect> after;   // after[k]: what the lines behind lines[k] leave
  int32_t rest = -1;  // the line after them: OTHERWISE, ENDSELECT, a CASEOF evaluated each time; -1: none
  int32_t end = 0;    // the ENDSELECT that rest leads to by itself (rest an OTHERWISE or that ENDSELECT)
  int32_t tail = 0;   // the statements from rest to end, both counted
  // A line met before its first run, whose kind or items are not known yet: once they are, the table
  // is made again.
  int32_t pending = 0;
};

bool Learnt(const LineCache& cache) {
  return cache.kind != kUnprepared && (cache.kind != kCaseOf || cache.site->plan != nullptr);
}

int32_t ScanAt(Machine& m, int32_t line, Scan scan) {
  const int32_t saved = m.cur_line;
  m.cur_line = line;
  const int32_t target = m.ScanFrom(scan);
  m.cur_line = saved;
  return target;
}

std::shared_ptr<SelectTable> MakeSelectTable(Machine& m, int32_t select_line) {
  auto table = std::make_shared<SelectTable>();
  std::vector<CaseEffect> own;
  CaseEffect so_far;
  int32_t line = select_line + 1;
  for (; line > 0 && line <= m.line_count; line = ScanAt(m, line, Scan::ToNextCase)) {
    const LineCache& cache = m.line_cache[line];
    if (!Learnt(cache)) {
      table->pending = line;
      break;
    }
    if (cache.kind != kCaseOf) break;
    const auto& plan = *static_cast<const CasePlan*>(cache.site->plan.get());
    if (!plan.constant) break;
    // The same steps as a run of the line (Machine::CaseOf).
    const auto index = static_cast<int32_t>(table->lines.size());
    CaseEffect effect{.any = true, .no_more = cache.site->text.empty()};
    for (const CaseItem& entry : plan.items) {
      if (effect.no_more) break;
      effect.sets_delimiter = true;
      effect.delimiter = entry.found;
      if (entry.no_more) effect.no_more = true;
      table->items.push_back({entry.op, index, entry.value});
      if (entry.last) break;
    }
    table->before.push_back(so_far);
    so_far = Then(so_far, effect);
    own.push_back(effect);
    table->lines.push_back(line);
  }
  table->before.push_back(so_far);
  if (line <= 0 || line > m.line_count) return table;  // no end: the lines run and raise the error
  table->rest = line;
  const LineCache& rest = m.line_cache[line];
  if (rest.kind == kEndSelect) {
    table->end = line;
    table->tail = 1;
  } else if (rest.kind == kOtherwise) {
    const int32_t end = ScanAt(m, line, Scan::ToEndSelect);
    if (end > 0 && !Learnt(m.line_cache[end])) {
      table->pending = end;
    } else if (end > 0 && m.line_cache[end].kind == kEndSelect) {
      table->end = end;
      table->tail = 2;
    }
  }
  // Equality items of few distinct values take a look-up by the value, the first line winning.
  const auto count = static_cast<int32_t>(table->lines.size());
  if (!table->items.empty() && std::all_of(table->items.begin(), table->items.end(),
                                           [](const auto& item) { return item.op == CaseOp::Eq; })) {
    const auto [low, high] =
        std::minmax_element(table->items.begin(), table->items.end(),
                            [](const auto& a, const auto& b) { return a.value.integer < b.value.integer; });
    const int64_t span = int64_t{high->value.integer} - low->value.integer + 1;
    if (span <= 256) {
      table->lowest = low->value.integer;
      table->by_value.assign(span, count);
      for (auto item = table->items.rbegin(); item != table->items.rend(); ++item)
        table->by_value[item->value.integer - table->lowest] = item->index;
    }
  }
  table->after.resize(own.size());
  CaseEffect behind;
  for (size_t k = own.size(); k-- > 0;) {
    table->after[k] = behind;
    behind = Then(own[k], behind);
  }
  return table;
}

}  // namespace

bool Machine::SelectByTable(LineCache& cache) {
  auto* table = static_cast<const SelectTable*>(cache.site->plan.get());
  if (table == nullptr || (table->pending != 0 && Learnt(line_cache[table->pending]))) [[unlikely]] {
    cache.site->plan = MakeSelectTable(*this, cur_line);
    table = static_cast<const SelectTable*>(cache.site->plan.get());
  }
  const auto count = static_cast<int32_t>(table->lines.size());
  if (count == 0 || table->rest < 0) return false;
  SelectFrame& select = selects[select_depth];
  int32_t found = count;
  const Value& selector = select.selector;
  if (!table->by_value.empty() && (selector.type == ValueType::Integer || selector.type == ValueType::Long)) {
    const uint32_t at = static_cast<uint32_t>(selector.integer) - static_cast<uint32_t>(table->lowest);
    if (at < table->by_value.size()) found = table->by_value[at];
  } else {
    for (const SelectTable::Item& item : table->items) {
      if (CaseMatchesNumber(selector, item.op, item.value)) {
        found = item.index;
        break;
      }
    }
  }
  // The lines up to the case found, which runs here too, count as statements before the check after
  // the SELECT; without a case found the line after the constant ones runs next.
  const int32_t passed = found < count ? found + 1 : count;
  if (statements_since_tick + passed + 1 >= attention_at) return false;
  statements_since_tick += passed;
  Apply(*this, table->before[passed]);
  if (found < count) {
    select.matched = true;
    cur_line = table->lines[found];
  } else {
    cur_line = table->rest - 1;
  }
  select.table = table;
  select.found = found;
  return true;
}

// A CASEOF line after the body of the case that matched: the constant lines behind it, the OTHERWISE
// and the ENDSELECT run here, as they would one by one.
bool Machine::SkipToEndSelect() {
  const SelectFrame& select = selects[select_depth];
  const auto* table = static_cast<const SelectTable*>(select.table);
  if (table == nullptr || line_checks) return false;
  const int32_t at = select.found + 1;
  const auto count = static_cast<int32_t>(table->lines.size());
  if (at >= count || table->lines[at] != cur_line || table->end == 0) return false;
  const uint32_t passed = count - 1 - at + table->tail;
  if (statements_since_tick + passed + 1 >= attention_at) return false;
  statements_since_tick += passed;
  Apply(*this, table->after[at]);
  cur_line = table->end;
  --select_depth;
  return true;
}

void Machine::CaseOf(ArgumentSite& site, Frame& frame) {
  if (select_depth == 0) return RaiseError(ErrorCode::SelectMissing);
  const auto* plan = static_cast<const CasePlan*>(site.plan.get());
  if (plan == nullptr || !caches) [[unlikely]]
    return CaseOfLearn(site, frame);
  bool match = false;
  no_more_args = site.text.empty();
  if (plan->constant) {
    // Literals only: nothing to evaluate, the same steps as below.
    const Value& selector = selects[select_depth].selector;
    for (const CaseItem& entry : plan->items) {
      if (no_more_args) break;
      delimiter = entry.found;
      if (entry.no_more) no_more_args = true;
      if (CaseMatchesNumber(selector, entry.op, entry.value)) match = true;
      if (entry.last) break;
    }
    return CaseDone(match);
  }
  CaseOfEvaluated(site, frame);
}

// Items that are no literals are evaluated each time.
void Machine::CaseOfEvaluated(ArgumentSite& site, Frame& frame) {
  const auto* plan = static_cast<const CasePlan*>(site.plan.get());
  bool match = false;
  Value item;
  for (const CaseItem& entry : plan->items) {
    if (no_more_args) break;
    const ParsedArgument& parse = site.parses[entry.parse];
    const uint32_t end = parse.end;
    const char found = parse.found;
    const bool no_more = parse.no_more;
    const Value* value = &entry.value;
    if (!entry.constant) {
      parse.root->Eval(*this, frame, item);
      value = &item;
    }
    delimiter = found;
    if (no_more) no_more_args = true;
    if (CaseMatches(selects[select_depth].selector, entry.op, *value)) match = true;
    if (end >= site.text.size()) break;
  }
  CaseDone(match);
}

void Machine::CaseDone(bool match) {
  SelectFrame& select = selects[select_depth];
  if (match && !select.matched) {
    select.matched = true;
  } else if (!select.matched || !SkipToEndSelect()) {
    JumpTo(*this, Scan::ToNextCase, ErrorCode::EndSelectOrOtherwiseMissing, true);
  }
}

// The first run learns where each item and its comparison stand: the item texts do not change.
void Machine::CaseOfLearn(ArgumentSite& site, Frame& frame) {
  CasePlan learnt;
  bool match = false;
  no_more_args = site.text.empty();
  uint32_t at = 0;
  Value item;
  while (!no_more_args) {
    std::string written;
    while (at < site.text.size() && site.text[at] == ' ') ++at;
    while (at < site.text.size() && written.size() < 2 &&
           std::string_view("<=>").find(site.text[at]) != std::string_view::npos) {
      written += site.text[at++];
      while (at < site.text.size() && site.text[at] == ' ') ++at;
    }
    CaseItem entry{CaseOpOf(written), at};
    at = EvaluateAt(frame, site, entry.at, Delimiter::Item, Expect::Any, item);
    for (size_t i = 0; caches && i < site.parses.size(); ++i) {
      const ParsedArgument& parse = site.parses[i];
      if (parse.offset != entry.at || parse.delimiter != 'p' || parse.expect != 0) continue;
      entry.parse = static_cast<int32_t>(i);
      entry.constant = dynamic_cast<const NumberNode*>(parse.root.get()) != nullptr;
      if (entry.constant) entry.value = item;
      entry.found = parse.found;
      entry.no_more = parse.no_more;
      entry.last = parse.end >= site.text.size();
    }
    if (CaseMatches(selects[select_depth].selector, entry.op, item)) match = true;
    learnt.constant = learnt.constant && entry.constant;
    learnt.items.push_back(std::move(entry));
    if (at >= site.text.size()) break;
  }
  if (caches) site.plan = std::make_shared<CasePlan>(std::move(learnt));
  CaseDone(match);
}

void Machine::EndWhileLoop() {
  loops[loop_depth].active = false;
  JumpTo(*this, Scan::ToLoopEnd, ErrorCode::EndWhileMissing, false);
  --loop_depth;
}

void Machine::StartWhileLoop(ArgumentSite& site, Frame& frame) {
  // The limits are read in the enclosing loop, so that &LOOP there is the outer counter.
  int count = 1;
  for (size_t at = 0, comma; (comma = PosTopLevel(',', site.text.substr(at))) != std::string_view::npos;
       at += comma + 1) {
    ++count;
  }
  int32_t values[3] = {1, 0, 1};
  uint32_t at = 0;
  Value value;
  const int first = count == 1 ? 1 : 0;
  for (int i = 0; i < std::min(count, 3); ++i) {
    at = EvaluateAt(frame, site, at, i + 1 == count ? Delimiter::Rest : Delimiter::Comma, Expect::Any, value);
    values[first + i] = value.integer;
  }
  LoopFrame& loop = EnterLoop(*this);
  loop.head = cur_line;
  loop.active = true;
  if (values[2] == 0) {
    RaiseError(ErrorCode::BadWhileLoop);
    loop.active = false;
    JumpTo(*this, Scan::ToLoopEnd, ErrorCode::EndWhileMissing, false);
    --loop_depth;
    return;
  }
  loop.counter = values[0];
  loop.limit = values[1];
  loop.step = values[2];
  if (loop.step > 0 ? values[0] > loop.limit : values[0] < loop.limit) EndWhileLoop();
}

}  // namespace quendra
