// Typing into windows, the program's own included: SENDSTRING sends a key string, SENDKEY one virtual
// key, as real keyboard events. After each key the pending messages are handled, so that the program's
// own windows can react.
#include <windows.h>

#include <cctype>
#include <string>

#include "commands/windows/main_window.h"
#include "commands/windows/windows_family.h"
#include "common/text/key_strings.h"
#include "engine/call.h"

namespace quendra {
namespace {

// Set by SENDKEY for the Alt key and cleared after the next other key; scan codes get bit 0 meanwhile.
bool alt_flag = false;

void SendKeyEvent(BYTE key, bool release, bool alt_held = false) {
  BYTE scan = static_cast<BYTE>(MapVirtualKeyA(key, 0));
  if (alt_held || alt_flag) scan |= 1;
  keybd_event(key, scan, release ? KEYEVENTF_KEYUP : 0, 0);
}

void PressAndRelease(BYTE key) {
  SendKeyEvent(key, false);
  SendKeyEvent(key, true);
}

// The first enabled child of class "Edit".
BOOL CALLBACK FindEdit(HWND child, LPARAM found) {
  char name[8] = {};
  GetClassNameA(child, name, sizeof name);
  const bool edit = _strnicmp(name, "Edit", 4) == 0 && IsWindowEnabled(child);
  if (edit) *reinterpret_cast<HWND*>(found) = child;
  return edit ? FALSE : TRUE;
}

HWND FindKeyTarget() {
  if (HWND focus = GetFocus()) return focus;
  HWND foreground = GetForegroundWindow();
  HWND edit = nullptr;
  EnumChildWindows(foreground, FindEdit, reinterpret_cast<LPARAM>(&edit));
  return edit ? edit : foreground;
}

void SendPresses(const KeyPress& press) {
  HWND target = FindKeyTarget();
  SetActiveWindow(target);
  SetForegroundWindow(target);
  for (int32_t i = 0; i < press.count; ++i) {
    for (const KeyStroke& stroke : KeyStrokes(press))
      SendKeyEvent(stroke.key, stroke.release, stroke.alt_held);
    if (press.alt) alt_flag = false;
    PumpMessages(TheWindow());
  }
}

KeyScan ScanCharacter(char c) {
  const SHORT code = VkKeyScanA(c);
  return {static_cast<uint8_t>(LOBYTE(code)), static_cast<uint8_t>(HIBYTE(code))};
}

// A handle that is not 0 must be a window: a dead one would send the keys to whatever is in front.
bool Reachable(HWND window) { return window == nullptr || IsWindow(window); }

void FnSendString(Call& call) {
  HWND window = reinterpret_cast<HWND>(static_cast<intptr_t>(call.Int()));
  const std::string text = call.LastText();
  if (!Reachable(window)) return call.ReturnInt(0);
  if (window && window != GetFocus()) SetForegroundWindow(window);
  const KeyStringParse parse = ParseKeyString(text, ScanCharacter);
  if (parse.bad_count) call.Warn(ErrorCode::NotANumber);
  for (const KeyPress& press : parse.presses) SendPresses(press);
  call.ReturnInt(1);
}

void FnSendKey(Call& call) {
  HWND window = reinterpret_cast<HWND>(static_cast<intptr_t>(call.Int()));
  const auto key = static_cast<BYTE>(call.LastInt());
  if (!Reachable(window)) return call.ReturnInt(0);
  if (window == GetFocus()) window = nullptr;
  SetForegroundWindow(window ? window : GetForegroundWindow());
  if (key == VK_MENU) {
    alt_flag = true;
    PressAndRelease(key);
  } else {
    PressAndRelease(key);
    alt_flag = false;
  }
  PumpMessages(TheWindow());
  call.ReturnInt(1);
}

constexpr Function kFunctions[] = {
    {"SENDSTRING", FnSendString, Effect::Windows},
    {"SENDKEY", FnSendKey, Effect::Windows},
};

}  // namespace

const Family kKeysFamily = {"KEYS", {}, kFunctions, {}, {}, nullptr, nullptr};

}  // namespace quendra
