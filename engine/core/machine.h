// The engine's state of one running program and the operations that the executor, the evaluator and
// the engine's own statements share. Program owns one Machine; nothing in the engine is global.
//
// What must stay true:
// - The program store does not change after loading; line caches and argument sites point into it.
// - `registers` is the value the last argument left: a function that ends without RETURN value gives
//   it, and so does the subclass procedure.
// - Every nested run of the executor saves and restores the position, the call-stack height, the
//   argument count, both WITH names, NoMoreArgs and the IF and SELECT depths. (The keyword of the last
//   executed text and the source file are not read while a program runs, so they are not saved.)
#pragma once

#include <climits>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/call.h"
#include "engine/core/text_rules.h"
#include "engine/expressions/node.h"
#include "engine/program.h"
#include "engine/registry/registry.h"
#include "engine/source/program_store.h"
#include "engine/variables/variables.h"

namespace quendra {

class TextChannels;
struct MemberPath;
class SavedRun;

enum class CallKind : uint8_t { Same = 0, Nested = 1, ErrorProc = 2 };

// How deep calls may nest: beyond it a call ends the program in fatal error 114, whatever its kind.
// Statement calls, GOSUB and error procedures continue in the same run and so use no machine stack,
// only a frame on `calls` (36 bytes in the 32-bit build) and their locals: without this bound endless
// recursion of them grows the call stack until the heap of the 32-bit process is exhausted. Nested
// runs (functions, methods, constructors, SUBPROCs, subclass procedures, DEF bodies) and nested
// EXECUTE texts are also bounded by the machine stack (StackTooDeep), which gives the same error.
// What must stay true: every push of `calls` goes through PushFrame or PushCall, and the bound keeps
// the call stack's memory small beside the 2 GB of the process (two million frames take 72 MB).
inline constexpr int32_t kMaxCallDepth = 2'000'000;

struct CallFrame {
  int32_t return_line = 0;
  CallKind kind = CallKind::Same;
  ScopeMark scope;
  int32_t if_depth = 0;
  int32_t select_depth = 0;
  int32_t loop_depth = 0;
  size_t with_depth = 0;
  const Frame* record = nullptr;  // a function call's own argument record, which nobody reads after it
};

struct LoopFrame {
  int32_t counter = 0;
  int32_t limit = 0;
  int32_t step = 0;
  bool active = false;
  int32_t head = 0;
};

struct SelectFrame {
  bool matched = false;
  Value selector;
  // The SELECT's table of constant cases (executor.cpp) when it was used to find the case, and the
  // index of the case it found there.
  const void* table = nullptr;
  int32_t found = -1;
};

struct StructDef {
  std::string name;
  char kind = 's';  // 's' structure, 'o' class
  int32_t size = 0;
  int32_t first = 1;  // first member index
  int32_t last = 0;   // last member index
};

struct Member {
  std::string name;
  char type = '%';
  char access = '+';
  int32_t method_line = 0;
  int32_t size = 0;
  int32_t offset = 0;
};

// The forward scans of the block statements; each line remembers its target per scan.
enum class Scan : uint8_t {
  ToElse,
  ToEndIf,
  ToNextCase,
  ToEndSelect,
  ToLoopEnd,
  ToBreakEnd,
  ToEndProc,
  kCount
};

// The keyword of a stored line as the block scans see it: the first word, matched whole.
enum class BlockWord : uint8_t {
  None,
  If,
  IfNot,
  ElseIf,
  Else,
  EndIf,
  Select,
  CaseOf,
  Otherwise,
  EndSelect,
  While,
  WhileNot,
  WhileLoop,
  Wend,
  EndWhile,
  Repeat,
  Until,
  Proc,
  Subproc,
  SubclassProc,
  ErrorProc,
  EndProc,
};

// What the executor learned about a line the first time it ran it.
struct LineCache {
  // What each run reads comes first. `kind` 0 is a line not prepared yet; a line with a bracket error
  // has its own kind and keeps the statement's in `checked_kind`.
  uint8_t kind = 0;  // the executor's own classification (see executor.cpp)
  uint8_t checked_kind = 0;
  bool windows = false;  // its handler calls into Windows: pump right after it
  std::unique_ptr<ArgumentSite> site;
  // The parse of the whole argument as one expression, once a statement that reads it so ran; what
  // the parse says of its end.
  Node* root = nullptr;
  char found = ' ';
  bool no_more = false;
  int32_t scans[static_cast<int>(Scan::kCount)] = {};  // 0 unknown, -1 not found, else target line
  ErrorCode bracket_error = ErrorCode::None;           // found by the bracket check; raised at each run
  std::string keyword;                                 // upper case
  std::string args;  // the argument text (comments removed, rewrites applied)
  const Statement* statement = nullptr;
  // A statement that is no keyword: the PROC it calls (0 unknown, -1 none; PROC lines are fixed at
  // loading), or the function-call text it stands for.
  int32_t proc_line = 0;
  LineCache* call_text = nullptr;
};

struct ErrorRecord {
  int number = 0;
  int kind = 0;  // 1 warning, 2 error
  std::string extra;
  int line = 0;
  std::string file;
};

class Machine {
 public:
  Machine(Program& program_in, const Registry& families);
  ~Machine();

  Program& program;
  Options& options;
  Registry registry;  // the engine's own tables first, then the families'
  ProgramStore store;
  std::vector<BlockWord> block_words;
  std::vector<LineCache> line_cache;
  bool caches = true;

  // Executor state.
  int32_t cur_line = 0;
  int32_t line_count = 0;
  bool stop = false;
  bool leave_run = false;
  std::string_view keyword;
  int32_t cur_file = -1;     // the source file of the current statement
  int32_t context_line = 0;  // the line the statement context describes
  bool no_pump = false;
  bool error_trapping = false;
  bool error_proc_running = false;
  int32_t error_proc_line = 0;
  int32_t subclass_proc_line = 0;
  bool trace_on = false;
  std::string last_trace_file;
  int32_t proc_arg_count = 0;
  int32_t method_line = 0;  // the PROC line of the running method, for .SUPER.
  uint64_t last_tick = 0;
  uint32_t statements_since_tick = 0;
  // After each statement the executor looks at one thing: whether statements_since_tick reached this.
  // It is 256 (the clock is read then), or 0 while something asks for the slow path: a pump request,
  // a raised error, a Windows statement (windows_due).
  uint32_t attention_at = 256;
  bool windows_due = false;
  // Asks for the message pump after the current statement, for a function, system variable or option
  // that its table marks Effect::Windows.
  void RequestPump() {
    pump_now_ = true;
    attention_at = 0;
  }
  void Attend() { attention_at = 0; }
  // After FASTMODE or a subclass procedure held the pump back: a request that waited is served after
  // the current statement.
  void ResumePumping() {
    if (pump_now_) attention_at = 0;
  }
  // trace_on or a debug mode: every line is traced before it runs.
  bool line_checks = false;
  void UpdateLineChecks() { line_checks = trace_on || options.debug_mode > 0; }
  // Checks left before the run ends; 0: no limit (statement_limit.cpp).
  uint64_t statement_limit = 0;
  int nesting = 0;            // nested runs of the executor in progress
  uintptr_t stack_limit = 0;  // below this address the stack is too deep for another nested run

  // Evaluator registers.
  Value registers;
  // After an append in place (s$ = s$ + t$) the registers stand for the text in this cell; they are
  // made from it only when somebody reads them as a result (see SettleRegisters).
  std::string* registers_text = nullptr;
  void SettleRegisters() {
    if (registers_text != nullptr) [[unlikely]]
      SettleRegistersText();
  }
  void SettleRegistersText();
  FramePool frames;
  ArgumentPool arguments;
  bool no_more_args = false;
  char delimiter = ' ';
  std::string lookup_name;
  bool declaring = false;  // DECLARE or PARAMETERS runs: undeclared names give 0

  Variables vars;
  std::vector<CallFrame> calls{CallFrame{}};
  int32_t call_top = 0;
  std::vector<LoopFrame> loops{LoopFrame{}};
  int32_t loop_depth = 0;
  std::vector<uint8_t> if_stack{0};
  int32_t if_depth = 0;
  std::vector<SelectFrame> selects{SelectFrame{}};
  int32_t select_depth = 0;
  std::string with1, with2;
  std::vector<std::string> with_stack;
  // The WITH names that nested runs keep for their callers, two for each depth (see SavedRun).
  std::deque<std::string> saved_with;
  int32_t fill_index = -1;  // &INDEX

  std::vector<StructDef> structs{StructDef{}};  // index 0 unused
  std::vector<Member> members{Member{}};

  // The four unnamed lists of DIM% ... DIM$ (top index -1 until their DIM ran).
  std::vector<int32_t> dim_ints, dim_longs;
  std::vector<double> dim_floats;
  std::vector<std::string> dim_texts;
  int32_t dim_tops[4] = {-1, -1, -1, -1};

  // Where procedures start: the first PROC or DEF line of each name, SUBPROC lines, methods.
  std::unordered_map<std::string, int32_t> proc_lines;         // PROC lines, for statement calls
  std::unordered_map<std::string, int32_t> function_lines;     // PROC and DEF, the lower line wins
  std::unordered_map<std::string, std::string> def_constants;  // DEF name value
  std::unordered_map<std::string, int32_t> subproc_lines;
  ErrorRecord error;
  const std::string& CurSourceFile() const;
  std::string statement_context;
  // The values the last INPUT read ($INPUT, !INPUT, &INPUT, %INPUT).
  std::string input_text;
  double input_float = 0;
  int32_t input_long = 0, input_int = 0;
  TextChannels* channels = nullptr;
  std::unordered_set<uint32_t> owned_blocks;  // blocks DIM gave to & and % variables
  int32_t subclass_nesting = 0;
  bool subclass_answered = false;
  std::string new_arguments;  // the constructor's arguments that NEW left for the assignment

  // Statements that EXECUTE made, by their text.
  std::unordered_map<std::string, std::unique_ptr<LineCache>> executed;
  std::unordered_map<std::string, int32_t> labels;

  // --- Running ------------------------------------------------------------------------------------
  // Each nested call of a program stacks one run loop, so the loop without caches has its own (its line
  // is on the heap) rather than stacking an executor frame more.
  void Run(Frame& frame, int32_t start_line) {
    if (caches) {
      RunCached(frame, start_line);
    } else {
      RunUncached(frame, start_line);
    }
  }
  // With `body`, start_line is a procedure's PROC line.
  void RunCached(Frame& frame, int32_t start_line, bool body = false);
  [[gnu::always_inline]] void RunLoop(Frame& frame, int32_t start_line, bool body);
  void RunUncached(Frame& frame, int32_t start_line);
  // The run of a procedure's body from the line after its PROC line.
  void RunBody(Frame& frame, int32_t proc_line) {
    if (caches) {
      RunCached(frame, proc_line, true);
    } else {
      RunUncached(frame, proc_line);
    }
  }
  // What every statement does before and after it runs; the rare parts are out of line.
  // Gives the kind to dispatch: the line's own, or, when lines are traced, the statement's after the
  // checks (a bracket error first, then the trace).
  uint8_t Begin(LineCache& cache, int32_t line) {
    context_line = line;
    if (line_checks) [[unlikely]]
      return Checks(cache, line);
    return cache.kind;
  }
  uint8_t Checks(LineCache& cache, int32_t line);
  void AfterStatement() {
    if (++statements_since_tick >= attention_at) [[unlikely]]
      AfterStatementSlow();
  }
  void AfterStatementSlow();
  void CountTowardsLimit();
  void Let(ArgumentSite& site, Frame& frame);
  void Step(ArgumentSite& site, Frame& frame, int sign);
  void Declare(ArgumentSite& site, Frame& frame);
  void Parameters(ArgumentSite& site, Frame& frame);
  // PARAMETERS of plain scalar names, learned, in a procedure that has declared nothing yet: binds
  // them from `frame` and gives true; false (nothing done) when the statement's own way must run.
  bool BindPlainParameters(ArgumentSite& site, Frame& frame);
  void RunHandler(LineCache& cache, Frame& frame);
  void End(ArgumentSite& site, Frame& frame);
  void ExecuteText(ArgumentSite& site, Frame& frame);
  void Fallback(LineCache& cache, Frame& frame);
  void Prepare(LineCache& cache, std::string_view line, bool executed);
  void Execute(LineCache& cache, Frame& frame);
  [[gnu::always_inline]] void Dispatch(LineCache& cache, uint8_t kind, Frame& frame);
  void PrepareAndRun(LineCache& cache, Frame& frame);
  void RaiseBracketError(LineCache& cache, Frame& frame);
  int32_t ScanFrom(Scan scan);
  void Select(LineCache& cache, Frame& frame);
  void CaseOf(ArgumentSite& site, Frame& frame);
  void CaseOfLearn(ArgumentSite& site, Frame& frame);
  void CaseOfEvaluated(ArgumentSite& site, Frame& frame);
  void CaseDone(bool match);
  bool SelectByTable(LineCache& cache);
  bool SkipToEndSelect();
  [[gnu::always_inline]] void WhileLoop(ArgumentSite& site, Frame& frame);
  void StartWhileLoop(ArgumentSite& site, Frame& frame);
  void EndWhileLoop();
  [[gnu::always_inline]] void LoopBack(LineCache& from, int32_t head, Frame& frame);
  // The end of RETURN and ENDPROC, once RETURN's value is in the registers: pops the call frame.
  void Leave(bool end_proc);
  void Jump(ArgumentSite& site, Frame& frame, bool gosub);
  bool CallProcStatement(LineCache& cache, Frame& frame);
  void TraceLine(const LineCache& cache);
  void Breakpoint(const LineCache& cache);
  void DebugOut(LineCache& cache, Frame& frame);
  // The variable listing of $D and the debugger exports.
  std::string ListVariables(std::string_view names);
  void StartErrorProc();
  // Runs the procedure that starts at `line` as a function, reading its arguments from `site` at
  // `position` in the caller's frame. The value it returns is in `registers`.
  void CallProcedure(int32_t line, Frame& caller, ArgumentSite& site, uint32_t position, bool prefix_with);
  // CallProcedure's steps before the body: the call frame, the arguments (with `prefixed`, the caller's
  // WITH name in front of those that begin with ".") into `callee`.
  void EnterProcedure(int32_t line, Frame& caller, ArgumentSite& site, uint32_t position,
                      const SavedRun* prefixed, Frame& callee);
  // obj#.m(...) and .m(...): the method member m@ of the object, run with the object as WITH name.
  void CallMethod(MemberPath& path, Frame& caller, ArgumentSite& site, Value& out);
  // Runs the method at `line` with `object` as both WITH names and the arguments of `site` (its "*." meaning
  // the caller's WITH object when `star`); the value it returns is in `registers`.
  void RunMethod(int32_t line, const std::string& object, bool star, Frame& caller, ArgumentSite& site);
  // The SUBPROC of that name with the arguments at `position` of `site`; false when there is none.
  bool CallSubproc(std::string_view name, Frame& caller, ArgumentSite& site, uint32_t position);
  void PushCall(CallKind kind);
  void PopCall();
  // Pops the top call frame: the position, the scope and the block depths come back, loops left by it
  // are ended and WITH names opened since are dropped. Inlined where a function returns.
  [[gnu::always_inline]] void PopFrame() {
    const CallFrame& frame = calls[call_top];
    cur_line = frame.return_line;
    vars.Restore(frame.scope);
    if_depth = frame.if_depth;
    select_depth = frame.select_depth;
    if (loop_depth > frame.loop_depth) LeaveLoops(frame.loop_depth);
    loop_depth = frame.loop_depth;
    if (with_stack.size() > frame.with_depth) [[unlikely]]
      LeaveWith(frame.with_depth);
    --call_top;
  }
  // Checked on every nested run, so kept inline.
  bool StackTooDeep() const {
    if (stack_limit == 0) return false;
    const char here = 0;
    return reinterpret_cast<uintptr_t>(&here) < stack_limit;
  }

  // --- Arguments ----------------------------------------------------------------------------------
  // Parses (or finds the parse of) the argument at `position` of `site`.
  const ParsedArgument& ParseAt(ArgumentSite& site, uint32_t position, Delimiter delimiter, Expect expect,
                                std::unique_ptr<ParsedArgument>& scratch);
  // Evaluates the argument at `position` into `out` and gives the position behind it.
  uint32_t EvaluateAt(Frame& frame, ArgumentSite& site, uint32_t position, Delimiter delimiter, Expect expect,
                      Value& out, bool* literal = nullptr) {
    // Statements read their arguments in the same order each time: the next parse is the one wanted.
    const size_t count = site.parses.size();
    if (caches && site.next_ < count) {
      const ParsedArgument& parse = site.parses[site.next_];
      if (parse.offset == position && parse.delimiter == static_cast<char>(delimiter) &&
          parse.expect == static_cast<uint8_t>(expect)) {
        site.next_ = site.next_ + 1 < count ? site.next_ + 1 : 0;
        Node* root = parse.root.get();
        const uint32_t end = parse.end;
        const char found = parse.found;
        const bool no_more = parse.no_more;
        if (literal) *literal = parse.literal;
        if (&out == &registers) registers_text = nullptr;
        root->Eval(*this, frame, out);
        this->delimiter = found;
        if (no_more) no_more_args = true;
        return end;
      }
    }
    return EvaluateSlow(frame, site, position, delimiter, expect, out, literal);
  }
  uint32_t EvaluateSlow(Frame& frame, ArgumentSite& site, uint32_t position, Delimiter delimiter,
                        Expect expect, Value& out, bool* literal);
  // The number format of this moment, read in place: every operator result records it.
  NumberFormat format() const {
    return {static_cast<int16_t>(options.decimals), static_cast<int16_t>(options.num_width)};
  }

  // Arrays: DECLARE's, and the temporaries that functions return.
  // The bounds are read from `bounds` (the index text and a comma) when the caller keeps one.
  int32_t DeclareArray(uint32_t symbol, const std::string& name, std::string_view index_text,
                       ArgumentSite* bounds, Frame& frame);
  int32_t MakeTemporaryArray();
  void ReleaseTemporary(int32_t index);

  // --- Errors -------------------------------------------------------------------------------------
  // What Call::Quietly puts aside while it runs, innermost last.
  struct QuietSaved {
    ErrorRecord error;
    int32_t error_level = 0;
  };
  std::vector<QuietSaved> quiet_saved;
  void RaiseError(ErrorCode code, std::string_view extra = {});
  void RaiseWarning(ErrorCode code, std::string_view extra = {});
  [[noreturn]] void Fatal(ErrorCode code, std::string_view extra = {});
  std::string ContextFor(int32_t line) const;
  int32_t SourceLine(int32_t line) const {
    return line >= 0 && line <= store.line_count() ? store.debug[line].line : 0;
  }

  // A site for a text made at run time, kept by its text while caches are on (up to a bound); `owner`
  // holds it otherwise, for as long as the caller needs it.
  struct OwnedSite {
    std::string text;
    ArgumentSite site;
  };
  ArgumentSite& SiteFor(const std::string& text, std::unique_ptr<OwnedSite>& owner);
  std::unordered_map<std::string, std::unique_ptr<OwnedSite>> text_sites;

  // Assigns to the LET target as written; false when it does not exist.
  bool StoreValue(Frame& frame, std::string_view written, const Value& value);

  // --- Variables ----------------------------------------------------------------------------------
  // The newest cell of a name, or null.
  void* FindCell(uint32_t symbol) { return vars.symbol(symbol).cell; }
  ArrayVar* FindArray(uint32_t symbol) { return vars.Array(vars.symbol(symbol).array); }
  int32_t FindStruct(std::string_view upper_name) const;  // newest, 0 when none

  // Defines a structure or class from its text (STRUCT/CLASS); 0 on error.
  int32_t DefineStructure(bool is_class, std::string_view text);

  // Memory of areas.
  Memory& memory();

 private:
  void LeaveLoops(int32_t kept);
  void LeaveWith(size_t kept);
  std::unique_ptr<Memory> own_memory_;
  bool pump_now_ = false;
};

// What every nested run of the executor saves on entry and gives back when it ends (see the top). The
// run's call frame is pushed right after and holds the position and the IF and SELECT depths, which
// popping it gives back.
class SavedRun {
 public:
  explicit SavedRun(Machine& m)
      : machine(m),
        call_top(m.call_top),
        proc_arg_count(m.proc_arg_count),
        no_more_args(m.no_more_args),
        declaring(m.declaring),
        names(!m.with1.empty() || !m.with2.empty()),
        context_line(m.context_line),
        method_line(m.method_line),
        depth(static_cast<uint32_t>(m.nesting)) {
    // Most calls run without WITH names: then nothing is copied. Names are kept by depth, in strings
    // that keep their buffers.
    if (names) [[unlikely]]
      SaveNames();
    ++m.nesting;
    // 215 is kept quiet by the statement that runs (DECLARE, PARAMETERS), not by the expression: a
    // procedure called from a declaration reports its own undeclared names.
    m.declaring = false;
  }
  ~SavedRun() {
    Machine& m = machine;
    m.declaring = declaring;
    while (m.call_top > call_top) m.PopCall();
    m.proc_arg_count = proc_arg_count;
    if (names || !m.with1.empty() || !m.with2.empty()) [[unlikely]]
      RestoreNames();
    m.no_more_args = no_more_args;
    m.context_line = context_line;
    m.method_line = method_line;
    --m.nesting;
  }
  SavedRun(const SavedRun&) = delete;
  SavedRun& operator=(const SavedRun&) = delete;

  // The caller's first WITH name.
  const std::string& with1() const;

  Machine& machine;
  // The flags part the counters: four counters side by side are copied as one vector, whose 16-byte
  // alignment made every call (CallProcedure) realign the 32-bit stack.
  int32_t call_top, proc_arg_count;
  bool no_more_args, declaring;
  bool names;  // the caller had a WITH name
  int32_t context_line, method_line;
  uint32_t depth;  // the nesting it saves, which places its names in saved_with

 private:
  void SaveNames();
  void RestoreNames();
};

void DefineBuiltInStructures(Machine& machine);
// Reads up to 15 arguments of a procedure call as print-list items into the slots of `callee` and gives
// their count; with `prefix_with`, an argument that begins with "." is read as a member of `caller_with`.
int ReadCallArguments(Machine& m, Frame& caller, ArgumentSite& site, uint32_t at, Frame& callee,
                      bool prefix_with, const std::string& caller_with);
void CmdLet(Call& call);
void CmdInc(Call& call);
void CmdDec(Call& call);
void CmdDeclare(Call& call);
void CmdParameters(Call& call);

}  // namespace quendra
