#include "engine/program.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "common/text/strings.h"
#include "engine/core/machine.h"
#include "engine/source/loader.h"

namespace quendra {
namespace {

class QuietConsole : public Console {
 public:
  void Write(std::string_view) override {}
};

class QuietPump : public EventPump {};
class QuietReports : public Reports {};

class SteadyClock : public Clock {
 public:
  uint64_t Milliseconds() override {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
  }
};

// Source files from the file system, for hosts that bring no files of their own.
class DiskFiles : public SourceFiles {
 public:
  std::optional<std::string> Read(std::string_view path) override {
    std::ifstream in{std::string(path), std::ios::binary};
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
};

template <typename T>
T& Fallback() {
  static T instance;
  return instance;
}

BlockWord WordOf(std::string_view line) {
  struct Entry {
    std::string_view word;
    BlockWord block;
    bool needs_argument;  // the scans look for the word and a blank
  };
  static constexpr Entry kWords[] = {
      {"IF", BlockWord::If, true},
      {"IFNOT", BlockWord::IfNot, true},
      {"ELSEIF", BlockWord::ElseIf, false},
      {"ELSE", BlockWord::Else, false},
      {"ENDIF", BlockWord::EndIf, false},
      {"SELECT", BlockWord::Select, true},
      {"CASEOF", BlockWord::CaseOf, true},
      {"OTHERWISE", BlockWord::Otherwise, false},
      {"ENDSELECT", BlockWord::EndSelect, false},
      {"WHILE", BlockWord::While, true},
      {"WHILENOT", BlockWord::WhileNot, true},
      {"WHILELOOP", BlockWord::WhileLoop, true},
      {"WEND", BlockWord::Wend, false},
      {"ENDWHILE", BlockWord::EndWhile, false},
      {"REPEAT", BlockWord::Repeat, false},
      {"UNTIL", BlockWord::Until, false},
      {"PROC", BlockWord::Proc, true},
      {"SUBPROC", BlockWord::Subproc, true},
      {"SUBCLASSPROC", BlockWord::SubclassProc, false},
      {"ERRORPROC", BlockWord::ErrorProc, false},
      {"ENDPROC", BlockWord::EndProc, false},
  };
  line = Trim(line);
  const size_t blank = line.find_first_of(" \t");
  const std::string word = UpperAscii(line.substr(0, blank));
  for (const Entry& entry : kWords) {
    if (word != entry.word) continue;
    if (entry.needs_argument && blank == std::string_view::npos) return BlockWord::None;
    return entry.block;
  }
  return BlockWord::None;
}

void IndexProgram(Machine& m) {
  const int32_t count = m.store.line_count();
  m.line_count = count;
  m.block_words.assign(count + 1, BlockWord::None);
  m.line_cache.clear();
  m.line_cache.resize(count + 1);
  for (int32_t i = 1; i <= count; ++i) {
    const std::string& line = m.store.lines[i];
    m.block_words[i] = WordOf(line);
    if (StartsWithUpper(line, "PROC ")) {
      const std::string name(Trim(UpperAnsi(std::string_view(line).substr(5))));
      m.proc_lines.try_emplace(name, i);
      m.function_lines.try_emplace(name, i);
    } else if (StartsWithUpper(line, "SUBPROC ")) {
      m.subproc_lines.try_emplace(std::string(Trim(UpperAnsi(std::string_view(line).substr(8)))), i);
    } else if (StartsWithUpper(line, "DEF ")) {
      const std::string_view rest = Trim(std::string_view(line).substr(4));
      const size_t blank = rest.find(' ');
      m.def_constants.try_emplace(
          UpperAscii(rest.substr(0, blank)),
          blank == std::string_view::npos ? std::string() : std::string(Trim(rest.substr(blank))));
      const size_t open = rest.find('(');
      if (open != std::string_view::npos) {
        std::string_view name = Trim(rest.substr(0, open));
        if (name.starts_with('@')) name.remove_prefix(1);
        m.function_lines.try_emplace(UpperAnsi(Trim(name)), i);
      }
    }
  }
}

}  // namespace

Program::Program(const Registry& registry, Host host)
    : host_(host), machine_(std::make_unique<Machine>(*this, registry)) {}

Program::~Program() {
  for (auto it = state_order_.rbegin(); it != state_order_.rend(); ++it) {
    const StateSlot& slot = family_state_.at(*it);
    slot.destroy(slot.object);
  }
}

Console& Program::console() { return host_.console ? *host_.console : Fallback<QuietConsole>(); }
EventPump& Program::pump() { return host_.pump ? *host_.pump : Fallback<QuietPump>(); }
Reports& Program::reports() { return host_.reports ? *host_.reports : Fallback<QuietReports>(); }
Clock& Program::clock() { return host_.clock ? *host_.clock : Fallback<SteadyClock>(); }
Memory& Program::memory() { return machine_->memory(); }
SourceFiles& Program::files() { return host_.files ? *host_.files : Fallback<DiskFiles>(); }

void Program::set_channels(TextChannels* channels) { machine_->channels = channels; }
TextChannels* Program::channels() const { return machine_->channels; }

bool Program::stopping() const { return machine_->stop; }
int32_t Program::running_line() const { return machine_->cur_line; }
void Program::Stop() { machine_->stop = true; }
void Program::SetCaches(bool on) { machine_->caches = on; }
void Program::Attend() { machine_->Attend(); }

void Program::Exit(int code) {
  exit_code_ = code;
  machine_->stop = true;
  throw ProgramHalt{code};
}

bool Program::Load(std::string_view main_file, std::vector<std::string> arguments) {
  arguments_ = std::move(arguments);
  std::string name(main_file);
  if (name.find('.') == std::string::npos) name += ".TORVEL";
  if (arguments_.empty()) arguments_.push_back(name);
  Machine& m = *machine_;
  std::vector<std::string> symbols = {"INTERPRETER", "WIN32", "VER11.0", "VER11.1", "VER11.2", "VER10.0"};
  const LoadResult result = LoadProgram(files(), name, m.store, symbols);
  if (!result.ok) {
    reports().ShowError(result.failure.caption, result.failure.text);
    exit_code_ = result.failure.exit_code;
    return false;
  }
  IndexProgram(m);
  m.error_proc_line = result.error_proc_line;
  m.subclass_proc_line = result.subclass_proc_line;
  if (result.error.code != ErrorCode::None) {
    // Loading runs at error level 0: the error is shown and ends the start.
    const int level = options_.error_level;
    options_.error_level = 0;
    m.cur_line = m.context_line = result.error.line;
    m.cur_file = m.store.debug[result.error.line].file;
    try {
      RaiseError(result.error.code);
    } catch (const ProgramHalt& halt) {
      exit_code_ = halt.exit_code;
    }
    options_.error_level = level;
    return false;
  }
  m.cur_line = 0;
  return true;
}

int Program::Run() {
  Machine& m = *machine_;
  // Leave room below the limit for one statement's worth of handlers and the error report.
  char here;
  const size_t reserve = std::min<size_t>(stack_budget_ / 4, size_t{4} << 20);
  m.stack_limit = reinterpret_cast<uintptr_t>(&here) - (stack_budget_ - reserve);
  try {
    for (const Family* family : m.registry.families()) {
      if (family->start) family->start(*this);
    }
    DefineBuiltInStructures(m);
    Frame frame;
    m.Run(frame, 0);
  } catch (const ProgramHalt& halt) {
    exit_code_ = halt.exit_code;
  }
  const auto families = m.registry.families();
  for (auto it = families.rbegin(); it != families.rend(); ++it) {
    try {
      if ((*it)->end) (*it)->end(*this);
    } catch (const ProgramHalt&) {
    }
  }
  return exit_code_;
}

}  // namespace quendra
