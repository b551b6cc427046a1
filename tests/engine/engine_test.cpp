// What programs alone cannot show: the handler interface as a family sees it, unit files, the
// predefined header constants, and reports at the error levels that show boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/call.h"
#include "engine/core/subclass.h"
#include "engine/source/loader.h"
#include "tests/engine/support/standin_library.h"
#include "tests/engine/support/test_host.h"

namespace quendra::testing {
namespace {

// A family written against the handler interface.
void FnLeft(Call& call) {
  const auto text = call.Text();
  const int count = call.LastInt();
  call.Return(text.substr(0, static_cast<size_t>(std::max(count, 0))));
}
void FnPick(Call& call) {  // PICK(n, a, b, ...): the n-th of the rest, the others unread
  int n = call.Int();
  while (n-- > 1 && call.More()) call.Skip(Delimiter::Comma);
  call.Return(Value(call.More() ? call.Any() : call.LastAny()));
}
void FnHalf(Call& call) {
  const int32_t n = call.LastInt();
  if (n % 2 != 0) {
    call.Fail(ErrorCode::BadFunctionValue, std::to_string(n));
    return call.ReturnInt(0);
  }
  call.ReturnInt(n / 2);
}
void CmdPut(Call& call) {  // PUT target, value
  const std::string target = call.Text();
  if (!call.Store(target, call.LastAny())) call.Fail(ErrorCode::VariableNotDeclared, target);
}
void FnGauge(Call& call) {  // a family with sub-commands that programs may add to
  const std::string sub = call.Text();
  if (sub == "ONE") return call.ReturnInt(1);
  if (!call.RunSubproc("GAUGE." + sub)) call.Fail(ErrorCode::UnknownSubfunction, sub);
}

void CmdMessage(Call& call) {  // stands for a window procedure that receives a message
  const SubclassMessage message{7, static_cast<int32_t>(call.LastInt()), 3, 4};
  const SubclassOutcome outcome = RunSubclassProc(call.program(), message, true);
  call.program().console().Write(std::to_string(outcome.result) +
                                 (outcome.answered ? " answered" : " passed"));
  call.program().console().NewLine();
}
void FnSMessage(Call& call) {  // as the windows family's %SMESSAGE reads it
  const SubclassMessage* running = RunningSubclassMessage(call.program());
  call.ReturnInt(running ? running->message : 0);
}

constexpr Function kFunctions[] = {
    {"LEFT$", FnLeft}, {"PICK", FnPick}, {"HALF", FnHalf}, {"GAUGE", FnGauge}, {"SMESSAGE", FnSMessage}};
constexpr Statement kStatements[] = {{"PUT", CmdPut}, {"MESSAGE", CmdMessage}};
const Family kTestFamily{.name = "test", .statements = kStatements, .functions = kFunctions};

const Registry& Families() {
  static const Registry registry = [] {
    Registry r;
    r.Add(kTestFamily);
    r.Add(kStandInFamily);
    return r;
  }();
  return registry;
}

TEST(HandlerInterface, ReadsArgumentsInOrderAndGivesTypedResults) {
  const RunResult result = RunProgram(
      "Declare n%, s$\n"
      "Print Left$(\"abcdef\", 3)\n"
      "Print Pick(2, \"a\", \"b\", 1/0)\n"
      "n% = Half(8)\n"
      "Print n%\n"
      "Put \"s$\", \"stored\"\n"
      "Print s$\n"
      "Print Left$(\"x\" + \"yz\", 9) + \"!\"\n",
      true, {}, {}, &Families());
  EXPECT_EQ(result.output, "abc\nb\n4\nstored\nxyz!\n");
  EXPECT_EQ(result.exit_code, 0);
}

TEST(HandlerInterface, FailuresAreNumberedAndSubCommandsReachTheProgram) {
  const RunResult result = RunProgram(
      "Set(\"ErrorLevel\", -1)\n"
      "Print Half(3)\n"
      "Print %ErrNumber\n"
      "Print Gauge(\"ONE\"), Gauge(\"TWO\", 5)\n"
      "Print Gauge(\"THREE\")\n"
      "Print %ErrNumber\n"
      "End\n"
      "SubProc GAUGE.TWO\n"
      "  Return %(1) * 2\n"
      "EndProc\n",
      true, {}, {}, &Families());
  EXPECT_EQ(result.output, "0\n200\n1 10.000000\n\n263\n");
  ASSERT_FALSE(result.debug.empty());
  EXPECT_EQ(result.debug.front(), "ERROR:\tmain.tvl (2) 200:Ung\xFCltiger Funktionswert!3");
}

bool Imports(Call& call) {
  if (call.name() != "TWICE") return false;
  call.ReturnLong(call.LastInt() * 2);
  return true;
}
// The table of this family is complete from the start: one change.
void ImportStart(Program& program) {
  program.set_imports(Imports);
  program.ImportsChanged();
}
const Family kImportFamily{.name = "imports", .start = ImportStart};

// A refused member list is reported once, whichever kind of member repeats a name.
TEST(Structures, ARepeatedMemberNameIsReportedOnce) {
  for (const char* list : {"a$(4), a$(4)", "a%, a%", "a&, b!, BASE"}) {
    const RunResult result = RunProgram(std::string("Set(\"ErrorLevel\", -1)\n"
                                                    "Struct BASE = a&\n"
                                                    "Struct PT = ") +
                                            list + "\nPrint %ErrNumber\n",
                                        true, {}, {}, &Families());
    EXPECT_EQ(result.output, "265\n") << list;
    EXPECT_EQ(std::count_if(result.debug.begin(), result.debug.end(),
                            [](const std::string& line) { return line.starts_with("ERROR:"); }),
              1)
        << list;
  }
}

TEST(HandlerInterface, ImportedFunctionsComeBeforeTheProgramsOwn) {
  Registry registry;
  registry.Add(kImportFamily);
  const RunResult result = RunProgram(
      "Print Twice(21), Other()\n"
      "Proc Twice\n"
      "  Return 0\n"
      "EndProc\n"
      "Proc Other\n"
      "  Return \"own\"\n"
      "EndProc\n",
      true, {}, {}, &registry);
  EXPECT_EQ(result.output, "42 own\n");
}

// The pump runs right after a statement that touched the console or Windows, not after a computation or
// a file's PRINT; while FASTMODE holds it back it waits, and runs once when FASTMODE ends.
TEST(Pumping, FollowsTheStatementsThatTouchWindows) {
  const ScratchFolder folder;
  const RunResult result = RunProgram(
      "Declare n%\n"
      "Print \"a\"\n"        // 2
      "n% = Len(\"abc\")\n"  // 3
      "Assign #1, \"out.txt\"\n"
      "Rewrite #1\n"
      "Print #1, \"b\"\n"      // 6
      "Locate 1, 1\n"          // 7
      "Input n%\n"             // 8
      "Input #1, n%\n"         // 9
      "Print Tab(2); \"t\"\n"  // 10
      "Close #1\n"
      "Set(\"FastMode\", 1)\n"
      "Print \"c\"\n"  // 13
      "Locate 2, 2\n"  // 14
      "Set(\"FastMode\", 0)\n"
      "Print \"d\"\n",  // 16
      true, {}, {"5"});
  EXPECT_EQ(result.pumps, (std::vector<int32_t>{2, 7, 8, 10, 15, 16}));
}

TEST(Subclassing, TheSubclassProcedureAnswersMessages) {
  const RunResult result = RunProgram(
      "Message 5\n"
      "Message 6\n"
      "End\n"
      "SubclassProc\n"
      "  Case SMessage() = 6 : Set(\"WinProc\", 0)\n"
      "  Return SMessage() * 10\n"
      "EndProc\n",
      true, {}, {}, &Families());
  EXPECT_EQ(result.output, "50 passed\n60 answered\n");
}

TEST(Subclassing, ANestedMessageLeavesTheOuterAnswerAsItWas) {
  const RunResult result = RunProgram(
      "Set(\"SubclassMode\", 1)\n"
      "Message 6\n"
      "End\n"
      "SubclassProc\n"
      "  Case SMessage() = 6 : Set(\"WinProc\", 0)\n"
      "  Case SMessage() = 6 : Message 7\n"
      "  Return SMessage() * 10\n"
      "EndProc\n",
      true, {}, {}, &Families());
  EXPECT_EQ(result.output, "70 passed\n60 answered\n");
}

TEST(Reports, TheProgramsLogGetsAHeaderAndDatedLines) {
  const RunResult result = RunProgram(
      "Set(\"ErrorLevel\", -1)\n"
      "Set(\"LogFile\", \"my.log\")\n"
      "Frobnicate\n"
      "Print ABC\n");
  EXPECT_EQ(result.exit_code, 0);
  ASSERT_EQ(result.logs.count("my.log"), 1u);
  const std::vector<std::string>& log = result.logs.at("my.log");
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0], " ");
  EXPECT_EQ(log[1], std::string(53, '-'));
  // The long date and the time; the engine's own clock stands at the start of 2000.
  EXPECT_EQ(log[2], "Samstag, der 1. Januar 2000 - 00:00");
  EXPECT_EQ(log[3], std::string(53, '-'));
  EXPECT_TRUE(log[4].ends_with(" - ERROR:\tmain.tvl (3) 102:Befehl unbekannt: FROBNICATE")) << log[4];
  // The second report names the first recorded error's number.
  EXPECT_TRUE(log[5].ends_with(" - WARN:\tmain.tvl (4) 102:Keine Zahl: ABC")) << log[5];
}

TEST(Debugging, TracingWritesFileAndLineToTheDebugger) {
  const RunResult result = RunProgram("Set(\"DebugMode\", 1)\nTraceOn\nPrint 1\nTraceOff\n");
  EXPECT_EQ(result.debug, (std::vector<std::string>{"FILE:\tmain.tvl", "3\tPrint 1", "4\tTraceOff"}));
}

TEST(Debugging, TracingSwitchedOnInALoopTracesItsHeadEachRound) {
  // The end of a loop goes back to its head: traced as a line of its own, with caches on and off.
  for (const bool caches : {true, false}) {
    const RunResult result = RunProgram(
        "Declare a%\nSet(\"DebugMode\", 1)\nWhileLoop 2\n  TraceOn\nEndWhile\nRepeat\n  Inc a%\nUntil a% > "
        "1\n"
        "TraceOff\n",
        caches);
    EXPECT_EQ(result.debug, (std::vector<std::string>{
                                "FILE:\tmain.tvl", "5\tEndWhile", "3\tWhileLoop 2", "4\tTraceOn",
                                "5\tEndWhile", "3\tWhileLoop 2", "6\tRepeat", "7\tInc a%", "8\tUntil a% > 1",
                                "6\tRepeat", "7\tInc a%", "8\tUntil a% > 1", "9\tTraceOff"}))
        << (caches ? "caches on" : "caches off");
  }
}

TEST(Debugging, TracingSeesEveryCaseLineThatASelectPassesOver) {
  // The first rounds run untraced; then tracing starts inside the body of a case, and the case lines
  // behind it, OTHERWISE and ENDSELECT are traced, and in the last round every line up to the case.
  for (const bool caches : {true, false}) {
    const RunResult result = RunProgram(
        "WhileLoop 4\n  Select &Loop\n    CaseOf 1\n    CaseOf 4\n    CaseOf 3\n      TraceOn\n    CaseOf 2\n"
        "    Otherwise\n  EndSelect\nEndWhile\nTraceOff\n",
        caches);
    std::string traced;
    for (const std::string& entry : result.error_log) traced += entry.substr(entry.find(' '));
    EXPECT_EQ(traced, " 7 8 9 10 1 2 3 4 5 7 8 9 10 1 11") << (caches ? "caches on" : "caches off");
  }
}

TEST(Reports, WarningBoxesGoOnWithOkAndEndWithCancel) {
  // Warning 214 for a bare word: at the default level 1 it shows a box with OK and Cancel.
  const RunResult ok = RunProgram("Print ABC\nPrint \"on\"\n");
  EXPECT_EQ(ok.output, "ABC\non\n");
  ASSERT_EQ(ok.boxes.size(), 1u);
  EXPECT_EQ(ok.boxes[0], "Keine Zahl: ABC");
  const RunResult cancelled = RunProgram("Print ABC\nPrint \"on\"\n", true, {}, {}, nullptr, false);
  EXPECT_EQ(cancelled.output, "");
  EXPECT_EQ(cancelled.exit_code, 2);
  EXPECT_EQ(cancelled.boxes, (std::vector<std::string>{"Keine Zahl: ABC", "Programm abgebrochen! "}));
}

// Packs a line as the unit reader unpacks it.
std::string Pack(std::string_view line) {
  std::vector<int> groups;
  auto byte = [&](int b) { groups.insert(groups.end(), {3, 3, b >> 6 & 3, b >> 4 & 3, b >> 2 & 3, b & 3}); };
  for (const char c : line) {
    if (c == ' ') {
      groups.push_back(0);
      continue;
    }
    int code = -1;
    for (int i = 4; i <= 14; ++i) {
      if (kUnitCharacters[i] == c) code = i;
    }
    if (code < 0) {
      byte(static_cast<unsigned char>(c));
    } else {
      groups.insert(groups.end(), {code / 4, code % 4});
    }
  }
  byte(0);
  while (groups.size() % 4 != 0) groups.push_back(0);
  std::string packed;
  for (size_t i = 0; i < groups.size(); i += 4) {
    packed += static_cast<char>(groups[i] << 6 | groups[i + 1] << 4 | groups[i + 2] << 2 | groups[i + 3]);
  }
  return packed;
}

std::string Unit(std::initializer_list<std::string_view> lines) {
  std::string file = "?TVN-QUENDRA" + std::string(20, '\0');
  for (const std::string_view line : lines) {
    const std::string packed = Pack(line);
    file += static_cast<char>(packed.size() & 0xFF);
    file += static_cast<char>(packed.size() >> 8);
    file += packed;
  }
  return file;
}

TEST(Units, PackedLinesRunWithTheirParameter) {
  const RunResult result = RunProgram("$U lib.qu = 21\nPrint Twice()\n", true,
                                      {{"lib.qu", Unit({"PROC TWICE", "RETURN ?_ * 2", "ENDPROC"})}});
  EXPECT_EQ(result.output, "42.000000\n");
}

TEST(Units, BadFilesEndTheLoad) {
  RunResult result = RunProgram("$U lib.qu\n", true, {{"lib.qu", "not a unit"}});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.boxes, std::vector<std::string>{"Q U E N D R A"});
  std::string truncated = Unit({"PRINT 1"});
  truncated.resize(truncated.size() - 1);
  result = RunProgram("$U lib.qu\n", true, {{"lib.qu", truncated}});
  EXPECT_EQ(result.exit_code, 1);
  result = RunProgram("$U missing.qu\n");
  EXPECT_EQ(result.exit_code, 1);
}

TEST(HeaderConstants, ComeFromTheOpenGlHeaders) {
  const std::string& constants = PredefinedHeaderConstants();
  EXPECT_EQ(PredefinedHeaderConstantCount(), 676);
  EXPECT_NE(constants.find(";GL_TRUE=1;"), std::string::npos);
  EXPECT_NE(constants.find(";GLU_INVALID_ENUM=100900;"), std::string::npos);
  EXPECT_NE(constants.find(";GL_EXT_vertex_array=1;"), std::string::npos);
  EXPECT_NE(constants.find(";WGL_FONT_POLYGONS=1;"), std::string::npos);
  EXPECT_NE(constants.find(";GL_COLOR_BUFFER_BIT=$00004000;"), std::string::npos);
}

}  // namespace
}  // namespace quendra::testing
