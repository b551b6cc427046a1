// Deep recursion in programs (ten thousand nested function calls) needs a deep machine stack, and the
// engine needs to know how deep it may go. Hosts run programs through RunOnLargeStack.
#pragma once

#include <cstddef>
#include <functional>

namespace quendra {

// Runs `body` on a thread with a stack of `bytes` and waits for it; `body` gets the usable size.
void RunOnLargeStack(const std::function<void(size_t)>& body, size_t bytes = size_t{256} << 20);

}  // namespace quendra
