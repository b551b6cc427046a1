#include "editor/runtime/options.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/text/strings.h"
#include "editor/runtime/environment.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/settings.h"
#include "editor/runtime/strings.h"

namespace quendra::runtime {
namespace {

class NoOptionHost final : public OptionHost {
 public:
  void fast_mode_changed(bool) override {}
  void printer_dc_cleared() override {}
};

struct OptionState {
  std::atomic<std::int32_t> fast_mode{0};
  // The arguments of the last Set; a slot that a call does not fill keeps its value.
  std::array<p_variant, kFrameSlots> arguments;
  KeywordExtensionTable extensions;
  OptionHost* host = nullptr;
};

OptionState& state() {
  static OptionState instance;
  return instance;
}

OptionHost& host() {
  static NoOptionHost none;
  return state().host ? *state().host : none;
}

const p_variant& value() { return state().arguments[1]; }

// Exchanges an integer switch: stores the new value, gives the old one.
p_variant exchange(std::atomic<std::int32_t>& variable) {
  return p_variant(variable.exchange(value().as_int()));
}
p_variant exchange(std::int32_t& variable) { return p_variant(std::exchange(variable, value().as_int())); }

// The language's character sets and the Windows numbers they stand for.
struct CharsetName {
  std::int32_t language;
  std::int32_t windows;
};
constexpr CharsetName kCharsets[] = {{-1, 1}, {0, 0}, {1, 255}, {2, 2}};

std::int32_t charset_to_windows(std::int32_t language) {
  for (const CharsetName& name : kCharsets)
    if (name.language == language) return name.windows;
  return language;
}

std::int32_t charset_to_language(std::int32_t windows) {
  for (const CharsetName& name : kCharsets)
    if (name.windows == windows) return name.language;
  return windows;
}

p_variant set_fast_mode_switch() {
  const bool old = fast_mode();
  set_fast_mode(value().as_int() != 0);
  return p_variant(old ? 1 : 0);
}

p_variant set_printer_dc() {
  p_variant old = exchange(window_switches().printer_dc);
  if (window_switches().printer_dc == 0) host().printer_dc_cleared();
  return old;
}

p_variant set_onerror() {
  const bool old = onerror_flag();
  set_onerror_flag(value().as_int() != 0);
  return p_variant(old ? 1 : 0);
}

p_variant set_log() {
  p_variant old{p_string(log_file())};
  set_log_file(value().text().view());
  return old;
}

p_variant set_list_separator() {
  std::string& separator = value_settings().list_separator;
  p_variant old{p_string(separator)};
  separator = value().text().c_str();  // up to its first NUL
  return old;
}

p_variant set_call_convention() {
  window_switches().cdecl_calls = UpperAnsi(value().text().view()) == "CDECL";
  return p_variant();
}

p_variant set_charset() {
  const std::int32_t old = window_switches().charset.exchange(charset_to_windows(value().as_int()));
  return p_variant(charset_to_language(old));
}

p_variant set_ogl_ratio() {
  return p_variant(std::exchange(window_switches().ogl_width_to_height, value().as_double()));
}

p_variant set_random() {
  const auto old = static_cast<std::int32_t>(random_state().seed);
  set_random_seed(static_cast<std::uint32_t>(value().as_int()));
  return p_variant(old);
}

p_variant set_truecolor_switch() {
  const std::int32_t old = truecolor_flag();
  set_truecolor(value().as_int());
  return p_variant(old);
}

struct Option {
  const char* name;
  p_variant (*set)();
};

// In the order in which names are compared.
constexpr Option kOptions[] = {
    {"winproc", [] { return exchange(window_switches().winproc); }},
    {"errorlevel", [] { return p_variant(set_errorlevel(value().as_int())); }},
    {"fastmode", set_fast_mode_switch},
    {"messagemode", [] { return exchange(window_switches().message_mode); }},
    {"randseed", set_random},
    {"pdc", set_printer_dc},
    {"truecolor", set_truecolor_switch},
    {"autopaint", [] { return exchange(window_switches().auto_paint); }},
    {"debugmode", [] { return exchange(window_switches().debug_mode); }},
    {"onerror", set_onerror},
    {"decimals", [] { return exchange(value_settings().decimals); }},
    {"numwidth", [] { return exchange(value_settings().num_width); }},
    {"strwidth", [] { return exchange(value_settings().str_width); }},
    {"filemode", [] { return exchange(window_switches().file_mode); }},
    {"logfile", set_log},
    {"listdel", set_list_separator},
    {"regex",
     [] {
       const bool old = std::exchange(value_settings().regex, value().as_int() != 0);
       return p_variant(old ? 1 : 0);
     }},
    {"printres", [] { return exchange(window_switches().print_resolution); }},
    {"charset", set_charset},
    {"ogldepth", [] { return exchange(window_switches().ogl_depth); }},
    {"oglw2h", set_ogl_ratio},
    {"callconv", set_call_convention},
    {"picbackcol", [] { return exchange(window_switches().picture_background); }},
    {"orientation", [] { return exchange(window_switches().orientation); }},
    {"subclassmode", [] { return exchange(window_switches().subclass_mode); }},
    {"menubackcol", [] { return exchange(window_switches().menu_background); }},
    {"menubordercol", [] { return exchange(window_switches().menu_border); }},
    {"menuiconsize", [] { return exchange(window_switches().menu_icon_size); }},
};

bool same_name(std::string_view keyword, const p_string& name) {
  return LowerAnsi(name.c_str()) == LowerAnsi(keyword);  // up to the name's first NUL
}

}  // namespace

WindowSwitches& window_switches() {
  static WindowSwitches switches;
  return switches;
}

OptionHost* set_option_host(OptionHost* option_host) { return std::exchange(state().host, option_host); }

bool fast_mode() { return state().fast_mode.load() != 0; }

void set_fast_mode(bool on) {
  if (state().fast_mode.exchange(on ? 1 : 0) != (on ? 1 : 0)) host().fast_mode_changed(on);
}

void set_option_extensions(KeywordExtensionTable table) { state().extensions = table; }

p_variant set_option_args(const p_string& name, std::int32_t count, ArgumentList arguments) {
  count = std::clamp(count, 0, kMaxArguments);
  for (std::int32_t i = 0; i < count; ++i) state().arguments[i + 1] = *arguments[i];
  for (const Option& option : kOptions)
    if (same_name(option.name, name)) return option.set();
  return call_keyword_extension(state().extensions, name,
                                {state().arguments.data(), state().arguments.size()}, count,
                                ErrorCode::UnknownOption);
}

// Served as a method call is: in a frame of its own when it has arguments, and with the result it
// returns.
p_variant call_keyword_extension(KeywordExtensionTable table, const p_string& name,
                                 std::span<const p_variant> slots, std::int32_t count, ErrorCode unknown) {
  const auto entry =
      std::ranges::find_if(table, [&](const KeywordExtension& e) { return same_name(e.keyword, name); });
  if (entry == table.end()) {
    report_error(unknown, string_upper(name).view());
    return p_variant(p_string());
  }
  if (count > 0) {
    proc_enter_params();
    for (std::int32_t i = 1; i <= count; ++i) frame_slot(i) = slots[static_cast<std::size_t>(i)];
  }
  set_argument_count(count);
  p_variant result;
  entry->procedure(&result, -count, {});
  return result;
}

void reset_options() {
  WindowSwitches& switches = window_switches();
  switches.winproc = 0;
  switches.message_mode = 1;
  switches.auto_paint = 2;
  switches.printer_dc = 0;
  switches.print_resolution = 10;
  switches.charset = 1;
  switches.orientation = 0;
  switches.picture_background = 0xFFFFFF;
  switches.subclass_mode = 0;
  switches.menu_background = -1;
  switches.menu_border = -1;
  switches.menu_icon_size = -1;
  switches.cdecl_calls = false;
  switches.debug_mode = 0;
  switches.file_mode = 2;
  switches.ogl_depth = 100;
  switches.ogl_width_to_height = -1.0;
  state().fast_mode = 0;
  state().arguments.fill(p_variant());
  state().extensions = {};
}

}  // namespace quendra::runtime
