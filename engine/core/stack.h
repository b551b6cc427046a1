// Deep recursion in programs (ten thousand nested function calls) needs a deep machine stack, and the
// engine needs to know how deep it may go. Hosts run programs through RunOnLargeStack.
#pragma once

#include <cstddef>
#include <functional>

namespace quendra {

// Runs `body` on a thread with a stack of `bytes` and waits for it; `body` gets the usable size.
// Under AddressSanitizer unwinding more than 64 MB of stack at once gives false reports, so the sanitized
// build keeps its stacks below that.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr size_t kLargeStack = size_t{60} << 20;
#else
inline constexpr size_t kLargeStack = size_t{256} << 20;
#endif

void RunOnLargeStack(const std::function<void(size_t)>& body, size_t bytes = kLargeStack);

}  // namespace quendra
