// Each character of a music string is a command; a command letter may take a number. Blanks do not
// count anywhere, not even between a note and its accidental.
#include "commands/library/music/music_string.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace quendra::music {
namespace {

constexpr int kMaxVelocity = 127;
constexpr int kMaxProgram = 127;
constexpr int kChannels = 16;
constexpr std::size_t kMaxNumberLength = 4;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

int SemitoneOf(char letter) {
  switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return -1;
  }
}

// A decimal integer with an optional sign; 0 for anything else.
int DecimalOrZero(std::string_view text) {
  std::size_t at = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
  if (at == text.size()) return 0;
  int value = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return 0;
    value = value * 10 + (text[i] - '0');
  }
  return text[0] == '-' ? -value : value;
}

class Planner {
 public:
  Planner(std::string_view text, const MusicSettings& settings) : settings_(settings) {
    std::copy_if(text.begin(), text.end(), std::back_inserter(text_), [](char c) { return c != ' '; });
  }

  MusicPlan Run() {
    ProgramChange();
    while (at_ < text_.size()) Command(Upper(text_[at_++]));
    return {std::move(steps_), settings_};
  }

 private:
  void Command(char c) {
    switch (c) {
      case '<': --settings_.octave; return;
      case '>': ++settings_.octave; return;
      case 'O': settings_.octave = ReadNumber(); return;
      case 'P': Note(0, true); return;
      case 'I':
        settings_.instrument = std::clamp(ReadNumber(), 0, kMaxProgram);
        ProgramChange();
        return;
      case 'K': {
        const int channel = ReadNumber();
        settings_.channel = channel >= 0 && channel < kChannels ? channel : 0;
        return;
      }
      case 'L': settings_.length = ReadNumber(); return;
      case 'T': settings_.tempo = ReadNumber(); return;
      case 'V': settings_.volume = std::clamp(ReadNumber(), 0, kMaxVelocity); return;
      case 'M': settings_.mode = at_ < text_.size() ? Upper(text_[at_++]) : '\0'; return;
      default:
        if (SemitoneOf(c) >= 0) Note(SemitoneOf(c), false);
        return;  // anything else means nothing
    }
  }

  // The run after a command letter: its first character whatever it is, then digits, at most four.
  int ReadNumber() {
    const std::size_t begin = at_;
    if (at_ < text_.size()) ++at_;
    while (at_ < text_.size() && at_ - begin < kMaxNumberLength && IsDigit(text_[at_])) ++at_;
    return DecimalOrZero(std::string_view(text_).substr(begin, at_ - begin));
  }

  void Note(int semitone, bool pause) {
    if (at_ < text_.size() && (text_[at_] == '#' || text_[at_] == '+' || text_[at_] == '-')) {
      semitone += text_[at_++] == '-' ? -1 : 1;
    }
    int length = settings_.length;
    if (at_ < text_.size() && IsDigit(text_[at_])) length = ReadNumber();
    const bool dotted = at_ < text_.size() && text_[at_] == '.';
    if (dotted) ++at_;
    const int duration = MusicNoteDuration(settings_.tempo, length, dotted);
    if (pause) {
      steps_.push_back({.kind = MusicStep::Kind::kPause, .rest_ms = duration});
      return;
    }
    MusicStep step{.kind = MusicStep::Kind::kNote,
                   .channel = settings_.channel,
                   .key = semitone + 12 * settings_.octave,
                   .velocity = settings_.volume};
    switch (settings_.mode) {
      case 'L': step.sound_ms = duration; break;
      case 'N': step.sound_ms = duration * 7 / 8, step.rest_ms = duration / 8; break;
      case 'S': step.sound_ms = duration * 4 / 8, step.rest_ms = duration * 4 / 8; break;
      default: return;  // an unknown articulation plays nothing and takes no time
    }
    steps_.push_back(step);
  }

  void ProgramChange() {
    steps_.push_back({.kind = MusicStep::Kind::kProgramChange,
                      .channel = settings_.channel,
                      .instrument = settings_.instrument});
  }

  std::string text_;
  std::size_t at_ = 0;
  MusicSettings settings_;
  std::vector<MusicStep> steps_;
};

}  // namespace

int MusicNoteDuration(int tempo, int length, bool dotted) {
  const double beats = static_cast<double>(tempo) * length;
  if (beats < 1) return 0;
  double duration = 240000.0 / tempo / length;
  if (dotted) duration += duration / 2;
  return static_cast<int>(duration);
}

MusicPlan PlanMusic(std::string_view text, const MusicSettings& settings) {
  return Planner(text, settings).Run();
}

}  // namespace quendra::music
