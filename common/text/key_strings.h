// The key-string language of the keystroke senders: characters, key names in braces with a repeat count
// ("{ENTER 3}"), the modifier prefixes "+" Shift, "^" Ctrl and "%" Alt, and groups "+(ab)" that keep the
// modifiers for every key inside. Parsing only: the caller presses the keys.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace quendra {

struct KeyPress {
  uint8_t key = 0;  // the virtual key
  int32_t count = 1;
  bool shift = false, ctrl = false, alt = false;
};

// What the keyboard layout says of a character: its virtual key and shift state (bit 0 Shift, bit 1
// Ctrl, bit 2 Alt), as VkKeyScan answers.
struct KeyScan {
  uint8_t key = 0;
  uint8_t shift_state = 0;
};
using KeyScanner = std::function<KeyScan(char)>;

struct KeyStringParse {
  std::vector<KeyPress> presses;
  bool bad_count = false;  // a repeat count was no integer; that key is left out
};

// How key names are compared: the interpreter takes them in any case, the editor's run time only in
// capitals.
enum class KeyNameCase { Any, Exact };

// The virtual key of a key name ("ENTER", "F5"); 0 for other names.
uint8_t NamedKey(std::string_view name, KeyNameCase match = KeyNameCase::Any);

// One event of a key press as the keyboard sends it. While Alt is held the scan code's lowest bit is
// set.
struct KeyStroke {
  uint8_t key = 0;
  bool release = false;
  bool alt_held = false;
};

// The events of one press (one repetition): Alt, Shift, Ctrl down as asked, the key down and up, then
// Alt, Shift, Ctrl up.
std::vector<KeyStroke> KeyStrokes(const KeyPress& press);

// The key presses of a key string, in order. A "{" without its "}" ends the string.
KeyStringParse ParseKeyString(std::string_view text, const KeyScanner& scan,
                              KeyNameCase match = KeyNameCase::Any);

}  // namespace quendra
