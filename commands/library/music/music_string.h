// Music strings: a small language of note letters and settings ("T140 L8 O3 CDE>C"). This turns a
// string into the MIDI steps to play; sending them and keeping time is the statement's work.
#pragma once

#include <string_view>
#include <vector>

namespace quendra::music {

// What a string leaves for the next one; these are the values at program start.
struct MusicSettings {
  int tempo = 120;   // quarter notes per minute
  int volume = 100;  // note-on velocity, 0 to 127
  int length = 4;    // default note value: 4 is a quarter
  int octave = 4;
  char mode = 'N';     // articulation: N normal, S staccato, L legato; any other letter plays nothing
  int channel = 0;     // 0 to 15
  int instrument = 0;  // program number, 0 to 127
};

struct MusicStep {
  enum class Kind {
    kProgramChange,  // instrument on channel
    kNote,           // from its start: note-on, note-off after sound_ms, then rest_ms of silence
    kPause,          // rest_ms of silence from its start
  };

  Kind kind = Kind::kNote;
  int channel = 0;
  int instrument = 0;
  int key = 0;  // MIDI key; messages go out only for keys 1 to 127
  int velocity = 0;
  int sound_ms = 0;
  int rest_ms = 0;

  bool Sends() const { return kind != Kind::kNote || (key >= 1 && key <= 127); }
  bool operator==(const MusicStep&) const = default;
};

struct MusicPlan {
  std::vector<MusicStep> steps;  // the first selects the instrument
  MusicSettings settings;        // after the string
};

// How long a note of the given value lasts at tempo, in milliseconds.
int MusicNoteDuration(int tempo, int length, bool dotted);

MusicPlan PlanMusic(std::string_view text, const MusicSettings& settings);

}  // namespace quendra::music
