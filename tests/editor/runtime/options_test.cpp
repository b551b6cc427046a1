#include "editor/runtime/options.h"

#include "editor/runtime/environment.h"
#include "runtime_fixture.h"

namespace quendra::runtime {
namespace {

class RecordingOptionHost : public OptionHost {
 public:
  void fast_mode_changed(bool on) override { changes.push_back(on); }
  void printer_dc_cleared() override { ++dc_cleared; }

  std::vector<bool> changes;
  int dc_cleared = 0;
};

class OptionsTest : public RuntimeTest {
 protected:
  OptionsTest() : previous_(set_option_host(&options_)) { reset_environment(); }
  ~OptionsTest() override { set_option_host(previous_); }

  RecordingOptionHost options_;
  OptionHost* previous_;
};

TEST_F(OptionsTest, NamesInAnyCaseGiveTheFormerValue) {
  EXPECT_EQ(set_option("Decimals", 2).as_int(), 6);
  EXPECT_EQ(p_string::from_float(3.14159), "3.14");
  EXPECT_EQ(set_option("DECIMALS", 3).as_int(), 2);
  EXPECT_EQ(set_option("numwidth", 4).as_int(), 0);
  EXPECT_EQ(p_string::from_int(7), "   7");
  const p_variant old = set_option("NumWidth", 0);
  EXPECT_EQ(old.type(), VariantType::Integer);
  EXPECT_EQ(old.as_int(), 4);
  EXPECT_EQ(set_option("menubackcol", 0xFF).as_int(), -1);
  EXPECT_EQ(window_switches().menu_background, 0xFF);
}

TEST_F(OptionsTest, FastModeTellsTheGuiSideOnlyOfChanges) {
  EXPECT_EQ(set_option("FASTMODE", 1).as_int(), 0);
  EXPECT_EQ(set_option("FASTMODE", 1).as_int(), 1);
  EXPECT_EQ(options_.changes, (std::vector<bool>{true}));
  EXPECT_EQ(set_option("fastmode", 0).as_int(), 1);
  EXPECT_EQ(options_.changes, (std::vector<bool>{true, false}));
  {
    const ScopedFastMode fast(true);
    EXPECT_TRUE(fast_mode());
  }
  EXPECT_FALSE(fast_mode());
}

TEST_F(OptionsTest, ErrorLevelGoesThroughItsRules) {
  EXPECT_EQ(set_option("ErrorLevel", 0).as_int(), 1);
  EXPECT_EQ(error_level(), 0);
  EXPECT_EQ(set_option("ErrorLevel", -2).as_int(), 0);
  EXPECT_TRUE(fast_mode());
  EXPECT_EQ(error_level(), 0);
}

TEST_F(OptionsTest, SpecialStores) {
  EXPECT_EQ(set_option("charset", 1).as_int(), -1);
  EXPECT_EQ(window_switches().charset, 255);
  EXPECT_EQ(set_option("charset", 7).as_int(), 1);
  EXPECT_EQ(set_option("charset", 0).as_int(), 7);

  EXPECT_EQ(set_option("onerror", 5).as_int(), 0);
  EXPECT_TRUE(onerror_flag());
  EXPECT_EQ(set_option("onerror", 0).as_int(), 1);

  EXPECT_EQ(set_option("ogldepth", 5).as_int(), 100);
  EXPECT_EQ(set_option("ogldepth", 7).as_int(), 5);
  const p_variant ratio = set_option("oglw2h", 2.5);
  EXPECT_EQ(ratio.type(), VariantType::Float);
  EXPECT_EQ(ratio.as_int(), -1);

  EXPECT_EQ(set_option("callconv", "CDECL").type(), VariantType::Empty);
  EXPECT_TRUE(window_switches().cdecl_calls);
  set_option("callconv", "");
  EXPECT_FALSE(window_switches().cdecl_calls);

  EXPECT_EQ(set_option("listdel", p_string(";\0x", 3)).text(), "|");
  EXPECT_EQ(value_settings().list_separator, ";");

  EXPECT_EQ(set_option("randseed", 42).as_int(), 0);
  EXPECT_EQ(random_state().seed, 42u);
  EXPECT_EQ(set_option("truecolor", 1).as_int(), 0);
  EXPECT_EQ(rgb_color(255, 0, 0), 255);

  set_option("pdc", 1234);
  EXPECT_EQ(options_.dc_cleared, 0);
  EXPECT_EQ(set_option("pdc", 0).as_int(), 1234);
  EXPECT_EQ(options_.dc_cleared, 1);
}

TEST_F(OptionsTest, LogFileAndItsHeader) {
  const p_variant old = set_option("logfile", "run.log");
  EXPECT_EQ(old.type(), VariantType::String);
  EXPECT_EQ(old.text(), "");
  EXPECT_EQ(host_.log_lines.size(), 4u);
  EXPECT_EQ(set_option("LogFile", "").text(), "run.log");
}

TEST_F(OptionsTest, AnUnknownNameIsError262InCapitals) {
  const ScopedErrorLevel go_on(-1);
  const p_variant result = set_option("nosuchswitch", 1);
  EXPECT_EQ(last_error_message(), "Unbekannter Schalter: NOSUCHSWITCH");
  EXPECT_EQ(result.type(), VariantType::String);
  EXPECT_EQ(result.text(), "");
}

p_variant* Twice(p_variant* result, std::int32_t count, ArgumentList arguments) {
  const ProcedureFrame frame(count, arguments);
  p_variant ignored;
  return_int(ignored, param_int(1) * 2 + param_int(2));  // slot 2 is not given: 0
  return &(*result = frame.result());
}

p_variant* Seven(p_variant* result, std::int32_t count, ArgumentList arguments) {
  const ProcedureFrame frame(count, arguments);
  p_variant ignored;
  return_int(ignored, 7);
  return &(*result = frame.result());
}

TEST_F(OptionsTest, ExtensionsServeNamesTheRunTimeDoesNotKnow) {
  constexpr KeywordExtension kExtensions[] = {{"Twice", Twice}, {"Seven", Seven}};
  set_option_extensions(kExtensions);
  EXPECT_EQ(set_option("twice", 21).as_int(), 42);
  EXPECT_EQ(frame_depth(), 1);

  // Without arguments the caller's frame stays as it was.
  proc_enter_params();
  frame_slot(0) = p_variant(99);
  frame_slot(1) = p_variant(5);
  EXPECT_EQ(set_option_args("SEVEN", 0, {}).as_int(), 7);
  EXPECT_EQ(frame_slot(1).as_int(), 5);
  EXPECT_EQ(frame_depth(), 2);
  proc_leave();
}

}  // namespace
}  // namespace quendra::runtime
