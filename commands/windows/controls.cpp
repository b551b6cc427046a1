// Statements and functions on window handles: thin mappings onto Win32, and SETTEXT and GETTEXT$, which
// act by the window's class. No Win32 failure is reported as an error: it shows in the result.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "commands/shared/password_key.h"
#include "commands/windows/date_picker.h"
#include "commands/windows/main_window.h"
#include "commands/windows/window_procedures.h"
#include "commands/windows/windows_family.h"
#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "engine/call.h"

namespace quendra {
namespace {

constexpr size_t kTextBuffer = 32767;
constexpr int kTabSelectionChanged = -551;  // TCN_SELCHANGE

HWND AsWindow(int32_t value) { return reinterpret_cast<HWND>(static_cast<intptr_t>(value)); }
int32_t AsInt(const void* handle) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(handle)); }

// The class name in upper case, which tells what kind of control a handle is.
bool IsKind(HWND window, std::string_view prefix) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return StartsWithUpper(name, prefix);
}

bool IsDatePicker(HWND window) { return IsKind(window, "SYSDATETIMEPICK32"); }
bool IsTreeView(HWND window) { return IsKind(window, "SYSTREEVIEW32"); }
bool IsTabControl(HWND window) { return IsKind(window, "SYSTABCONTROL32"); }
bool IsListView(HWND window) { return IsKind(window, "SYSLISTVIEW32"); }
bool IsToolTip(HWND window) { return IsKind(window, "TOOLTIPS_CLASS32"); }

std::string Cut(std::string text) {
  if (text.size() > kTextBuffer) text.resize(kTextBuffer);
  return text;
}

void CmdSetText(Call& call) {
  HWND window = AsWindow(call.Int());
  if (IsDatePicker(window)) {
    const std::string text = call.LastText();
    if ((GetWindowLongA(window, GWL_STYLE) & 0xF) == 0) {
      SetPickerDate(window, text);
    } else {
      SetPickerTime(window, text);
    }
    ShowWindow(window, SW_SHOWNORMAL);
  } else if (IsTreeView(window)) {
    const int32_t item = call.Int();
    std::string text = Cut(call.LastText());
    TVITEMA entry = {};
    entry.mask = TVIF_TEXT;
    entry.hItem = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(item));
    entry.pszText = text.data();
    entry.cchTextMax = static_cast<int>(text.size() + 1);
    SendMessageA(window, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&entry));
  } else if (IsTabControl(window)) {
    const int32_t index = call.Int();
    std::string text = Cut(call.LastText());
    TCITEMA entry = {};
    entry.mask = TCIF_TEXT;
    entry.pszText = text.data();
    SendMessageA(window, TCM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&entry));
  } else if (IsListView(window)) {
    const int32_t row = call.Int();
    const int32_t column = call.Int();
    std::string text = Cut(call.LastText());
    LVITEMA entry = {};
    entry.iSubItem = column;
    entry.pszText = text.data();
    SendMessageA(window, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&entry));
  } else if (IsToolTip(window)) {
    HWND owner = AsWindow(call.Int());
    HWND tool = AsWindow(call.Int());
    std::string text = Cut(call.More() ? call.Text() : call.LastText());
    int32_t icon = 0;
    std::string title;
    if (call.HasArguments()) {
      icon = call.Int();
      title = call.LastText();
    }
    TOOLINFOA info = {};
    info.cbSize = 40;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = owner;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = text.data();
    SendMessageA(window, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
    SendMessageA(window, TTM_SETTITLEA, static_cast<WPARAM>(icon), reinterpret_cast<LPARAM>(title.c_str()));
  } else {
    const Value& first = call.More() ? call.Any() : call.LastAny();
    if (call.HasArguments()) {
      // A part number and a text: the status bar's set-text message.
      const std::string text = Cut(call.LastText());
      SendMessageA(window, WM_USER + 1, static_cast<WPARAM>(first.integer),
                   reinterpret_cast<LPARAM>(text.c_str()));
    } else {
      SetWindowTextA(window, Cut(first.text()).c_str());
    }
  }
}

std::string UpToZero(const std::vector<char>& buffer) { return std::string(buffer.data()); }

void FnGetText(Call& call) {
  const bool more = call.More();
  HWND window = AsWindow(more ? call.Int() : call.LastInt());
  std::vector<char> buffer(kTextBuffer + 1, '\0');
  if (more && IsTreeView(window)) {
    const int32_t item = call.LastInt();
    if (item <= 0) return call.Return(std::string());
    TVITEMA entry = {};
    entry.mask = TVIF_TEXT;
    entry.hItem = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(item));
    entry.pszText = buffer.data();
    entry.cchTextMax = static_cast<int>(kTextBuffer);
    SendMessageA(window, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&entry));
    return call.Return(UpToZero(buffer));
  }
  if (more && IsTabControl(window)) {
    const int32_t index = call.LastInt();
    TCITEMA entry = {};
    entry.mask = TCIF_TEXT;
    entry.pszText = buffer.data();
    entry.cchTextMax = static_cast<int>(kTextBuffer);
    SendMessageA(window, TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&entry));
    return call.Return(UpToZero(buffer));
  }
  if (more && IsListView(window)) {
    const int32_t row = call.Int();
    const int32_t column = call.LastInt();
    LVITEMA entry = {};
    entry.iSubItem = column;
    entry.pszText = buffer.data();
    entry.cchTextMax = static_cast<int>(kTextBuffer);
    const auto length =
        SendMessageA(window, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&entry));
    return call.Return(std::string(buffer.data(), static_cast<size_t>(std::max<LRESULT>(length, 0))));
  }
  const auto length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
  std::string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
  const auto copied = SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                   reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(std::clamp<LRESULT>(copied, 0, length)));
  call.Return(std::move(text));
}

void CmdSetCheck(Call& call) {
  HWND window = AsWindow(call.Int());
  SendMessageA(window, BM_SETCHECK, call.LastInt() != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
}

int StyleIndex(int32_t kind) { return kind == 1 ? GWL_EXSTYLE : GWL_STYLE; }

void CmdSetStyle(Call& call) {
  HWND window = AsWindow(call.Int());
  const int32_t first = call.More() ? call.Int() : call.LastInt();
  int32_t kind = 0, style = first;
  if (call.HasArguments()) {
    kind = first;
    style = call.LastInt();
  }
  SetWindowLongA(window, StyleIndex(kind), style);
  InvalidateRect(window, nullptr, TRUE);
}

void CmdSetFont(Call& call) {
  HWND window = AsWindow(call.Int());
  SendMessageA(window, WM_SETFONT, static_cast<WPARAM>(call.LastInt()), TRUE);
}

// SETWINDOWPOS h = x, y [- w, h2 [; after]]
void CmdSetWindowPos(Call& call) {
  HWND window = AsWindow(call.Read(Delimiter::Equals).integer);
  const int32_t x = call.Int();
  const int32_t y = call.Read(Delimiter::Minus).integer;
  if (!call.HasArguments()) {
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOZORDER);
    return;
  }
  const int32_t width = call.Int();
  const int32_t height = call.Read(Delimiter::Item).integer;
  if (!call.HasArguments()) {
    SetWindowPos(window, nullptr, x, y, width, height, SWP_SHOWWINDOW | SWP_NOZORDER);
    return;
  }
  HWND after = AsWindow(call.LastInt());
  SetWindowPos(window, after, x, y, width, height, SWP_SHOWWINDOW);
}

void CmdEnableWindow(Call& call) {
  HWND window = AsWindow(call.Int());
  EnableWindow(window, call.LastInt() != 0);
}

void CmdSetScrollPos(Call& call) {
  HWND window = AsWindow(call.Int());
  SetScrollPos(window, SB_CTL, call.LastInt(), TRUE);
}

void CmdSetScrollRange(Call& call) {
  HWND window = AsWindow(call.Int());
  const int32_t minimum = call.Int();
  SetScrollRange(window, SB_CTL, minimum, call.LastInt(), TRUE);
}

void FnGetCheck(Call& call) {
  call.ReturnInt(static_cast<int32_t>(SendMessageA(AsWindow(call.LastInt()), BM_GETCHECK, 0, 0)));
}

void FnGetStyle(Call& call) {
  const bool more = call.More();
  HWND window = AsWindow(more ? call.Int() : call.LastInt());
  const int32_t kind = more ? call.LastInt() : 0;
  call.ReturnInt(GetWindowLongA(window, StyleIndex(kind)));
}

RECT ClientRect(Call& call) {
  RECT rect = {};
  GetClientRect(AsWindow(call.LastInt()), &rect);
  return rect;
}
void FnHeight(Call& call) { call.ReturnInt(ClientRect(call).bottom); }
void FnWidth(Call& call) { call.ReturnInt(ClientRect(call).right); }

void FnGetHandle(Call& call) {
  HWND window = AsWindow(call.Int());
  call.ReturnInt(AsInt(GetDlgItem(window, call.LastInt())));
}

struct MessageArguments {
  HWND window;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};

MessageArguments ReadMessage(Call& call) {
  MessageArguments message;
  message.window = AsWindow(call.Int());
  message.message = static_cast<UINT>(call.Int());
  message.wparam = static_cast<WPARAM>(call.Int());
  message.lparam = static_cast<LPARAM>(call.LastInt());
  return message;
}

void FnSendMessage(Call& call) {
  const MessageArguments m = ReadMessage(call);
  call.ReturnInt(static_cast<int32_t>(SendMessageA(m.window, m.message, m.wparam, m.lparam)));
}

void FnPostMessage(Call& call) {
  const MessageArguments m = ReadMessage(call);
  call.ReturnInt(PostMessageA(m.window, m.message, m.wparam, m.lparam) ? 1 : 0);
}

void FnGetScrollPos(Call& call) { call.ReturnInt(GetScrollPos(AsWindow(call.LastInt()), SB_CTL)); }

// The first top-level window whose text begins with the title, compared without regard to case.
void FnFindWindow(Call& call) {
  const std::string title = UpperAnsi(call.LastText());
  std::vector<char> buffer(kTextBuffer + 1);
  for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window;
       window = GetWindow(window, GW_HWNDNEXT)) {
    DWORD_PTR length = 0;
    buffer[0] = '\0';
    if (!SendMessageTimeoutA(window, WM_GETTEXT, kTextBuffer, reinterpret_cast<LPARAM>(buffer.data()),
                             SMTO_NORMAL, 50, &length)) {
      length = 0;
    }
    const std::string text =
        UpperAnsi(std::string_view(buffer.data(), std::min<size_t>(length, kTextBuffer)));
    if (text.compare(0, title.size(), title) == 0) return call.ReturnInt(AsInt(window));
  }
  call.ReturnInt(0);
}

void FnGetActiveWindow(Call& call) { call.ReturnInt(AsInt(GetForegroundWindow())); }

void FnSetActiveWindow(Call& call) {
  HWND window = AsWindow(call.LastInt());
  HWND before = GetForegroundWindow();
  SetForegroundWindow(window);
  call.ReturnInt(AsInt(before));
}

void FnShowWindow(Call& call) {
  HWND window = AsWindow(call.Int());
  int32_t mode = call.LastInt();
  if (mode < 0 || mode > 9) mode = SW_HIDE;
  call.ReturnInt(ShowWindow(window, mode) ? 1 : 0);
}

void FnSetFocus(Call& call) { call.ReturnInt(AsInt(SetFocus(AsWindow(call.LastInt())))); }

void FnGetFocus(Call& call) {
  const int32_t window = call.LastInt();
  const int32_t focus = AsInt(GetFocus());
  call.ReturnInt(window == (TheWindow().console.help_requested ? -focus : focus) ? 1 : 0);
}

void FnDestroyWindow(Call& call) { call.ReturnInt(DestroyWindow(AsWindow(call.LastInt())) ? 1 : 0); }

void FnInsertTab(Call& call) {
  HWND window = AsWindow(call.Int());
  const int32_t position = call.Int();
  const bool image = call.More();
  std::string text = Cut(image ? call.Text() : call.LastText());
  TCITEMA entry = {};
  entry.mask = TCIF_TEXT;
  entry.pszText = text.data();
  if (image) {
    entry.mask |= TCIF_IMAGE;
    entry.iImage = call.LastInt();
  }
  call.ReturnInt(static_cast<int32_t>(SendMessageA(window, TCM_INSERTITEMA, static_cast<WPARAM>(position),
                                                   reinterpret_cast<LPARAM>(&entry))));
}

void FnGetActiveTab(Call& call) {
  call.ReturnInt(static_cast<int32_t>(SendMessageA(AsWindow(call.LastInt()), TCM_GETCURSEL, 0, 0)));
}

// 1 once per change of tabs: the remembered control is cleared when it is reported.
void FnTabChanged(Call& call) {
  EventState& events = TheEvents();
  HWND window = AsWindow(call.LastInt());
  const bool changed =
      window && window == events.notify_control && events.notify_code == kTabSelectionChanged;
  if (changed) events.notify_control = nullptr;
  call.ReturnInt(changed ? 1 : 0);
}

// PASSWORD text: the pass phrase is taken as written, backslashes and all.
void CmdPassword(Call& call) {
  const std::string phrase = call.HasArguments() ? call.Read(Delimiter::Rest, Expect::RawText).text() : "";
  call.State<PasswordKey>().Build(phrase);
}

constexpr Statement kStatements[] = {
    {"PASSWORD", CmdPassword, Effect::None},
    {"SETTEXT", CmdSetText, Effect::Windows},
    {"SETCHECK", CmdSetCheck, Effect::Windows},
    {"SETSTYLE", CmdSetStyle, Effect::Windows},
    {"SETFONT", CmdSetFont, Effect::Windows},
    {"SETWINDOWPOS", CmdSetWindowPos, Effect::Windows},
    {"ENABLEWINDOW", CmdEnableWindow, Effect::Windows},
    {"SETSCROLLPOS", CmdSetScrollPos, Effect::Windows},
    {"SETSCROLLRANGE", CmdSetScrollRange, Effect::Windows},
};

constexpr Function kFunctions[] = {
    {"GETTEXT$", FnGetText, Effect::Windows},
    {"GETCHECK", FnGetCheck, Effect::Windows},
    {"GETSTYLE", FnGetStyle, Effect::Windows},
    {"HEIGHT", FnHeight, Effect::Windows},
    {"WIDTH", FnWidth, Effect::Windows},
    {"GETHANDLE", FnGetHandle, Effect::Windows},
    {"SENDMESSAGE", FnSendMessage, Effect::Windows},
    {"POSTMESSAGE", FnPostMessage, Effect::Windows},
    {"GETSCROLLPOS", FnGetScrollPos, Effect::Windows},
    {"FINDWINDOW", FnFindWindow, Effect::Windows},
    {"GETACTIVEWINDOW", FnGetActiveWindow, Effect::Windows},
    {"SETACTIVEWINDOW", FnSetActiveWindow, Effect::Windows},
    {"SHOWWINDOW", FnShowWindow, Effect::Windows},
    {"SETFOCUS", FnSetFocus, Effect::Windows},
    {"GETFOCUS", FnGetFocus, Effect::Windows},
    {"DESTROYWINDOW", FnDestroyWindow, Effect::Windows},
    {"INSERTTAB", FnInsertTab, Effect::Windows},
    {"GETACTIVETAB", FnGetActiveTab, Effect::Windows},
    {"TABCHANGED", FnTabChanged, Effect::Windows},
};

}  // namespace

const Family kControlsFamily = {"CONTROLS", kStatements, kFunctions, {}, {}, nullptr, nullptr};

}  // namespace quendra
