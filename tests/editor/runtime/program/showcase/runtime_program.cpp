// A program on the real two-thread run time: it creates every control kind, a menu bar with
// owner-drawn items, a pop-up menu and dialogs, draws, prints and calls DLLs, checks what it made,
// then waits for real input and ends with its code. Its title says whether the checks held.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "editor/runtime/errors.h"
#include "editor/runtime/options.h"
#include "editor/runtime/win32/create_objects.h"
#include "editor/runtime/win32/dll_calls.h"
#include "editor/runtime/win32/drawing.h"
#include "editor/runtime/win32/events.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/menus.h"

namespace rt = quendra::runtime;

namespace {

constexpr std::int32_t kQuitCommand = 301, kFirstChoice = 201;
std::string failures;

void Check(bool condition, const char* what) {
  if (!condition) failures += std::string(" ") + what;
}

bool HasStyle(HWND window, DWORD bits) { return (GetWindowLongA(window, GWL_STYLE) & bits) == bits; }

LRESULT Send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  return SendMessageA(window, message, wparam, lparam);
}

COLORREF PixelOf(HBITMAP bitmap) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF pixel = GetPixel(dc, 1, 1);
  SelectObject(dc, old);
  DeleteDC(dc);
  return pixel;
}

void BuildMenus(HICON icon) {
  rt::add_menu_title("&Datei");
  rt::append_menu_item(101, "Ö&ffnen\tStrg+O", reinterpret_cast<std::intptr_t>(icon));
  rt::append_menu_item(102, "-", reinterpret_cast<std::intptr_t>(icon));
  rt::begin_submenu("&Zuletzt");
  rt::append_menu_item(103, "eins.txt");
  rt::end_submenu();
  rt::end_submenu();  // one more than were opened: nothing happens
  rt::append_menu_item(kQuitCommand, "&Beenden\tStrg+E");
  rt::insert_menu_item(103, 104, "null.txt");
  rt::add_menu_title("&Hilfe");
  rt::append_menu_item(105, "&Info");
  Check(rt::enable_menu_item(105, 1) == MF_ENABLED, "enable");
  rt::add_accelerator(kQuitCommand, 'E', 2);
  Check(rt::show_popup_menu(0, 0) == 0, "popup-without-start");
  Check(GetMenu(rt::gui_state().main_window) == rt::menu_bar(), "menu-bar");
}

void CreateControls(HWND dialog) {
  const char* kPlain[] = {"button",   "defbutton", "checkbox", "radiobutton", "text",
                          "groupbox", "hscroll",   "vscroll",  "multiedit",   "sortedlistbox",
                          "richedit", "dateedit",  "timeedit"};
  int x = 10, y = 10;
  for (const char* kind : kPlain) {
    Check(rt::create<HWND>(kind, dialog, kind, x, y, 110, 22) != nullptr, kind);
    y += 26;
    if (y > 200) y = 10, x += 120;
  }
  Check(HasStyle(rt::create<HWND>("EDIT", dialog, "geheim", 250, 10, 110, -22), ES_PASSWORD), "password");
  Check(HasStyle(rt::create<HWND>("listbox", dialog, "3", 370, 10, 100, 60), LBS_SORT | LBS_MULTIPLESEL),
        "listbox-flags");
  Check(HasStyle(rt::create<HWND>("choicebox", dialog, "", 250, 40, 110, 100), CBS_DROPDOWNLIST | CBS_SORT),
        "choicebox");
  const HWND spin = rt::create<HWND>("spinedit", dialog, "5;0;10", 250, 70, 60, 22);
  char position[8] = {};
  GetWindowTextA(spin, position, sizeof position);
  Check(std::string(position) == "5", "spinedit");
  const HWND grid = rt::create<HWND>("gridbox", dialog, "Navigation;0;150;Rest", 0, 370, 80, 200, 100);
  Check(Send(reinterpret_cast<HWND>(Send(grid, LVM_GETHEADER)), HDM_GETITEMCOUNT) == 1, "gridbox-columns");
  Check(Send(grid, LVM_GETCOLUMNWIDTH, 0) == 150, "gridbox-width");
  Check(rt::create<HWND>("tabctrl", dialog, "Reiter", 480, 10, 140, 60) != nullptr, "tabctrl");
  const HWND tree = rt::create<HWND>("treeview", dialog, 0, 480, 80, 140, 60);
  Check(tree != nullptr, "treeview");
  const HWND toolbar = rt::create<HWND>("toolbar", dialog, 0, 150, 1, 40, 0);
  Check(Send(toolbar, TB_BUTTONCOUNT) == 99, "toolbar-count");
  const HWND status = rt::create<HWND>("statuswindow", dialog, "Statuszeile");
  RECT bar{};
  GetWindowRect(status, &bar);
  Check(IsWindowVisible(status) && bar.bottom > bar.top, "statuswindow");

  Check(rt::create<HWND>("tooltip", dialog, spin, "Ein Tipp") != nullptr, "tooltip");
  Check(rt::create<HWND>("htmlwin", dialog, "about:blank", 0, 480, 150, 140, 60) != nullptr ||
            rt::take_error_state() != rt::ErrorState::None,
        "htmlwin");
  Check(rt::create<HWND>("grid", 3, 0) != nullptr && rt::create<HWND>("list", 1) != nullptr, "hidden");
  const HWND first = rt::create<HWND>("text", dialog, "a", 0, 0, 1, 1);
  const HWND second = rt::create<HWND>("text", dialog, "b", 0, 0, 1, 1);
  Check(GetDlgCtrlID(second) == GetDlgCtrlID(first) + 1, "consecutive-ids");
}

// Draws into a picture of its own, which a bitmap control then shows.
HBITMAP DrawnPicture() {
  const auto picture = rt::create<HBITMAP>("hnewpic", 150, 40, static_cast<std::int32_t>(RGB(255, 255, 200)));
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, picture);
  rt::set_window_dcs(dc, nullptr);
  rt::set_draw_font("Liberation Sans", 20, 0, 1, 0, 0);
  SetBkMode(dc, TRANSPARENT);
  rt::draw_text(8, 8, "Gezeichnet");
  rt::set_window_dcs(nullptr, nullptr);
  SelectObject(dc, old);
  DeleteDC(dc);
  return picture;
}

void CreatePictures(HWND dialog) {
  rt::create_memory_bitmap(32, 16, 31);  // red in 15 bits
  const auto copy = rt::create<HBITMAP>("hpic", 0, "&membmp");
  rt::create_memory_bitmap(32, 16, 31 << 5);  // replaces the run time's bitmap, not the copy
  Check(PixelOf(copy) == RGB(255, 0, 0), "membmp-copy");
  Check(rt::create<HWND>("bitmap", dialog, copy, 380, 260) != nullptr, "bitmap");
  Check(rt::create<HWND>("bitmap", dialog, DrawnPicture(), 380, 290) != nullptr, "drawn");
  const auto part = rt::create<HBITMAP>("hpiccopy", copy, 0, 0, 8, 8);
  Check(part != nullptr, "hpiccopy");
  rt::delete_handle(part);
  const auto font = rt::create<HFONT>("font", "Courier New", 14, 0, 0, 1, 0);
  Check(font != nullptr, "font");
  rt::delete_handle(font);
  Check(rt::create<HIMAGELIST>("imagelist", 16, 16) != nullptr, "imagelist");
  const auto icon = rt::create<HICON>("hicon", "TORVEL");
  Check(icon != nullptr, "hicon");
  Check(rt::create<HWND>("iconbutton", dialog, icon, 560, 250, 40, 40) != nullptr, "iconbutton");
  Check(rt::create<HWND>("picbutton", dialog, copy, 560, 300, 40, 24) != nullptr, "picbutton");
  Check(rt::create<HWND>("icon", dialog, "TORVEL", 610, 254) != nullptr, "icon");
}

// Two pages on the default printer, drawn in tenths of the logical page.
void Print() {
  rt::start_print("Laufzeit-Testdruck mit einem viel zu langen Namen");
  Check(rt::drawing_state().print_active == 1, "print-start");
  SIZE extent{};
  GetWindowExtEx(rt::drawing_state().printer_dc, &extent);
  Check(extent.cx == 6400 && extent.cy == 9600, "print-extent");
  rt::set_draw_font("Courier New", 12, 0, 0, 0, 0);
  rt::draw_text(50, 50, "Erste Seite");
  rt::new_print_page();
  rt::draw_text(50, 50, "Zweite Seite");
  rt::end_print();
  Check(rt::drawing_state().print_active == 0, "print-end");
  rt::end_print();
  Check(rt::take_error_state() == rt::ErrorState::Error, "end-without-start");
}

void CallDlls(HWND dialog) {
  Check(rt::call_external("C:\\nowhere\\user32.dll", "GetSystemMetrics", SM_CXSCREEN) > 0, "call-external");
  Check(rt::call_pointer(rt::get_dll_proc("user32.dll", "IsWindow"), dialog) == 1, "call-pointer");
  Check(rt::call_pointer(nullptr) == -1, "call-null");
}

void WrongKinds(HWND dialog) {
  // Too few arguments: error 212, and the kind is made of what the slots hold from the last call.
  Check(rt::create<HWND>("text", dialog, "alt", 300, 300, 40, 20) != nullptr, "text");
  Check(GetParent(rt::create<HWND>("BUTTON", dialog)) == dialog, "too-few-made");
  Check(rt::take_error_state() == rt::ErrorState::Error, "error-212");
  Check(rt::create_object("wolke", 1) == 0, "unknown-kind");
  Check(rt::take_error_state() == rt::ErrorState::Error &&
            rt::last_error_message().find("WOLKE") != std::string::npos,
        "error-261");
}

// With the argument "menu", for a picture of the owner-drawn items: an open pop-up in set colours.
void ShowOwnerDrawnPopup(HICON icon) {
  rt::set_option("MenuBackCol", static_cast<std::int32_t>(RGB(255, 255, 230)));
  rt::set_option("MenuBorderCol", static_cast<std::int32_t>(RGB(200, 220, 255)));
  const auto with_icon = reinterpret_cast<std::intptr_t>(icon);
  rt::create_popup_menu();
  rt::append_menu_item(211, "Mit Bild\tStrg+B", with_icon);
  rt::append_menu_item(212, "-", with_icon);
  rt::append_menu_item(213, "Abgeschaltet", with_icon);
  rt::append_menu_item(214, "Ohne Bild");
  rt::enable_menu_item(213, 1);
  rt::show_popup_menu(300, 60);
}

void WaitForInput(HWND dialog, HWND choose, HWND end) {
  for (;;) {
    const rt::EventState& event = rt::wait_input();
    if (rt::is_clicked(end)) rt::end_program(failures.empty() ? 7 : 1);
    if (rt::is_menu_item(kQuitCommand)) rt::end_program(failures.empty() ? 42 : 1);
    if (event.event.event_kind == static_cast<std::int32_t>(rt::EventKind::Close)) rt::end_program(3);
    if (!rt::is_clicked(choose)) continue;
    rt::create_popup_menu();
    rt::append_menu_item(kFirstChoice, "Erste Wahl");
    rt::append_menu_item(kFirstChoice + 1, "Zweite Wahl");
    const std::int32_t choice = rt::show_popup_menu(10, 10);
    SetWindowTextA(dialog, ("Wahl " + std::to_string(choice)).c_str());
  }
}

void ProgramMain() {
  rt::set_option("ErrorLevel", -1);  // the checks read the error state themselves
  const auto dialog = rt::create<HWND>("Dialog", 0, "Laufzeit", 20, 20, 660, 420);
  rt::gui_state().main_window = dialog;  // the dialog stands in for the main window here
  // The menu bar first, as a main window gets it when it is made: the status bar sits below the rest.
  BuildMenus(rt::create<HICON>("hicon", "TORVEL"));
  CreateControls(dialog);
  CreatePictures(dialog);
  Print();
  CallDlls(dialog);
  WrongKinds(dialog);
  Check(rt::take_error_state() == rt::ErrorState::None, "unexpected-error");
  const HWND choose = rt::create<HWND>("button", dialog, "Auswahl", 250, 110, 90, 24);
  const HWND end = rt::create<HWND>("button", dialog, "Ende", 250, 140, 90, 24);
  SetWindowTextA(dialog, failures.empty() ? "Laufzeit bereit" : ("Laufzeit Fehler:" + failures).c_str());
  if (std::string(GetCommandLineA()).find(" menu") != std::string::npos)
    ShowOwnerDrawnPopup(rt::create<HICON>("hicon", "TORVEL"));
  WaitForInput(dialog, choose, end);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return rt::run_runtime(instance, ProgramMain);
}
