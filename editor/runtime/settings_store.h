// INI files and the registry as the settings operations need them: values read and written whole,
// with a status for each failure. The Windows side supplies the real store; tests supply one in memory.
#pragma once

#include <cstdint>
#include <string>

#include "common/settings_values.h"

namespace quendra::runtime {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The whole value; "" when the file, section or key is missing.
  virtual std::string read_profile(const std::string& file, const std::string& section,
                                   const std::string& key) = 0;
  virtual SettingStatus write_profile(const std::string& file, const std::string& section,
                                      const std::string& key, const std::string& value) = 0;
  virtual RegistryText read_registry_text(std::uint32_t root, const std::string& subkey,
                                          const std::string& name) = 0;
  // The value's four bytes; a longer value fails.
  virtual RegistryNumber read_registry_number(std::uint32_t root, const std::string& subkey,
                                              const std::string& name) = 0;
  // Creates the subkey when it is missing; a text is stored with its terminating NUL.
  virtual SettingStatus write_registry_text(std::uint32_t root, const std::string& subkey,
                                            const std::string& name, const std::string& text) = 0;
  virtual SettingStatus write_registry_number(std::uint32_t root, const std::string& subkey,
                                              const std::string& name, std::uint32_t value) = 0;
};

// Installs the store (not owned) and returns the one before. Without one nothing is read or written.
SettingsStore* set_settings_store(SettingsStore* settings);

}  // namespace quendra::runtime
