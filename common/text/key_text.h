// The key texts that both programs type into windows: characters, key names in braces with a repeat
// count, "+" "^" "%" for Shift, Ctrl and Alt on the next key or "( )" group, and "~" for the BREAK
// key. Parsing gives the keys to press; sending them is each program's business.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quendra {

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;

  bool any() const { return shift || ctrl || alt; }
  bool operator==(const Modifiers&) const = default;
};

struct KeyStroke {
  std::uint8_t virtual_key = 0;
  Modifiers modifiers;
  int repeat = 1;
  bool repeat_valid = true;  // false when the count in braces was not a number (it is 0 then)

  bool operator==(const KeyStroke&) const = default;
};

// A character's key as the keyboard layout gives it, with the modifiers it needs. The caller maps the
// layout's shift state by its own rule.
struct CharacterKey {
  std::uint8_t virtual_key = 0;
  Modifiers modifiers;
};
using CharacterKeyMap = CharacterKey (*)(char c);

enum class NameCase { Exact, Ignored };

constexpr std::uint8_t kBreakKey = 0x13;

// The virtual key of a key name (BS, ENTER, F1 ...), 0 for a name that is none.
std::uint8_t KeyNameToVirtualKey(std::string_view name, NameCase name_case);

// The keys of a key text, in order. A character's own modifiers join those requested for it; inside a
// group they stay requested to its end, and the modifiers of a group also reach the key after it.
std::vector<KeyStroke> ParseKeyText(std::string_view text, NameCase name_case, CharacterKeyMap map);

struct KeyEvent {
  std::uint8_t virtual_key;
  bool release;

  bool operator==(const KeyEvent&) const = default;
};

// One press of a stroke: Alt, Shift, Ctrl down as requested, the key down and up, then Alt, Shift,
// Ctrl up in the same order.
std::vector<KeyEvent> PressSequence(const KeyStroke& stroke);

}  // namespace quendra
