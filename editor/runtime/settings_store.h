// INI files and the registry as the settings operations need them. The Windows side supplies the real
// store; tests supply one in memory.
#pragma once

#include <cstdint>
#include <string>

namespace quendra::runtime {

enum class RegistryType : std::uint32_t {
  String = 1,
  ExpandString = 2,
  Binary = 3,
  Dword = 4,
  MultiString = 7
};

struct RegistryValue {
  enum class Status { Ok, NoKey, NoValue };
  Status status = Status::NoKey;
  RegistryType type = RegistryType::String;
  std::string bytes;  // as stored, whatever their length
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The whole value; "" when the file, section or key is missing.
  virtual std::string read_profile(const std::string& file, const std::string& section,
                                   const std::string& key) = 0;
  virtual bool write_profile(const std::string& file, const std::string& section, const std::string& key,
                             const std::string& value) = 0;
  virtual RegistryValue read_registry(std::uint32_t root, const std::string& subkey,
                                      const std::string& name) = 0;
  // Opens or creates the subkey for writing; false when that fails.
  virtual bool create_registry_key(std::uint32_t root, const std::string& subkey) = 0;
  virtual bool write_registry(std::uint32_t root, const std::string& subkey, const std::string& name,
                              RegistryType type, const std::string& bytes) = 0;
};

// Installs the store (not owned) and returns the one before. Without one nothing is read or written.
SettingsStore* set_settings_store(SettingsStore* store);

}  // namespace quendra::runtime
