// The one routine through which both programs call into DLLs.
#pragma once

#include <cstdint>
#include <span>

namespace quendra::win32 {

// Calls the function at address with 32-bit arguments, the first argument as its first parameter, and
// returns its 32-bit result. The stack pointer is put back afterwards, so one routine serves functions
// that remove their arguments (stdcall) and functions that leave that to the caller (cdecl), and the
// caller survives a function that expects more or fewer arguments than it was given: missing ones read as
// 0. The address must not be null; a fault inside the function is the caller's to prevent.
std::uint32_t CallAddress(const void* address, std::span<const std::uint32_t> arguments);

}  // namespace quendra::win32
