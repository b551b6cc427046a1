// The handlers of the requests, each serving one code on its block (or on the plain number that the
// code takes instead). request_table.cpp lists them; a new request is one handler and one line there.
#pragma once

#include <windows.h>

namespace quendra::runtime {

using RequestHandler = LRESULT (*)(LPARAM argument);

// The loops and the queue (gui_requests.cpp).
LRESULT serve_nothing(LPARAM);
LRESULT serve_fast_mode(LPARAM);
LRESULT serve_peek_queue(LPARAM block);
LRESULT serve_destroy_window(LPARAM block);
LRESULT serve_pump(LPARAM);
LRESULT serve_sleep(LPARAM milliseconds);
LRESULT serve_input_waiting(LPARAM block);
LRESULT serve_add_accelerator(LPARAM block);
LRESULT serve_fill_list(LPARAM block);
LRESULT serve_call_function(LPARAM block);

// Windows and controls (window_requests.cpp).
LRESULT serve_create_main_window(LPARAM block);
LRESULT serve_create_control(LPARAM block);
LRESULT serve_create_ldialog(LPARAM block);
LRESULT serve_create_template_dialog(LPARAM block);
LRESULT serve_create_tab_control(LPARAM block);
LRESULT serve_create_dialog_window(LPARAM block);
LRESULT serve_create_own_dialog(LPARAM block);
LRESULT serve_create_up_down(LPARAM block);
LRESULT serve_create_status_bar(LPARAM block);
LRESULT serve_add_tooltip(LPARAM block);
LRESULT serve_create_toolbar(LPARAM block);
LRESULT serve_create_image_list(LPARAM block);
LRESULT serve_create_html_window(LPARAM block);

// The standard dialogs and the pop-up menu (dialog_requests.cpp).
LRESULT serve_track_popup_menu(LPARAM block);
LRESULT serve_file_dialog(LPARAM block);
LRESULT serve_browse_folder(LPARAM block);
LRESULT serve_edit_box(LPARAM block);
LRESULT serve_list_box(LPARAM block);
LRESULT serve_input_box(LPARAM block);
LRESULT serve_color_dialog(LPARAM block);

// Menus (menus.cpp).
LRESULT serve_check_menu_items(LPARAM block);
LRESULT serve_remove_menu_items(LPARAM block);
LRESULT serve_insert_menu_items(LPARAM block);
LRESULT serve_enable_menu_commands(LPARAM block);

// Places, texts and procedures of windows that a program furnishes itself (window_places.cpp).
LRESULT serve_set_status_texts(LPARAM block);
LRESULT serve_place_windows(LPARAM block);
LRESULT serve_show_window_at(LPARAM block);
LRESULT serve_put_window_procedure(LPARAM block);

// Registered messages (registered_messages.cpp).
LRESULT serve_register_message(LPARAM number);
LRESULT serve_is_registered_message(LPARAM number);
LRESULT serve_take_registered_message(LPARAM block);
LRESULT serve_preset_result(LPARAM block);

}  // namespace quendra::runtime
