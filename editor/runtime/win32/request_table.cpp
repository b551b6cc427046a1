// Which handler serves which request: one line per request code.
#include <algorithm>
#include <iterator>

#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/request_handlers.h"

namespace quendra::runtime {
namespace {

struct RequestEntry {
  GuiRequestCode code;
  RequestHandler serve;
};

constexpr RequestEntry kRequests[] = {
    {GuiRequestCode::CreateMainWindow, serve_create_main_window},
    {GuiRequestCode::CreateControl, serve_create_control},
    {GuiRequestCode::PeekQueue, serve_peek_queue},
    {GuiRequestCode::CreateLDialog, serve_create_ldialog},
    {GuiRequestCode::CreateTemplateDialog, serve_create_template_dialog},
    {GuiRequestCode::TrackPopupMenu, serve_track_popup_menu},
    {GuiRequestCode::DestroyWindow, serve_destroy_window},
    {GuiRequestCode::FileDialog, serve_file_dialog},
    {GuiRequestCode::CreateTabControl, serve_create_tab_control},
    {GuiRequestCode::PumpMessages, serve_pump},
    {GuiRequestCode::CallFunction, serve_call_function},
    {GuiRequestCode::CreateDialogWindow, serve_create_dialog_window},
    {GuiRequestCode::BrowseFolder, serve_browse_folder},
    {GuiRequestCode::EditBox, serve_edit_box},
    {GuiRequestCode::ListBox, serve_list_box},
    {GuiRequestCode::InputBox, serve_input_box},
    {GuiRequestCode::Sleep, serve_sleep},
    {GuiRequestCode::InputWaiting, serve_input_waiting},
    {GuiRequestCode::FillList, serve_fill_list},
    {GuiRequestCode::CreateOwnDialog, serve_create_own_dialog},
    {GuiRequestCode::EnterFastMode, serve_fast_mode},
    // Outside fast mode's loops these do nothing; a surplus one is routine.
    {GuiRequestCode::LeaveFastMode, serve_nothing},
    {GuiRequestCode::EnterFullLoop, serve_nothing},
    {GuiRequestCode::LeaveFullLoop, serve_nothing},
    {GuiRequestCode::CreateUpDown, serve_create_up_down},
    {GuiRequestCode::CreateStatusBar, serve_create_status_bar},
    {GuiRequestCode::AddTooltip, serve_add_tooltip},
    {GuiRequestCode::CreateToolbar, serve_create_toolbar},
    {GuiRequestCode::AddAccelerator, serve_add_accelerator},
    {GuiRequestCode::RegisterMessage, serve_register_message},
    {GuiRequestCode::IsRegisteredMessage, serve_is_registered_message},
    {GuiRequestCode::TakeRegisteredMessage, serve_take_registered_message},
    {GuiRequestCode::PresetResult, serve_preset_result},
    {GuiRequestCode::CreateImageList, serve_create_image_list},
    {GuiRequestCode::CreateHtmlWindow, serve_create_html_window},
    {GuiRequestCode::ColorDialog, serve_color_dialog},
    {GuiRequestCode::CheckMenuItems, serve_check_menu_items},
    {GuiRequestCode::RemoveMenuItems, serve_remove_menu_items},
    {GuiRequestCode::InsertMenuItems, serve_insert_menu_items},
    {GuiRequestCode::EnableMenuCommands, serve_enable_menu_commands},
    {GuiRequestCode::SetStatusTexts, serve_set_status_texts},
    {GuiRequestCode::PlaceWindows, serve_place_windows},
    {GuiRequestCode::ShowWindowAt, serve_show_window_at},
    {GuiRequestCode::PutWindowProcedure, serve_put_window_procedure},
    {GuiRequestCode::CallFunctionCdecl, serve_call_function},
};

}  // namespace

LRESULT serve_request(GuiRequestCode code, LPARAM argument) {
  const auto entry = std::ranges::find(kRequests, code, &RequestEntry::code);
  return entry == std::end(kRequests) ? 0 : entry->serve(argument);
}

}  // namespace quendra::runtime
