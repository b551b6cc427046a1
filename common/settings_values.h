// What the settings layers of both programs report and read back: a status for each step that can fail,
// and values of the registry as they were read. Portable, so that the editor's run time tests its INI and
// registry logic natively over a store in memory.
#pragma once

#include <cstdint>
#include <string>

namespace quendra {

enum class SettingStatus {
  kOk,
  kKeyFailed,    // the subkey could not be opened (reading) or created (writing)
  kValueFailed,  // the value could not be read or written
  kBadText,      // a CR or LF would break the INI file's lines; nothing was written
};

// The value types of the registry that the programs tell apart, numbered as the system numbers them.
enum class RegistryType : std::uint32_t {
  kNone = 0,
  kString = 1,
  kExpandString = 2,
  kBinary = 3,
  kDword = 4,
  kMultiString = 7,
};

struct RegistryText {
  SettingStatus status = SettingStatus::kOk;
  std::uint32_t type = 0;  // the system's value type, a RegistryType where it is one of those
  std::string text;        // the stored bytes up to the first NUL, however long
};

struct RegistryNumber {
  SettingStatus status = SettingStatus::kOk;
  std::uint32_t value = 0;  // 0 unless kOk
};

}  // namespace quendra
