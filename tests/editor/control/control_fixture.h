// Runs a test body on the run time's program thread, with a real control in a real window, and
// carries what it found back to the test. Failures are collected there and reported by the test.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "editor/control/globals.h"
#include "editor/control/xscitorv.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/list_controls.h"
#include "tests/editor/control/control_window.h"

namespace quendra::editor {

struct ProgramThreadChecks {
  std::vector<std::string> failures;

  template <typename A, typename B>
  void Equal(const A& actual, const B& expected, const char* what, int line) {
    if (actual == expected) return;
    std::ostringstream message;
    message << "line " << line << ": " << what;
    if constexpr (requires(std::ostream & out) { out << actual << expected; })
      message << "\n  actual:   " << actual << "\n  expected: " << expected;
    failures.push_back(message.str());
  }
};

inline ProgramThreadChecks checks;
#define CHECK_EQUAL(actual, expected) checks.Equal((actual), (expected), #actual " == " #expected, __LINE__)
#define CHECK_TRUE(condition) checks.Equal(static_cast<bool>(condition), true, #condition, __LINE__)

inline std::function<void()> program_body;

inline void RunProgramBody() {
  program_body();
  runtime::end_program(0);
}

class ControlTest : public testing::Test {
 protected:
  void SetUp() override {
    checks.failures.clear();
    EditorFontName = "";
    EditorFontSize = 0;
    EditorTabWidth = 0;
    SyntaxColorSettings = kTestColors;
  }

  void Run(std::function<void()> body) {
    program_body = [body] {
      RegisterEditorClasses();
      body();
    };
    EXPECT_EQ(runtime::run_runtime(GetModuleHandleA(nullptr), RunProgramBody), 0);
    for (const std::string& failure : checks.failures) ADD_FAILURE() << failure;
  }
};

}  // namespace quendra::editor
