// The requests that make windows: the main window, controls, dialogs and the common controls. All run
// on the GUI thread, which owns every window; a window that cannot be made leaves 0 in its block.
#include <windows.h>

#include <commctrl.h>
#include <exdisp.h>

#include <cstdlib>

#include "common/resources/resource_ids.h"
#include "common/win32/toolbar.h"
#include "editor/runtime/win32/dll_calls.h"
#include "editor/runtime/win32/drawing.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/request_blocks.h"
#include "editor/runtime/win32/request_handlers.h"
#include "editor/runtime/win32/window_module.h"
#include "editor/runtime/win32/window_procedures.h"

namespace quendra::runtime {
namespace {

constexpr char kMainWindowClass[] = "FENSTER";
constexpr char kDialogWindowClass[] = "DIALOG";

HMENU next_control_id() {
  return reinterpret_cast<HMENU>(static_cast<UINT_PTR>(gui_state().next_control_id++));
}

// Every new control gets the control font: 0 none, 1 the drawing font that set_draw_font made last,
// else that font's handle.
void apply_control_font(HWND window) {
  const GuiState& gui = gui_state();
  if (!window || gui.control_font_mode == 0) return;
  const HFONT font = gui.control_font_mode == 1 ? drawing_state().drawing_font
                                                : reinterpret_cast<HFONT>(gui.control_font_mode);
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void show(HWND window) {
  if (!window) return;
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
}

HWND create_from_block(const ControlCreateBlock& block, const char* text, HMENU id, HINSTANCE instance) {
  return CreateWindowExA(block.extended_style, block.window_class, text, block.style, block.x, block.y,
                         block.width, block.height, block.parent, id, instance, nullptr);
}

// A template name that is a number names the template by that number.
HWND dialog_from_number(const ResourceDialogBlock& block) {
  if (IS_INTRESOURCE(block.template_name)) return nullptr;
  const WORD number = static_cast<WORD>(std::atol(block.template_name));
  return CreateDialogParamA(block.instance, MAKEINTRESOURCEA(number), block.parent, ldialog_proc, 0);
}

// The browser of an ActiveX host window is told to show no boxes of its own.
void silence_browser(HWND host) {
  using GetControl = HRESULT(__stdcall*)(HWND, IUnknown**);
  const HMODULE atl = GetModuleHandleA("ATL.DLL");
  const auto get_control =
      atl ? reinterpret_cast<GetControl>(reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxGetControl")))
          : nullptr;
  IUnknown* control = nullptr;
  if (!get_control || FAILED(get_control(host, &control)) || !control) return;
  IWebBrowser2* browser = nullptr;
  if (SUCCEEDED(control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser))) && browser) {
    browser->put_Silent(VARIANT_TRUE);
    browser->Release();
  }
  control->Release();
}

}  // namespace

bool register_window_classes() {
  WindowModule& module = window_module();
  if (module.classes_registered) return true;
  const HINSTANCE instance = gui_state().instance;
  const HICON icon = LoadIconA(instance, resources::kInterpreterIcon);
  WNDCLASSA main{};
  main.style = CS_BYTEALIGNWINDOW | CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  main.lpfnWndProc = main_window_proc;
  main.cbWndExtra = DLGWINDOWEXTRA;
  main.hInstance = instance;
  main.hIcon = icon;
  main.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  main.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  main.lpszClassName = kMainWindowClass;
  WNDCLASSA dialog{};
  dialog.style = CS_CLASSDC;
  dialog.lpfnWndProc = dialog_window_proc;
  dialog.cbWndExtra = DLGWINDOWEXTRA;
  dialog.hInstance = instance;
  dialog.hIcon = icon;
  dialog.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  dialog.lpszClassName = kDialogWindowClass;
  module.classes_registered = RegisterClassA(&main) && RegisterClassA(&dialog);
  return module.classes_registered;
}

void unregister_window_classes() {
  WindowModule& module = window_module();
  if (!module.classes_registered) return;
  UnregisterClassA(kMainWindowClass, gui_state().instance);
  UnregisterClassA(kDialogWindowClass, gui_state().instance);
  module.classes_registered = false;
}

// A main window that cannot be made ends the process with code 1.
LRESULT serve_create_main_window(LPARAM argument) {
  const auto& block = *reinterpret_cast<const MainWindowBlock*>(argument);
  const WindowModule& module = window_module();
  GuiState& gui = gui_state();
  if (!register_window_classes()) ExitProcess(1);
  const HMENU menu = module.no_menu ? nullptr : LoadMenuA(gui.instance, resources::kInfoMenu);
  gui.main_window =
      CreateWindowExA(module.extended_style, kMainWindowClass, module.title.c_str(), module.style, block.x,
                      block.y, block.width, block.height, nullptr, menu, gui.instance, nullptr);
  if (!gui.main_window) ExitProcess(1);
  if (!(module.style_word & kStyleHidden)) show(gui.main_window);
  return 0;
}

LRESULT serve_create_control(LPARAM argument) {
  auto& block = *reinterpret_cast<ControlCreateBlock*>(argument);
  const HMENU id = block.use_given_id ? reinterpret_cast<HMENU>(block.id) : next_control_id();
  const HINSTANCE instance = block.use_given_id ? block.instance : gui_state().instance;
  block.result = create_from_block(block, block.text, id, instance);
  if (!block.no_font) apply_control_font(block.result);
  return 0;
}

LRESULT serve_create_ldialog(LPARAM argument) {
  auto& block = *reinterpret_cast<DialogCreateBlock*>(argument);
  block.result =
      CreateDialogParamA(gui_state().instance, resources::kEmptyDialog, block.parent, ldialog_proc, argument);
  show(block.result);
  return 0;
}

LRESULT serve_create_template_dialog(LPARAM argument) {
  auto& block = *reinterpret_cast<ResourceDialogBlock*>(argument);
  block.result = CreateDialogParamA(block.instance, block.template_name, block.parent, ldialog_proc, 0);
  if (!block.result) block.result = dialog_from_number(block);
  show(block.result);
  return 0;
}

LRESULT serve_create_tab_control(LPARAM argument) {
  auto& block = *reinterpret_cast<ControlCreateBlock*>(argument);
  block.result = create_from_block(block, "", next_control_id(), gui_state().instance);
  if (block.result && block.text) {
    TCITEMA tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = const_cast<char*>(block.text);
    SendMessageA(block.result, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&tab));
  } else if (block.result) {
    SendMessageA(block.result, TCM_SETIMAGELIST, 0, static_cast<LPARAM>(block.id));
  }
  apply_control_font(block.result);
  return 0;
}

LRESULT serve_create_dialog_window(LPARAM argument) {
  auto& block = *reinterpret_cast<DialogCreateBlock*>(argument);
  const WindowModule& module = window_module();
  block.result = register_window_classes()
                     ? CreateWindowExA(module.extended_style, kDialogWindowClass, block.title, module.style,
                                       block.x, block.y, block.width, block.height, block.parent, nullptr,
                                       gui_state().instance, nullptr)
                     : nullptr;
  show(block.result);
  return 0;
}

LRESULT serve_create_own_dialog(LPARAM argument) {
  auto& block = *reinterpret_cast<OwnDialogBlock*>(argument);
  show(CreateDialogParamA(gui_state().instance, resources::kEmptyDialog, gui_state().main_window,
                          block.procedure, argument));
  return 0;
}

LRESULT serve_create_up_down(LPARAM argument) {
  auto& block = *reinterpret_cast<UpDownBlock*>(argument);
  constexpr DWORD kStyle =
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS;
  block.result = CreateUpDownControl(kStyle, block.x, block.y, block.width, block.height, block.parent,
                                     gui_state().next_control_id++, gui_state().instance, block.buddy,
                                     block.upper, block.lower, block.position);
  return 0;
}

LRESULT serve_create_status_bar(LPARAM argument) {
  auto& block = *reinterpret_cast<StatusBarBlock*>(argument);
  block.result = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | CCS_ADJUSTABLE, block.text, block.parent,
                                     static_cast<UINT>(gui_state().next_control_id++));
  apply_control_font(block.result);
  return 0;
}

// One tooltip window serves every tool; it is made for the first.
LRESULT serve_add_tooltip(LPARAM argument) {
  auto& block = *reinterpret_cast<TooltipBlock*>(argument);
  GuiState& gui = gui_state();
  if (!gui.tooltip) {
    gui.tooltip =
        CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW, TOOLTIPS_CLASSA, nullptr,
                        WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, block.owner, nullptr, gui.instance, nullptr);
    SendMessageA(gui.tooltip, TTM_SETMAXTIPWIDTH, 0, 300);
  }
  TOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V1_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = block.owner;
  tool.uId = reinterpret_cast<UINT_PTR>(block.tool);
  tool.lpszText = const_cast<char*>(block.text);
  SendMessageA(gui.tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  block.result = gui.tooltip;
  return 0;
}

LRESULT serve_create_toolbar(LPARAM argument) {
  auto& block = *reinterpret_cast<ToolbarBlock*>(argument);
  const UINT id = static_cast<UINT>(gui_state().next_control_id++);
  block.result =
      CreateNumberedToolbar({block.parent, block.style, id, static_cast<std::intptr_t>(block.images),
                             block.button_count, block.image_size, block.first_command});
  apply_control_font(block.result);
  return 0;
}

LRESULT serve_create_image_list(LPARAM argument) {
  auto& block = *reinterpret_cast<ImageListBlock*>(argument);
  block.result = ImageList_Create(block.width, block.height, ILC_MASK | ILC_COLOR32, 1, 1);
  if (block.result && block.bitmap) {
    if (block.mask == CLR_INVALID)
      ImageList_Add(block.result, block.bitmap, nullptr);
    else
      ImageList_AddMasked(block.result, block.bitmap, block.mask);
  }
  if (block.result) ImageList_SetBkColor(block.result, CLR_NONE);
  return 0;
}

LRESULT serve_create_html_window(LPARAM argument) {
  auto& block = *reinterpret_cast<ControlCreateBlock*>(argument);
  block.result = create_from_block(block, block.text, next_control_id(), gui_state().instance);
  if (block.result) silence_browser(block.result);
  return 0;
}

}  // namespace quendra::runtime
