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

// The frame that stands in for the tab control, and one configured control in it.
struct ControlWindow {
  HWND frame = nullptr;
  xscitorv editor;

  ControlWindow() {
    frame = runtime::create_control("STATIC", "Quendra", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 700, 500,
                                    nullptr, 0, GetModuleHandleA(nullptr), 0);
    editor.Create(frame, 2, 26, 680, 440, 4000);
  }
  ~ControlWindow() {
    editor.Free();
    runtime::DestroyWindowBlock block;
    block.window = frame;
    runtime::send_request(block);
  }
};

class ControlTest : public testing::Test {
 protected:
  void SetUp() override {
    checks.failures.clear();
    EditorFontName = "";
    EditorFontSize = 0;
    EditorTabWidth = 0;
    SyntaxColorSettings = SyntaxColors{.normal = 0,
                                       .paper = 0xFFFFFF,
                                       .current = 0xE0FFFF,
                                       .comment = 0x008000,
                                       .number = 0x800080,
                                       .function = 0x800000,
                                       .strings = 0x0000C0,
                                       .directive = 0x808000,
                                       .op = 0x000080,
                                       .identifier = 0x404040,
                                       .structure = 0xC00000,
                                       .command = 0xFF0000,
                                       .system_var = 0x008080};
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
