#include "runtime_fixture.h"

namespace quendra::runtime {
namespace {

using VariantsTest = RuntimeTest;

TEST_F(VariantsTest, EachKindFillsAllForms) {
  const p_variant empty;
  EXPECT_EQ(empty.type(), VariantType::Empty);
  EXPECT_EQ(empty.as_int(), 0);
  EXPECT_EQ(empty.text(), "");

  const p_variant integer(7);
  EXPECT_EQ(integer.type(), VariantType::Integer);
  EXPECT_EQ(integer.as_double(), 7);
  EXPECT_EQ(integer.text(), "7");
  EXPECT_NE(integer.reference(), static_cast<Address>(7));

  const p_variant number(-2.7);
  EXPECT_EQ(number.type(), VariantType::Float);
  EXPECT_EQ(number.as_int(), -2);
  EXPECT_EQ(number.text(), "-2.700000");

  const p_variant text("12");
  EXPECT_EQ(text.type(), VariantType::String);
  EXPECT_EQ(text.as_int(), 0);  // a text has the numbers 0
  EXPECT_EQ(text.as_double(), 0);
  EXPECT_EQ(text.flags(), 0);
}

TEST_F(VariantsTest, IntegerTextFollowsNumWidth) {
  const ScopedNumWidth width(4);
  EXPECT_EQ(p_variant(5).text(), "   5");
}

TEST_F(VariantsTest, ValPassesNumbersThroughTheirText) {
  const p_variant rounded = variant_val(p_variant(2.0000004));
  EXPECT_EQ(rounded.type(), VariantType::Float);
  EXPECT_EQ(rounded.as_double(), 2.0);
  EXPECT_EQ(variant_val(p_variant("$10")).as_int(), 16);
  EXPECT_EQ(variant_val(p_variant(3)).as_double(), 3.0);
  EXPECT_EQ(variant_val(p_variant()).as_double(), 0.0);
}

TEST_F(VariantsTest, AddStringVariantDropsTheTextBeforeANumber) {
  const p_variant joined = add_string_variant("abc", p_variant("def"));
  EXPECT_EQ(joined.type(), VariantType::String);
  EXPECT_EQ(joined.text(), "abcdef");
  const p_variant integer = add_string_variant("abc", p_variant(5));
  EXPECT_EQ(integer.type(), VariantType::Integer);
  EXPECT_EQ(integer.text(), "5");
  const p_variant number = add_string_variant("abc", p_variant(1.5));
  EXPECT_EQ(number.type(), VariantType::Float);
  EXPECT_EQ(number.as_int(), 1);
  EXPECT_EQ(number.text(), "1.500000");
}

TEST_F(VariantsTest, StringGreaterComparesTheText) {
  EXPECT_TRUE(variant_string_greater(p_variant("b"), "a"));
  EXPECT_FALSE(variant_string_greater(p_variant(1), "1"));
  EXPECT_TRUE(variant_string_greater(p_variant(12), "1"));
}

TEST_F(VariantsTest, AssignVariantTakesTheTextForm) {
  p_string target;
  EXPECT_EQ(target.assign_variant(p_variant(1.25)), "1.250000");
  EXPECT_EQ(target, "1.250000");
}

using FramesTest = RuntimeTest;

TEST_F(FramesTest, EnterAndLeaveMoveOneFrame) {
  EXPECT_EQ(frame_depth(), 1);
  proc_enter_params();
  EXPECT_EQ(frame_depth(), 2);
  proc_enter();  // a call without arguments keeps the frame
  EXPECT_EQ(frame_depth(), 2);
  proc_leave();
  EXPECT_EQ(frame_depth(), 2);
  proc_leave();
  EXPECT_EQ(frame_depth(), 1);
  proc_leave();  // with nothing entered: back to frame 0
  EXPECT_EQ(frame_depth(), 1);
}

TEST_F(FramesTest, DepthStopsAt256AndReusesTheLastFrame) {
  for (int i = 0; i < 255; ++i) proc_enter_params();
  EXPECT_EQ(frame_depth(), 256);
  frame_slot(1) = p_variant(11);
  proc_enter_params();
  EXPECT_EQ(frame_depth(), 256);
  EXPECT_EQ(param_int(1), 11);  // the same frame, its owner's argument still there
  proc_leave();
  EXPECT_EQ(frame_depth(), 256);
  proc_leave();
  EXPECT_EQ(frame_depth(), 255);
}

TEST_F(FramesTest, ANewFrameHasNoArgumentsLeftFromAnEarlierCall) {
  proc_enter_params();
  frame_slot(3) = p_variant("old");
  proc_leave();
  proc_enter_params();
  EXPECT_EQ(param_int(3), 0);
  EXPECT_EQ(param_string(3), "");
  proc_leave();
}

TEST_F(FramesTest, ReturnStringFillsTheNumbersFromTheText) {
  p_variant result;
  return_string(result, "12abc");
  EXPECT_EQ(result.type(), VariantType::String);
  EXPECT_EQ(result.as_int(), 12);
  EXPECT_EQ(result.as_double(), 12);
  EXPECT_EQ(result.reference(), static_cast<Address>(11));
  EXPECT_EQ(last_return_slot(), &frame_slot(0));
  return_long(result, -3);
  EXPECT_EQ(frame_slot(0).text(), "-3");
}

TEST_F(FramesTest, SaveStacksPopInReverseAndLeaveEmptyPopsAlone) {
  std::int32_t variable = 5;
  pop_int_local(variable);
  EXPECT_EQ(variable, 5);
  push_int_local(1);
  push_int_local(2);
  pop_int_local(variable);
  EXPECT_EQ(variable, 2);
  pop_int_local(variable);
  EXPECT_EQ(variable, 1);
  Address pointer = 9;
  pop_long_local(pointer);
  EXPECT_EQ(pointer, 9u);
}

std::int32_t global_depth = 0;

// A recursive procedure with a global kept as a local, in the hand-written form.
p_variant* Countdown(p_variant* result, std::int32_t count, ArgumentList arguments) {
  const ProcedureFrame frame(count, arguments);
  const SavedLocal<std::int32_t> saved(global_depth);
  global_depth = param_int(1);
  if (global_depth > 0) call_procedure(Countdown, global_depth - 1);
  p_variant ignored;
  return_int(ignored, global_depth * 10);  // still this activation's value
  *result = frame.result();
  return result;
}

TEST_F(FramesTest, RecursionKeepsLocalsAndFrames) {
  global_depth = 77;
  const p_variant result = call_procedure(Countdown, 3);
  EXPECT_EQ(result.as_int(), 30);
  EXPECT_EQ(global_depth, 77);
  EXPECT_EQ(frame_depth(), 1);
  EXPECT_EQ(int_locals_height(), 0u);
}

p_variant* NoReturn(p_variant* result, std::int32_t count, ArgumentList arguments) {
  const ProcedureFrame frame(count, arguments);
  EXPECT_EQ(frame.count(), 0);
  EXPECT_EQ(frame_depth(), 1);
  *result = frame.result();
  return result;
}

TEST_F(FramesTest, AProcedureWithoutReturnGivesIntegerZero) {
  p_variant stale;
  return_int(stale, 99);
  const p_variant result = call_procedure(NoReturn);
  EXPECT_EQ(result.type(), VariantType::Integer);
  EXPECT_EQ(result.as_int(), 0);
}

p_string Describe(std::int32_t number, p_string text, double real) {
  return text + p_string::from_int(number + static_cast<std::int32_t>(real));
}
std::int32_t seen_arguments = -1;
void CountArguments() { seen_arguments = argument_count(); }

TEST_F(FramesTest, TypedFunctionsBecomeTranslatedProcedures) {
  const p_variant result = call_procedure(translated_procedure<&Describe>, 40, "n=", 2.5);
  EXPECT_EQ(result.type(), VariantType::String);
  EXPECT_EQ(result.text(), "n=42");
  const p_variant nothing = call_procedure(translated_procedure<&CountArguments>);
  EXPECT_EQ(seen_arguments, 0);
  EXPECT_EQ(nothing.as_int(), 0);
  EXPECT_EQ(frame_depth(), 1);
}

TEST_F(FramesTest, UnfilledArgumentsReadAsZero) {
  // Describe takes three arguments; a call with one leaves the others 0 and "".
  const p_variant result = call_procedure(translated_procedure<&Describe>, 1);
  EXPECT_EQ(result.text(), "1");
}

}  // namespace
}  // namespace quendra::runtime
