// Other programs and the system: starting programs and waiting for them, documents and help files,
// ending the session, system message and resource texts, icon counts, keys and joysticks.
#include <windows.h>

#include <mmsystem.h>
#include <shellapi.h>

#include <algorithm>
#include <string>

#include "commands/library/library_families.h"
#include "commands/library/text_rules.h"
#include "commands/windows/main_window.h"
#include "common/text/strings.h"
#include "engine/call.h"

namespace quendra {

namespace {

constexpr size_t kTextLimit = 32767;
constexpr DWORD kStillActive = STILL_ACTIVE;

// The exit code of the last program WINEXECWAIT waited for.
struct ProcessState {
  int32_t exit_code = 0;
};

std::string Limited(std::string text) {
  if (text.size() > kTextLimit) text.resize(kTextLimit);
  return text;
}

// Show modes outside 0 to 9 count as hidden.
WORD ShowMode(int32_t show) { return static_cast<WORD>(show >= 0 && show <= 9 ? show : SW_HIDE); }

struct Started {
  PROCESS_INFORMATION info{};
  bool ok = false;
};

Started Start(std::string command_line, int32_t show) {
  command_line = Limited(std::move(command_line));
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = ShowMode(show);
  Started started;
  started.ok = CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                              nullptr, nullptr, &startup, &started.info) != FALSE;
  return started;
}

void Close(Started& started) {
  if (!started.ok) return;
  CloseHandle(started.info.hThread);
  CloseHandle(started.info.hProcess);
}

// StartProcess: the process id, or 0.
DWORD StartProcess(const std::string& command_line, int32_t show) {
  Started started = Start(command_line, show);
  const DWORD id = started.ok ? started.info.dwProcessId : 0;
  Close(started);
  return id;
}

// RunAndWait: waits on the process itself, so an exit code of 259 or a main thread that ends before the
// process cannot confuse it.
bool RunAndWait(const std::string& command_line, int32_t show, int32_t& exit_code) {
  Started started = Start(command_line, show);
  if (!started.ok) return false;
  WaitForSingleObject(started.info.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(started.info.hProcess, &code);
  exit_code = static_cast<int32_t>(code);
  Close(started);
  return true;
}

int32_t GetProcessExitCode(DWORD id) {
  const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, id);
  if (!process) return -1;
  DWORD code = kStillActive;
  const BOOL ok = GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return ok ? static_cast<int32_t>(code) : -1;
}

// The window that owns boxes of the shell and of help: the main window, or the window of the last message.
HWND Owner() {
  const HWND window = TheWindow().window;
  return window && IsWindow(window) ? window : nullptr;
}

void CmdShell(Call& call) { StartProcess(call.Read(Delimiter::Rest, Expect::RawText).text(), SW_SHOWNORMAL); }

void CmdRun(Call& call) {
  StartProcess(call.Read(Delimiter::Rest, Expect::RawText).text(), SW_SHOWNORMAL);
  call.program().Stop();
}

bool EnableShutdownPrivilege() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return false;
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  const bool ok = LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid) &&
                  AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
  CloseHandle(token);
  return ok;
}

void CmdExitwindows(Call& call) {
  const int32_t mode = call.LastInt();
  static constexpr UINT kFlags[] = {EWX_SHUTDOWN,
                                    EWX_REBOOT,
                                    EWX_POWEROFF,
                                    EWX_LOGOFF,
                                    EWX_SHUTDOWN | EWX_FORCE,
                                    EWX_REBOOT | EWX_FORCE,
                                    EWX_POWEROFF | EWX_FORCE,
                                    EWX_LOGOFF | EWX_FORCE};
  const UINT flags = mode >= 0 && mode <= 7 ? kFlags[mode] : static_cast<UINT>(mode);
  EnableShutdownPrivilege();
  ExitWindowsEx(flags, 0);
}

using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
using WinHelpFunction = BOOL(WINAPI*)(HWND, LPCSTR, UINT, ULONG_PTR);

// A function of a module loaded at run time, by its real type.
template <typename Function>
Function Lookup(HMODULE module, const char* name) {
  return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}
constexpr UINT kHelpDisplayIndex = 2;    // HH_DISPLAY_INDEX
constexpr UINT kHelpKeywordLookup = 13;  // HH_KEYWORD_LOOKUP

// HH_AKLINK of the HTML help API, which has no header in this tool chain.
struct HelpKeyword {
  int size;
  BOOL reserved;
  LPCSTR keywords;
  LPCSTR url;
  LPCSTR message_text;
  LPCSTR message_title;
  LPCSTR window;
  BOOL index_on_fail;
};

void HtmlHelpLookup(const std::string& file, const std::string& topic) {
  static const HMODULE module = LoadLibraryA("hhctrl.ocx");
  const auto help = Lookup<HtmlHelpFunction>(module, "HtmlHelpA");
  if (!help) return;
  HelpKeyword link{sizeof(HelpKeyword), FALSE, topic.c_str(), nullptr, nullptr, nullptr, nullptr, TRUE};
  if (!help(Owner(), file.c_str(), kHelpKeywordLookup, reinterpret_cast<DWORD_PTR>(&link))) {
    help(Owner(), file.c_str(), kHelpDisplayIndex, reinterpret_cast<DWORD_PTR>(topic.c_str()));
  }
}

void CmdWinhelp(Call& call) {
  const std::string file = Limited(call.Text());
  const std::string topic = Limited(call.LastText());
  const size_t dot = file.find_last_of('.');
  if (dot == std::string::npos || UpperAscii(file.substr(dot)) != ".HLP") return HtmlHelpLookup(file, topic);
  // The old help engine is not there on every system: looked up, not linked.
  static const auto win_help = Lookup<WinHelpFunction>(GetModuleHandleA("user32.dll"), "WinHelpA");
  if (!win_help) return;
  if (topic == "?") {
    win_help(Owner(), file.c_str(), HELP_HELPONHELP, 0);
  } else if (topic == "*") {
    win_help(Owner(), file.c_str(), HELP_CONTENTS, 0);
  } else {
    win_help(Owner(), file.c_str(), HELP_PARTIALKEY, reinterpret_cast<ULONG_PTR>(topic.c_str()));
  }
}

void FnWinexec(Call& call) {
  const std::string command_line = call.Read(Delimiter::Comma, Expect::RawText).text();
  const int32_t show = call.LastInt();
  call.ReturnLong(static_cast<int32_t>(StartProcess(command_line, show)));
}

void FnWinexecwait(Call& call) {
  const std::string command_line = call.Read(Delimiter::Comma, Expect::RawText).text();
  const int32_t show = call.LastInt();
  call.ReturnInt(RunAndWait(command_line, show, call.State<ProcessState>().exit_code) ? 1 : 0);
}

void FnGetexitcode(Call& call) { call.ReturnInt(GetProcessExitCode(static_cast<DWORD>(call.LastInt()))); }

void FnShellexec(Call& call) {
  const std::string file = Limited(call.Read(Delimiter::Comma, Expect::RawText).text());
  const std::string verb = call.Text();
  const int32_t show = call.LastInt();
  const HINSTANCE result = ShellExecuteA(Owner(), verb.empty() ? nullptr : verb.c_str(), file.c_str(),
                                         nullptr, nullptr, ShowMode(show));
  call.ReturnLong(static_cast<int32_t>(reinterpret_cast<intptr_t>(result)));
}

void FnWinerror(Call& call) {
  const auto code = static_cast<DWORD>(call.LastInt());
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
  std::string message = length > 0 && text ? std::string(text, length) : std::string();
  if (text) LocalFree(text);
  call.Return(std::string(TrimControl(message)));
}

void FnExtstring(Call& call) {
  const auto module = reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(call.Int()));
  const auto id = static_cast<UINT>(call.LastInt());
  std::string text(kTextLimit + 1, '\0');
  const int length = LoadStringA(module, id, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(std::max(length, 0)));
  call.Return(std::move(text));
}

void FnIconcount(Call& call) {
  const std::string file = Limited(call.Read(Delimiter::Close, Expect::RawText).text());
  const UINT count = ExtractIconExA(file.c_str(), -1, nullptr, nullptr, 0);
  call.ReturnInt(count == UINT(-1) ? 0 : static_cast<int32_t>(count));
}

void FnIskey(Call& call) {
  const int32_t key = call.LastInt();
  call.ReturnInt((GetAsyncKeyState(key) & 0x8000) != 0 ? 1 : 0);
}

void FnJoy(Call& call) {
  const auto joystick = static_cast<UINT>(call.Int());
  const int32_t n = call.LastInt();
  if (n < 0 || n > 8) {
    call.Fail(ErrorCode::BadFunctionValue);
    return call.ReturnInt(-1);
  }
  JOYINFOEX info{};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNALL;
  if (joyGetPosEx(joystick, &info) != JOYERR_NOERROR) return call.ReturnInt(-1);
  const DWORD values[] = {info.dwButtons, info.dwXpos, info.dwYpos, info.dwZpos,        info.dwRpos,
                          info.dwUpos,    info.dwVpos, info.dwPOV,  info.dwButtonNumber};
  call.ReturnInt(static_cast<int32_t>(values[n]));
}

void SysExitcode(Call& call) { call.ReturnInt(call.State<ProcessState>().exit_code); }

constexpr Statement kStatements[] = {
    {"SHELL", CmdShell, Effect::Windows},
    {"RUN", CmdRun, Effect::Windows},
    {"EXITWINDOWS", CmdExitwindows, Effect::Windows},
    {"WINHELP", CmdWinhelp, Effect::Windows},
};

constexpr Function kFunctions[] = {
    {"WINEXEC", FnWinexec, Effect::Windows},
    {"WINEXECWAIT", FnWinexecwait, Effect::Windows},
    {"GETEXITCODE", FnGetexitcode, Effect::Windows},
    {"SHELLEXEC", FnShellexec, Effect::Windows},
    {"WINERROR$", FnWinerror},
    {"EXTSTRING$", FnExtstring},
    {"ICONCOUNT", FnIconcount},
    {"ISKEY", FnIskey, Effect::Windows},
    {"JOY", FnJoy, Effect::Windows},
};

constexpr SystemVariable kVariables[] = {
    {"%EXITCODE", SysExitcode},
};

}  // namespace

extern const Family kProcessFamily{
    .name = "processes", .statements = kStatements, .functions = kFunctions, .variables = kVariables};

}  // namespace quendra
