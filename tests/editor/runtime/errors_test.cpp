#include "runtime_fixture.h"

namespace quendra::runtime {
namespace {

using ErrorsTest = RuntimeTest;

constexpr const char* kNoLine = "Zeilennummer nicht verf\xFCgbar.";

TEST_F(ErrorsTest, TextsOfTheRunTime) {
  EXPECT_EQ(error_text(204), "String-Index ist < 1 !");
  EXPECT_EQ(error_text(230), "Cursor nicht vorhanden! (Nur 0..11)");
  EXPECT_EQ(error_text(351),
            "URL k\xF6nnte nicht ge\xF6"
            "ffnet werden: ");
  EXPECT_EQ(error_text(407), "Fehler in QNGL-Datei:");
  EXPECT_EQ(error_text(248), "Funktion in DLL nicht vohanden: ");
  EXPECT_EQ(error_text(999), "");
  EXPECT_EQ(error_text(100), "");  // the interpreter's, not the run time's
  EXPECT_EQ(error_text(0), "");
}

TEST_F(ErrorsTest, AnErrorShowsItsMessageAndEndsWithCode2) {
  try {
    report_error(ErrorCode::FileNotReadable, "a.txt");
    FAIL() << "the program went on";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exit_code, 2);
  }
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].text, kNoLine);
  EXPECT_EQ(host_.boxes[0].caption, "Datei kann nicht gelesen werden: a.txt");
  EXPECT_EQ(host_.boxes[0].kind, BoxKind::Fatal);
  EXPECT_EQ(take_error_state(), ErrorState::Error);
}

struct LevelCase {
  std::int32_t level;
  bool error_ends;
  bool warning_shows;
};

TEST_F(ErrorsTest, TheLevelDecides) {
  const LevelCase cases[] = {{-3, true, false}, {-1, false, false}, {0, true, false},
                             {1, true, true},   {2, true, true},    {3, true, true}};
  for (const LevelCase& c : cases) {
    host_.boxes.clear();
    const ScopedErrorLevel level(c.level);
    bool ended = false;
    try {
      report_error(ErrorCode::TooFewParameters);
    } catch (const ProgramEnded&) {
      ended = true;
    }
    EXPECT_EQ(ended, c.error_ends) << c.level;
    host_.boxes.clear();
    try {
      report_warning(ErrorCode::IconMissing, "X");
    } catch (const ProgramEnded&) {
      EXPECT_EQ(c.level, 2);
    }
    EXPECT_EQ(!host_.boxes.empty(), c.warning_shows) << c.level;
    EXPECT_EQ(take_error_state(), ErrorState::Warning);
    EXPECT_EQ(take_error_state(), ErrorState::None);
  }
}

TEST_F(ErrorsTest, AWarningAnsweredWithOkGoesOnAndCancelEnds) {
  host_.answer = BoxAnswer::Ok;
  report_warning(ErrorCode::IconMissing, "X");
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].kind, BoxKind::WarningOkCancel);
  EXPECT_EQ(host_.boxes[0].caption, "ICON nicht vorhanden: X");
  EXPECT_EQ(take_error_state(), ErrorState::Warning);
  EXPECT_EQ(take_error_state(), ErrorState::None);

  host_.answer = BoxAnswer::Cancel;
  EXPECT_THROW(report_warning(ErrorCode::IconMissing, "X"), ProgramEnded);
  ASSERT_EQ(host_.boxes.size(), 3u);
  EXPECT_EQ(host_.boxes[2].caption, "Programm abgebrochen!");
  EXPECT_EQ(host_.boxes[2].kind, BoxKind::Aborted);
}

TEST_F(ErrorsTest, OnTheGuiThreadTheSubclassingIsOffDuringTheBoxAndBackAfterOk) {
  host_.gui_thread = true;
  host_.hooked = true;
  report_warning(ErrorCode::IconMissing);
  EXPECT_EQ(host_.unhooks, 1);
  EXPECT_TRUE(host_.hooked);
  host_.gui_thread = false;
  report_warning(ErrorCode::IconMissing);
  EXPECT_EQ(host_.unhooks, 1);
  host_.gui_thread = true;
  EXPECT_THROW(report_error(ErrorCode::PrintingImpossible), ProgramEnded);
  EXPECT_FALSE(host_.hooked);
}

TEST_F(ErrorsTest, TheMessageStaysForCodeThatGoesOn) {
  const ScopedErrorLevel level(-1);
  report_error(ErrorCode::FileNotCreatable, "C:\\x.tvl");
  report_warning(ErrorCode::WriteFault, "C:\\y.tvl");
  EXPECT_EQ(take_error_state(), ErrorState::Warning);  // the last report
  EXPECT_EQ(last_error_message(), "Fehler beim Schreiben: C:\\y.tvl");
  EXPECT_TRUE(host_.boxes.empty());
}

// What the procedure that runs before the end saw: the boxes shown by then, and whether a report made
// inside it ended anything.
int before_end_calls = 0;
std::size_t boxes_before_end = 0;
RecordingHost* watched_host = nullptr;
void BeforeEnd() {
  ++before_end_calls;
  boxes_before_end = watched_host->boxes.size();
  report_error(ErrorCode::WriteFault, "saving failed");  // only recorded
}

TEST_F(ErrorsTest, ACancelledWarningAndAFatalErrorRunTheProcedureBeforeTheEndOnceEach) {
  watched_host = &host_;
  before_end_calls = 0;
  set_before_error_end(BeforeEnd);
  host_.answer = BoxAnswer::Ok;
  report_warning(ErrorCode::IconMissing, "X");
  EXPECT_EQ(before_end_calls, 0) << "a warning that goes on ends nothing";
  host_.answer = BoxAnswer::Cancel;
  EXPECT_THROW(report_warning(ErrorCode::IconMissing, "X"), ProgramEnded);
  EXPECT_EQ(before_end_calls, 1);
  EXPECT_EQ(boxes_before_end, 3u) << "after the warning and \"Programm abgebrochen!\"";
  EXPECT_EQ(host_.boxes.size(), 3u);
  EXPECT_EQ(last_error_message(), "Fehler beim Schreiben: saving failed");
  EXPECT_EQ(error_level(), 1) << "the level is back";

  set_before_error_end(BeforeEnd);
  EXPECT_THROW(report_error(ErrorCode::PrintingImpossible), ProgramEnded);
  EXPECT_EQ(before_end_calls, 2);
  // Set once, it runs once.
  EXPECT_THROW(report_error(ErrorCode::PrintingImpossible), ProgramEnded);
  EXPECT_EQ(before_end_calls, 2);
}

int error_proc_calls = 0;
p_variant* ErrorProc(p_variant* result, std::int32_t count, ArgumentList arguments) {
  const ProcedureFrame frame(count, arguments);
  ++error_proc_calls;
  report_error(ErrorCode::WindowRequired);  // does not call the procedure again
  return &(*result = frame.result());
}

TEST_F(ErrorsTest, TheErrorProcedureRunsOnceWithOnError) {
  const ScopedErrorLevel level(-1);
  error_proc_calls = 0;
  set_program_error_proc(ErrorProc);
  report_error(ErrorCode::WindowRequired);
  EXPECT_EQ(error_proc_calls, 0);  // the flag is off at first
  set_onerror_flag(true);
  report_error(ErrorCode::WindowRequired);
  EXPECT_EQ(error_proc_calls, 1);
  report_warning(ErrorCode::IconMissing);
  EXPECT_EQ(error_proc_calls, 2);
  EXPECT_EQ(frame_depth(), 1);
}

TEST_F(ErrorsTest, TheLogGetsAHeaderPerNameAndALinePerReport) {
  const ScopedErrorLevel level(-1);
  set_log_file("run.log");
  set_log_file("run.log");
  report_error(ErrorCode::WindowRequired);
  report_warning(ErrorCode::IconMissing, "X");
  const std::string rule(53, '-');
  const std::vector<std::string> expected = {
      "run.log> ",
      "run.log>" + rule,
      "run.log>29.12.2026 - 08:00",
      "run.log>" + rule,
      "run.log> ",
      "run.log>" + rule,
      "run.log>29.12.2026 - 08:00",
      "run.log>" + rule,
      "run.log>ERROR:\tC:\\Q\\QuendedFree.exe (?) :Der Befehl setzt ein Fenster vorraus!",
      "run.log>WARN:\tC:\\Q\\QuendedFree.exe (?) :ICON nicht vorhanden: X",
  };
  EXPECT_EQ(host_.log_lines, expected);
  set_log_file("");
  report_error(ErrorCode::WindowRequired);
  EXPECT_EQ(host_.log_lines.size(), expected.size());
}

TEST_F(ErrorsTest, ErrorLevelMinusTwoIsFastMode) {
  EXPECT_EQ(set_errorlevel(-2), 1);
  EXPECT_TRUE(fast_mode());
  EXPECT_EQ(error_level(), 1);
  EXPECT_EQ(set_errorlevel(1), 1);  // the same level again ends fast mode
  EXPECT_FALSE(fast_mode());
  EXPECT_EQ(error_level(), 1);
  EXPECT_EQ(set_errorlevel(0), 1);
  EXPECT_EQ(error_level(), 0);
  {
    const ScopedErrorLevel level(-1);
    EXPECT_EQ(error_level(), -1);
  }
  EXPECT_EQ(error_level(), 0);
}

}  // namespace
}  // namespace quendra::runtime
