// A clean run time for each test, and a windows side that records what reporting asks of it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/runtime/areas.h"
#include "editor/runtime/arrays.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/frames.h"
#include "editor/runtime/objects.h"
#include "editor/runtime/options.h"
#include "editor/runtime/settings.h"
#include "editor/runtime/string_list.h"
#include "editor/runtime/strings.h"

namespace quendra::runtime {

// What end_program does in a test: the program thread unwinds to the test.
struct ProgramEnded {
  std::int32_t exit_code;
};

struct Box {
  std::string text;
  std::string caption;
  BoxKind kind;
};

class RecordingHost : public ErrorHost {
 public:
  bool on_gui_thread() override { return gui_thread; }
  bool unhook_main_window() override {
    ++unhooks;
    return std::exchange(hooked, false);
  }
  void rehook_main_window() override {
    ++rehooks;
    hooked = true;
  }
  BoxAnswer show_box(std::string_view text, std::string_view caption, BoxKind kind) override {
    boxes.push_back({std::string(text), std::string(caption), kind});
    return answer;
  }
  void append_log_line(const std::string& file, std::string_view line) override {
    log_lines.push_back(file + ">" + std::string(line));
  }
  std::string program_path() override { return "C:\\Q\\QuendedFree.exe"; }
  std::string date_and_time() override { return "29.12.2026 - 08:00"; }
  [[noreturn]] void end_program(std::int32_t exit_code) override { throw ProgramEnded{exit_code}; }

  bool gui_thread = false;
  bool hooked = false;
  int unhooks = 0;
  int rehooks = 0;
  BoxAnswer answer = BoxAnswer::Ok;
  std::vector<Box> boxes;
  std::vector<std::string> log_lines;
};

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() {
    reset_errors();
    reset_frames();
    reset_objects();
    reset_areas();
    reset_hidden_list();
    reset_last_match();
    free_arrays();
    value_settings() = ValueSettings();
    reset_options();
    previous_host_ = set_error_host(&host_);
  }
  ~RuntimeTest() override {
    free_arrays();
    set_error_host(previous_host_);
  }

  RecordingHost host_;

 private:
  ErrorHost* previous_host_;
};

}  // namespace quendra::runtime
