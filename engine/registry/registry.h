// What a command family hands to the engine: tables of statements, functions, system variables and
// SET/GET options that stand beside its handlers. The engine knows no command; the interpreter lists
// the families it is built from, and the engine looks names up in the tables they registered.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quendra {

class Call;
class Program;

using Handler = void (*)(Call& call);

// What a handler does beyond computing. After a statement that called into Windows or read an event
// value the host's message pump runs at once; pure computation only pumps once per clock tick. The
// effect is declared in the handler's table entry, and handlers ask for no pump themselves.
enum class Effect : uint8_t {
  None,
  Windows,
  // A statement that calls into Windows when it reads or writes the console, that is unless its
  // arguments begin with a channel ("#n, ..."): PRINT and INPUT.
  Console,
};

// The statements that the executor runs in place of their handler, without the call layer, because
// programs run them most. Only the engine's own tables name one; every other statement is None.
enum class Direct : uint8_t { None, Let, Inc, Dec, Parameters, Declare };

// A statement: `keyword` is upper case ("SETPIXEL"). The handler reads its arguments through Call.
struct Statement {
  std::string_view keyword;
  Handler handler;
  Effect effect = Effect::None;
  Direct direct = Direct::None;
};

// Whether the message pump runs right after the statement, written with these arguments.
inline bool PumpsAfter(const Statement& statement, std::string_view arguments) {
  return statement.effect == Effect::Windows ||
         (statement.effect == Effect::Console && !arguments.starts_with('#'));
}

// A built-in function: `name` is upper case with its type character ("LEFT$"). The handler reads the
// arguments between the brackets and gives its result with Call::Return.
struct Function {
  std::string_view name;
  Handler handler;
  Effect effect = Effect::None;
};

// A system variable: `name` with its leading type character ("%PCOUNT", "$INPUT"). The handler reads
// nothing and gives its value with Call::Return.
struct SystemVariable {
  std::string_view name;
  Handler handler;
  Effect effect = Effect::None;
};

// A SET/GET option: `name` upper case ("DECIMALS"). `set` reads the option's values (the arguments
// behind the name); `get` may read arguments too and gives the option's value with Call::Return.
// Either may be null when the option cannot be set or read that way.
struct Option {
  std::string_view name;
  Handler set = nullptr;
  Handler get = nullptr;
  Effect effect = Effect::None;
};

// Sub-commands of a dispatcher function that may also be written into the function's name, the older
// spelling: with {"CREATE", {"BUTTON", ...}}, CREATEBUTTON(w, ...) runs as CREATE("BUTTON", w, ...). The
// evaluator rewrites such a call before it dispatches it.
struct JoinedSubcommands {
  std::string_view function;
  std::span<const std::string_view> subcommands;
};

// What a joined name stands for: the dispatcher and the sub-command that becomes its first argument.
struct JoinedName {
  std::string_view function;
  std::string_view subcommand;
};

// One family's tables and its hooks at the start and end of every program run.
struct Family {
  std::string_view name;
  std::span<const Statement> statements;
  std::span<const Function> functions;
  std::span<const SystemVariable> variables;
  std::span<const Option> options;
  void (*start)(Program& program) = nullptr;  // before the first statement
  void (*end)(Program& program) = nullptr;    // at program end, also after a fatal error: release
  std::span<const JoinedSubcommands> joined = {};
};

// The union of the families' tables. Built once per process; read-only while programs run, so many
// programs (and threads of tests) can share one.
class Registry {
 public:
  // Adds a family. A name that an earlier family registered keeps the earlier entry.
  void Add(const Family& family);

  const Statement* FindStatement(std::string_view keyword) const;
  const Function* FindFunction(std::string_view name) const;
  const SystemVariable* FindVariable(std::string_view name) const;
  const Option* FindOption(std::string_view name) const;
  // The dispatcher and sub-command of a joined name ("CREATEBUTTON"); null for any other name.
  const JoinedName* FindJoinedName(std::string_view name) const;

  std::span<const Family* const> families() const { return families_; }

 private:
  std::vector<const Family*> families_;
  std::unordered_map<std::string_view, const Statement*> statements_;
  std::unordered_map<std::string_view, const Function*> functions_;
  std::unordered_map<std::string_view, const SystemVariable*> variables_;
  std::unordered_map<std::string_view, const Option*> options_;
  // Keyed by the joined name, which no table holds whole.
  struct Hash : std::hash<std::string_view> {
    using is_transparent = void;
  };
  std::unordered_map<std::string, JoinedName, Hash, std::equal_to<>> joined_;
};

}  // namespace quendra
