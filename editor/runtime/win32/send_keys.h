// Keystrokes sent as real keyboard events, the key-string language shared with the interpreter with
// the key names in capitals only. After each key the GUI thread handles what the key caused.
#pragma once

#include <windows.h>

#include <cstdint>

#include "editor/runtime/p_string.h"

namespace quendra::runtime {

// Program thread only: each key waits for the GUI thread's pump. Returns 1.
std::int32_t send_keys(HWND window, const p_string& keys);
// The virtual key of a key name in capitals ("TAB", "F5"); 0 for other names.
std::int32_t key_name_to_vk(const p_string& name);

}  // namespace quendra::runtime
