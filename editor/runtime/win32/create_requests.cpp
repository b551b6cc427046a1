#include "editor/runtime/win32/create_requests.h"

#include <exdisp.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/win32/handles.h"
#include "common/win32/toolbar.h"
#include "editor/runtime/event_channel.h"
#include "editor/runtime/options.h"
#include "editor/runtime/win32/dll_calls.h"
#include "editor/runtime/win32/drawing.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/menus.h"
#include "editor/runtime/window_events.h"

namespace quendra::runtime {
namespace {

template <typename Block>
Block& block_of(LPARAM argument) {
  return *reinterpret_cast<Block*>(argument);
}

HMENU next_control_id() {
  return reinterpret_cast<HMENU>(static_cast<UINT_PTR>(gui_state().next_control_id++));
}

void show(HWND window) {
  if (!window) return;
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
}

// What the dialogs' messages make of events: the record they publish, and how it reaches the program.
WindowEvents& dialog_events() {
  static WindowEvents events;
  return events;
}

void deliver(const WindowEvent& event) {
  if (event.focus_to) SetFocus(reinterpret_cast<HWND>(*event.focus_to));
  switch (event.delivery) {
    case Delivery::Post: event_channel().post(event.record); break;
    case Delivery::Pulse: event_channel().pulse(event.record); break;
    case Delivery::Hold: event_channel().hold(event.record); break;
    case Delivery::Notify: event_channel().notify(event.record); break;
    case Delivery::None: break;
  }
  if (event.yield) Sleep(0);
}

void on_init(HWND dialog, LPARAM parameter) {
  if (!parameter) return;
  const auto& block = block_of<DialogCreateBlock>(parameter);
  SetWindowTextA(dialog, block.title);
  SetWindowPos(dialog, nullptr, block.x, block.y, block.width, block.height, SWP_NOZORDER);
  SetFocus(dialog);
}

void on_command(HWND dialog, WPARAM wparam, LPARAM lparam) {
  CommandMessage message;
  message.role = WindowRole::ResourceDialog;
  message.message_mode = window_switches().message_mode;
  message.wparam = static_cast<std::uint32_t>(wparam);
  message.control = address_of(reinterpret_cast<HWND>(lparam));
  WindowEvent event = dialog_events().command(message);
  event.record.source = address_of(dialog);
  deliver(event);
}

std::int32_t text_number(const char* text) { return text ? std::atoi(text) : 0; }

}  // namespace

void apply_control_font(HWND window) {
  const GuiState& gui = gui_state();
  if (!window || gui.control_font_mode == 0) return;
  // Mode 1 is the drawing font of the drawing state, whatever set_draw_font made last.
  const HFONT font = gui.control_font_mode == 1 ? drawing_state().drawing_font
                                                : reinterpret_cast<HFONT>(gui.control_font_mode);
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

INT_PTR CALLBACK ldialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  try {
    switch (message) {
      case WM_INITDIALOG: on_init(dialog, lparam); return lparam ? FALSE : TRUE;
      case WM_ACTIVATE:
        gui_state().current_dialog = LOWORD(wparam) == WA_INACTIVE ? nullptr : dialog;
        return FALSE;
      case WM_DESTROY:
        if (gui_state().current_dialog == dialog) gui_state().current_dialog = nullptr;
        event_channel().discard_from(address_of(dialog));
        return FALSE;
      case WM_SYSCOMMAND:
        if ((wparam & 0xFFF0) != SC_CLOSE) return FALSE;
        deliver(dialog_events().close_request(address_of(dialog)));
        return TRUE;
      case WM_COMMAND: on_command(dialog, wparam, lparam); return TRUE;
      case WM_MEASUREITEM: return measure_menu_item(*reinterpret_cast<MEASUREITEMSTRUCT*>(lparam));
      case WM_DRAWITEM: return draw_menu_item(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      default: return FALSE;
    }
  } catch (...) {
    return FALSE;  // nothing crosses the dialog manager
  }
}

LRESULT create_ldialog(LPARAM argument) {
  auto& block = block_of<DialogCreateBlock>(argument);
  block.result = CreateDialogParamA(gui_state().instance, "LDIALOG", block.parent, ldialog_proc, argument);
  show(block.result);
  return 0;
}

LRESULT create_template_dialog(LPARAM argument) {
  auto& block = block_of<ResourceDialogBlock>(argument);
  const char* name = block.name ? block.name : MAKEINTRESOURCEA(block.number);
  block.result = CreateDialogParamA(block.instance, name, block.parent, ldialog_proc, 0);
  if (!block.result && block.name)  // a name may stand for the template's number
    block.result = CreateDialogParamA(block.instance, MAKEINTRESOURCEA(text_number(block.name) & 0xFFFF),
                                      block.parent, ldialog_proc, 0);
  show(block.result);
  return 0;
}

LRESULT create_tab_control(LPARAM argument) {
  auto& block = block_of<ControlCreateBlock>(argument);
  block.result =
      CreateWindowExA(block.extended_style, WC_TABCONTROLA, "", block.style, block.x, block.y, block.width,
                      block.height, block.parent, next_control_id(), gui_state().instance, nullptr);
  if (!block.result) return 0;
  if (block.text) {
    TCITEMA tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = const_cast<char*>(block.text);
    SendMessageA(block.result, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&tab));
  } else {
    SendMessageA(block.result, TCM_SETIMAGELIST, 0, static_cast<LPARAM>(block.id));
  }
  apply_control_font(block.result);
  return 0;
}

LRESULT create_up_down(LPARAM argument) {
  auto& block = block_of<UpDownBlock>(argument);
  const int id = gui_state().next_control_id++;
  block.result = CreateUpDownControl(
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 0, 0, 0,
      block.parent, id, gui_state().instance, block.buddy, block.upper, block.lower, block.position);
  return 0;
}

LRESULT create_status_bar(LPARAM argument) {
  auto& block = block_of<StatusBarBlock>(argument);
  const UINT id = static_cast<UINT>(gui_state().next_control_id++);
  block.result = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | CCS_ADJUSTABLE, block.text, block.parent, id);
  apply_control_font(block.result);
  return 0;
}

LRESULT add_tooltip(LPARAM argument) {
  auto& block = block_of<TooltipBlock>(argument);
  GuiState& gui = gui_state();
  if (!gui.tooltip) {
    gui.tooltip =
        CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW, TOOLTIPS_CLASSA, nullptr,
                        WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, block.owner, nullptr, gui.instance, nullptr);
    SendMessageA(gui.tooltip, TTM_SETMAXTIPWIDTH, 0, 300);
  }
  TTTOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = block.owner;
  tool.uId = reinterpret_cast<UINT_PTR>(block.tool);
  tool.lpszText = const_cast<char*>(block.text);
  SendMessageA(gui.tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  block.result = gui.tooltip;
  return 0;
}

LRESULT create_toolbar(LPARAM argument) {
  auto& block = block_of<ToolbarBlock>(argument);
  const UINT id = static_cast<UINT>(gui_state().next_control_id++);
  block.result = CreateNumberedToolbar({block.parent, block.style, id, block.images, block.button_count,
                                        block.image_size, block.first_command});
  apply_control_font(block.result);
  return 0;
}

LRESULT create_image_list(LPARAM argument) {
  auto& block = block_of<ImageListBlock>(argument);
  block.result = ImageList_Create(block.width, block.height, ILC_MASK | ILC_COLOR32, 1, 1);
  if (block.result && block.bitmap) {
    if (block.mask_colour == -1)
      ImageList_Add(block.result, block.bitmap, nullptr);
    else
      ImageList_AddMasked(block.result, block.bitmap, static_cast<COLORREF>(block.mask_colour));
  }
  if (block.result) ImageList_SetBkColor(block.result, CLR_NONE);
  return 0;
}

// The host's browser, when it hosts one, stays silent about script errors.
LRESULT create_html_window(LPARAM argument) {
  auto& block = block_of<ControlCreateBlock>(argument);
  block.result = CreateWindowExA(block.extended_style, block.window_class, block.text, block.style, block.x,
                                 block.y, block.width, block.height, block.parent, next_control_id(),
                                 gui_state().instance, nullptr);
  if (!block.result) return 0;
  const auto get_control =
      reinterpret_cast<const void*>(GetProcAddress(GetModuleHandleA("ATL.DLL"), "AtlAxGetControl"));
  IUnknown* control = nullptr;
  if (!get_control || call_pointer(get_control, block.result, &control) != S_OK || !control) return 0;
  IWebBrowser2* browser = nullptr;
  if (SUCCEEDED(control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser))) && browser) {
    browser->put_Silent(VARIANT_TRUE);
    browser->Release();
  }
  control->Release();
  return 0;
}

}  // namespace quendra::runtime
