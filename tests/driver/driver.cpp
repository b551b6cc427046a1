#include "tests/driver/driver.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace quendra::driver {
namespace {

using Clock = std::chrono::steady_clock;

constexpr wchar_t kDialogClass[] = L"#32770";
constexpr int kMessageBoxTextId = 0xFFFF;  // the static control that holds a message box's text
constexpr DWORD kPollMilliseconds = 15;

// What a wait watches besides its condition: the boxes of the process, and its end.
struct Watch {
  DWORD process_id = 0;
  HANDLE process = nullptr;  // may stay null
  std::string name;
};

enum class Boxes { kFail, kAllow };

[[noreturn]] void Fail(const std::string& message) { throw DriverError(message); }

std::string LastError() { return "error " + std::to_string(GetLastError()); }

std::wstring ClassName(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return name;
}

struct WindowSearch {
  DWORD process_id;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectVisibleWindow(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<WindowSearch*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search.process_id && IsWindowVisible(window)) search.found.push_back(window);
  return TRUE;
}

std::vector<HWND> VisibleTopLevelWindows(DWORD process_id) {
  WindowSearch search{process_id, {}};
  EnumWindows(CollectVisibleWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Dialog windows of the process: with `only_message_boxes`, only those with a message box's text control,
// so that a program's own dialogs are not taken for an unexpected message box.
std::optional<Box> FindBox(DWORD process_id, bool only_message_boxes = false, HWND except = nullptr) {
  for (const HWND window : VisibleTopLevelWindows(process_id)) {
    if (window == except || ClassName(window) != kDialogClass) continue;
    const HWND text = GetDlgItem(window, kMessageBoxTextId);
    if (!text && only_message_boxes) continue;
    return Box{window, WindowText(window), text ? WindowText(text) : std::wstring()};
  }
  return std::nullopt;
}

void Await(const Watch& watch, const std::function<bool()>& condition, std::string_view what, Timeout timeout,
           Boxes boxes) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (condition()) return;
    if (boxes == Boxes::kFail) {
      if (const auto box = FindBox(watch.process_id, true)) {
        // A dialog that appeared since the look above may be the very window awaited.
        if (condition()) return;
        Fail(watch.name + " showed a message box while the test waited for " + std::string(what) +
             ": caption \"" + Utf8(box->caption) + "\", text \"" + Utf8(box->text) + "\"");
      }
    }
    if (watch.process && WaitForSingleObject(watch.process, 0) == WAIT_OBJECT_0) {
      DWORD code = 0;
      GetExitCodeProcess(watch.process, &code);
      Fail(watch.name + " ended with exit code " + std::to_string(code) + " while the test waited for " +
           std::string(what));
    }
    if (Clock::now() >= deadline) {
      Fail("waited " + std::to_string(timeout.count()) + " ms in vain for " + std::string(what) + " (" +
           watch.name + ")");
    }
    Sleep(kPollMilliseconds);
  }
}

std::string ProgramName(HANDLE process, DWORD process_id) {
  wchar_t path[MAX_PATH] = {};
  DWORD length = static_cast<DWORD>(std::size(path));
  if (!process || !QueryFullProcessImageNameW(process, 0, path, &length)) {
    return "process " + std::to_string(process_id);
  }
  const std::wstring_view program(path, length);
  return Utf8(program.substr(program.find_last_of(L"\\/") + 1));
}

// Watches the process that owns the window. Keep the handle as long as the watch.
struct WindowWatch {
  explicit WindowWatch(HWND window) {
    DWORD process_id = 0;
    GetWindowThreadProcessId(window, &process_id);
    process.reset(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
    watch = {process_id, process.get(), ProgramName(process.get(), process_id)};
  }

  OwnedHandle process;
  Watch watch;
};

void ThrowIfGone(HWND window) {
  if (!IsWindow(window)) Fail("the window to act on is gone");
}

void Send(std::vector<INPUT> inputs) {
  const auto count = static_cast<UINT>(inputs.size());
  if (SendInput(count, inputs.data(), sizeof(INPUT)) != count) Fail("SendInput refused: " + LastError());
}

INPUT Key(WORD virtual_key, WORD scan, DWORD flags) {
  INPUT input = {INPUT_KEYBOARD};
  input.ki.wVk = virtual_key;
  input.ki.wScan = scan;
  input.ki.dwFlags = flags;
  return input;
}

// Each event carries its own position: the display reports an earlier move late, which would move a
// button event that goes without one back there. Absolute positions are in 65536ths of the primary
// screen; rounding up hits the pixel itself.
INPUT MouseAt(POINT screen, DWORD button_flags) {
  const auto scale = [](LONG pixel, int extent) {
    return static_cast<LONG>((pixel * 65536LL + extent - 1) / extent);
  };
  INPUT input = {INPUT_MOUSE};
  input.mi.dx = scale(screen.x, GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = scale(screen.y, GetSystemMetrics(SM_CYSCREEN));
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | button_flags;
  return input;
}

// Waits while another program holds the clipboard.
void OpenClipboardWaiting(std::optional<ScopedClipboard>& clipboard) {
  Await(
      {0, nullptr, "the clipboard"},
      [&] {
        clipboard.emplace(nullptr);
        if (*clipboard) return true;
        clipboard.reset();
        return false;
      },
      "the clipboard to be free", kPatience, Boxes::kAllow);
}

}  // namespace

Process::Process(const std::wstring& program, std::wstring_view arguments)
    : name_(Utf8(program.substr(program.find_last_of(L"\\/") + 1))) {
  std::wstring command_line = L"\"" + program + L"\"";
  if (!arguments.empty()) command_line.append(L" ").append(arguments);
  STARTUPINFOW startup = {sizeof startup};
  PROCESS_INFORMATION started = {};
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    Fail("cannot start " + Utf8(program) + ": " + LastError());
  }
  CloseHandle(started.hThread);
  process_.reset(started.hProcess);
  id_ = started.dwProcessId;
}

Process::~Process() {
  if (WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.get(), EXIT_FAILURE);
    WaitForSingleObject(process_.get(), static_cast<DWORD>(kPatience.count()));
  }
}

HWND Process::WaitForWindow(std::wstring_view caption, Timeout timeout) const {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        const auto windows = VisibleTopLevelWindows(id_);
        const auto match = std::find_if(windows.begin(), windows.end(),
                                        [&](HWND window) { return WindowText(window) == caption; });
        found = match == windows.end() ? nullptr : *match;
        return found != nullptr;
      },
      "the window \"" + Utf8(caption) + "\"", timeout);
  return found;
}

Box Process::WaitForMessageBox(Timeout timeout) const { return WaitForMessageBoxOver(nullptr, timeout); }

Box Process::WaitForMessageBoxOver(HWND dialog, Timeout timeout) const {
  std::optional<Box> box;
  Await(
      {id_, process_.get(), name_}, [&] { return (box = FindBox(id_, false, dialog)).has_value(); },
      "a message box", timeout, Boxes::kAllow);
  return *box;
}

void Process::WaitUntil(const std::function<bool()>& condition, std::string_view what,
                        Timeout timeout) const {
  Await({id_, process_.get(), name_}, condition, what, timeout, Boxes::kFail);
}

DWORD Process::WaitForExit(Timeout timeout) const {
  Await(
      {id_, nullptr, name_}, [&] { return WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0; },
      "the end", timeout, Boxes::kFail);
  DWORD code = 0;
  GetExitCodeProcess(process_.get(), &code);
  return code;
}

std::optional<Box> Process::FindMessageBox() const { return FindBox(id_); }

std::wstring WindowText(HWND window) {
  constexpr UINT kFlags = SMTO_ABORTIFHUNG;
  constexpr UINT kMilliseconds = 5000;
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, kFlags, kMilliseconds, &length)) return {};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), kFlags,
                      kMilliseconds, &copied);
  text.resize(std::min<std::size_t>(copied, length));
  return text;
}

void PressButton(const Box& box, int id) {
  const HWND button = GetDlgItem(box.handle, id);
  if (!button) Fail("the box \"" + Utf8(box.caption) + "\" has no button " + std::to_string(id));
  PostMessageW(box.handle, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  const WindowWatch owner(box.handle);
  Await(
      owner.watch, [&] { return !IsWindow(box.handle); }, "the box to close", kPatience, Boxes::kAllow);
}

void Click(HWND window, POINT client, MouseButton button) {
  ThrowIfGone(window);
  RECT area = {};
  GetClientRect(window, &area);
  if (!PtInRect(&area, client)) {
    Fail("(" + std::to_string(client.x) + ", " + std::to_string(client.y) +
         ") lies outside the client area of " + std::to_string(area.right) + " x " +
         std::to_string(area.bottom));
  }
  const WindowWatch owner(window);
  POINT screen = {};
  Await(
      owner.watch,
      [&] {
        ThrowIfGone(window);
        if (!IsWindowVisible(window) || !IsWindowEnabled(window)) return false;
        screen = client;
        ClientToScreen(window, &screen);
        const HWND hit = WindowFromPoint(screen);
        return hit == window || IsChild(window, hit);
      },
      "a point free to click", kPatience, Boxes::kFail);
  const bool left = button == MouseButton::kLeft;
  Send({MouseAt(screen, left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN),
        MouseAt(screen, left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP)});
}

void ChooseFromMenu(HWND menu, POINT client) {
  POINT screen = client;
  ClientToScreen(menu, &screen);
  const WindowWatch owner(menu);
  for (int attempt = 0; attempt < 3 && IsWindowVisible(menu); ++attempt) {
    int resting = 0;
    Await(
        owner.watch,
        [&] {
          POINT at = {};
          GetCursorPos(&at);
          if (at.x != screen.x || at.y != screen.y) {
            Send({MouseAt(screen, 0)});
            resting = 0;
          }
          return ++resting > 5;
        },
        "the pointer to rest on the menu item", kPatience, Boxes::kFail);
    Click(menu, client);
    const auto deadline = Clock::now() + Timeout{3000};
    while (IsWindowVisible(menu) && Clock::now() < deadline) Sleep(kPollMilliseconds);
  }
  if (IsWindowVisible(menu)) Fail("the menu chose nothing at three clicks (" + owner.watch.name + ")");
}

namespace {

// Keys go to the foreground window.
void BringToFront(HWND window) {
  const WindowWatch owner(window);
  Await(
      owner.watch,
      [&] {
        ThrowIfGone(window);
        SetForegroundWindow(window);
        return GetForegroundWindow() == window;
      },
      "the window to come to the foreground", kPatience, Boxes::kFail);
}

}  // namespace

void Type(HWND window, std::wstring_view text) {
  BringToFront(window);
  std::vector<INPUT> inputs;
  for (const wchar_t character : text) {
    if (character == L'\n') {
      inputs.push_back(Key(VK_RETURN, 0, 0));
      inputs.push_back(Key(VK_RETURN, 0, KEYEVENTF_KEYUP));
    } else {
      inputs.push_back(Key(0, character, KEYEVENTF_UNICODE));
      inputs.push_back(Key(0, character, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
  }
  Send(std::move(inputs));
}

void PressChord(HWND window, std::initializer_list<WORD> keys) {
  BringToFront(window);
  std::vector<INPUT> inputs;
  for (const WORD key : keys) inputs.push_back(Key(key, 0, 0));
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
    inputs.push_back(Key(*key, 0, KEYEVENTF_KEYUP));
  Send(std::move(inputs));
}

void RequestClose(HWND window) {
  ThrowIfGone(window);
  PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

std::optional<std::wstring> ClipboardText() {
  std::optional<ScopedClipboard> clipboard;
  OpenClipboardWaiting(clipboard);
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return std::nullopt;
  const ScopedGlobalLock lock(data);
  if (!lock.get()) return std::nullopt;
  const auto* text = static_cast<const wchar_t*>(lock.get());
  return std::wstring(text, wcsnlen(text, GlobalSize(data) / sizeof(wchar_t)));
}

void ClearClipboard() {
  std::optional<ScopedClipboard> clipboard;
  OpenClipboardWaiting(clipboard);
  if (!EmptyClipboard()) Fail("EmptyClipboard refused: " + LastError());
}

std::wstring ProgramBeside(std::wstring_view file_name) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) Fail("GetModuleFileName refused: " + LastError());
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L"\\/") + 1).append(file_name);
}

std::string Utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::string bytes(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                      nullptr);
  return bytes;
}

}  // namespace quendra::driver
