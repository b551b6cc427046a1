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

#include "editor/runtime/string_list.h"

namespace quendra::runtime {

enum class GuiRequestCode : WPARAM {
  CreateMainWindow = 40961,
  CreateControl = 40962,
  PeekQueue = 40963,
  CreateLDialog = 40964,
  CreateTemplateDialog = 40965,
  TrackPopupMenu = 40966,
  DestroyWindow = 40967,
  FileDialog = 40968,
  CreateTabControl = 40969,
  PumpMessages = 40970,
  CallFunction = 40971,
  CreateDialogWindow = 40972,
  BrowseFolder = 40973,
  EditBox = 40974,
  ListBox = 40975,
  InputBox = 40976,
  Sleep = 40977,
  InputWaiting = 40978,
  FillList = 40979,
  CreateOwnDialog = 40980,
  EnterFastMode = 40981,
  LeaveFastMode = 40982,
  EnterFullLoop = 40983,
  LeaveFullLoop = 40984,
  CreateUpDown = 40985,
  CreateStatusBar = 40986,
  AddTooltip = 40987,
  CreateToolbar = 40988,
  AddAccelerator = 40989,
  RegisterMessage = 40990,
  IsRegisteredMessage = 40991,
  TakeRegisteredMessage = 40992,
  PresetResult = 40993,
  CreateImageList = 40994,
  CreateHtmlWindow = 40995,
  ColorDialog = 40996,
  CallFunctionCdecl = 41227,
};

// The message numbers of requests: one for each way a request travels.
constexpr UINT kWaitedRequest = WM_APP + 1;    // posted; the requester waits for done_event
constexpr UINT kUnwaitedRequest = WM_APP + 2;  // posted; nobody waits
constexpr UINT kSentRequest = WM_APP + 3;      // sent
constexpr UINT kOwnedRequest = WM_APP + 4;     // posted with a block that the GUI thread frees

constexpr bool is_request_message(UINT message) {
  return message >= kWaitedRequest && message <= kOwnedRequest;
}

// The blocks of the requests served here; each names its code.
struct ControlCreateBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateControl;
  BOOL use_given_id = FALSE;  // else the next control id and the run time's instance
  DWORD style = 0;
  DWORD extended_style = 0;
  const char* window_class = nullptr;
  const char* text = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  HWND parent = nullptr;
  UINT_PTR id = 0;
  HINSTANCE instance = nullptr;
  BOOL no_font = FALSE;
  HWND result = nullptr;
};

// Requests 40971 and 41227: the convention decides only the code.
struct DllCallBlock {
  const void* function = nullptr;
  std::int32_t count = 0;
  const std::uint32_t* arguments = nullptr;
  std::uint32_t result = 0;
};

struct FillListBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::FillList;
  HWND control = nullptr;
  UINT add_message = 0;
  const CStringList* strings = nullptr;
  UINT init_storage_message = 0;
};

struct PeekMessageBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::PeekQueue;
  BOOL waiting = FALSE;
};

struct DestroyWindowBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::DestroyWindow;
  HWND window = nullptr;
  BOOL result = FALSE;
};

struct PumpBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::PumpMessages;
};

struct InputWaitingBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::InputWaiting;
  BOOL waiting = FALSE;
};

struct AcceleratorBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::AddAccelerator;
  WORD command = 0;
  WORD key = 0;
  BYTE modifiers = 0;  // 1 Shift, 2 Ctrl, 4 Alt
};

bool on_gui_thread();
HWND request_window();

// The GUI side: the request window, and the message loop that runs until the quit message and gives
// its exit code.
bool create_request_window(HINSTANCE instance);
void destroy_request_window(HINSTANCE instance);
std::int32_t run_message_loop();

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
