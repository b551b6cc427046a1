#include "interpreter/win32_host.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "commands/windows/main_window.h"

namespace quendra {
namespace {

// Texts handed to boxes and to the debugger output are cut to this many characters.
constexpr size_t kMaxReportText = 32767;

std::string Cut(std::string_view text) { return std::string(text.substr(0, kMaxReportText)); }

}  // namespace

std::optional<std::string> Win32Files::Read(std::string_view path) {
  std::ifstream file{std::string(path), std::ios::binary};
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string Win32Files::IncludePath() {
  if (include_path_.empty() && !asked_settings_) {
    asked_settings_ = true;
    char value[256] = {};
    GetPrivateProfileStringA("COMPILE", "Include", "", value, sizeof value, "VAZODA32.INI");
    include_path_ = value;
  }
  return include_path_;
}

void Win32Reports::DebugOutput(std::string_view line) { OutputDebugStringA(Cut(line).c_str()); }

void Win32Reports::WriteErrorLog(std::string_view type, int line, std::string_view file, int number,
                                 std::string_view text) {
  const auto put = [](const char* key, const std::string& value) {
    WritePrivateProfileStringA("DEBUG", key, value.c_str(), "TORVEL.LOG");
  };
  put("TYPE", std::string(type));
  put("LINE", std::to_string(line));
  put("FILE", std::string(file));
  put("ERRNO", std::to_string(number));
  put("TEXT", std::string(text));
}

bool Win32Reports::AppendToLog(std::string_view file, std::string_view line) {
  std::ofstream log{std::string(file), std::ios::binary | std::ios::app};
  log << line << "\r\n";
  log.flush();
  return static_cast<bool>(log);
}

void Win32Reports::ShowError(std::string_view caption, std::string_view text) {
  MessageBoxA(TheWindow().window, Cut(text).c_str(), Cut(caption).c_str(), MB_ICONERROR | MB_OK);
}

bool Win32Reports::ShowWarning(std::string_view caption, std::string_view text) {
  return MessageBoxA(TheWindow().window, Cut(text).c_str(), Cut(caption).c_str(),
                     MB_ICONWARNING | MB_OKCANCEL) == IDOK;
}

uint64_t Win32Clock::Milliseconds() { return GetTickCount64(); }

LocalTime Win32Clock::Now() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wDayOfWeek};
}

uint32_t Win32Memory::Allocate(uint32_t size) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(std::calloc(size ? size : 1, 1)));
}

void Win32Memory::Free(uint32_t address) {
  std::free(reinterpret_cast<void*>(static_cast<uintptr_t>(address)));
}

uint32_t Win32Memory::Resize(uint32_t address, uint32_t size) {
  // The old size is the heap's own record of the block; grown bytes are zeroed.
  void* block = reinterpret_cast<void*>(static_cast<uintptr_t>(address));
  const size_t old_size = block ? _msize(block) : 0;
  void* grown = std::realloc(block, size ? size : 1);
  if (!grown) return 0;
  if (size > old_size) std::memset(static_cast<char*>(grown) + old_size, 0, size - old_size);
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(grown));
}

uint32_t Win32Memory::AddressOf(void* cell, uint32_t) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(cell));
}

uint8_t* Win32Memory::Bytes(uint32_t address, uint32_t) {
  return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(address));
}

}  // namespace quendra
