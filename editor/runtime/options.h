// The run time's Set command: a switch changed by name, its former value returned. The switches
// belong to the parts of the run time that read them; this is where they live and get their
// defaults. A name that no switch has goes to the program's own extension procedures, and without
// one it is error 262.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "editor/runtime/errors.h"
#include "editor/runtime/frames.h"
#include "editor/runtime/p_string.h"
#include "editor/runtime/p_variant.h"

namespace quendra::runtime {

// The switches that only the run time's windows side reads. The GUI thread reads them while the
// program runs, hence atomics.
struct WindowSwitches {
  std::atomic<std::int32_t> winproc{0};  // cleared by the program's window-procedure callback
  std::atomic<std::int32_t> message_mode{1};
  std::atomic<std::int32_t> auto_paint{2};
  std::atomic<std::int32_t> printer_dc{0};
  std::atomic<std::int32_t> print_resolution{10};
  std::atomic<std::int32_t> charset{1};  // the Windows character set, DEFAULT_CHARSET
  std::atomic<std::int32_t> orientation{0};
  std::atomic<std::int32_t> picture_background{0xFFFFFF};
  std::atomic<std::int32_t> subclass_mode{0};
  std::atomic<std::int32_t> menu_background{-1};
  std::atomic<std::int32_t> menu_border{-1};
  std::atomic<std::int32_t> menu_icon_size{-1};
  std::atomic<bool> cdecl_calls{false};
  std::int32_t debug_mode = 0;        // stored only
  std::int32_t file_mode = 2;         // stored only
  std::int32_t ogl_depth = 100;       // stored only
  double ogl_width_to_height = -1.0;  // stored only
};

WindowSwitches& window_switches();

// What a change of a switch asks of the windows side.
class OptionHost {
 public:
  virtual ~OptionHost() = default;
  // Fast mode went on or off: the GUI thread enters or leaves its request-only loop.
  virtual void fast_mode_changed(bool on) = 0;
  // "pdc" became 0: drawing goes back to the main window and no print job is open.
  virtual void printer_dc_cleared() = 0;
};

// Installs the host (not owned) and returns the one before.
OptionHost* set_option_host(OptionHost* host);

bool fast_mode();
// The option "fastmode"; tells the windows side when it changes.
void set_fast_mode(bool on);

// A keyword of the program's own, with the translated procedure that serves it.
struct KeywordExtension {
  const char* keyword;
  Procedure procedure;
};
using KeywordExtensionTable = std::span<const KeywordExtension>;

// A keyword that a command of the run time does not know, served by the program's procedure of that
// name from the table; the arguments are slots 1 to count. Without one, the error with the keyword in
// capitals and an empty text.
p_variant call_keyword_extension(KeywordExtensionTable table, const p_string& name,
                                 std::span<const p_variant> slots, std::int32_t count, ErrorCode unknown);

// The Set table of the program; the editor's is empty.
void set_option_extensions(KeywordExtensionTable table);

// The translated form: the count of arguments and the arguments; argument 1 is the new value.
p_variant set_option_args(const p_string& name, std::int32_t count, ArgumentList arguments);

template <typename... Args>
p_variant set_option(const p_string& name, Args&&... args) {
  static_assert(sizeof...(Args) >= 1, "a switch needs its new value");
  static_assert(sizeof...(Args) <= kMaxArguments, "31 arguments at most");
  const std::array<p_variant, sizeof...(Args)> values{p_variant(std::forward<Args>(args))...};
  std::array<const p_variant*, sizeof...(Args)> pointers;
  for (std::size_t i = 0; i < values.size(); ++i) pointers[i] = &values[i];
  return set_option_args(name, static_cast<std::int32_t>(sizeof...(Args)), pointers);
}

// Fast mode for the life of the guard.
class ScopedFastMode {
 public:
  explicit ScopedFastMode(bool on) : saved_(fast_mode()) { set_fast_mode(on); }
  ScopedFastMode(const ScopedFastMode&) = delete;
  ~ScopedFastMode() { set_fast_mode(saved_); }

 private:
  bool saved_;
};

// Every switch back to its start value; run-time start and tests.
void reset_options();

}  // namespace quendra::runtime
