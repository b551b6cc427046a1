#include "common/text/key_text.h"

#include <charconv>
#include <string>

#include "common/text/ansi_text.h"

namespace quendra {
namespace {

struct KeyName {
  std::string_view name;
  std::uint8_t virtual_key;
};

constexpr KeyName kKeyNames[] = {
    {"BS", 0x08},     {"BKSP", 0x08},  {"BACKSPACE", 0x08},  {"BREAK", 0x13}, {"CAPSLOCK", 0x14},
    {"CLEAR", 0x0C},  {"DEL", 0x2E},   {"DELETE", 0x2E},     {"DOWN", 0x28},  {"END", 0x23},
    {"ENTER", 0x0D},  {"ESC", 0x1B},   {"ESCAPE", 0x1B},     {"HELP", 0x2F},  {"HOME", 0x24},
    {"INSERT", 0x2D}, {"LEFT", 0x25},  {"NUMLOCK", 0x90},    {"PGDN", 0x22},  {"PGUP", 0x21},
    {"PRTSC", 0x2C},  {"RIGHT", 0x27}, {"SCROLLLOCK", 0x91}, {"TAB", 0x09},   {"UP", 0x26},
};

constexpr std::uint8_t kFirstFunctionKey = 0x70;  // F1; F24 is 0x87
constexpr std::uint8_t kShiftKey = 0x10, kCtrlKey = 0x11, kAltKey = 0x12;

std::uint8_t FunctionKey(std::string_view name) {
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return 0;
  int number = 0;
  const auto result = std::from_chars(name.data() + 1, name.data() + name.size(), number);
  if (result.ptr != name.data() + name.size() || number < 1 || number > 24) return 0;
  return static_cast<std::uint8_t>(kFirstFunctionKey + number - 1);
}

Modifiers Join(Modifiers a, Modifiers b) { return {a.shift || b.shift, a.ctrl || b.ctrl, a.alt || b.alt}; }

class KeyTextParser {
 public:
  KeyTextParser(NameCase name_case, CharacterKeyMap map) : name_case_(name_case), map_(map) {}

  std::vector<KeyStroke> Parse(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
      const char c = text[at];
      if (c == '{') {
        const std::size_t close = ClosingBrace(text, at + 1);
        if (close == text.npos) break;  // the rest of the text is dropped
        Named(NameWithin(text.substr(at + 1, close - at - 1)));
        at = close;
      } else if (c == '+') {
        requested_.shift = true;
      } else if (c == '^') {
        requested_.ctrl = true;
      } else if (c == '%') {
        requested_.alt = true;
      } else if (c == '~') {
        Send(kBreakKey, 1, true);
      } else if (c == '(' && requested_.any() && !in_group_) {
        in_group_ = true;
      } else if (c == ')' && in_group_) {
        in_group_ = false;  // the modifiers stay for the key after the group, as they always did
      } else {
        Character(c, 1, true);
      }
    }
    return std::move(strokes_);
  }

 private:
  // The "}" that ends a name; a "}" followed by another "}" is part of the name.
  static std::size_t ClosingBrace(std::string_view text, std::size_t from) {
    for (std::size_t at = from; at < text.size(); ++at)
      if (text[at] == '}' && (at + 1 >= text.size() || text[at + 1] != '}')) return at;
    return text.npos;
  }

  // The text inside the braces, each doubled "}" as one.
  std::string_view NameWithin(std::string_view inside) {
    name_.clear();
    for (std::size_t at = 0; at < inside.size(); ++at) {
      name_.push_back(inside[at]);
      if (inside[at] == '}') ++at;
    }
    return name_;
  }

  void Named(std::string_view inside) {
    const std::size_t blank = inside.find(' ');
    const std::string_view name = inside.substr(0, blank);
    int repeat = 1;
    bool valid = true;
    if (blank != inside.npos) {
      const std::string_view count = inside.substr(blank + 1);
      const auto result = std::from_chars(count.data(), count.data() + count.size(), repeat);
      valid = result.ec == std::errc() && result.ptr == count.data() + count.size();
      if (!valid) repeat = 0;
    }
    if (const std::uint8_t key = KeyNameToVirtualKey(name, name_case_)) return Send(key, repeat, valid);
    if (!name.empty()) Character(name.front(), repeat, valid);
  }

  void Character(char c, int repeat, bool valid) {
    const CharacterKey key = map_(c);
    requested_ = Join(requested_, key.modifiers);
    Send(key.virtual_key, repeat, valid);
  }

  void Send(std::uint8_t key, int repeat, bool valid) {
    strokes_.push_back({key, requested_, repeat, valid});
    if (!in_group_) requested_ = {};
  }

  NameCase name_case_;
  CharacterKeyMap map_;
  Modifiers requested_;
  bool in_group_ = false;
  std::string name_;
  std::vector<KeyStroke> strokes_;
};

}  // namespace

std::uint8_t KeyNameToVirtualKey(std::string_view name, NameCase name_case) {
  const std::string upper = name_case == NameCase::Ignored ? ToUpperAnsi(name) : std::string(name);
  for (const KeyName& entry : kKeyNames)
    if (entry.name == upper) return entry.virtual_key;
  return FunctionKey(upper);
}

std::vector<KeyStroke> ParseKeyText(std::string_view text, NameCase name_case, CharacterKeyMap map) {
  return KeyTextParser(name_case, map).Parse(text);
}

std::vector<KeyEvent> PressSequence(const KeyStroke& stroke) {
  const Modifiers& m = stroke.modifiers;
  std::vector<KeyEvent> events;
  const auto modifier_keys = [&](bool release) {
    if (m.alt) events.push_back({kAltKey, release});
    if (m.shift) events.push_back({kShiftKey, release});
    if (m.ctrl) events.push_back({kCtrlKey, release});
  };
  modifier_keys(false);
  events.push_back({stroke.virtual_key, false});
  events.push_back({stroke.virtual_key, true});
  modifier_keys(true);
  return events;
}

}  // namespace quendra
