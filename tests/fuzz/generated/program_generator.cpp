#include "tests/fuzz/generated/program_generator.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string_view>
#include <vector>

namespace quendra::fuzz {
namespace {

// Left out: calls into arbitrary machine code, reads and writes at raw addresses, programs started
// beside the interpreter, and the end of the whole session. A fault there is the program's own doing
// (a program may aim an address anywhere), or outlives the run being judged.
bool Excluded(std::string_view family, std::string_view name) {
  if (family == "dll calls" || family == "memory") return true;
  for (std::string_view raw : {"BYTE", "WORD", "LONG", "FLOAT", "STRING", "STRINGW", "CHAR"}) {
    if (name == raw) return true;
  }
  for (std::string_view excluded : {"EXITWINDOWS", "SHELL", "SHELLEXEC", "WINEXEC", "WINEXECWAIT", "RUN",
                                    "WINHELP", "EXTERNAL", "CALL"}) {
    if (name == excluded) return true;
  }
  return false;
}

// Names that wait for the user, the clock or a peer: a program that uses one may run on by design.
bool Waits(std::string_view family, std::string_view name) {
  if (family == "DOWNLOAD" || family == "FTP" || family == "SMTP" || family == "sound" || family == "ports")
    return true;
  for (std::string_view part :
       {"WAIT", "SLEEP", "INPUT", "KEY", "DELAY", "PAUSE", "MOUSE", "MESSAGE", "POPUP", "TRACKMENU"}) {
    if (name.find(part) != std::string_view::npos) return true;
  }
  return false;
}

struct Names {
  std::vector<std::pair<std::string_view, std::string_view>> statements, functions, variables, options;
};

Names Collect(const Registry& registry) {
  Names names;
  for (const Family* family : registry.families()) {
    for (const Statement& s : family->statements) {
      if (!Excluded(family->name, s.keyword)) names.statements.emplace_back(family->name, s.keyword);
    }
    for (const Function& f : family->functions) {
      if (!Excluded(family->name, f.name)) names.functions.emplace_back(family->name, f.name);
    }
    for (const SystemVariable& v : family->variables) names.variables.emplace_back(family->name, v.name);
    for (const Option& o : family->options) names.options.emplace_back(family->name, o.name);
  }
  return names;
}

class Generator {
 public:
  Generator(const Names& names, uint64_t seed) : names_(names), random_(seed) {}

  GeneratedProgram Make() {
    if (Chance(2))
      Line("Set(\"ErrorLevel\", " + Pick<std::string>({"-2", "-1", "-1", "-2", "0", "1", "2", "3"}) + ")");
    Line("Declare n%, l&, f!, t$, a#, d%[4], e$[]");
    const int count = 3 + Below(24);
    for (int i = 0; i < count; ++i) Item();
    if (Chance(6)) EndLine();
    while (open_procs_ > 0) {
      Line("EndProc");
      --open_procs_;
    }
    return std::move(program_);
  }

 private:
  using Name = std::pair<std::string_view, std::string_view>;

  int Below(int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); }
  bool Chance(int one_in) { return Below(one_in) == 0; }
  template <typename T>
  T Pick(std::initializer_list<T> items) {
    return items.begin()[Below(static_cast<int>(items.size()))];
  }
  const Name& PickName(const std::vector<Name>& from) {
    return from[static_cast<size_t>(Below(static_cast<int>(from.size())))];
  }

  void Line(std::string line) {
    program_.text += line;
    program_.text += "\r\n";
  }

  void Note(const Name& name) {
    if (Waits(name.first, name.second)) program_.may_hang = true;
  }

  void EndLine() {
    const int64_t code = Pick<int64_t>({0, 1, 2, 3, 5, 7, 42, 255, 256, -1, 2147483647, -2147483648LL});
    program_.end_codes.insert(static_cast<uint32_t>(code));
    Line("End " + std::to_string(code));
  }

  std::string Number() {
    return std::string(Pick<std::string>(
        {"0",     "1",     "-1",     "2",     "3",      "7",          "10",          "255",        "256",
         "32767", "32768", "65535",  "65536", "-32768", "2147483647", "-2147483648", "4294967295", "1e10",
         "-1e10", "1e308", "-1e308", "0.5",   "-0.5",   "16777216",   "100000"}));
  }

  std::string Text() {
    switch (Below(14)) {
      case 0: return "\"\"";
      case 1: return "\"x\"";
      case 2: return "MkStr$(\"a\", " + Pick<std::string>({"32767", "32768", "100000", "255", "260"}) + ")";
      case 3: return "Space$(" + Pick<std::string>({"16777216", "1000000", "65536"}) + ")";
      case 4: return "\"f.ini\"";
      case 5: return "\"t.txt\"";
      case 6:
        return "\"" +
               std::string(Pick<std::string>({"~(", "((((", "%s%s%n", "*", "?", "[", "~", "a{99999999}",
                                              "(a*)*b", "|", "HKEY_1", "HKEY_X", "HKEY_DW_1", "Button",
                                              "Edit", "dialog", "#"})) +
               "\"";
      case 7: return "Chr$(0) + Chr$(255)";
      case 8: return "\"unclosed";
      case 9: return "t$";
      case 10: return "MkStr$(\"(\", 20000)";
      case 11: return "\"1,2,3|4\"";
      case 12: return "\"~x{\"";
      default: return "Str$(" + Number() + ")";
    }
  }

  std::string Malformed() {
    return std::string(Pick<std::string>({")",  "(", ",", "+", "-",   "1+",  "()",   "[",   "]",   "#",
                                          "@",  "&", "",  ";", "=",   "\"",  "1,,2", "n%[", "a#.", ".x%",
                                          "*.", "%", "$", "!", "1 2", "- -", "\\",   "^"}));
  }

  std::string Argument(int depth) {
    switch (Below(depth > 1 ? 7 : 10)) {
      case 0:
      case 1:
      case 2: return Number();
      case 3:
      case 4: return Text();
      case 5: return Pick<std::string>({"n%", "l&", "f!", "t$", "a#", "d%[2]", "d%[99]", "d%[-1]", "e$[0]"});
      case 6: return Malformed();
      case 7: return FunctionCall(depth + 1);
      case 8: {
        const Name& variable = PickName(names_.variables);
        Note(variable);
        return std::string(variable.second);
      }
      default:
        return Argument(depth + 1) +
               Pick<std::string>(
                   {" + ", " - ", " * ", " / ", " \\ ", " Mod ", " ^ ", " = ", " < ", " And ", " | "}) +
               Argument(depth + 1);
    }
  }

  std::string Arguments(int depth, std::string_view separator) {
    std::string text;
    const int count = Below(7);
    for (int i = 0; i < count; ++i) {
      if (i > 0)
        text +=
            Chance(6) ? std::string(Pick<std::string>({" - ", "; ", " = ", " "})) : std::string(separator);
      text += Argument(depth);
    }
    return text;
  }

  std::string FunctionCall(int depth) {
    const Name& function = PickName(names_.functions);
    Note(function);
    if (Chance(12)) return std::string(function.second);  // without brackets
    return std::string(function.second) + "(" + Arguments(depth, ", ") + (Chance(15) ? "" : ")");
  }

  void Statement() {
    const Name& statement = PickName(names_.statements);
    Note(statement);
    Line(std::string(statement.second) + " " + Arguments(0, ", "));
  }

  void Option() {
    const Name& option = PickName(names_.options);
    Note(option);
    if (Chance(2)) {
      Line("Set(\"" + std::string(option.second) + "\", " + Arguments(1, ", ") + ")");
    } else {
      Line("Print Get(\"" + std::string(option.second) + "\"" + (Chance(2) ? ", " + Argument(1) : "") + ")");
    }
  }

  void Nesting() {
    const int depth = Pick<int>({100, 1000, 20000, 100000});
    switch (Below(4)) {
      case 0:
        Line("n% = " + std::string(static_cast<size_t>(depth), '(') + "1" +
             std::string(static_cast<size_t>(depth), ')'));
        break;
      case 1: {
        std::string call;
        for (int i = 0; i < depth / 100; ++i) call += "Abs(";
        Line("Print " + call + "1" + std::string(static_cast<size_t>(depth / 100), ')'));
        break;
      }
      case 2: Line("Print " + std::string(static_cast<size_t>(depth), '(')); break;
      default: Line("t$ = \"" + std::string(static_cast<size_t>(depth), '"')); break;
    }
  }

  // Endless recursion of each kind: it must end in the depth error, not in a crash.
  void Recursion() {
    const int kind = Below(8);
    const std::string name = "R" + std::to_string(++procs_);
    switch (kind) {
      case 0:
        Line("Proc " + name);
        Line("  " + name);
        Line("EndProc");
        Line(name);
        break;
      case 1:
        Line(name + ":");
        Line("Gosub \"" + name + "\"");
        break;
      case 2:
        Line("Proc " + name);
        Line("  Return " + name + "() + 1");
        Line("EndProc");
        Line("Print " + name + "()");
        break;
      case 3:
        Line("t$ = \"Execute t$\"");
        Line("Execute t$");
        break;
      case 4:
        Line("Class C" + name + " = m@");
        Line("Proc C" + name + ".m");
        Line("  Return .m()");
        Line("EndProc");
        Line("Var o" + name + "# = New(C" + name + ")");
        Line("Print o" + name + "#.m()");
        break;
      case 5:
        Line("Class C" + name + " = C" + name + "@");
        Line("Proc C" + name + ".C" + name);
        Line("  Var inner# = New(C" + name + ")");
        Line("EndProc");
        Line("Var o" + name + "# = New(C" + name + ")");
        break;
      default: {
        // With its text growing with the depth, memory runs out before the depth limit: slowly where
        // a request beyond 2 GB does not fail.
        const bool grows = kind == 6;
        if (grows) program_.may_hang = true;
        Line("Proc " + name);
        Line("  Parameters a$, b&");
        Line("  Declare c$, d!");
        Line("  " + name + (grows ? " a$ + \"x\", b& + 1" : " a$, b& + 1"));
        Line("EndProc");
        Line(name + " \"x\", 0");
        break;
      }
    }
  }

  void Block() {
    switch (Below(8)) {
      case 0: Line("If " + Argument(1)); break;
      case 1: Line("EndIf"); break;
      case 2:
        Line("Select " + Argument(1));
        Line("CaseOf " + Argument(1));
        break;
      case 3: Line("EndSelect"); break;
      case 4:
        Line("Proc P" + std::to_string(++procs_) + (Chance(2) ? "" : " " + Malformed()));
        ++open_procs_;
        break;
      case 5:
        if (open_procs_ > 0) {
          Line(Chance(2) ? "EndProc" : "Return " + Argument(1));
          --open_procs_;
        } else {
          Line(Pick<std::string>({"Return", "EndProc", "EndWhile", "Until 1", "Wend", "EndWith", "Else"}));
        }
        break;
      case 6:
        program_.may_hang = true;
        Line(Pick<std::string>(
            {"While 1", "Repeat", "WhileLoop " + Argument(1), "WhileNot 0", "Goto \"x\"", "With a#"}));
        break;
      default: Line("Gosub \"" + Pick<std::string>({"nowhere", "", "x:"}) + "\""); break;
    }
  }

  void Binary() {
    std::string line;
    const int length = 1 + Below(80);
    for (int i = 0; i < length; ++i) {
      char c = static_cast<char>(random_() & 0xFF);
      // No line ends, and nothing that could name a path outside the program's own folder.
      if (c == '\r' || c == '\n' || c == '\\' || c == '/' || c == ':') c = '.';
      line += c;
    }
    Line(line);
  }

  void Item() {
    switch (Below(40)) {
      case 0:
      case 1: return Recursion();
      case 2:
      case 3: return Nesting();
      case 4:
      case 5:
      case 6:
      case 7: return Block();
      case 8: return Binary();
      case 9:
      case 10:
      case 11: return Option();
      case 12: return EndLine();
      case 13:
      case 14:
      case 15:
      case 16:
        Line(std::string(Pick<std::string>({"t$ = ", "n% = ", "l& = ", "f! = ", "a# = ", "Print "})) +
             FunctionCall(0));
        return;
      case 17:
      case 18: {
        const Name& variable = PickName(names_.variables);
        Note(variable);
        Line("Print " + std::string(variable.second));
        return;
      }
      default: return Statement();
    }
  }

  const Names& names_;
  std::mt19937_64 random_;
  GeneratedProgram program_;
  int procs_ = 0;
  int open_procs_ = 0;
};

}  // namespace

GeneratedProgram GenerateProgram(const Registry& registry, uint64_t seed) {
  static thread_local const Registry* collected_for = nullptr;
  static thread_local Names names;
  if (collected_for != &registry) {
    names = Collect(registry);
    collected_for = &registry;
  }
  return Generator(names, seed).Make();
}

bool AllowedExitCode(const GeneratedProgram& program, uint32_t code) {
  return code <= 2 || program.end_codes.contains(code);
}

GeneratedProgram ReadKept(const std::filesystem::path& path) {
  GeneratedProgram program;
  std::ifstream in(path, std::ios::binary);
  program.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const std::string first = program.text.substr(0, program.text.find('\n'));
  if (first.find("may hang") != std::string::npos) program.may_hang = true;
  const size_t exit = first.find("exit:");
  if (exit != std::string::npos) {
    const char* at = first.c_str() + exit + 5;
    for (;;) {
      char* end = nullptr;
      const long long code = std::strtoll(at, &end, 10);
      if (end == at) break;
      program.end_codes.insert(static_cast<uint32_t>(code));
      at = end;
    }
  }
  return program;
}

namespace {

int Replay(int argc, char** argv, unsigned seconds, const Judge& judge) {
  int findings = 0, count = 0;
  for (int i = 2; i < argc; ++i) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(argv[i])) {
      for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
        if (entry.path().extension() == ".tvl") files.push_back(entry.path());
      }
    } else {
      files.emplace_back(argv[i]);
    }
    for (const auto& file : files) {
      const Outcome outcome = judge(ReadKept(file), seconds);
      ++count;
      findings += outcome.finding ? 1 : 0;
      std::printf("%s: %s%s\n", file.string().c_str(), outcome.what.c_str(),
                  outcome.finding ? "  FINDING" : "");
    }
  }
  std::printf("%d programs, %d findings\n", count, findings);
  return findings == 0 ? 0 : 1;
}

}  // namespace

int RunGenerated(int argc, char** argv, const Registry& registry, const char* kind, unsigned seconds,
                 unsigned replay_seconds, bool print_each, const Judge& judge) {
  if (argc > 1 && std::string(argv[1]) == "--replay") return Replay(argc, argv, replay_seconds, judge);
  uint64_t seed = 1, count = 100;
  double minutes = 0;  // 0: no time limit
  std::filesystem::path findings = "findings";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--seed") seed = std::stoull(argv[i + 1]);
    if (option == "--count") count = std::stoull(argv[i + 1]);
    if (option == "--seconds") seconds = static_cast<unsigned>(std::stoul(argv[i + 1]));
    if (option == "--findings") findings = argv[i + 1];
    if (option == "--minutes") minutes = std::stod(argv[i + 1]);
  }
  std::filesystem::create_directories(findings);
  uint64_t found = 0, ran = 0;
  const auto started = std::chrono::steady_clock::now();
  for (uint64_t i = 0; i < count; ++i, ++ran) {
    if (minutes > 0 &&
        std::chrono::steady_clock::now() - started > std::chrono::duration<double>(minutes * 60))
      break;
    const unsigned long long current = seed + i;
    const GeneratedProgram program = GenerateProgram(registry, current);
    const Outcome outcome = judge(program, seconds);
    if (print_each || outcome.finding) {
      std::printf("seed %llu: %s%s\n", current, outcome.what.c_str(), outcome.finding ? "  FINDING" : "");
      std::fflush(stdout);
    }
    if (!outcome.finding) continue;
    ++found;
    std::ofstream(findings / (std::string(kind) + "-" + std::to_string(current) + ".tvl"), std::ios::binary)
        << "' seed " << current << ": " << outcome.what << "\r\n"
        << program.text;
  }
  std::printf("%s: %llu programs from seed %llu, %llu findings\n", kind, static_cast<unsigned long long>(ran),
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(found));
  return 0;
}

}  // namespace quendra::fuzz
