// Shows the shared resources, to look at them; the programs do not contain it.
//
//   resource_viewer NAME       the dialog NAME, filled with sample texts with umlauts
//   resource_viewer PICTURES   the icons, cursors and toolbar pictures at their size, and the menu LEER
//
// For a screenshot: scripts/winrun --screenshot FILE resource_viewer.exe NAME
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/resources/resource_ids.h"
#include "common/text/ansi_literal.h"
#include "common/win32/handles.h"

namespace quendra::resources {
namespace {

HINSTANCE Self() { return GetModuleHandleA(nullptr); }

const char* const kSampleLines[] = {
    "Erste Zeile: äöü ÄÖÜ ß"_ansi,
    "Übersicht der Maße"_ansi,
    "Größe, Höhe, Breite"_ansi,
    "Zwiebeln"_ansi,
    "Äpfel und Birnen"_ansi,
    "Eine sehr lange Zeile, die breiter ist als die Liste, damit die Bildlaufleiste nötig wird"_ansi,
};

void FillSamples(HWND dialog, const std::string& name) {
  HWND field = GetDlgItem(dialog, kField);
  if (name == kInputDialog) {
    SetWindowTextA(dialog, "Eingabe für Größen"_ansi);
    SetDlgItemTextA(dialog, kPrompt, "Bitte geben Sie die Maße für Höhe und Breite ein (äöü ÄÖÜ ß):"_ansi);
    SetWindowTextA(field, "Überschrift"_ansi);
  } else if (name.starts_with("EDITBOX")) {
    std::string text;
    for (const char* line : kSampleLines) text += std::string(line) + "\r\n";
    SetWindowTextA(field, text.c_str());
  } else if (name.starts_with("LISTBOX")) {
    for (const char* line : kSampleLines)
      SendMessageA(field, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    SendMessageA(field, LB_SETHORIZONTALEXTENT, 800, 0);
  } else if (name == kEmptyDialog) {
    SetWindowTextA(dialog, "Leerer Dialog für Änderungen"_ansi);
    SetWindowPos(dialog, nullptr, 40, 40, 400, 250, SWP_NOZORDER);
  }
}

INT_PTR CALLBACK ShowDialog(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    FillSamples(dialog, reinterpret_cast<const char*>(lparam));
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wparam));
    return TRUE;
  }
  if (message == WM_CLOSE) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

// The editor's toolbar, in its order; 0 is a separator.
constexpr int kToolbarPictures[] = {11, 12, 13, -1, 8,  9,  -1, 5,  6,  7,  10, -1,
                                    17, 18, -1, 47, -1, 15, 19, 16, 51, -1, 49};
constexpr int kMenuPictures[] = {0, 1, 32, 50, 58};

struct Pictures {
  HIMAGELIST list = nullptr;
};

void Paint(HWND window, const Pictures& pictures) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  int x = 10;
  for (const char* icon : {kInterpreterIcon, kEditorIcon}) {
    for (int size : {16, 32}) {
      OwnedIcon image(static_cast<HICON>(LoadImageA(Self(), icon, IMAGE_ICON, size, size, 0)));
      DrawIconEx(dc, x, 50, image.get(), size, size, 0, nullptr, DI_NORMAL);
      x += size + 12;
    }
  }
  for (const char* cursor : {kPrinterCursor, kMoveCursor, kSizeCursor}) {
    DrawIconEx(dc, x, 50, LoadCursorA(Self(), cursor), 32, 32, 0, nullptr, DI_NORMAL);
    x += 44;
  }
  x = 10;
  for (int picture : kMenuPictures) {
    ImageList_Draw(pictures.list, picture, dc, x, 100, ILD_TRANSPARENT);
    x += 24;
  }
  EndPaint(window, &paint);
}

LRESULT CALLBACK PictureWindow(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* pictures = reinterpret_cast<Pictures*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_CREATE:
      SetWindowLongPtrA(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams));
      return 0;
    case WM_PAINT: Paint(window, *pictures); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

void AddToolbar(HWND window, HIMAGELIST list) {
  HWND bar =
      CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, 0, 0,
                      0, 0, window, nullptr, Self(), nullptr);
  SendMessageA(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list));
  int command = 1;
  for (int picture : kToolbarPictures) {
    TBBUTTON button{};
    button.iBitmap = picture < 0 ? 0 : picture;
    button.idCommand = command++;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = picture < 0 ? BTNS_SEP : BTNS_BUTTON;
    SendMessageA(bar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
  }
  SendMessageA(bar, TB_AUTOSIZE, 0, 0);
}

int ShowPictures() {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
  InitCommonControlsEx(&classes);
  Pictures pictures;
  HBITMAP strip = LoadBitmapA(Self(), kToolbarBitmap);
  pictures.list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, kToolbarPictureCount, 0);
  ImageList_AddMasked(pictures.list, strip, RGB(192, 192, 192));
  DeleteObject(strip);

  WNDCLASSA window_class{};
  window_class.lpfnWndProc = PictureWindow;
  window_class.hInstance = Self();
  window_class.hIcon = LoadIconA(Self(), kInterpreterIcon);
  window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  window_class.lpszClassName = "QuendraPictures";
  RegisterClassA(&window_class);
  HWND window = CreateWindowExA(0, window_class.lpszClassName, "Bilder und Menü"_ansi, WS_OVERLAPPEDWINDOW,
                                20, 20, 560, 200, nullptr, LoadMenuA(Self(), kInfoMenu), Self(), &pictures);
  AddToolbar(window, pictures.list);
  ShowWindow(window, SW_SHOW);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  ImageList_Destroy(pictures.list);
  return 0;
}

}  // namespace
}  // namespace quendra::resources

int main(int argc, char** argv) {
  using namespace quendra::resources;
  if (argc != 2) {
    std::fputs("usage: resource_viewer DIALOG-NAME | PICTURES\n", stderr);
    return 2;
  }
  if (std::strcmp(argv[1], "PICTURES") == 0) return ShowPictures();
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&classes);
  const INT_PTR result =
      DialogBoxParamA(Self(), argv[1], nullptr, ShowDialog, reinterpret_cast<LPARAM>(argv[1]));
  if (result == -1) {
    std::fprintf(stderr, "resource_viewer: no dialog %s (error %lu)\n", argv[1], GetLastError());
    return 1;
  }
  return 0;
}
