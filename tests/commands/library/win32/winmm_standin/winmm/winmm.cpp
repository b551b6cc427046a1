// Stands in for the system's multimedia DLL in tests only: it records the MIDI messages that the
// interpreter sends, with their times, and reports one joystick. Loaded beside a test program in place
// of the system's DLL, so it exports everything that the program imports from it.
#include <windows.h>

#include <mmsystem.h>

#include <vector>

#include "tests/commands/library/win32/winmm_standin/winmm/recording.h"

namespace {

using quendra::standin::MidiCall;
using quendra::standin::MidiRecord;

std::vector<MidiRecord>& Records() {
  static std::vector<MidiRecord> records;
  return records;
}
int32_t midi_devices = 1;
const HMIDIOUT kDevice = reinterpret_cast<HMIDIOUT>(0x4D1D);

void Record(MidiCall call, uint32_t value) { Records().push_back({call, value, GetTickCount()}); }

}  // namespace

extern "C" {

__declspec(dllexport) int32_t __cdecl StandinRecords(const MidiRecord** records) {
  *records = Records().data();
  return static_cast<int32_t>(Records().size());
}

__declspec(dllexport) void __cdecl StandinReset(int32_t devices) {
  Records().clear();
  midi_devices = devices;
}

__declspec(dllexport) UINT WINAPI midiOutGetNumDevs() { return static_cast<UINT>(midi_devices); }

__declspec(dllexport) MMRESULT WINAPI midiOutOpen(LPHMIDIOUT device, UINT id, DWORD_PTR, DWORD_PTR, DWORD) {
  if (midi_devices == 0) return MMSYSERR_BADDEVICEID;
  Record(MidiCall::kOpen, id);
  *device = kDevice;
  return MMSYSERR_NOERROR;
}

__declspec(dllexport) MMRESULT WINAPI midiOutShortMsg(HMIDIOUT device, DWORD message) {
  if (device != kDevice) return MMSYSERR_INVALHANDLE;
  Record(MidiCall::kShortMessage, message);
  return MMSYSERR_NOERROR;
}

__declspec(dllexport) MMRESULT WINAPI midiOutReset(HMIDIOUT device) {
  if (device != kDevice) return MMSYSERR_INVALHANDLE;
  Record(MidiCall::kReset, 0);
  return MMSYSERR_NOERROR;
}

__declspec(dllexport) MMRESULT WINAPI midiOutClose(HMIDIOUT device) {
  if (device != kDevice) return MMSYSERR_INVALHANDLE;
  Record(MidiCall::kClose, 0);
  return MMSYSERR_NOERROR;
}

__declspec(dllexport) MMRESULT WINAPI joyGetPosEx(UINT joystick, LPJOYINFOEX info) {
  if (joystick != 0) return JOYERR_UNPLUGGED;
  info->dwXpos = quendra::standin::kJoystickX;
  info->dwYpos = quendra::standin::kJoystickY;
  info->dwButtons = quendra::standin::kJoystickButtons;
  return JOYERR_NOERROR;
}

__declspec(dllexport) DWORD WINAPI timeGetTime() { return GetTickCount(); }

// Wave files and MCI are the system's in the other tests; here they do nothing.
__declspec(dllexport) BOOL WINAPI PlaySoundA(LPCSTR, HMODULE, DWORD) { return FALSE; }
__declspec(dllexport) MCIERROR WINAPI mciSendStringA(LPCSTR, LPSTR reply, UINT size, HWND) {
  if (reply && size) reply[0] = '\0';
  return MCIERR_UNRECOGNIZED_COMMAND;
}
__declspec(dllexport) BOOL WINAPI mciGetErrorStringA(MCIERROR, LPSTR text, UINT size) {
  if (text && size) text[0] = '\0';
  return FALSE;
}
}
