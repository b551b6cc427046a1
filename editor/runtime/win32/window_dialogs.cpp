// The standard dialogs as programs call them: message box, input box, file and colour dialogs, help
// and the pop-up menu. Boxes go through the DLL path, the others by posted request.
#include <string>

#include "editor/runtime/event_channel.h"
#include "editor/runtime/strings.h"
#include "editor/runtime/win32/dll_calls.h"
#include "editor/runtime/win32/events.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::runtime {
namespace {

p_string file_dialog(FileDialogBlock::Kind kind, const p_string& title, const p_string& filter) {
  FileDialogBlock block;
  block.kind = kind;
  block.title = title.c_str();
  block.filter = &filter;
  post_request(block);
  return p_string(block.file);
}

bool ends_with_hlp(std::string_view file) {
  return file.size() >= 4 && lstrcmpiA(std::string(file.substr(file.size() - 4)).c_str(), ".hlp") == 0;
}

// The keyword-link record of HtmlHelpA.
struct KeywordLink {
  int size = sizeof(KeywordLink);
  BOOL reserved = FALSE;
  const char* keywords = nullptr;
  const char* url = nullptr;
  const char* message_text = nullptr;
  const char* message_title = nullptr;
  const char* window = nullptr;
  BOOL index_on_fail = TRUE;
};

constexpr UINT kHelpKeywordLookup = 13;

}  // namespace

std::int32_t message_box(const p_string& text, const p_string& caption, std::uint32_t type) {
  release_held_keys_later();
  const std::int32_t answer =
      call_pointer(reinterpret_cast<const void*>(&MessageBoxA), gui_state().main_window, text, caption, type);
  event_state().dialog_result = answer;
  return answer;
}

// The entered text, with its value as its numbers; type 0 all the same.
p_variant input_box(const p_string& prompt, const p_string& title, const p_string& default_text) {
  InputBoxBlock block;
  block.prompt = prompt.c_str();
  block.title = title.c_str();
  block.text = default_text;
  post_request(block);
  const p_variant value = string_val(block.text);
  p_variant result;
  result.set_forms(VariantType::Empty, static_cast<std::int32_t>(value.as_double()), value.as_double(),
                   block.text, 0);
  return result;
}

p_string open_file_dialog(const p_string& title, const p_string& filter) {
  return file_dialog(FileDialogBlock::Open, title, filter);
}

p_string save_file_dialog(const p_string& title, const p_string& name) {
  return file_dialog(FileDialogBlock::Save, title, name);
}

p_string choose_file(bool save, const FileChoice& choice) {
  FileDialogBlock block;
  block.kind = save ? FileDialogBlock::Save : FileDialogBlock::Open;
  block.choice = &choice;
  post_request(block);
  return p_string(block.file);
}

std::int32_t choose_color(HWND owner, std::int32_t color) {
  ColorDialogBlock block;
  block.owner = owner;
  block.color = color;
  post_request(block);
  return block.color;
}

void show_help(const p_string& file, const p_string& topic) {
  const HWND main = gui_state().main_window;
  if (ends_with_hlp(file.view())) {
    const std::string_view key = topic.view();
    const auto [command, data] =
        key.empty()  ? std::pair<UINT, ULONG_PTR>{HELP_FINDER, 0}
        : key == "?" ? std::pair<UINT, ULONG_PTR>{HELP_HELPONHELP, 0}
        : key == "*" ? std::pair<UINT, ULONG_PTR>{HELP_CONTENTS, 0}
                     : std::pair<UINT, ULONG_PTR>{HELP_KEY, reinterpret_cast<ULONG_PTR>(topic.c_str())};
    WinHelpA(main, file.c_str(), command, data);
    return;
  }
  HMODULE help = GetModuleHandleA("HHCTRL.OCX");
  if (!help) help = LoadLibraryA("HHCTRL.OCX");
  const auto html_help = help ? GetProcAddress(help, "HtmlHelpA") : nullptr;
  if (!html_help) return;
  KeywordLink link;
  link.keywords = topic.c_str();
  call_pointer(reinterpret_cast<const void*>(html_help), nullptr, file, kHelpKeywordLookup, &link);
}

// The choice is also the program's menu_item. The program thread stays parked meanwhile, so that the callback
// may run while the menu tracks.
std::int32_t track_popup_menu(HMENU menu, POINT at) {
  PopupMenuBlock block;
  block.menu = menu;
  block.x = at.x;
  block.y = at.y;
  if (on_gui_thread()) {
    post_request(block);
  } else {
    event_channel().park();
    post_request(block);
    event_channel().unpark();
    Sleep(0);
  }
  event_state().event.menu_item = block.chosen;
  return block.chosen;
}

}  // namespace quendra::runtime
