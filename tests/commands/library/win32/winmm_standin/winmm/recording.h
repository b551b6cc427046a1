// What the stand-in for the system's multimedia DLL records, for the tests that load it in its place.
#pragma once

#include <cstdint>

namespace quendra::standin {

enum class MidiCall : int32_t { kOpen, kShortMessage, kReset, kClose };

struct MidiRecord {
  MidiCall call;
  uint32_t value;  // the device for kOpen, the message for kShortMessage
  uint32_t tick;   // GetTickCount when it was called
};

// Exported undecorated: "StandinRecords" gives the records so far; "StandinReset" forgets them and sets
// the number of MIDI devices that the stand-in reports (0: opening fails).
using RecordsFunction = int32_t(__cdecl*)(const MidiRecord** records);
using ResetFunction = void(__cdecl*)(int32_t midi_devices);

// Joystick 0 is plugged in and reports these; the others are unplugged.
constexpr uint32_t kJoystickX = 1000, kJoystickY = 2000, kJoystickButtons = 5;

}  // namespace quendra::standin
