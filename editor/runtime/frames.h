// Procedure frames. Arguments of translated procedures live in one preallocated parameter area of
// 256 frames of 32 variants; slot 0 of a frame is the result, slots 1 to 31 the arguments. Each
// activation pushes one entry on the call-frame stack: 1 when it took a frame of its own, 0 when not,
// so that leaving releases a frame only for the activation that took it.
//
// At depth 256 no further frame is taken: the callee writes its arguments into the deepest frame, as
// programs always had it.
//
// Hand-written code does not call the entry and exit operations: it takes a ProcedureFrame in each
// procedure, calls with call_procedure, keeps recursion-safe globals with SavedLocal, and writes plain
// typed functions that translated_procedure<> adapts.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "editor/runtime/p_variant.h"

namespace quendra::runtime {

class p_object_base;

constexpr std::int32_t kFrameCount = 256;
constexpr std::int32_t kFrameSlots = 32;
constexpr std::int32_t kMaxArguments = kFrameSlots - 1;

using ArgumentList = std::span<const p_variant* const>;
// A translated procedure: a positive count with the arguments, a negative count when the caller has
// filled the frame itself, 0 for no arguments. Returns result.
using Procedure = p_variant* (*)(p_variant* result, std::int32_t count, ArgumentList arguments);

void proc_enter();
void proc_enter_params();
void proc_leave();

std::int32_t frame_depth();
// Slot n (0 to 31) of the current frame.
p_variant& frame_slot(std::int32_t n);
// The argument count of the procedure entered last.
std::int32_t argument_count();
void set_argument_count(std::int32_t count);

std::int32_t param_int(std::int32_t n);
p_string param_string(std::int32_t n);
double param_double(std::int32_t n);
p_object_base* param_object(std::int32_t n);
// For an object reference the object's data, otherwise the integer form as an address.
Address param_address(std::int32_t n);

void return_int(p_variant& result, std::int32_t value);
void return_long(p_variant& result, std::int32_t value);
void return_string(p_variant& result, const p_string& value);
void return_variant(p_variant& result, const p_variant& value);
// The variant that the last return operation wrote, or null when none did in this activation.
const p_variant* last_return_slot();

// The save stacks of recursion-safe locals. Popping an empty stack leaves the variable unchanged.
void push_int_local(std::int32_t value);
void pop_int_local(std::int32_t& variable);
void push_long_local(Address value);
void pop_long_local(Address& variable);
std::size_t int_locals_height();
std::size_t long_locals_height();

// Builds the parameter area and empties the stacks; run-time start and tests.
void reset_frames();

// The callee's side of a call, from entry to proc_leave. With a positive count the arguments are
// copied into the current frame, which the caller entered; with 0 the procedure enters its own level.
class ProcedureFrame {
 public:
  ProcedureFrame(std::int32_t count, ArgumentList arguments);
  ProcedureFrame(const ProcedureFrame&) = delete;
  ~ProcedureFrame();

  std::int32_t count() const { return count_; }
  // What the procedure returned with a return operation, else the integer 0.
  p_variant result() const;

 private:
  std::int32_t count_;
  const p_variant* saved_return_slot_;
};

// Keeps a global through a recursive call: pushes its value now and pops it back at the end.
template <typename T>
class SavedLocal {
  static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, Address> || std::is_pointer_v<T>);

 public:
  explicit SavedLocal(T& variable) : variable_(variable) {
    if constexpr (std::is_same_v<T, std::int32_t>)
      push_int_local(variable);
    else if constexpr (std::is_pointer_v<T>)
      push_long_local(address_of(variable));
    else
      push_long_local(variable);
  }
  SavedLocal(const SavedLocal&) = delete;
  ~SavedLocal() {
    if constexpr (std::is_same_v<T, std::int32_t>) {
      pop_int_local(variable_);
    } else if constexpr (std::is_pointer_v<T>) {
      Address value = address_of(variable_);
      pop_long_local(value);
      variable_ = reinterpret_cast<T>(value);
    } else {
      pop_long_local(variable_);
    }
  }

 private:
  T& variable_;
};

// Calls a translated procedure with typed arguments, as a translated caller does.
template <typename... Args>
p_variant call_procedure(Procedure procedure, Args&&... args) {
  static_assert(sizeof...(Args) <= kMaxArguments, "a frame holds 31 arguments");
  p_variant result;
  if constexpr (sizeof...(Args) == 0) {
    procedure(&result, 0, {});
  } else {
    proc_enter_params();
    const std::array<p_variant, sizeof...(Args)> values{p_variant(std::forward<Args>(args))...};
    std::array<const p_variant*, sizeof...(Args)> pointers;
    for (std::size_t i = 0; i < values.size(); ++i) pointers[i] = &values[i];
    procedure(&result, static_cast<std::int32_t>(sizeof...(Args)), pointers);
  }
  return result;
}

// How one parameter of a typed function is read from its slot and a result written to slot 0.
template <typename T>
struct Parameter;
template <>
struct Parameter<std::int32_t> {
  static std::int32_t read(std::int32_t n) { return param_int(n); }
};
template <>
struct Parameter<double> {
  static double read(std::int32_t n) { return param_double(n); }
};
template <>
struct Parameter<p_string> {
  static p_string read(std::int32_t n) { return param_string(n); }
};
template <>
struct Parameter<p_variant> {
  static p_variant read(std::int32_t n) { return frame_slot(n); }
};
template <typename T>
requires std::is_base_of_v<p_object_base, T>
struct Parameter<T*> {
  static T* read(std::int32_t n) { return static_cast<T*>(param_object(n)); }
};

template <typename T>
void write_return(p_variant& result, T&& value) {
  using Plain = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<Plain, p_string>)
    return_string(result, value);
  else if constexpr (std::is_same_v<Plain, p_variant>)
    return_variant(result, value);
  else if constexpr (std::is_same_v<Plain, bool>)
    return_int(result, value ? 1 : 0);
  else
    return_variant(result, p_variant(std::forward<T>(value)));
}

template <auto Function>
struct TranslatedProcedure;

template <typename R, typename... Params, R (*Function)(Params...)>
struct TranslatedProcedure<Function> {
  static_assert(sizeof...(Params) <= kMaxArguments, "a frame holds 31 arguments");

  static p_variant* call(p_variant* result, std::int32_t count, ArgumentList arguments) {
    const ProcedureFrame frame(count, arguments);
    p_variant returned;
    invoke(returned, std::index_sequence_for<Params...>());
    *result = frame.result();
    return result;
  }

 private:
  template <std::size_t... Index>
  static void invoke(p_variant& returned, std::index_sequence<Index...>) {
    if constexpr (std::is_void_v<R>)
      Function(Parameter<std::remove_cvref_t<Params>>::read(Index + 1)...);
    else
      write_return(returned, Function(Parameter<std::remove_cvref_t<Params>>::read(Index + 1)...));
  }
};

// The translated form of a typed function, for selectors and extension tables: its parameters are
// read from slots 1, 2, ... and its result goes to slot 0.
template <auto Function>
constexpr Procedure translated_procedure = &TranslatedProcedure<Function>::call;

}  // namespace quendra::runtime
