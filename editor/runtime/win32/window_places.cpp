#include "editor/runtime/win32/window_places.h"

#include <commctrl.h>

#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/request_handlers.h"

namespace quendra::runtime {

void set_status_texts(HWND status_bar, std::span<const StatusText> parts) {
  StatusTextBlock block;
  block.status_bar = status_bar;
  block.parts = parts.data();
  block.count = parts.size();
  send_request(block);
}

LRESULT serve_set_status_texts(LPARAM argument) {
  const auto& block = *reinterpret_cast<const StatusTextBlock*>(argument);
  for (const StatusText& part : std::span(block.parts, block.count))
    SendMessageA(block.status_bar, SB_SETTEXTA, static_cast<WPARAM>(part.part),
                 reinterpret_cast<LPARAM>(part.text));
  return 0;
}

}  // namespace quendra::runtime
