// The rich edit control with its RTF family and the four stream entry points, and the HTML window: a
// window of the ActiveX host that shows a browser control, driven by the HTMLWIN family.
//
// A stream reports by the control's own error field: a transfer is good only when neither the control
// nor the file callback failed, so a write cut short or a file the control could not read never counts
// as success.
#include <windows.h>

#include <exdisp.h>
#include <ole2.h>
#include <richedit.h>

#include <algorithm>
#include <string>

#include "commands/windows/create.h"
#include "commands/windows/main_window.h"
#include "commands/windows/subcommands.h"
#include "commands/windows/windows_family.h"
#include "engine/call.h"
#include "engine/core/subclass.h"
#include "engine/program.h"

namespace quendra {
namespace {

// D30C1661-CDAF-11D0-8A3E-00C04FC9E26E
constexpr IID kWebBrowser2 = {0xD30C1661, 0xCDAF, 0x11D0, {0x8A, 0x3E, 0x00, 0xC0, 0x4F, 0xC9, 0xE2, 0x6E}};
constexpr size_t kMaxText = 32767;           // texts of CREATE and addresses are cut there
constexpr DWORD kRichEditTall = 0x543150C4;  // both scroll bars, auto scroll both ways, multi-line
constexpr DWORD kRichEditWrap = 0x54215044;  // no horizontal scrolling, so lines wrap

HWND AsWindow(int32_t value) { return reinterpret_cast<HWND>(static_cast<intptr_t>(value)); }
int32_t AsInt(const void* handle) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(handle)); }

// --- Streaming ------------------------------------------------------------------------------------

struct StreamCookie {
  HANDLE file;
  DWORD error = 0;  // the Win32 error of the failed read or write
};

DWORD CALLBACK ReadChunk(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* done) {
  auto& stream = *reinterpret_cast<StreamCookie*>(cookie);
  DWORD count = 0;
  if (!ReadFile(stream.file, buffer, static_cast<DWORD>(wanted), &count, nullptr)) {
    stream.error = GetLastError();
    return stream.error ? stream.error : ERROR_INVALID_DATA;
  }
  *done = static_cast<LONG>(count);
  return 0;
}

DWORD CALLBACK WriteChunk(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* done) {
  auto& stream = *reinterpret_cast<StreamCookie*>(cookie);
  DWORD count = 0;
  if (!WriteFile(stream.file, buffer, static_cast<DWORD>(wanted), &count, nullptr) ||
      count != static_cast<DWORD>(wanted)) {
    stream.error = GetLastError();
    if (stream.error == 0) stream.error = ERROR_DISK_FULL;
    *done = static_cast<LONG>(count);
    return stream.error;
  }
  *done = static_cast<LONG>(count);
  return 0;
}

struct FileCloser {
  HANDLE file;
  ~FileCloser() {
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
};

// Loads or saves the content of a rich edit control; 0 or a Win32 error code.
int32_t StreamFile(HWND window, const char* name, bool load, UINT format) {
  if (!IsWindow(window) || SendMessageA(window, EM_GETOPTIONS, 0, 0) == 0) return ERROR_INVALID_PARAMETER;
  const FileCloser file{load ? CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL, nullptr)
                             : CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.file == INVALID_HANDLE_VALUE) return static_cast<int32_t>(GetLastError());
  StreamCookie cookie{file.file};
  EDITSTREAM stream = {};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&cookie);
  stream.pfnCallback = load ? ReadChunk : WriteChunk;
  SendMessageA(window, load ? EM_STREAMIN : EM_STREAMOUT, format, reinterpret_cast<LPARAM>(&stream));
  if (stream.dwError != 0 || cookie.error != 0) {
    return static_cast<int32_t>(cookie.error ? cookie.error : ERROR_INVALID_DATA);
  }
  SendMessageA(window, EM_SETMODIFY, FALSE, 0);
  return 0;
}

int32_t WINAPI OpenRtf(HWND window, const char* name) { return StreamFile(window, name, true, SF_RTF); }
int32_t WINAPI OpenText(HWND window, const char* name) { return StreamFile(window, name, true, SF_TEXT); }
int32_t WINAPI SaveRtf(HWND window, const char* name) { return StreamFile(window, name, false, SF_RTF); }
int32_t WINAPI SaveText(HWND window, const char* name) { return StreamFile(window, name, false, SF_TEXT); }

template <bool kLoad, UINT kFormat>
void RtfStream(Call& call) {
  HWND window = AsWindow(call.Int());
  const std::string name = call.LastText();
  if (!IsWindow(window)) call.Fail(ErrorCode::NoWindowObject);
  const int32_t result = StreamFile(window, name.c_str(), kLoad, kFormat);
  PumpUnlessSuspended(call.program());
  call.ReturnInt(result);
}

constexpr Subcommand kRtfCommands[] = {
    {"SAVETEXT", RtfStream<false, SF_TEXT>},
    {"SAVERTF", RtfStream<false, SF_RTF>},
    {"LOADTEXT", RtfStream<true, SF_TEXT>},
    {"LOADRTF", RtfStream<true, SF_RTF>},
};

void FnRtf(Call& call) { DispatchSubcommand(call, "RTF.", kRtfCommands); }

// --- The ActiveX host -----------------------------------------------------------------------------

using AtlAxWinInitProc = BOOL(WINAPI*)();
using AtlAxGetControlProc = HRESULT(WINAPI*)(HWND, IUnknown**);

struct AtlHost {
  HMODULE library = nullptr;
  AtlAxWinInitProc init = nullptr;
  AtlAxGetControlProc get_control = nullptr;
};

AtlHost& TheAtlHost() {
  static AtlHost host;
  return host;
}

// Loads the host library once; false (after error 247) when it or its exports are missing.
bool LoadAtlHost(Call& call) {
  AtlHost& host = TheAtlHost();
  if (host.library == nullptr) {
    HMODULE library = LoadLibraryA("ATL.DLL");
    if (reinterpret_cast<uintptr_t>(library) > 32) {
      host.library = library;
      host.init = reinterpret_cast<AtlAxWinInitProc>(
          reinterpret_cast<void*>(GetProcAddress(library, "AtlAxWinInit")));
      host.get_control = reinterpret_cast<AtlAxGetControlProc>(
          reinterpret_cast<void*>(GetProcAddress(library, "AtlAxGetControl")));
      if (host.init && host.get_control) host.init();
    }
  }
  if (host.init && host.get_control) return true;
  call.Fail(ErrorCode::DllLoadFailed, "ATL.DLL");
  return false;
}

// The browser interface of an HTML window, with one reference that the holder releases; null when
// the window hosts no browser.
IWebBrowser2* Browser(HWND window) {
  const AtlHost& host = TheAtlHost();
  if (!host.get_control || !IsWindow(window)) return nullptr;
  IUnknown* control = nullptr;
  if (FAILED(host.get_control(window, &control)) || control == nullptr) return nullptr;
  void* browser = nullptr;
  const HRESULT found = control->QueryInterface(kWebBrowser2, &browser);
  control->Release();
  return SUCCEEDED(found) ? static_cast<IWebBrowser2*>(browser) : nullptr;
}

struct BrowserRef {
  IWebBrowser2* browser;
  ~BrowserRef() {
    if (browser) browser->Release();
  }
};

}  // namespace

void KindHtmlWin(Call& call) {
  HWND parent = AsWindow(call.Int());
  const std::string address = call.Text().substr(0, kMaxText);
  const int32_t flags = call.Int();
  const int32_t x = call.Int(), y = call.Int(), width = call.Int(), height = call.LastInt();
  LoadAtlHost(call);
  const DWORD ex_style = (flags & 1) ? WS_EX_CLIENTEDGE : 0;
  DWORD style = WS_CHILD | WS_VISIBLE;
  if ((flags & 2) == 0) style |= WS_HSCROLL | WS_VSCROLL;
  const int32_t id = Controls().next_id++;
  HWND window =
      CreateWindowExA(ex_style, "AtlAxWin", address.c_str(), style, x, y, width, height, parent,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), TheWindow().instance, nullptr);
  if (window && (flags & 4) == 0) {
    const BrowserRef ref{Browser(window)};
    if (ref.browser) ref.browser->put_Silent(VARIANT_TRUE);
  }
  call.ReturnInt(AsInt(window));
}

namespace {

// The browser of the window argument; error 280 when there is none.
IWebBrowser2* BrowserArgument(Call& call, HWND window) {
  IWebBrowser2* browser = Browser(window);
  if (!browser) call.Fail(ErrorCode::NotForThisWindow);
  return browser;
}

template <auto kMethod>
void HtmlCall(Call& call) {
  const BrowserRef ref{BrowserArgument(call, AsWindow(call.LastInt()))};
  call.ReturnInt(ref.browser ? static_cast<int32_t>((ref.browser->*kMethod)()) : -1);
}

void HtmlGetBusy(Call& call) {
  const BrowserRef ref{BrowserArgument(call, AsWindow(call.LastInt()))};
  VARIANT_BOOL busy = VARIANT_FALSE;
  if (ref.browser) ref.browser->get_Busy(&busy);
  call.ReturnInt(busy ? -1 : 0);
}

void HtmlNavigate(Call& call) {
  HWND window = AsWindow(call.Int());
  std::string address = call.LastText().substr(0, kMaxText);
  if (address.empty()) return call.ReturnInt(-1);
  const BrowserRef ref{BrowserArgument(call, window)};
  if (!ref.browser) return call.ReturnInt(-1);
  std::wstring wide(address.size() + 1, L'\0');
  const int length = MultiByteToWideChar(CP_ACP, 0, address.data(), static_cast<int>(address.size()),
                                         wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<size_t>(std::max(length, 0)));
  BSTR url = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  const HRESULT result = ref.browser->Navigate(url, nullptr, nullptr, nullptr, nullptr);
  SysFreeString(url);
  call.ReturnInt(static_cast<int32_t>(result));
}

void HtmlRefresh(Call& call) {
  const BrowserRef ref{BrowserArgument(call, AsWindow(call.LastInt()))};
  call.ReturnInt(ref.browser ? static_cast<int32_t>(ref.browser->Refresh()) : -1);
}

// The program owns the reference it is given.
void HtmlQueryInterface(Call& call) {
  IWebBrowser2* browser = BrowserArgument(call, AsWindow(call.LastInt()));
  call.ReturnInt(AsInt(browser));
}

constexpr Subcommand kHtmlCommands[] = {
    {"GOHOME", HtmlCall<&IWebBrowser2::GoHome>},
    {"GOFORWARD", HtmlCall<&IWebBrowser2::GoForward>},
    {"GOBACK", HtmlCall<&IWebBrowser2::GoBack>},
    {"GOSEARCH", HtmlCall<&IWebBrowser2::GoSearch>},
    {"GETBUSY", HtmlGetBusy},
    {"STOP", HtmlCall<&IWebBrowser2::Stop>},
    {"NAVIGATE", HtmlNavigate},
    {"REFRESH", HtmlRefresh},
    {"QUERYINTERFACE", HtmlQueryInterface},
};

void FnHtmlWin(Call& call) { DispatchSubcommand(call, "HTMLWIN.", kHtmlCommands); }

// --- System variables -----------------------------------------------------------------------------

template <auto kProc>
void VarEntry(Call& call) {
  call.ReturnLong(AsInt(reinterpret_cast<void*>(kProc)));
}

constexpr Function kFunctions[] = {
    {"RTF", FnRtf, Effect::Windows},
    {"HTMLWIN", FnHtmlWin, Effect::Windows},
};

constexpr SystemVariable kVariables[] = {
    {"&OPENRTF", VarEntry<OpenRtf>, Effect::None},
    {"&OPENTEXT", VarEntry<OpenText>, Effect::None},
    {"&SAVERTF", VarEntry<SaveRtf>, Effect::None},
    {"&SAVETEXT", VarEntry<SaveText>, Effect::None},
};

}  // namespace

void KindRichEdit(Call& call) {
  HWND parent = AsWindow(call.Int());
  const std::string text = call.Text().substr(0, kMaxText);
  const int32_t x = call.Int(), y = call.Int(), width = call.Int(), height = call.LastInt();
  // The system keeps one copy of the library however often it is loaded.
  if (LoadLibraryA("RICHED32.DLL") == nullptr) return call.ReturnInt(0);
  const DWORD style = height > 0 ? kRichEditTall : kRichEditWrap;
  ControlState& controls = Controls();
  const int32_t id = controls.next_id++;
  HWND window =
      CreateWindowExA(0, "RichEdit", text.c_str(), style, 0, 0, 0, 0, parent,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), TheWindow().instance, nullptr);
  SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
  SetWindowPos(window, nullptr, x, y, width, std::abs(height), SWP_NOZORDER | SWP_FRAMECHANGED);
  if (controls.dialog_font_on) {
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(controls.dialog_font), TRUE);
  }
  SendMessageA(window, EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
  call.ReturnInt(AsInt(window));
}

const Family kRichTextFamily = {"RICHTEXT", {}, kFunctions, kVariables, {}, nullptr, nullptr};

}  // namespace quendra
