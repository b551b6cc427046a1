// The clipboard text, a DDE client conversation with one server, and the program's user timer, whose
// ticks set %WMTIMER. They name the main window (or the window of the last message) as owner and sender;
// the main window procedure records the DDE server that answers.
#include <windows.h>

#include <dde.h>

#include <cstring>
#include <string>

#include "commands/library/library_families.h"
#include "commands/windows/main_window.h"
#include "commands/windows/window_procedures.h"
#include "engine/call.h"

namespace quendra {

namespace {

constexpr size_t kTextLimit = 32767;
constexpr UINT_PTR kUserTimer = 1;
// How long DDEEXECUTE waits for the server's acknowledgement.
constexpr DWORD kAcknowledgeTimeout = 10000;

struct TimerState {
  bool running = false;
  HWND window = nullptr;
};

HWND MainWindow() { return TheWindow().window; }

// The window of the last message may be gone by now; the clipboard is then opened without an owner
// rather than not at all.
bool OpenClip() {
  const HWND owner = MainWindow();
  return OpenClipboard(owner && IsWindow(owner) ? owner : nullptr) != FALSE;
}

// --- Clipboard ------------------------------------------------------------------------------------------

// The clipboard's text, or the empty text; the clipboard must be open.
std::string ClipboardText() {
  const HANDLE data = GetClipboardData(CF_TEXT);
  const char* text = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
  if (!text) return {};
  std::string result(text, strnlen(text, GlobalSize(data)));
  GlobalUnlock(data);
  return result;
}

// A new shareable block with the bytes, zero-filled behind them; null when there is no memory.
HGLOBAL MakeBlock(const void* bytes, size_t size, size_t spare) {
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, size + spare);
  void* target = block ? GlobalLock(block) : nullptr;
  if (!target) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  std::memcpy(target, bytes, size);
  GlobalUnlock(block);
  return block;
}

void PlaceText(UINT format, const void* bytes, size_t size, size_t spare) {
  const HGLOBAL block = MakeBlock(bytes, size, spare);
  // The clipboard owns a block it accepted; one it refused is ours to free.
  if (block && !SetClipboardData(format, block)) GlobalFree(block);
}

void CmdClearclip(Call&) {
  if (!OpenClip()) return;
  EmptyClipboard();
  CloseClipboard();
}

void CmdPutclip(Call& call) {
  std::string text = call.LastAny().text();
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  if (!OpenClip()) return;
  // PUTCLIP appends, as programs rely on; CLEARCLIP first replaces.
  const std::string combined = ClipboardText() + text;
  PlaceText(CF_TEXT, combined.c_str(), combined.size(), 10);
  // The Unicode form gets the same text, or other programs would paste the old one; pictures stay.
  const int units =
      MultiByteToWideChar(CP_ACP, 0, combined.data(), static_cast<int>(combined.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_ACP, 0, combined.data(), static_cast<int>(combined.size()), wide.data(), units);
  PlaceText(CF_UNICODETEXT, wide.c_str(), wide.size() * sizeof(wchar_t), 2 * sizeof(wchar_t));
  CloseClipboard();
}

void FnGetclip(Call& call) {
  if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClip()) return call.Return(std::string());
  std::string text = ClipboardText();
  CloseClipboard();
  call.Return(std::move(text));
}

// --- DDE ------------------------------------------------------------------------------------------------

std::string Limited(std::string text) {
  if (text.size() > kTextLimit) text.resize(kTextLimit);
  return text;
}

void CmdDdelink(Call& call) {
  const std::string service = Limited(call.Text());
  const std::string topic = Limited(call.LastText());
  call.program().pump().EnsureMainWindow();
  const ATOM service_atom = GlobalAddAtomA(service.c_str());
  const ATOM topic_atom = GlobalAddAtomA(topic.c_str());
  // The server that answers is recorded by the main window procedure as %DDEWIN.
  SendMessageA(HWND_BROADCAST, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(MainWindow()),
               MAKELPARAM(service_atom, topic_atom));
  if (service_atom) GlobalDeleteAtom(service_atom);
  if (topic_atom) GlobalDeleteAtom(topic_atom);
}

// Handles the thread's messages until the server's WM_DDE_ACK arrives, which is taken but not dispatched.
void AwaitAcknowledgement() {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_DDE_ACK) {
        TheEvents().dde_window = reinterpret_cast<HWND>(message.wParam);
        FreeDDElParam(WM_DDE_ACK, message.lParam);
        return;
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    const DWORD waited = GetTickCount() - start;
    if (waited >= kAcknowledgeTimeout) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kAcknowledgeTimeout - waited, QS_ALLINPUT);
  }
}

void CmdDdeexecute(Call& call) {
  const std::string command = Limited(call.LastText());
  const HWND server = TheEvents().dde_window;
  if (!server) return;
  const HGLOBAL block = MakeBlock(command.c_str(), command.size() + 1, 0);
  if (!block) return;
  if (PostMessageA(server, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(MainWindow()),
                   reinterpret_cast<LPARAM>(block))) {
    AwaitAcknowledgement();
  }
  GlobalFree(block);
}

void CmdDdeterminate(Call&) {
  EventState& events = TheEvents();
  // Without a link there is no one to tell: posting to window 0 would reach this thread.
  if (events.dde_window)
    PostMessageA(events.dde_window, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(MainWindow()), 0);
  events.dde_window = nullptr;
}

// --- The user timer -------------------------------------------------------------------------------------

void CmdSettimer(Call& call) {
  const int32_t interval = call.LastInt();
  auto& timer = call.State<TimerState>();
  if (timer.running) KillTimer(timer.window, kUserTimer);
  // Its ticks go to the main window, which must exist for them.
  call.program().pump().EnsureMainWindow();
  timer.window = TheWindow().timer_window;
  timer.running =
      SetTimer(timer.window, kUserTimer, static_cast<UINT>(interval < 0 ? 0 : interval), nullptr) != 0;
}

void CmdKilltimer(Call& call) {
  auto& timer = call.State<TimerState>();
  if (!timer.running) return call.program().RaiseWarning(ErrorCode::TimerMissing, "KILLTIMER");
  KillTimer(timer.window, kUserTimer);
  timer.running = false;
}

void StopTimer(Program& program) {
  auto& timer = program.State<TimerState>();
  if (timer.running) KillTimer(timer.window, kUserTimer);
  timer.running = false;
}

constexpr Statement kStatements[] = {
    {"CLEARCLIP", CmdClearclip, Effect::Windows},       {"PUTCLIP", CmdPutclip, Effect::Windows},
    {"DDELINK", CmdDdelink, Effect::Windows},           {"DDEEXECUTE", CmdDdeexecute, Effect::Windows},
    {"DDETERMINATE", CmdDdeterminate, Effect::Windows}, {"SETTIMER", CmdSettimer, Effect::Windows},
    {"KILLTIMER", CmdKilltimer, Effect::Windows},
};

constexpr Function kFunctions[] = {
    {"GETCLIP$", FnGetclip, Effect::Windows},
};

}  // namespace

extern const Family kDesktopFamily{
    .name = "desktop", .statements = kStatements, .functions = kFunctions, .end = StopTimer};

}  // namespace quendra
