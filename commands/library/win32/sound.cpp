// Sound: music strings and chords on the MIDI mapper, the PC speaker's tone, system sounds and wave
// files, and MCI command strings. Music and chords play on the program's thread and hold it for their
// duration; MUSIC pumps messages between its steps, PLAY does not.
#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "commands/library/library_families.h"
#include "commands/library/music/music_string.h"
#include "commands/windows/main_window.h"
#include "engine/call.h"

namespace quendra {

namespace {

constexpr int kChordValues = 16;
constexpr int kPercussionChannel = 9;
constexpr size_t kFileLimit = 32767;
constexpr size_t kMciReplySize = 256;  // 255 characters and the NUL
constexpr UINT kPlaySoundFlags = SND_ASYNC | SND_NODEFAULT | SND_LOOP | SND_NOSTOP;
// SOUND counts its duration in steps of 2.6316 ms.
constexpr double kSoundStepMs = 2.6316;
constexpr BYTE kNoteOn = 0x90;
constexpr BYTE kProgramChange = 0xC0;
constexpr int kFullVelocity = 127;

enum class ChordTempo : int32_t {
  KeepSounding = 0,    // the notes sound on until a later PLAY ends them
  SetInstruments = -1  // the values are the programs of their channels
};

struct SoundState {
  music::MusicSettings music;
  std::array<int32_t, 16> instruments = [] {
    std::array<int32_t, 16> none{};
    none.fill(-1);
    return none;
  }();
  HMIDIOUT chord_device = nullptr;  // kept open while PLAY left notes sounding
  int32_t mci_error = 0;
  bool played_sound = false;
};

// An open MIDI output, closed at the end of the statement unless it is handed on.
class MidiOut {
 public:
  MidiOut() = default;
  explicit MidiOut(HMIDIOUT handle) : handle_(handle) {}
  MidiOut(const MidiOut&) = delete;
  MidiOut& operator=(const MidiOut&) = delete;
  ~MidiOut() {
    if (handle_) midiOutClose(handle_);
  }
  static MidiOut Open() {
    HMIDIOUT handle = nullptr;
    if (midiOutOpen(&handle, MIDI_MAPPER, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) return MidiOut();
    return MidiOut(handle);
  }
  bool IsOpen() const { return handle_ != nullptr; }
  HMIDIOUT Release() { return std::exchange(handle_, nullptr); }
  void Send(BYTE status, int data1, int data2 = 0) const {
    midiOutShortMsg(handle_,
                    status | static_cast<DWORD>(data1 & 0x7F) << 8 | static_cast<DWORD>(data2 & 0x7F) << 16);
  }
  // A key outside the MIDI range sends nothing. Velocity 0 is note-off.
  void Note(int channel, int key, int velocity) const {
    if (key >= 0 && key <= 127) Send(static_cast<BYTE>(kNoteOn | channel), key, velocity);
  }

 private:
  HMIDIOUT handle_ = nullptr;
};

// Waits until the tick count reaches the deadline; messages wait meanwhile.
void WaitUntil(DWORD deadline) {
  for (DWORD now = GetTickCount(); static_cast<int32_t>(deadline - now) > 0; now = GetTickCount()) {
    Sleep(deadline - now);
  }
}

// --- MUSIC ----------------------------------------------------------------------------------------------

void PlayStep(const MidiOut& midi, const music::MusicStep& step) {
  using Kind = music::MusicStep::Kind;
  const DWORD start = GetTickCount();
  switch (step.kind) {
    case Kind::kProgramChange:
      midi.Send(static_cast<BYTE>(kProgramChange | step.channel), step.instrument);
      return;
    case Kind::kPause: WaitUntil(start + step.rest_ms); return;
    case Kind::kNote:
      if (step.Sends()) midi.Note(step.channel, step.key, step.velocity);
      WaitUntil(start + step.sound_ms);
      if (step.Sends()) midi.Note(step.channel, step.key, 0);
      WaitUntil(start + step.sound_ms + step.rest_ms);
      return;
  }
}

void CmdMusic(Call& call) {
  const std::string text = call.LastText();
  MidiOut midi = MidiOut::Open();
  if (!midi.IsOpen()) return;  // no MIDI: music is silent, and its settings stay as they were
  auto& state = call.State<SoundState>();
  const music::MusicPlan plan = music::PlanMusic(text, state.music);
  for (const music::MusicStep& step : plan.steps) {
    PlayStep(midi, step);
    PumpMessages(TheWindow());
  }
  state.music = plan.settings;
}

// --- PLAY -----------------------------------------------------------------------------------------------

// The fourth value plays on the percussion channel, the tenth on the fourth channel.
int ChordChannel(int index) {
  if (index == 3) return kPercussionChannel;
  if (index == kPercussionChannel) return 3;
  return index;
}

std::vector<int32_t> ReadChordValues(Call& call) {
  std::vector<int32_t> values;
  while (static_cast<int>(values.size()) < kChordValues - 1) {
    values.push_back(call.Read(Delimiter::Item).integer);
    if (call.LastDelimiter() != ';') return values;
  }
  values.push_back(call.Int());
  return values;
}

void CmdPlay(Call& call) {
  const std::vector<int32_t> values = ReadChordValues(call);
  const int32_t tempo = call.Int();
  const int32_t dots = call.LastInt();
  if (!call.Ok()) return;
  const DWORD start = GetTickCount();
  auto& state = call.State<SoundState>();
  // Notes that an earlier PLAY left sounding keep their device, so that this one can end them.
  const bool was_sounding = state.chord_device != nullptr;
  MidiOut midi = was_sounding              ? MidiOut(std::exchange(state.chord_device, nullptr))
                 : midiOutGetNumDevs() > 0 ? MidiOut::Open()
                                           : MidiOut();
  if (!midi.IsOpen()) return call.program().RaiseWarning(ErrorCode::SoundFault);
  if (tempo < 0) {
    if (tempo == static_cast<int32_t>(ChordTempo::SetInstruments)) {
      for (size_t i = 0; i < values.size(); ++i)
        state.instruments[ChordChannel(static_cast<int>(i))] = values[i];
    }
    if (was_sounding) state.chord_device = midi.Release();
    return;
  }
  bool sounding = false;
  for (size_t i = 0; i < values.size(); ++i) {
    const int channel = ChordChannel(static_cast<int>(i));
    const int32_t value = values[i];
    if (state.instruments[channel] >= 0)
      midi.Send(static_cast<BYTE>(kProgramChange | channel), state.instruments[channel]);
    if (value > 0) {
      midi.Note(channel, value - 1, kFullVelocity);
      sounding = true;
    } else if (value < 0) {
      midi.Note(channel, -value - 1, 0);
    }
  }
  if (tempo == static_cast<int32_t>(ChordTempo::KeepSounding)) {
    if (sounding) state.chord_device = midi.Release();
    return;
  }
  const int32_t beat = 2000 / tempo;
  WaitUntil(start + static_cast<DWORD>(beat + dots * (beat / 2)));
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i] > 0) midi.Note(ChordChannel(static_cast<int>(i)), values[i] - 1, 0);
  }
  if (was_sounding) state.chord_device = midi.Release();
}

// --- Tones, sounds, MCI ---------------------------------------------------------------------------------

void CmdSound(Call& call) {
  const int32_t frequency = call.Int();
  const int32_t duration = call.LastInt();
  if (!call.Ok()) return;
  Beep(static_cast<DWORD>(std::max(frequency, 0)), static_cast<DWORD>(std::max(duration, 0) * kSoundStepMs));
}

void CmdBeep(Call&) { MessageBeep(MB_OK); }

void CmdPlaysound(Call& call) {
  std::string file = call.Read(Delimiter::Comma, Expect::RawText).text();
  const int32_t flags = call.LastInt();
  if (!call.Ok()) return;
  if (file.size() > kFileLimit) file.resize(kFileLimit);
  call.State<SoundState>().played_sound = true;
  PlaySoundA(file.c_str(), nullptr, static_cast<UINT>(flags) & kPlaySoundFlags);
}

void FnMcisend(Call& call) {
  const std::string command = call.LastText();
  std::array<char, kMciReplySize> reply{};
  const MCIERROR error = mciSendStringA(command.c_str(), reply.data(), reply.size(), TheWindow().window);
  call.State<SoundState>().mci_error = static_cast<int32_t>(error);
  if (error != 0 && !mciGetErrorStringA(error, reply.data(), reply.size())) reply[0] = '\0';
  reply.back() = '\0';
  call.Return(std::string(reply.data()));
}

void SysMcierror(Call& call) { call.ReturnInt(call.State<SoundState>().mci_error); }

// Notes left sounding end with the program, and so does a sound that loops.
void EndSound(Program& program) {
  auto& state = program.State<SoundState>();
  if (state.chord_device) {
    midiOutReset(state.chord_device);
    midiOutClose(std::exchange(state.chord_device, nullptr));
  }
  if (state.played_sound) PlaySoundA(nullptr, nullptr, 0);
}

constexpr Statement kStatements[] = {
    {"MUSIC", CmdMusic, Effect::Windows},         {"PLAY", CmdPlay, Effect::Windows},
    {"SOUND", CmdSound, Effect::Windows},         {"BEEP", CmdBeep, Effect::Windows},
    {"PLAYSOUND", CmdPlaysound, Effect::Windows},
};

constexpr Function kFunctions[] = {
    {"MCISEND$", FnMcisend, Effect::Windows},
};

constexpr SystemVariable kVariables[] = {
    {"%MCIERROR", SysMcierror},
};

}  // namespace

extern const Family kSoundFamily{.name = "sound",
                                 .statements = kStatements,
                                 .functions = kFunctions,
                                 .variables = kVariables,
                                 .end = EndSound};

}  // namespace quendra
