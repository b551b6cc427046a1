#include "editor/runtime/win32/subclass.h"

#include <map>

#include "editor/runtime/event_channel.h"
#include "editor/runtime/options.h"

namespace quendra::runtime {
namespace {

struct Subclassing {
  std::map<HWND, WNDPROC> previous;  // the windows' own procedures; entries stay
  WindowCallback callback = nullptr;
  WindowMessage callback_message;
};

Subclassing& subclassing() {
  static Subclassing state;
  return state;
}

// The callback, while the program thread is held in its wait. No exception leaves it.
std::int32_t run_callback(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Subclassing& state = subclassing();
  const bool nested_allowed = window_switches().subclass_mode == 1;
  if (!state.callback || !event_channel().enter_callback(nested_allowed)) return 0;
  const WindowMessage outer = state.callback_message;
  state.callback_message = {address_of(window), message, static_cast<std::uint32_t>(wparam),
                            static_cast<std::uint32_t>(lparam)};
  std::int32_t result = 0;
  try {
    result = state.callback();
  } catch (...) {
  }
  state.callback_message = outer;
  event_channel().leave_callback();
  return result;
}

LRESULT CALLBACK subclass_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  window_switches().winproc = 1;
  const std::int32_t result = run_callback(window, message, wparam, lparam);
  if (window_switches().winproc == 0) return result;
  const auto previous = subclassing().previous.find(window);
  if (previous == subclassing().previous.end() || !previous->second) return result;
  return CallWindowProcA(previous->second, window, message, wparam, lparam);
}

WNDPROC procedure_of(HWND window) {
  return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
}

}  // namespace

void set_window_callback(WindowCallback callback) { subclassing().callback = callback; }

bool is_subclassed(HWND window) { return window && procedure_of(window) == subclass_proc; }

void subclass_window(HWND window, bool on) {
  if (!window) return;
  auto& previous = subclassing().previous;
  if (on) {
    if (is_subclassed(window)) return;  // it would remember itself as the window's own procedure
    previous[window] = procedure_of(window);
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass_proc));
  } else if (const auto own = previous.find(window); own != previous.end() && is_subclassed(window)) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own->second));
  }
}

bool is_winproc_message(HWND window, UINT message) {
  const WindowMessage& current = subclassing().callback_message;
  return current.window == address_of(window) && current.message == message;
}

void reset_subclassing() {
  subclassing().previous.clear();
  subclassing().callback_message = {};
}

}  // namespace quendra::runtime
