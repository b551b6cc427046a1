#include "commands/library/music/music_string.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace quendra::music {
namespace {

using Kind = MusicStep::Kind;

MusicStep Program(int instrument, int channel = 0) {
  return {.kind = Kind::kProgramChange, .channel = channel, .instrument = instrument};
}
MusicStep Note(int key, int sound_ms, int rest_ms, int velocity = 100, int channel = 0) {
  return {.kind = Kind::kNote,
          .channel = channel,
          .key = key,
          .velocity = velocity,
          .sound_ms = sound_ms,
          .rest_ms = rest_ms};
}
MusicStep Pause(int rest_ms) { return {.kind = Kind::kPause, .rest_ms = rest_ms}; }

struct PlanCase {
  std::string_view text;
  std::vector<MusicStep> steps;  // after the first program change
};

class Planning : public testing::TestWithParam<PlanCase> {};

TEST_P(Planning, GivesTheStepsToPlay) {
  const PlanCase& c = GetParam();
  const MusicPlan plan = PlanMusic(c.text, MusicSettings{});
  ASSERT_FALSE(plan.steps.empty());
  EXPECT_EQ(plan.steps[0], Program(0));
  EXPECT_EQ(std::vector<MusicStep>(plan.steps.begin() + 1, plan.steps.end()), c.steps) << c.text;
}

// At the start tempo 120 and length 4 a quarter lasts 500 ms; normal articulation sounds 7/8 of it.
const PlanCase kCases[] = {
    {"", {}},
    {"C", {Note(48, 437, 62)}},
    {"C.", {Note(48, 656, 93)}},
    {"C8D", {Note(48, 218, 31), Note(50, 437, 62)}},  // the length holds for one note
    {"L8C", {Note(48, 218, 31)}},
    {"C D E", {Note(48, 437, 62), Note(50, 437, 62), Note(52, 437, 62)}},
    {"cde", {Note(48, 437, 62), Note(50, 437, 62), Note(52, 437, 62)}},
    {"C#D+E-F G A B",
     {Note(49, 437, 62), Note(51, 437, 62), Note(51, 437, 62), Note(53, 437, 62), Note(55, 437, 62),
      Note(57, 437, 62), Note(59, 437, 62)}},
    {"C # 8 .", {Note(49, 328, 46)}},
    {">C<<C", {Note(60, 437, 62), Note(36, 437, 62)}},
    {"O2C O6B", {Note(24, 437, 62), Note(83, 437, 62)}},
    {"MSC", {Note(48, 250, 250)}},
    {"MLC", {Note(48, 500, 0)}},
    {"MnC", {Note(48, 437, 62)}},
    {"MXCP", {Pause(500)}},  // an unknown articulation plays nothing, a pause still waits
    {"P P8.", {Pause(500), Pause(375)}},
    {"K5C", {Note(48, 437, 62, 100, 5)}},
    {"K20C", {Note(48, 437, 62, 100, 0)}},
    {"V200C", {Note(48, 437, 62, 127)}},
    {"V-5C", {Note(48, 437, 62, 0)}},
    {"V60C", {Note(48, 437, 62, 60)}},
    {"I36C", {Program(36), Note(48, 437, 62)}},
    {"K3I200", {Program(127, 3)}},
    {"T60C", {Note(48, 875, 125)}},
    {"T12345C", {Note(48, 42, 6)}},  // a number has at most four characters
    {"T0C", {Note(48, 0, 0)}},
    {"T-60C", {Note(48, 0, 0)}},
    {"L0C", {Note(48, 0, 0)}},
    {"OC", {}},  // the character after a command letter belongs to its number
    {"TxC", {Note(48, 0, 0)}},
    {"XYZ!C", {Note(48, 437, 62)}},
};
INSTANTIATE_TEST_SUITE_P(Strings, Planning, testing::ValuesIn(kCases));

TEST(Planning, KeepsTheSettingsForTheNextString) {
  const MusicPlan first = PlanMusic("T60 L8 O3 V50 K2 I7 MS M", MusicSettings{});
  EXPECT_EQ(first.settings.tempo, 60);
  EXPECT_EQ(first.settings.length, 8);
  EXPECT_EQ(first.settings.octave, 3);
  EXPECT_EQ(first.settings.volume, 50);
  EXPECT_EQ(first.settings.channel, 2);
  EXPECT_EQ(first.settings.instrument, 7);
  EXPECT_EQ(first.settings.mode, '\0');  // "M" at the end leaves no articulation

  MusicSettings settings = first.settings;
  settings.mode = 'L';
  const MusicPlan second = PlanMusic("C8", settings);
  EXPECT_EQ(second.steps, (std::vector<MusicStep>{Program(7, 2), Note(36, 500, 0, 50, 2)}));
  EXPECT_EQ(second.settings.length, 8);
}

TEST(Planning, SendsNothingForKeysOutsideMidi) {
  const MusicPlan plan = PlanMusic("O0C-CO20C", MusicSettings{});
  ASSERT_EQ(plan.steps.size(), 4u);
  EXPECT_EQ(plan.steps[1].key, -1);
  EXPECT_FALSE(plan.steps[1].Sends());
  EXPECT_EQ(plan.steps[1].sound_ms, 437);  // it still takes its time
  EXPECT_FALSE(plan.steps[2].Sends());     // key 0
  EXPECT_FALSE(plan.steps[3].Sends());     // key 240
  EXPECT_TRUE(Program(0).Sends());
}

TEST(Durations, FollowTempoLengthAndDot) {
  EXPECT_EQ(MusicNoteDuration(120, 4, false), 500);
  EXPECT_EQ(MusicNoteDuration(120, 4, true), 750);
  EXPECT_EQ(MusicNoteDuration(120, 8, false), 250);
  EXPECT_EQ(MusicNoteDuration(7, 3, true), 17142);
  EXPECT_EQ(MusicNoteDuration(1, 1, true), 360000);
  EXPECT_EQ(MusicNoteDuration(0, 4, false), 0);
  EXPECT_EQ(MusicNoteDuration(120, 0, true), 0);
  EXPECT_EQ(MusicNoteDuration(-5, 4, false), 0);
}

}  // namespace
}  // namespace quendra::music
