// Requests of the program thread to the GUI thread, which owns every window. A request is a message to
// the hidden request window: sent when the caller needs the result at once (the call returns when it
// is served), posted when the GUI thread may be busy in a dialog or menu of its own. Posting to the
// window and not to the thread means every message loop, a modal one too, serves it.
//
// What must stay true:
// - done_event is set for a posted request that its requester waits for, and for nothing else; so a
//   requester is released only by its own request, while its block still lives.
// - On the GUI thread every request is served directly: waiting there would wait for itself.
// - Blocks live on the requester's stack, except those of a request nobody waits for, which the GUI
//   thread owns and frees.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "editor/runtime/win32/request_blocks.h"

namespace quendra::runtime {

// The message numbers of requests: one for each way a request travels.
constexpr UINT kWaitedRequest = WM_APP + 1;    // posted; the requester waits for done_event
constexpr UINT kUnwaitedRequest = WM_APP + 2;  // posted; nobody waits
constexpr UINT kSentRequest = WM_APP + 3;      // sent
constexpr UINT kOwnedRequest = WM_APP + 4;     // posted with a block that the GUI thread frees

constexpr bool is_request_message(UINT message) {
  return message >= kWaitedRequest && message <= kOwnedRequest;
}

bool on_gui_thread();
HWND request_window();

// The GUI side: the request window, and the message loop that runs until the quit message and gives
// its exit code.
bool create_request_window(HINSTANCE instance);
void destroy_request_window(HINSTANCE instance);
std::int32_t run_message_loop();

// The keys typed after an accelerator wait until the program has taken its command: until it next
// waits (release_held_keys_later, from the program thread) or shows a box, dialog or menu.
void release_held_keys();
void release_held_keys_later();

// Serves the request: the handler of its code on its block.
LRESULT serve_request(GuiRequestCode code, LPARAM block);

LRESULT send_request(GuiRequestCode code, LPARAM argument);
// Posts and waits until it is served; served directly on the GUI thread.
void post_request_and_wait(GuiRequestCode code, LPARAM argument);
// Posts without waiting: the fast-mode codes and requests whose block the GUI thread owns.
void post_request(GuiRequestCode code, LPARAM argument = 0);

template <typename Block>
LRESULT send_request(Block& block) {
  return send_request(Block::kCode, reinterpret_cast<LPARAM>(&block));
}

template <typename Block>
void post_request(Block& block) {
  post_request_and_wait(Block::kCode, reinterpret_cast<LPARAM>(&block));
}

// A posted request with its block, which the GUI thread frees once it has served it.
class OwnedRequest {
 public:
  virtual ~OwnedRequest() = default;
  virtual void serve() = 0;
};

template <typename Block>
class OwnedBlockRequest final : public OwnedRequest {
 public:
  explicit OwnedBlockRequest(std::unique_ptr<Block> block) : block_(std::move(block)) {}
  void serve() override { serve_request(Block::kCode, reinterpret_cast<LPARAM>(block_.get())); }

 private:
  std::unique_ptr<Block> block_;
};

void post_owned_request(std::unique_ptr<OwnedRequest> request);

template <typename Block>
void post_request(std::unique_ptr<Block> block) {
  post_owned_request(std::make_unique<OwnedBlockRequest<Block>>(std::move(block)));
}

}  // namespace quendra::runtime
