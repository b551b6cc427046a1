#include "editor/runtime/win32/send_keys.h"

#include "common/text/key_strings.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/gui_thread.h"

namespace quendra::runtime {
namespace {

// The scan code's lowest bit is set while Alt is held.
void key_event(BYTE key, bool release, bool alt) {
  BYTE scan = static_cast<BYTE>(MapVirtualKeyA(key, 0));
  if (alt) scan |= 1;
  keybd_event(key, scan, release ? KEYEVENTF_KEYUP : 0, 0);
}

BOOL CALLBACK find_enabled_edit(HWND child, LPARAM found) {
  char name[8] = {};
  GetClassNameA(child, name, sizeof name);
  if (lstrcmpiA(name, "EDIT") != 0 || !IsWindowEnabled(child)) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}

// The focus window; else the foreground window's first enabled edit; else the foreground window.
HWND key_target_window() {
  if (const HWND focus = GetFocus()) return focus;
  const HWND foreground = GetForegroundWindow();
  HWND edit = nullptr;
  EnumChildWindows(foreground, find_enabled_edit, reinterpret_cast<LPARAM>(&edit));
  return edit ? edit : foreground;
}

void send_key_repeated(const KeyPress& press) {
  const HWND target = key_target_window();
  SetActiveWindow(target);
  SetForegroundWindow(target);
  for (std::int32_t i = 0; i < press.count; ++i) {
    for (const KeyStroke& stroke : KeyStrokes(press)) key_event(stroke.key, stroke.release, stroke.alt_held);
    PumpBlock pump;
    post_request(pump);
  }
}

KeyScan scan_character(char c) {
  const SHORT code = VkKeyScanA(c);
  return {static_cast<std::uint8_t>(LOBYTE(code)), static_cast<std::uint8_t>(HIBYTE(code))};
}

// The GUI thread shares the input state of the target's thread while the keys go.
class AttachedInput {
 public:
  explicit AttachedInput(HWND target)
      : other_(GetWindowThreadProcessId(target, nullptr)), gui_(gui_state().gui_thread_id) {
    attached_ = other_ && other_ != gui_ && AttachThreadInput(gui_, other_, TRUE);
  }
  AttachedInput(const AttachedInput&) = delete;
  ~AttachedInput() {
    if (attached_) AttachThreadInput(gui_, other_, FALSE);
  }

 private:
  DWORD other_, gui_;
  bool attached_ = false;
};

}  // namespace

std::int32_t send_keys(HWND window, const p_string& keys) {
  if (window) SetForegroundWindow(window);
  const AttachedInput attached(window ? window : GetForegroundWindow());
  const KeyStringParse parse = ParseKeyString(keys.c_str(), scan_character, KeyNameCase::Exact);
  for (const KeyPress& press : parse.presses) send_key_repeated(press);
  return 1;
}

std::int32_t key_name_to_vk(const p_string& name) { return NamedKey(name.c_str(), KeyNameCase::Exact); }

}  // namespace quendra::runtime
