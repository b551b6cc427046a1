// Calls into DLL functions with up to 32 arguments of 32 bits. A call from the program thread is made
// by the GUI thread, so that functions that make or change windows run where the windows live; on the
// GUI thread the call is made at once. The standard and the cdecl convention are both served: the
// stack is restored after every call, whoever removes the arguments.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

#include "editor/runtime/p_string.h"

namespace quendra::runtime {

constexpr std::size_t kMaxDllArguments = 32;

// Calls the function with the arguments, first argument first, on this thread; its 32-bit result.
std::uint32_t call_with_arguments(const void* function, std::span<const std::uint32_t> arguments);

// The address of a function of a module that is already loaded; 0 and error 248 when it is missing.
const void* get_dll_proc(const p_string& dll, const p_string& function);
// Loads the DLL on the GUI thread; 0 and error 247 when it cannot be loaded.
HMODULE load_dll(const p_string& dll);
void free_dll(HMODULE module);

// Who removes the arguments: the called function, or the caller afterwards. The stack is restored
// either way; the convention names the request that carries a call to the GUI thread.
enum class CallConvention { Standard, Cdecl };
// The convention that the switch "callconv" chose.
CallConvention switched_convention();

// The argument lists of the typed calls below.
std::int32_t call_pointer_with(const void* function, std::span<const std::uint32_t> arguments, bool here,
                               CallConvention convention);
std::int32_t call_external_with(const p_string& dll, const p_string& function,
                                std::span<const std::uint32_t> arguments, bool here,
                                CallConvention convention);

// The four calls of translated programs, by name or by address, on the GUI thread or here, in the
// convention that "callconv" chose.
struct DllCallTable {
  std::int32_t (*call_external)(const p_string& dll, const p_string& function,
                                std::span<const std::uint32_t> arguments);
  std::int32_t (*call_external_here)(const p_string& dll, const p_string& function,
                                     std::span<const std::uint32_t> arguments);
  std::int32_t (*call_pointer)(const void* function, std::span<const std::uint32_t> arguments);
  std::int32_t (*call_pointer_here)(const void* function, std::span<const std::uint32_t> arguments);
};
const DllCallTable& dll_call_table();

namespace detail {
template <typename T>
std::uint32_t dll_argument(const T& value) {
  if constexpr (std::is_same_v<T, p_string>)
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(value.c_str()));
  else if constexpr (std::is_null_pointer_v<T>)
    return 0;
  else if constexpr (std::is_pointer_v<T>)
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(value));
  else
    return static_cast<std::uint32_t>(value);
}

template <typename... Args>
std::array<std::uint32_t, sizeof...(Args)> dll_arguments(const Args&... args) {
  static_assert(sizeof...(Args) <= kMaxDllArguments, "32 arguments at most");
  return {dll_argument(args)...};
}
}  // namespace detail

// By address, on the GUI thread; -1 for address 0. Texts pass as the address of their bytes.
template <typename... Args>
std::int32_t call_pointer(const void* function, const Args&... args) {
  return call_pointer_with(function, detail::dll_arguments(args...), false, switched_convention());
}

// By address, on the calling thread.
template <typename... Args>
std::int32_t call_pointer_here(const void* function, const Args&... args) {
  return call_pointer_with(function, detail::dll_arguments(args...), true, switched_convention());
}

// By name, on the GUI thread: a DLL that is not loaded is loaded for the call and freed again; -1 after
// error 247 or 248.
template <typename... Args>
std::int32_t call_external(const p_string& dll, const p_string& function, const Args&... args) {
  return call_external_with(dll, function, detail::dll_arguments(args...), false, switched_convention());
}

// By name, on the calling thread; a DLL loaded for the call stays loaded.
template <typename... Args>
std::int32_t call_external_here(const p_string& dll, const p_string& function, const Args&... args) {
  return call_external_with(dll, function, detail::dll_arguments(args...), true, switched_convention());
}

// The cdecl forms, whatever "callconv" says.
template <typename... Args>
std::int32_t call_pointer_cdecl(const void* function, const Args&... args) {
  return call_pointer_with(function, detail::dll_arguments(args...), false, CallConvention::Cdecl);
}

template <typename... Args>
std::int32_t call_pointer_here_cdecl(const void* function, const Args&... args) {
  return call_pointer_with(function, detail::dll_arguments(args...), true, CallConvention::Cdecl);
}

template <typename... Args>
std::int32_t call_external_cdecl(const p_string& dll, const p_string& function, const Args&... args) {
  return call_external_with(dll, function, detail::dll_arguments(args...), false, CallConvention::Cdecl);
}

template <typename... Args>
std::int32_t call_external_here_cdecl(const p_string& dll, const p_string& function, const Args&... args) {
  return call_external_with(dll, function, detail::dll_arguments(args...), true, CallConvention::Cdecl);
}

}  // namespace quendra::runtime
