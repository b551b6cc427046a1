#include "editor/app/input_box.h"

#include "editor/runtime/win32/events.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::editor {

std::optional<std::string> InputBox(HWND, const std::string& prompt, const std::string& title,
                                    const std::string& answer) {
  const runtime::p_variant entered = runtime::input_box(prompt, title, answer);
  if (runtime::event_state().dialog_result != 1) return std::nullopt;
  return entered.text().str();
}

}  // namespace quendra::editor
