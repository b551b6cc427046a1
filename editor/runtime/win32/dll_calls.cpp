#include "editor/runtime/win32/dll_calls.h"

#include <algorithm>
#include <string>

#include "common/win32/dll_call.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/options.h"
#include "editor/runtime/win32/gui_requests.h"

namespace quendra::runtime {
namespace {

// The module of a DLL name as a call by name finds it: the one loaded under its base name, or the
// DLL loaded from the full name for this call.
struct CallModule {
  HMODULE module = nullptr;
  bool loaded_here = false;
};

CallModule find_module(const p_string& dll) {
  const std::string_view text = dll.c_str();
  const std::size_t slash = text.find_last_of("\\/");
  const std::string base(slash == text.npos ? text : text.substr(slash + 1));
  if (const HMODULE loaded = GetModuleHandleA(base.c_str())) return {loaded, false};
  return {LoadLibraryA(dll.c_str()), true};
}

std::uint32_t call_on_gui_thread(const void* function, std::span<const std::uint32_t> arguments,
                                 CallConvention convention) {
  if (on_gui_thread()) return call_with_arguments(function, arguments);
  DllCallBlock block;
  block.function = function;
  block.count = static_cast<std::int32_t>(arguments.size());
  block.arguments = arguments.data();
  const auto code =
      convention == CallConvention::Cdecl ? GuiRequestCode::CallFunctionCdecl : GuiRequestCode::CallFunction;
  send_request(code, reinterpret_cast<LPARAM>(&block));
  Sleep(0);
  return block.result;
}

std::uint32_t call(const void* function, std::span<const std::uint32_t> arguments, bool here,
                   CallConvention convention) {
  return here ? call_with_arguments(function, arguments)
              : call_on_gui_thread(function, arguments, convention);
}

template <bool Here, CallConvention Convention>
std::int32_t table_call_external(const p_string& dll, const p_string& function,
                                 std::span<const std::uint32_t> arguments) {
  return call_external_with(dll, function, arguments, Here, Convention);
}

template <bool Here, CallConvention Convention>
std::int32_t table_call_pointer(const void* function, std::span<const std::uint32_t> arguments) {
  return call_pointer_with(function, arguments, Here, Convention);
}

template <CallConvention Convention>
constexpr DllCallTable kCallTable = {
    table_call_external<false, Convention>, table_call_external<true, Convention>,
    table_call_pointer<false, Convention>, table_call_pointer<true, Convention>};

}  // namespace

std::uint32_t call_with_arguments(const void* function, std::span<const std::uint32_t> arguments) {
  return win32::CallAddress(function, arguments.subspan(0, std::min(arguments.size(), kMaxDllArguments)));
}

const void* get_dll_proc(const p_string& dll, const p_string& function) {
  const HMODULE module = GetModuleHandleA(dll.c_str());
  const FARPROC address = module ? GetProcAddress(module, function.c_str()) : nullptr;
  if (!address) report_error(ErrorCode::DllFunctionMissing, function.view());
  return reinterpret_cast<const void*>(address);
}

HMODULE load_dll(const p_string& dll) {
  // The run time's own calls by name take the standard convention, whatever "callconv" says.
  const auto module = static_cast<std::uint32_t>(call_external_with(
      "KERNEL32", "LoadLibraryA", detail::dll_arguments(dll), false, CallConvention::Standard));
  if (module == 0) report_error(ErrorCode::DllLoadFailed, dll.view());
  return reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(module));
}

void free_dll(HMODULE module) {
  call_external_with("KERNEL32", "FreeLibrary", detail::dll_arguments(module), false,
                     CallConvention::Standard);
}

CallConvention switched_convention() {
  return window_switches().cdecl_calls ? CallConvention::Cdecl : CallConvention::Standard;
}

const DllCallTable& dll_call_table() {
  return switched_convention() == CallConvention::Cdecl ? kCallTable<CallConvention::Cdecl>
                                                        : kCallTable<CallConvention::Standard>;
}

std::int32_t call_pointer_with(const void* function, std::span<const std::uint32_t> arguments, bool here,
                               CallConvention convention) {
  if (!function) return -1;
  return static_cast<std::int32_t>(call(function, arguments, here, convention));
}

std::int32_t call_external_with(const p_string& dll, const p_string& function,
                                std::span<const std::uint32_t> arguments, bool here,
                                CallConvention convention) {
  const CallModule found = find_module(dll);
  if (!found.module) {
    report_error(ErrorCode::DllLoadFailed, dll.view());
    return -1;
  }
  const FARPROC address = GetProcAddress(found.module, function.c_str());
  if (!address) {
    report_error(ErrorCode::DllFunctionMissing, function.view());
    return -1;
  }
  const auto result =
      static_cast<std::int32_t>(call(reinterpret_cast<const void*>(address), arguments, here, convention));
  if (found.loaded_here && !here) FreeLibrary(found.module);
  return result;
}

}  // namespace quendra::runtime
