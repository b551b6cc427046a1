#include "editor/app/main_window.h"

#include <Scintilla.h>
#include <commctrl.h>
#include <windowsx.h>

#include "common/resources/resource_ids.h"
#include "common/text/ansi_literal.h"
#include "editor/app/command_ids.h"
#include "editor/app/line_break.h"
#include "editor/app/menu_pictures.h"
#include "editor/app/menus.h"
#include "editor/runtime/event_channel.h"
#include "editor/runtime/p_variant.h"
#include "editor/runtime/win32/list_controls.h"
#include "editor/runtime/win32/menus.h"
#include "editor/runtime/win32/window_module.h"
#include "editor/runtime/win32/window_places.h"

namespace quendra::editor {
namespace {

constexpr char kWindowClass[] = "FENSTER";
constexpr int kTopBar = 26;       // the toolbar's height; the tab control starts here
constexpr int kPanelWidth = 146;  // the navigation panel, with a gap of 4 to the tabs
constexpr int kLeastHeight = 80;  // a client area this low or lower keeps the layout it had

void PostCommand(int id) {
  runtime::EventRecord event;
  event.menu_item = id;
  runtime::event_channel().post(event);
}

// A change of the selected tab wakes the loop, which compares the tab with the current document.
void PostTabChange(HWND tabs) {
  runtime::EventRecord event;
  event.event_kind = static_cast<std::int32_t>(runtime::EventKind::SelectionChanged);
  event.clicked_control = runtime::address_of(tabs);
  runtime::event_channel().post(event);
}

// A click on a navigation entry: posted after the view has changed its selection.
void PostNavigation(HWND view) {
  runtime::EventRecord event;
  event.event_kind = static_cast<std::int32_t>(runtime::EventKind::Clicked);
  event.clicked_control = runtime::address_of(view);
  runtime::event_channel().post(event);
}

void OnControlNotification(const SCNotification& note) {
  // Folds are toggled here, on the line of the click's own position.
  if (note.nmhdr.code == SCN_MARGINCLICK) {
    const HWND control = static_cast<HWND>(note.nmhdr.hwndFrom);
    const LRESULT line = SendMessageA(control, SCI_LINEFROMPOSITION, note.position, 0);
    SendMessageA(control, SCI_TOGGLEFOLD, line, 0);
  }
  if (note.nmhdr.code == SCN_SAVEPOINTLEFT || note.nmhdr.code == SCN_SAVEPOINTREACHED ||
      note.nmhdr.code == SCN_UPDATEUI) {
    runtime::EventRecord event;
    event.notify_flag = 1;
    event.notify_code = static_cast<std::int32_t>(note.nmhdr.code);
    runtime::event_channel().notify_merged(event);
  }
}

LRESULT OnNotify(App& app, const NMHDR& header, LPARAM lparam) {
  if (header.hwndFrom == app.ui.tabs && header.code == TCN_SELCHANGE) PostTabChange(app.ui.tabs);
  if (header.hwndFrom == app.ui.navigation.list && header.code == NM_CLICK) PostNavigation(header.hwndFrom);
  if (header.hwndFrom == app.ui.navigation.tree && header.code == TVN_SELCHANGED)
    PostNavigation(header.hwndFrom);
  if (header.code == TTN_GETDISPINFOA) {
    auto& info = *reinterpret_cast<NMTTDISPINFOA*>(lparam);
    info.lpszText = const_cast<char*>(ToolbarTooltip(static_cast<int>(header.idFrom)));
  }
  return 0;
}

struct ContextItem {
  Command command;  // None: a separator
  const char* text;
  int picture = kNoPicture;
};

constexpr ContextItem kContextMenu[] = {
    {Command::Save, "Datei speichern", 13},
    {Command::CreateBackup, "Sicherungskopie erstellen"},
    {Command::None, "-"},
    {Command::Close, "Datei schließen"_ansi, 10},
    {Command::None, "-"},
    {Command::Undo, "Rückgänging"_ansi, 8},
    {Command::Redo, "Wiederherstellen", 9},
    {Command::None, "-"},
    {Command::Cut, "Ausschneiden", 5},
    {Command::Copy, "Kopieren", 6},
    {Command::Paste, "Einfügen"_ansi, 7},
    {Command::None, "-"},
    {Command::SelectAll, "Alles Auswählen"_ansi},
    {Command::None, "-"},
    {Command::DateAndTime, "Datum und Zeit"},
    {Command::None, "-"},
    {Command::Run, "Ausführen"_ansi, 47},
    {Command::ContextHelp, "Kontexthilfe", 16},
};

// The context menu of the shown document, at the screen point; its choice goes to the loop as a command.
void ShowContextMenu(App& app, POINT at) {
  const HWND control = app.shown_control.load();
  if (!control) return;
  HMENU menu = CreatePopupMenu();
  for (const ContextItem& item : kContextMenu)
    AppendMenuEntry(menu, Id(item.command), item.text, item.picture);
  const bool selection =
      SendMessageA(control, SCI_GETSELECTIONEND, 0, 0) != SendMessageA(control, SCI_GETSELECTIONSTART, 0, 0);
  if (!selection) {
    EnableMenuItem(menu, Id(Command::Cut), MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(menu, Id(Command::Copy), MF_BYCOMMAND | MF_GRAYED);
  }
  if (!SendMessageA(control, SCI_CANPASTE, 0, 0))
    EnableMenuItem(menu, Id(Command::Paste), MF_BYCOMMAND | MF_GRAYED);
  const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0,
                                    app.ui.window, nullptr);
  DestroyMenu(menu);
  if (chosen > 0) PostCommand(chosen);
}

// The Apps key opens the menu at the caret.
POINT CaretPoint(HWND control) {
  const LRESULT position = SendMessageA(control, SCI_GETCURRENTPOS, 0, 0);
  POINT point{static_cast<LONG>(SendMessageA(control, SCI_POINTXFROMPOSITION, 0, position)),
              static_cast<LONG>(SendMessageA(control, SCI_POINTYFROMPOSITION, 0, position))};
  ClientToScreen(control, &point);
  return point;
}

// Whether the user is moving or sizing the main window.
bool sizing = false;

void SetComposited(HWND window, bool on) {
  const LONG_PTR style = GetWindowLongPtrA(window, GWL_EXSTYLE);
  const LONG_PTR wanted = on ? style | WS_EX_COMPOSITED : style & ~static_cast<LONG_PTR>(WS_EX_COMPOSITED);
  if (wanted == style) return;
  SetWindowLongPtrA(window, GWL_EXSTYLE, wanted);
  if (!on) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  App& app = TheApp();
  switch (message) {
    case WM_COMMAND:
      // Menus (0), accelerators (1) and toolbar buttons; other controls' notices are no commands.
      if (LOWORD(wparam) == Id(Command::Enter) && GetFocus() == app.shown_control.load()) {
        BreakLine(GetFocus());
        return 0;
      }
      if (LOWORD(wparam) == Id(Command::ContextMenu) && app.shown_control.load()) {
        ShowContextMenu(app, CaretPoint(app.shown_control.load()));
        return 0;
      }
      if (lparam == 0 || reinterpret_cast<HWND>(lparam) == app.ui.toolbar) PostCommand(LOWORD(wparam));
      return 0;
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(wparam) == app.shown_control.load())
        ShowContextMenu(app, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return 0;
    case WM_CLOSE: PostCommand(Id(Command::CloseWindow)); return 0;
    case WM_ENTERSIZEMOVE: sizing = true; return 0;
    case WM_SIZING:
      // While the border is dragged the window paints composited, unless the list is shown, which the
      // composited painting leaves blank.
      if (app.navigation_mode.load() != static_cast<int>(NavigationMode::List)) SetComposited(window, true);
      return TRUE;
    case WM_EXITSIZEMOVE:
      sizing = false;
      SetComposited(window, false);
      return 0;
    case WM_SIZE:
      if (app.ui.tabs && HIWORD(lparam) > kLeastHeight) LayoutMainWindow(app);
      if (!sizing) SetComposited(window, false);
      return 0;
    case WM_NOTIFY: return OnNotify(app, *reinterpret_cast<const NMHDR*>(lparam), lparam);
    case WM_MEASUREITEM:
      if (MeasureMenuEntry(*reinterpret_cast<MEASUREITEMSTRUCT*>(lparam))) return TRUE;
      return DefWindowProcA(window, message, wparam, lparam);
    case WM_DRAWITEM:
      if (wparam == 0 && DrawMenuEntry(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam))) return TRUE;
      return DefWindowProcA(window, message, wparam, lparam);
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

// The editing controls are children of the tab control: their notices go up to the main window.
WNDPROC tab_procedure = nullptr;

LRESULT CALLBACK TabProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CONTEXTMENU) return SendMessageA(GetParent(window), message, wparam, lparam);
  if (message == WM_NOTIFY) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lparam);
    if (header.code >= SCN_STYLENEEDED && header.code <= SCN_AUTOCCOMPLETED) {
      OnControlNotification(*reinterpret_cast<const SCNotification*>(lparam));
      return 0;
    }
  }
  return CallWindowProcA(tab_procedure, window, message, wparam, lparam);
}

void RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = MainWindowProc;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconA(instance, resources::kEditorIcon);
  window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kWindowClass;
  RegisterClassExA(&window_class);
}

// Made by the GUI thread, which owns every window.
HWND MakeChild(const char* window_class, DWORD style, HWND parent, int id) {
  return runtime::create_control(window_class, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                                 static_cast<UINT_PTR>(id), GetModuleHandleA(nullptr), 0);
}

void SetFont(HWND window, HFONT font) {
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void BuildNavigation(App& app, HFONT font) {
  HWND list = MakeChild(WC_LISTVIEWA, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER,
                        app.ui.window, 3001);
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  column.fmt = LVCFMT_LEFT;
  column.cx = 500;
  column.pszText = const_cast<char*>("Navigation");
  SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT,
               LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT);
  HWND tree =
      MakeChild(WC_TREEVIEWA, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER,
                app.ui.window, 3002);
  SetFont(list, font);
  SetFont(tree, font);
  app.ui.navigation.list = list;
  app.ui.navigation.tree = tree;
}

}  // namespace

RECT EditorPlace(HWND tabs) {
  RECT client{};
  GetClientRect(tabs, &client);
  return RECT{2, 26, client.right - 6, client.bottom - 30};  // x, y, width, height
}

void BuildMainWindow(App& app) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  INITCOMMONCONTROLSEX controls{
      sizeof(controls), ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  RegisterWindowClass(instance);
  const HFONT font = CreateFontA(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
  const HIMAGELIST pictures = LoadToolbarPictures(instance);
  UseMenuPictures(pictures);
  app.ui.menu_bar = BuildMenuBar();
  // Furnished beyond the right edge of the screen, so that nothing is seen until it is placed. A window
  // without a parent takes its menu where a child takes its id.
  app.ui.window = runtime::create_control(
      kWindowClass, " Quended für Quendra 11.2 Free"_ansi, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
      GetSystemMetrics(SM_CXSCREEN) + 5, 0, app.geometry.width, app.geometry.height, nullptr,
      reinterpret_cast<UINT_PTR>(app.ui.menu_bar), instance, 0);
  runtime::set_main_window(app.ui.window);
  InstallAccelerators();

  app.ui.toolbar = BuildToolbar(app.ui.window, instance, pictures);
  app.ui.status_bar = MakeChild(STATUSCLASSNAMEA, SBARS_SIZEGRIP, app.ui.window, 3000);
  const int parts[] = {80, 140, -1};
  SendMessageA(app.ui.status_bar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));
  SetFont(app.ui.status_bar, font);

  const HWND tabs = MakeChild(WC_TABCONTROLA, WS_CLIPCHILDREN | WS_CLIPSIBLINGS, app.ui.window, 3003);
  SetFont(tabs, font);
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>("Neu");
  SendMessageA(tabs, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  runtime::put_window_procedure(tabs, TabProc, tab_procedure);
  BuildNavigation(app, font);
  // The tab control last: from then on a change of size lays the window out.
  app.ui.tabs = tabs;
  LayoutMainWindow(app);
}

void LayoutMainWindow(App& app) {
  RECT client{};
  GetClientRect(app.ui.window, &client);
  SendMessageA(app.ui.toolbar, TB_AUTOSIZE, 0, 0);
  SendMessageA(app.ui.status_bar, WM_SIZE, 0, 0);
  RECT status{};
  GetWindowRect(app.ui.status_bar, &status);
  const int bottom = client.bottom - (status.bottom - status.top);
  const int mode = app.navigation_mode.load();
  const int left = mode == 0 ? 0 : kPanelWidth + 4;
  const int height = bottom - kTopBar;
  const runtime::WindowPlace places[] = {
      {app.ui.navigation.list, 0, kTopBar, mode == 1 ? kPanelWidth : 0, mode == 1 ? height : 0},
      {app.ui.navigation.tree, 0, kTopBar, mode == 2 ? kPanelWidth : 0, mode == 2 ? height : 0},
      {app.ui.tabs, left, kTopBar, client.right - left, height},
  };
  runtime::place_windows(places);
  // The control's place follows from the tab control's new size.
  if (const HWND control = app.shown_control.load()) {
    const RECT place = EditorPlace(app.ui.tabs);
    runtime::place_windows({{{control, place.left, place.top, place.right, place.bottom}}});
  }
}

void CheckNavigationMode(App& app) {
  const NavigationMode mode = app.options.navigation;
  const auto mark = [mode](Command command, NavigationMode its) {
    return runtime::MenuCheck{static_cast<UINT>(Id(command)), mode == its ? TRUE : FALSE};
  };
  const runtime::MenuCheck marks[] = {mark(Command::NavigationList, NavigationMode::List),
                                      mark(Command::NavigationTree, NavigationMode::Tree),
                                      mark(Command::NavigationNone, NavigationMode::None)};
  runtime::check_menu_items(app.ui.menu_bar, marks);
}

}  // namespace quendra::editor
