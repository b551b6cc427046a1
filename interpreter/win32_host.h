// The engine's seams on Windows: files through the file system and the include path of QND_PATH or
// VAZODA32.INI, reports through message boxes, the debugger output and TORVEL.LOG, the tick count, and
// memory areas at their real addresses.
#pragma once

#include <string>

#include "engine/host/host.h"

namespace quendra {

class Win32Files final : public SourceFiles {
 public:
  explicit Win32Files(std::string include_path) : include_path_(std::move(include_path)) {}
  std::optional<std::string> Read(std::string_view path) override;
  std::string IncludePath() override;

 private:
  std::string include_path_;
  bool asked_settings_ = false;
};

class Win32Reports final : public Reports {
 public:
  void DebugOutput(std::string_view line) override;
  void WriteErrorLog(std::string_view type, int line, std::string_view file, int number,
                     std::string_view text) override;
  bool AppendToLog(std::string_view file, std::string_view line) override;
  void ShowError(std::string_view caption, std::string_view text) override;
  bool ShowWarning(std::string_view caption, std::string_view text) override;
};

class Win32Clock final : public Clock {
 public:
  uint64_t Milliseconds() override;
  LocalTime Now() override;
};

// On 32-bit Windows an area's address is its pointer.
class Win32Memory final : public Memory {
 public:
  uint32_t Allocate(uint32_t size) override;
  void Free(uint32_t address) override;
  uint32_t Resize(uint32_t address, uint32_t size) override;
  uint8_t* Bytes(uint32_t address, uint32_t size) override;
  uint32_t AddressOf(void* cell, uint32_t size) override;
};

}  // namespace quendra
