#include "common/text/key_strings.h"

#include <array>

#include "common/text/numbers.h"
#include "common/text/strings.h"

namespace quendra {
namespace {

struct KeyName {
  std::string_view name;
  uint8_t key;
};

constexpr std::array<KeyName, 25> kKeyNames = {{
    {"BS", 8},      {"BACKSPACE", 8}, {"BKSP", 8},         {"BREAK", 19}, {"CAPSLOCK", 20},
    {"CLEAR", 12},  {"DEL", 46},      {"DELETE", 46},      {"DOWN", 40},  {"END", 35},
    {"ENTER", 13},  {"ESC", 27},      {"ESCAPE", 27},      {"HELP", 47},  {"HOME", 36},
    {"INSERT", 45}, {"LEFT", 37},     {"NUMLOCK", 144},    {"PGDN", 34},  {"PGUP", 33},
    {"PRTSC", 44},  {"RIGHT", 39},    {"SCROLLLOCK", 145}, {"TAB", 9},    {"UP", 38},
}};

constexpr uint8_t kPause = 0x13;  // what "~" sends

struct Modifiers {
  bool shift = false, ctrl = false, alt = false;
  bool Any() const { return shift || ctrl || alt; }
};

// The modifiers that a character's shift state asks for.
void RequestShiftState(Modifiers& modifiers, uint8_t state) {
  switch (state) {
    case 1:
    case 3:
    case 4:
    case 5: modifiers.shift = true; break;
    case 6: modifiers.ctrl = modifiers.alt = true; break;
    case 7: modifiers.shift = modifiers.ctrl = modifiers.alt = true; break;
    default: break;
  }
}

}  // namespace

uint8_t NamedKey(std::string_view name, KeyNameCase match) {
  const std::string upper = match == KeyNameCase::Any ? UpperAscii(name) : std::string(name);
  for (const KeyName& entry : kKeyNames) {
    if (entry.name == upper) return entry.key;
  }
  // F1 to F24.
  if (upper.size() >= 2 && upper.size() <= 3 && upper[0] == 'F') {
    const IntegerParse number = ParseInteger(upper.substr(1));
    if (number.whole && number.value >= 1 && number.value <= 24 && upper[1] != '+' && upper[1] != '-') {
      return static_cast<uint8_t>(111 + number.value);
    }
  }
  return 0;
}

std::vector<KeyStroke> KeyStrokes(const KeyPress& press) {
  constexpr uint8_t kShift = 0x10, kControl = 0x11, kAlt = 0x12;
  std::vector<KeyStroke> strokes;
  if (press.alt) strokes.push_back({kAlt, false, true});
  if (press.shift) strokes.push_back({kShift, false, press.alt});
  if (press.ctrl) strokes.push_back({kControl, false, press.alt});
  strokes.push_back({press.key, false, press.alt});
  strokes.push_back({press.key, true, press.alt});
  if (press.alt) strokes.push_back({kAlt, true, true});
  if (press.shift) strokes.push_back({kShift, true, false});
  if (press.ctrl) strokes.push_back({kControl, true, false});
  return strokes;
}

KeyStringParse ParseKeyString(std::string_view text, const KeyScanner& scan, KeyNameCase match) {
  KeyStringParse result;
  Modifiers modifiers;
  bool in_group = false;
  const auto send = [&](uint8_t key, int32_t count) {
    result.presses.push_back({key, count, modifiers.shift, modifiers.ctrl, modifiers.alt});
    if (!in_group) modifiers = {};
  };
  const auto send_character = [&](char c, int32_t count) {
    const KeyScan code = scan(c);
    RequestShiftState(modifiers, code.shift_state);
    send(code.key, count);
  };
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '{') {
      // A "}" followed by another "}" belongs to the name, so "{}}" names the closing brace.
      size_t end = text.find('}', at + 1);
      if (end == std::string_view::npos) break;
      if (end + 1 < text.size() && text[end + 1] == '}') ++end;
      const std::string_view inside = text.substr(at + 1, end - at - 1);
      const size_t blank = inside.find(' ');
      const std::string_view name = inside.substr(0, blank);
      int32_t count = 1;
      if (blank != std::string_view::npos) {
        const IntegerParse parsed = ParseInteger(Trim(inside.substr(blank + 1)));
        if (!parsed.whole) {
          result.bad_count = true;
          at = end;
          continue;
        }
        count = parsed.value;
      }
      const uint8_t key = NamedKey(name, match);
      if (key != 0) {
        send(key, count);
      } else if (!name.empty()) {
        send_character(name.front(), count);
      }
      at = end;
    } else if (c == '+') {
      modifiers.shift = true;
    } else if (c == '^') {
      modifiers.ctrl = true;
    } else if (c == '%') {
      modifiers.alt = true;
    } else if (c == '~') {
      send(kPause, 1);
    } else if (c == '(' && modifiers.Any()) {
      in_group = true;
    } else if (c == ')' && in_group) {
      in_group = false;  // the modifiers still cover the next key
    } else {
      send_character(c, 1);
    }
  }
  return result;
}

}  // namespace quendra
