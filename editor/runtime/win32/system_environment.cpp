#include "editor/runtime/win32/system_environment.h"

#include <shlobj.h>

#include <cstring>
#include <string>

#include "common/text/strings.h"
#include "common/win32/handles.h"
#include "editor/runtime/event_channel.h"
#include "editor/runtime/win32/gui_thread.h"

namespace quendra::runtime {
namespace {

constexpr DWORD kPathRoom = 292;

std::string current_directory() {
  char path[kPathRoom + 1] = {};
  GetCurrentDirectoryA(kPathRoom, path);
  return path;
}

}  // namespace

p_string appdata_dir() {
  char path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  std::string folder = path;
  if (folder.empty()) return {};
  if (folder.back() != '\\') folder += '\\';
  return p_string(std::move(folder));
}

p_string get_drive_dir(const p_string& drive) {
  const char letter = UpperAnsiChar(static_cast<char>(drive.byte(0)));
  if (letter == '@') return p_string(current_directory());
  // Windows keeps a current directory per drive: changing to the drive makes it current.
  const std::string remembered = current_directory();
  const char on_drive[] = {letter, ':', '\0'};
  SetCurrentDirectoryA(on_drive);
  const std::string result = current_directory();
  SetCurrentDirectoryA(remembered.c_str());
  return p_string(result);
}

void set_env(const p_string& name, const p_string& value) {
  SetEnvironmentVariableA(name.c_str(), value.c_str());
}

std::int32_t run_and_wait(const p_string& command_line, std::int32_t show) {
  std::string line = command_line.c_str();  // CreateProcessA may write into it
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return 0;
  const OwnedHandle process_handle(process.hProcess), thread_handle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  event_channel().discard_queued();
  return static_cast<std::int32_t>(process.dwProcessId);
}

void set_clipboard_text(const p_string& text) {
  const char* bytes = text.c_str();
  const std::size_t length = std::strlen(bytes);
  OwnedGlobal block(GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, length + 4));
  if (!block) return;
  {
    const ScopedGlobalLock memory(block.get());
    if (!memory.get()) return;
    std::memcpy(memory.get(), bytes, length + 1);
  }
  const ScopedClipboard clipboard(gui_state().main_window);
  if (clipboard && SetClipboardData(CF_TEXT, block.get())) block.release();  // the clipboard owns it now
}

std::int32_t screen_width() { return GetSystemMetrics(SM_CXSCREEN); }
std::int32_t screen_height() { return GetSystemMetrics(SM_CYSCREEN); }

}  // namespace quendra::runtime
