#include "editor/runtime/win32/gui_thread.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "editor/runtime/options.h"
#include "editor/runtime/win32/gui_requests.h"

namespace quendra::runtime {
namespace {

int steps = 0;

void EndsWithThree() {
  PeekMessageBlock peek;
  send_request(peek);
  InputWaitingBlock input;
  post_request(input);
  AcceleratorBlock accelerator;
  accelerator.command = 100;
  accelerator.key = 'S';
  accelerator.modifiers = 2;
  post_request(accelerator);
  ++steps;
  end_program(3);
}

void ReturnsNormally() { ++steps; }

void FloodsTheGuiThread() {
  for (int i = 0; i < 10000; ++i) {
    InputWaitingBlock input;
    post_request(input);
  }
  ++steps;
  end_program(4);
}

void UsesFastMode() {
  set_option("FastMode", 1);
  PeekMessageBlock peek;
  send_request(peek);  // served while the GUI thread serves requests only
  InputWaitingBlock input;
  post_request(input);
  set_option("FastMode", 0);
  post_request(input);
  ++steps;
  end_program(5);
}

TEST(GuiThread, TheExitCodeOfEndProgram) {
  steps = 0;
  EXPECT_EQ(run_runtime(GetModuleHandleA(nullptr), EndsWithThree), 3);
  EXPECT_EQ(steps, 1);
}

TEST(GuiThread, AProgramThatReturnsEndsWithZero) {
  steps = 0;
  EXPECT_EQ(run_runtime(GetModuleHandleA(nullptr), ReturnsNormally), 0);
  EXPECT_EQ(steps, 1);
}

TEST(GuiThread, FiftyStartsAndEndsInARow) {
  steps = 0;
  for (int run = 0; run < 50; ++run)
    ASSERT_EQ(run_runtime(GetModuleHandleA(nullptr), EndsWithThree), 3) << run;
  EXPECT_EQ(steps, 50);
}

TEST(GuiThread, TenThousandWaitedRequests) {
  steps = 0;
  EXPECT_EQ(run_runtime(GetModuleHandleA(nullptr), FloodsTheGuiThread), 4);
  EXPECT_EQ(steps, 1);
}

TEST(GuiThread, FastModeServesRequestsAndEnds) {
  steps = 0;
  EXPECT_EQ(run_runtime(GetModuleHandleA(nullptr), UsesFastMode), 5);
  EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace quendra::runtime
