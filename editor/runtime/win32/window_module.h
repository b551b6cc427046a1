// The main window's settings and the operations that programs call on windows: placing, titling and
// styling the main window, icon and cursor, clearing, the text console, window and item texts, and the
// standard dialogs. Work that must run on the GUI thread goes there by request or by the DLL path.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "editor/runtime/p_string.h"
#include "editor/runtime/p_variant.h"

namespace quendra::runtime {

// The style bits of set_window_style.
enum WindowStyleBits : std::int32_t {
  kStyleMaximizeBox = 0x1,
  kStyleMinimizeBox = 0x2,
  kStyleThickFrame = 0x4,
  kStyleSystemMenu = 0x8,
  kStyleNoMenu = 0x10,
  kStyleTransparent = 0x20,
  kStylePopup = 0x40,
  kStyleSystemCommands = 0x80 | 0x100,
  kStyleDialog = 0x200,
  kStyleToolWindow = 0x400,
  kStyleHidden = 0x800,
};

struct WindowModule {
  p_string title;
  DWORD style = 0;
  DWORD extended_style = 0;
  std::int32_t style_word = 15;
  bool no_menu = false;
  std::atomic<bool> dialog_style{false};  // read by the main window's procedure
  bool transparent = false;
  bool dialog_style_at_creation = false;
  bool without_manifest = false;  // then more control notifications wake the program
  HDC display_dc = nullptr;
  HMODULE activex_library = nullptr;
  bool classes_registered = false;
  // The main window's drawing: its own DC and the back buffer that keeps everything drawn.
  HDC window_dc = nullptr;
  HDC memory_dc = nullptr;
  HBITMAP back_buffer = nullptr;
  HGDIOBJ first_bitmap = nullptr;
  HICON small_icon = nullptr;
  std::atomic<std::int32_t> painted{0};  // a window was painted without the back buffer
  int client_width = 0, client_height = 0;
  // The text console: cursor in cells, the cell size of the fixed font, palette indexes.
  int column = 0, row = 0;
  int cell_width = 8, cell_height = 13;
  int text_color = 0, background_color = 15;
};

WindowModule& window_module();

void window_module_init();
void window_module_exit();
// The classes FENSTER and DIALOG, registered when the first window of theirs is made. GUI thread;
// false when they cannot be.
bool register_window_classes();
void unregister_window_classes();

// The main window.
// A program that makes its main window itself names it here, before its first accelerator: dialogs and
// message boxes are owned by it, and accelerators work for it.
void set_main_window(HWND window);
// The main window; null until it is made or named.
HWND main_window();
void place_main_window(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
void set_window_title(const p_string& text);
void set_window_style(std::int32_t bits);
void maximize_main_window();
std::int32_t client_width(HWND window);
std::int32_t client_height(HWND window);
void set_window_icon(const p_string& name);
void set_mouse_cursor(std::int32_t number);
void set_control_font(std::intptr_t mode);
void clear_window_color(std::int32_t color);
void clear_window();
void fill_window(HBRUSH brush);
// Console output: separator mode 0 appends a blank, 2 ends the line; with wrap a text that does not
// fit goes on in the next line; with pad it is padded to "strwidth".
void print_text(const p_string& text, std::int32_t separator_mode, bool wrap, bool pad);

// Any window.
void set_window_pos(HWND window, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    std::int32_t z);
std::int32_t show_window_state(HWND window, std::int32_t state);
std::int32_t destroy_window(HWND window);
void enable_window(HWND window, bool on);
void set_window_style_bits(HWND window, std::int32_t a, std::int32_t b);
p_string get_window_text(HWND window);
void set_window_text(HWND window, const p_string& text);
p_string get_item_text(HWND window, std::intptr_t item);
std::intptr_t set_item_text(HWND window, std::intptr_t item, const p_string& text);
std::int32_t tab_insert_item(HWND tabs, std::int32_t index, const p_string& text, std::int32_t image);
void set_date_picker_date(HWND control, const p_string& text);
void set_date_picker_time(HWND control, const p_string& text);

// Dialogs.
std::int32_t message_box(const p_string& text, const p_string& caption, std::uint32_t type);
p_variant input_box(const p_string& prompt, const p_string& title, const p_string& default_text);
p_string open_file_dialog(const p_string& title, const p_string& filter);
p_string save_file_dialog(const p_string& title, const p_string& name);
// A file dialog as the editor's own commands ask for it; what is not given is the run time's default.
struct FileChoice {
  const char* title = nullptr;
  const char* filter = nullptr;  // description and pattern pairs, each NUL-terminated, then a second NUL
  const char* start_name = "";
  const char* initial_folder = nullptr;  // null: the current folder
  const char* default_extension = nullptr;
  std::uint32_t flags = 0;  // the OFN_ flags
  HWND owner = nullptr;     // null: the main window
};
// The chosen path, "" after Cancel.
p_string choose_file(bool save, const FileChoice& choice);
std::int32_t choose_color(HWND owner, std::int32_t color);
void show_help(const p_string& file, const p_string& topic);
// The pop-up menu at a screen point, tracked by the GUI thread while the program's callback may run;
// the chosen command, 0 for none.
std::int32_t track_popup_menu(HMENU menu, POINT at);

}  // namespace quendra::runtime
