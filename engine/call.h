// The typed layer through which every statement, function, system-variable and option handler reads its
// arguments and gives its result. A handler reads its arguments in order, as the manual lists them:
//
//   void FnLeft(Call& call) {
//     const auto text = call.Text();
//     const int count = call.LastInt();
//     call.Return(text.substr(0, std::max(count, 0)));
//   }
//
// Each read takes the next argument off the front of the remaining text: the plain forms up to a
// top-level comma, the Last forms the final one (up to the closing bracket of a function call, or the
// rest of a statement). The engine parses each argument once and keeps the parse for the next time the
// same text is read the same way; the handler never sees that.
//
// Errors: Fail and Warn report a numbered message. At error levels that let the program go on they
// return, and the handler goes on or returns as the manual says; at the others the program ends and the
// call does not return (handlers keep their resources in owners, so unwinding releases them). After a
// failed read the value is 0 or empty: a handler must not use it as an index, address or array; Ok()
// tells whether anything failed since the handler started.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/error_texts.h"
#include "engine/values/value.h"

namespace quendra {

class Program;
class Frame;
struct ArgumentSite;
struct ArrayVar;

// The argument values of the calls in progress, one list for each depth of nesting. They are kept with
// their text buffers, so that reading a text argument at a call site that ran before allocates nothing.
class ArgumentPool {
 public:
  using Values = std::vector<std::unique_ptr<Value>>;
  Values& Acquire() {
    if (depth_ == lists_.size()) lists_.push_back(std::make_unique<Values>());
    return *lists_[depth_++];
  }
  // Gives the list back; a text buffer much larger than usual is not kept.
  void Release(Values& values, size_t used) {
    for (size_t i = 0; i < used; ++i) values[i]->ShrinkText();
    --depth_;
  }

 private:
  std::vector<std::unique_ptr<Values>> lists_;
  size_t depth_ = 0;
};

// How an argument ends.
enum class Delimiter : char {
  Comma = ',',
  Close = ')',    // the last argument of a function call
  Rest = ' ',     // the rest of the text (the last argument of a statement)
  Minus = '-',    // coordinate pairs written x1,y1 - x2,y2
  Equals = '=',   // WRITEINI file, section, key = value
  Greater = '>',  // COPY source > target
  Item = 'p',     // a print-list item: ends at a top-level "," or ";" and reports which
  Operand = 'o',  // one operand without operators
};

// What the handler wants; a mismatch is error 216 for the checked kinds.
enum class Expect : uint8_t {
  Any = 0,
  Text = 1,
  Integer = 2,  // not checked
  RawText = 9,  // a text whose literals keep their backslashes (a doubled one becomes one)
  Object = 10,  // not checked
  Address = 11,
  Array = 20,
};

class Call {
 public:
  // --- Arguments ---------------------------------------------------------------------------------
  std::string Text();
  std::string LastText();
  int32_t Int();
  int32_t LastInt();
  double Float();
  double LastFloat();
  // Any value, with its type. The reference is valid until the next read, and a function's arguments
  // until its handler returns.
  const Value& Any();
  const Value& LastAny();
  // The text of any value, valid until the handler returns. A text variable is read in place, without
  // a copy, where no argument of the call can change it (none calls a function).
  std::string_view AnyText();
  std::string_view LastAnyText();
  // The general form: the next argument up to `delimiter`, checked against `expect`.
  const Value& Read(Delimiter delimiter, Expect expect = Expect::Any);

  // Whether argument text is left, and whether a comma-separated argument follows the next one.
  bool HasArguments() const;
  bool More() const;
  // The delimiter that ended the last argument (' ' when it ran to the end).
  char LastDelimiter() const { return delimiter_; }
  // Whether the last argument began with a quoted literal (DLL calls pass such a text by pointer).
  bool LastWasLiteral() const { return literal_; }
  // Drops the next argument unread (the branch IF does not take). Error 212 when none is left.
  void Skip(Delimiter delimiter);

  // The remaining text as written, for handlers that look at it (SIZEOF, ADDR, DIM, MAT, NEW ...),
  // and moving past what such a handler has taken.
  std::string_view Rest() const;
  void Advance(size_t characters);
  // Evaluates a text the handler made or cut out. It is parsed each time, with the caches off, so that
  // nothing the engine keeps refers to the handler's text.
  Value Evaluate(std::string_view text, Expect expect = Expect::Any);
  // Assigns to a target written as in LET ("n%", "a$[i%]", "p#.x!"); false when it does not exist.
  bool Store(std::string_view target, const Value& value);

  // --- Result ------------------------------------------------------------------------------------
  // A text result; its numbers are derived as a string variable's are.
  void Return(std::string text);
  // A floating-point result (type 4).
  void Return(double number);
  void ReturnInt(int32_t integer);   // type 2
  void ReturnLong(int32_t integer);  // type 3
  void Return(Value value);
  const Value& result() const { return *result_; }

  // --- Errors ------------------------------------------------------------------------------------
  void Fail(ErrorCode code, std::string_view extra = {});
  void Warn(ErrorCode code, std::string_view extra = {});
  bool Ok() const;
  // Runs `read` (reads of this call) while errors are only recorded, neither reported nor kept in the
  // program's error record, and gives the first one raised (None when none). SIZEOF and TYPEOF measure
  // what may not exist this way.
  template <typename Read>
  ErrorCode Quietly(Read&& read) {
    BeginQuiet();
    read();
    return EndQuiet();
  }

  // --- The program's variables, for handlers that take names and arrays as written ---------------
  // The array that an array reference (a value read with Expect::Array) names, or null.
  ArrayVar* Array(int32_t reference);
  // The newest binding of an upper-cased name ("A%" for "A%[...]"), or null.
  ArrayVar* FindArray(std::string_view upper_name);
  void* FindCell(std::string_view upper_name);
  // An array that a function returns as its result (EXPLODE), and its release once a function has used
  // up such an array.
  int32_t MakeTemporaryArray();
  void ReleaseTemporary(int32_t reference);
  // The number of arguments the running procedure was given.
  int32_t ProcedureArgumentCount() const;

  // --- Context -----------------------------------------------------------------------------------
  Program& program() { return program_; }
  // Upper-cased keyword of the running statement, or the function's name.
  std::string_view name() const { return name_; }
  // Family state: one T per running program, made on first use.
  template <typename T>
  T& State();
  // Runs the program's SUBPROC of that name ("SET.MYOPTION") with the remaining arguments, for a
  // family's unknown sub-command; false when the program has none.
  bool RunSubproc(std::string_view name);
  // After a change of fast mode: a pump that it held back runs after this statement.
  void ResumePumping();

  // --- For the engine ----------------------------------------------------------------------------
  Call(Program& program, Frame& frame, ArgumentSite& site, std::string_view name, Delimiter last,
       Value* result);
  ~Call();
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;
  Frame& frame() { return frame_; }
  ArgumentSite& site() { return site_; }
  uint32_t position() const { return position_; }
  void SetPosition(uint32_t position) { position_ = position; }

 private:
  void BeginQuiet();
  ErrorCode EndQuiet();

  Program& program_;
  Frame& frame_;
  ArgumentSite& site_;
  std::string_view name_;
  Value* result_;
  std::string_view TextInPlace(Delimiter delimiter);
  ArgumentPool::Values& arguments_;  // one for each read, from the pool of the running program
  uint32_t reads_ = 0;
  uint32_t position_ = 0;
  uint32_t errors_at_start_;
  Delimiter last_;
  char delimiter_ = ' ';
  bool literal_ = false;
};

}  // namespace quendra

#include "engine/program.h"

template <typename T>
T& quendra::Call::State() {
  return program_.State<T>();
}
