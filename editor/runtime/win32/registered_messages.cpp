#include "editor/runtime/win32/registered_messages.h"

#include <atomic>
#include <deque>
#include <map>
#include <set>

#include "editor/runtime/win32/request_blocks.h"
#include "editor/runtime/win32/request_handlers.h"

namespace quendra::runtime {
namespace {

// Changed on the GUI thread only; the program thread reads the pending flag.
struct RegisteredMessages {
  bool mode = false;
  std::set<UINT> numbers;
  std::map<UINT, LRESULT> presets;
  std::deque<RegisteredRecord> queue;
  std::atomic<bool> pending{false};
  RegisteredRecord last;
};

RegisteredMessages& registered() {
  static RegisteredMessages state;
  return state;
}

std::uint32_t word(std::uintptr_t value) { return static_cast<std::uint32_t>(value); }

}  // namespace

bool registered_message_mode() { return registered().mode; }
void set_registered_message_mode(bool on) { registered().mode = on; }
bool is_registered_message(UINT message) { return registered().numbers.contains(message); }

LRESULT preset_result(UINT message) {
  const auto preset = registered().presets.find(message);
  return preset == registered().presets.end() ? static_cast<LRESULT>(message) : preset->second;
}

void set_preset_result(UINT message, LRESULT result) { registered().presets[message] = result; }

void queue_registered_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  registered().queue.push_back({word(reinterpret_cast<std::uintptr_t>(window)), message, word(wparam),
                                word(static_cast<std::uintptr_t>(lparam))});
  registered().pending = true;
}

bool registered_message_pending() { return registered().pending; }
RegisteredRecord& registered_record() { return registered().last; }

void reset_registered_messages() {
  RegisteredMessages& state = registered();
  state.mode = false;
  state.numbers.clear();
  state.presets.clear();
  state.queue.clear();
  state.pending = false;
  state.last = {};
}

// n > 0 registers n, n < 0 removes -n, 0 empties the set; the number registered.
LRESULT serve_register_message(LPARAM number) {
  auto& numbers = registered().numbers;
  if (number > 0)
    numbers.insert(static_cast<UINT>(number));
  else if (number < 0)
    numbers.erase(static_cast<UINT>(-number));
  else
    numbers.clear();
  return static_cast<LRESULT>(numbers.size());
}

LRESULT serve_is_registered_message(LPARAM number) {
  return is_registered_message(static_cast<UINT>(number)) ? 1 : 0;
}

LRESULT serve_take_registered_message(LPARAM argument) {
  RegisteredMessages& state = registered();
  if (state.queue.empty()) return 0;
  const RegisteredRecord oldest = state.queue.front();
  state.queue.pop_front();
  auto& block = *reinterpret_cast<RegisteredMessageBlock*>(argument);
  block.record[0] = oldest.window;
  block.record[1] = oldest.message;
  block.record[2] = oldest.wparam;
  block.record[3] = oldest.lparam;
  state.pending = !state.queue.empty();
  return 1;
}

LRESULT serve_preset_result(LPARAM argument) {
  auto& block = *reinterpret_cast<PresetResultBlock*>(argument);
  block.done = is_registered_message(block.message);
  if (block.done) block.result = preset_result(block.message);
  return 0;
}

}  // namespace quendra::runtime
