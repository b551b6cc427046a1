// One running program: everything a Quendra program changes lives in this object and what it owns, so
// a process (a test, say) can load and run several programs one after another or side by side.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/text/error_texts.h"
#include "engine/host/host.h"
#include "engine/values/value.h"

namespace quendra {

class Call;
class Registry;
class Machine;

// The file channels 1 to 99 as PRINT # and INPUT # use them; the file family installs them.
class TextChannels {
 public:
  virtual ~TextChannels() = default;
  // Writes text to the channel's text file; false when the channel is not open for writing.
  virtual bool Write(int channel, std::string_view text) = 0;
  // One line of the channel's text file; empty past its end.
  virtual std::string ReadLine(int channel) = 0;
};

// The options of SET and GET that the engine keeps; families read them here.
struct Options {
  int32_t message_mode = 1;
  std::string call_conv = "STDCALL";
  int32_t rand_seed = 0;
  int32_t error_level = 1;
  bool fast_mode = false;
  int32_t debug_mode = 0;
  bool true_color = true;
  int32_t auto_paint = 2;
  std::string log_file;
  int32_t escape = 1;
  int32_t decimals = 6;
  int32_t num_width = 0;
  int32_t str_width = 0;
  uint8_t file_mode = 2;
  std::string list_delimiter = "|";
  bool regex = false;
  bool on_error = false;
  int32_t print_res = 10;
  int32_t charset = 1;  // the Windows number; GET shows the default set as -1 and the OEM set as 1
  int32_t ogl_depth = 100;
  double ogl_w2h = -1.0;
  int32_t pic_back_color = 0xFFFFFF;
  int32_t orientation = 0;
  int32_t subclass_mode = 0;
  int32_t menu_back_color = -1;
  int32_t menu_border_color = -1;
  int32_t menu_icon_size = -1;
};

// Thrown when the program ends from inside a statement (END n, a fatal error); the host catches it
// where the run started. Nothing of the program runs afterwards.
struct ProgramHalt {
  int exit_code;
};

class Program {
 public:
  Program(const Registry& registry, Host host);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Loads the main file with its includes, headers and units and preprocesses it. `arguments` are
  // the command-line arguments, the file name first (PAR$, %PARCOUNT). False when loading failed:
  // the message has been shown and the exit code is 1.
  bool Load(std::string_view main_file, std::vector<std::string> arguments);
  // Runs the loaded program to its end and gives the exit code.
  int Run();
  // How much machine stack the thread that calls Run has: nested calls beyond it end in error 114.
  void SetStackBudget(size_t bytes) { stack_budget_ = bytes; }
  // Ends the run (exit code 0) once it has passed `checks` times the executor's periodic check, which
  // comes at least every 256 statements; 0, the default, sets no limit. For running untrusted text
  // in tests and fuzzers, where an endless loop must end too.
  void SetStatementLimit(uint64_t checks);
  // Whether the engine keeps what it learns of the text (on by default); tests run every language case
  // both ways, and each must give the same result.
  void SetCaches(bool on);
  // The store index of the statement that runs now (the main file's lines come first, from 1).
  int32_t running_line() const;

  // The outside world.
  Console& console();
  EventPump& pump();
  Reports& reports();
  Clock& clock();
  Memory& memory();
  SourceFiles& files();

  Options& options() { return options_; }
  NumberFormat number_format() const {
    return {static_cast<int16_t>(options_.decimals), static_cast<int16_t>(options_.num_width)};
  }
  std::span<const std::string> arguments() const { return arguments_; }

  // Program end. Stop lets every run of the executor finish its statement and return; Exit ends at
  // once with the code, as END n does.
  void Stop();
  bool stopping() const;
  [[noreturn]] void Exit(int code);
  // Sends the executor through its slow path after the current statement, so that the pump's
  // BeforeNextStatement runs before the next one.
  void Attend();
  int exit_code() const { return exit_code_; }
  void set_exit_code(int code) { exit_code_ = code; }

  // Functions imported from DLLs (IMPORTFUNC, IMPORTDLL) come before the program's own PROC and DEF:
  // the DLL family installs a handler that is asked first for every such name (Call::name()) and
  // gives true when it ran the function. The family counts each change of its table in the import
  // generation, so that a call site that found its name not imported need not ask again until then; 0
  // means nothing was ever imported.
  using ImportHandler = bool (*)(Call& call);
  void set_imports(ImportHandler handler) { imports_ = handler; }
  ImportHandler imports() const { return imports_; }
  void ImportsChanged() { ++import_generation_; }
  uint32_t import_generation() const { return import_generation_; }

  // The kind of a handle as CLASSOF names it (a window's class name, "BitMap", "Icon" ...), empty for
  // none; the windows family installs it. Without it no handle has a kind.
  using HandleKindNamer = std::string (*)(int32_t handle);
  void set_handle_kinds(HandleKindNamer namer) { handle_kinds_ = namer; }
  HandleKindNamer handle_kinds() const { return handle_kinds_; }

  // A DEF function whose body is "!file, name": the DLL family installs the caller, which reads the two
  // texts through `body`, calls the exported function with `arguments` and gives its result; without
  // it the DLL cannot be loaded (error 247).
  struct DllArgument {
    int32_t integer = 0;
    const std::string* literal = nullptr;  // a quoted literal, passed by the address of its text
  };
  using DefDllCaller = void (*)(Call& body, std::span<const DllArgument> arguments);
  void set_def_dll_caller(DefDllCaller caller) { def_dll_caller_ = caller; }
  DefDllCaller def_dll_caller() const { return def_dll_caller_; }

  // The file channels of PRINT # and INPUT #; null until a family installs them.
  void set_channels(TextChannels* channels);
  TextChannels* channels() const;

  // Numbered errors and warnings, reported by the error level (may not return).
  void RaiseError(ErrorCode code, std::string_view extra = {});
  void RaiseWarning(ErrorCode code, std::string_view extra = {});
  // How many errors and warnings were raised so far (Call::Ok compares it).
  uint32_t raised() const { return raised_; }

  // Family state: one T per program, made on first use and destroyed with the program.
  template <typename T>
  T& State();

  // The engine's own state; not for families.
  Machine& machine() { return *machine_; }

 private:
  friend class Machine;

  struct StateSlot {
    void* object;
    void (*destroy)(void*);
  };
  template <typename T>
  static const void* Tag() {
    static const char tag = 0;
    return &tag;
  }

  Host host_;
  Options options_;
  std::vector<std::string> arguments_;
  std::unique_ptr<Machine> machine_;
  std::unordered_map<const void*, StateSlot> family_state_;
  std::vector<const void*> state_order_;  // destroyed newest first
  int exit_code_ = 0;
  uint32_t raised_ = 0;
  size_t stack_budget_ = size_t{512} << 10;
  ImportHandler imports_ = nullptr;
  uint32_t import_generation_ = 0;
  HandleKindNamer handle_kinds_ = nullptr;
  DefDllCaller def_dll_caller_ = nullptr;
};

template <typename T>
T& Program::State() {
  const void* tag = Tag<T>();
  auto found = family_state_.find(tag);
  if (found == family_state_.end()) {
    auto owned = std::make_unique<T>();
    found =
        family_state_.emplace(tag, StateSlot{owned.get(), [](void* p) { delete static_cast<T*>(p); }}).first;
    static_cast<void>(owned.release());  // the slot owns it now
    state_order_.push_back(tag);
  }
  return *static_cast<T*>(found->second.object);
}

}  // namespace quendra
