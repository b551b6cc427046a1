// Music strings, chords and the joystick against the recording stand-in for the multimedia DLL: the MIDI
// messages that go out, in order, and how long each note sounds.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/library/library_families.h"
#include "tests/commands/library/win32/winmm_standin/winmm/recording.h"
#include "tests/engine/support/test_host.h"

namespace quendra {
namespace {

using standin::MidiCall;
using standin::MidiRecord;

constexpr uint32_t kMidiMapper = 0xFFFFFFFF;
// The player takes a note's start just before its first message, so one tick may pass in between.
constexpr uint32_t kSlackMs = 2;

uint32_t On(int channel, int key, int velocity) {
  return static_cast<uint32_t>(0x90 | channel | key << 8 | velocity << 16);
}
uint32_t Off(int channel, int key) { return On(channel, key, 0); }
uint32_t Program(int channel, int instrument) {
  return static_cast<uint32_t>(0xC0 | channel | instrument << 8);
}

class Midi : public ::testing::Test {
 protected:
  void SetUp() override {
    const HMODULE standin = GetModuleHandleA("winmm.dll");
    records_ = reinterpret_cast<standin::RecordsFunction>(
        reinterpret_cast<void*>(GetProcAddress(standin, "StandinRecords")));
    reset_ = reinterpret_cast<standin::ResetFunction>(
        reinterpret_cast<void*>(GetProcAddress(standin, "StandinReset")));
    ASSERT_TRUE(records_ && reset_) << "the system's multimedia DLL was loaded, not the stand-in";
    reset_(1);
  }

  testing::RunResult Run(const std::string& source) {
    Registry families;
    families.Add(kSoundFamily);
    families.Add(kProcessFamily);
    return testing::RunProgram(source, true, {}, {}, &families);
  }

  std::vector<MidiRecord> Records() const {
    const MidiRecord* records = nullptr;
    const int32_t count = records_(&records);
    return std::vector<MidiRecord>(records, records + count);
  }

  // The short messages only.
  std::vector<uint32_t> Messages() const {
    std::vector<uint32_t> messages;
    for (const MidiRecord& record : Records()) {
      if (record.call == MidiCall::kShortMessage) messages.push_back(record.value);
    }
    return messages;
  }

  // The time from the message at `from` to the one at `to`, in the order of Messages().
  uint32_t Between(size_t from, size_t to) const {
    std::vector<uint32_t> ticks;
    for (const MidiRecord& record : Records()) {
      if (record.call == MidiCall::kShortMessage) ticks.push_back(record.tick);
    }
    return ticks.at(to) - ticks.at(from);
  }

  standin::RecordsFunction records_ = nullptr;
  standin::ResetFunction reset_ = nullptr;
};

TEST_F(Midi, MusicPlaysItsNotesForTheirLengths) {
  const testing::RunResult result = Run("Music \"T120 L4 C D8 E.\"\n");
  EXPECT_EQ(result.boxes, std::vector<std::string>{});
  const std::vector<MidiRecord> records = Records();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front().call, MidiCall::kOpen);
  EXPECT_EQ(records.front().value, kMidiMapper);
  EXPECT_EQ(records.back().call, MidiCall::kClose);
  EXPECT_EQ(Messages(), (std::vector<uint32_t>{Program(0, 0), On(0, 48, 100), Off(0, 48), On(0, 50, 100),
                                               Off(0, 50), On(0, 52, 100), Off(0, 52)}));
  // A quarter at 120 lasts 500 ms and sounds for seven eighths of it; an eighth is the next one's rest.
  EXPECT_GE(Between(1, 2) + kSlackMs, 437u);
  EXPECT_GE(Between(1, 3) + kSlackMs, 500u);
  EXPECT_GE(Between(3, 4) + kSlackMs, 218u);
  EXPECT_GE(Between(3, 5) + kSlackMs, 250u);
  EXPECT_GE(Between(5, 6) + kSlackMs, 656u);  // dotted: 750 ms
}

TEST_F(Midi, MusicSettingsLastFromOneStringToTheNext) {
  Run("Music \"I5 K3 V200 O2\"\n"
      "Music \"MS T240 C K20 MLP8 <B\"\n");
  EXPECT_EQ(Messages(), (std::vector<uint32_t>{Program(0, 0), Program(0, 5), Program(3, 5), On(3, 24, 127),
                                               Off(3, 24), On(0, 23, 127), Off(0, 23)}));
  EXPECT_GE(Between(3, 4) + kSlackMs, 125u);         // staccato: half of a quarter at 240
  EXPECT_GE(Between(4, 5) + kSlackMs, 125u + 125u);  // the staccato rest, then the eighth pause
  EXPECT_GE(Between(5, 6) + kSlackMs, 250u);         // legato: all of it
}

TEST_F(Midi, PlaySoundsAChordAndEndsIt) {
  Run("Play 61;65;68, 120, 0\n");
  EXPECT_EQ(Messages(), (std::vector<uint32_t>{On(0, 60, 127), On(1, 64, 127), On(2, 67, 127), Off(0, 60),
                                               Off(1, 64), Off(2, 67)}));
  EXPECT_GE(Between(0, 3) + kSlackMs, 16u);  // 2000 div 120
  EXPECT_EQ(Records().back().call, MidiCall::kClose);
}

TEST_F(Midi, PlayKeepsInstrumentsPerChannelAndSwapsTheFourthWithTheTenth) {
  Run("Play 1;1;1;36, -1, 0\n"
      "Play 0;0;0;50;0;0;0;0;0;40, 100, 1\n");
  EXPECT_EQ(Messages(), (std::vector<uint32_t>{Program(0, 1), Program(1, 1), Program(2, 1), Program(9, 36),
                                               On(9, 49, 127), On(3, 39, 127), Off(9, 49), Off(3, 39)}));
  EXPECT_GE(Between(0, 6) + kSlackMs, 20u + 10u);  // 2000 div 100, and one dot of half that
}

TEST_F(Midi, NotesLeftSoundingKeepTheDeviceUntilTheyEnd) {
  Run("Play 61, 0, 0\n"
      "Play -61, 0, 0\n");
  std::vector<MidiCall> calls;
  for (const MidiRecord& record : Records()) calls.push_back(record.call);
  EXPECT_EQ(calls, (std::vector<MidiCall>{MidiCall::kOpen, MidiCall::kShortMessage, MidiCall::kShortMessage,
                                          MidiCall::kClose}));
  EXPECT_EQ(Messages(), (std::vector<uint32_t>{On(0, 60, 127), Off(0, 60)}));
  // And at program end, when the program leaves them sounding.
  reset_(1);
  Run("Play 61, 0, 0\n");
  ASSERT_GE(Records().size(), 2u);
  EXPECT_EQ(Records().back().call, MidiCall::kClose);
}

TEST_F(Midi, WithoutADevicePlayWarnsAndMusicIsSilent) {
  reset_(0);
  const testing::RunResult result =
      Run("Music \"CDE\"\n"
          "Play 1;1, -1, 0\n"
          "Print \"ok\"\n");
  EXPECT_EQ(result.output, "ok\n");
  EXPECT_EQ(result.boxes, std::vector<std::string>{"Fehler bei der Tonerzeugung!"});
  EXPECT_TRUE(Records().empty());
}

TEST_F(Midi, JoystickPositionAndButtons) {
  const testing::RunResult result =
      Run("Print Joy(0, 0); \" \"; Joy(0, 1); \" \"; Joy(0, 2)\n"
          "Print Joy(1, 1)\n");
  EXPECT_EQ(result.output, std::to_string(standin::kJoystickButtons) + " " +
                               std::to_string(standin::kJoystickX) + " " +
                               std::to_string(standin::kJoystickY) + "\n-1\n");
}

}  // namespace
}  // namespace quendra
