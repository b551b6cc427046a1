#include "editor/runtime/ini.h"

#include <cstring>

#include "common/text/ansi_literal.h"
#include "common/text/strings.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/settings_store.h"

namespace quendra::runtime {
namespace {

constexpr std::uint32_t kPredefinedRoots = 0x80000000u;

class NoSettingsStore final : public SettingsStore {
 public:
  std::string read_profile(const std::string&, const std::string&, const std::string&) override { return {}; }
  bool write_profile(const std::string&, const std::string&, const std::string&,
                     const std::string&) override {
    return false;
  }
  RegistryValue read_registry(std::uint32_t, const std::string&, const std::string&) override { return {}; }
  bool create_registry_key(std::uint32_t, const std::string&) override { return false; }
  bool write_registry(std::uint32_t, const std::string&, const std::string&, RegistryType,
                      const std::string&) override {
    return false;
  }
};

SettingsStore*& installed_store() {
  static SettingsStore* store = nullptr;
  return store;
}

SettingsStore& store() {
  static NoSettingsStore none;
  return installed_store() ? *installed_store() : none;
}

bool is_registry(const p_string& file) { return UpperAnsi(file.view()).starts_with("HKEY_"); }
bool holds_numbers(const p_string& file) { return UpperAnsi(file.view()).find("_DW_") != std::string::npos; }

std::string quoted(const p_string& text) { return "\"" + text.str() + "\""; }

p_string read_registry(const p_string& file, const p_string& section, const p_string& key) {
  const std::uint32_t root = reg_root(file);
  const RegistryValue value =
      root == 0 ? RegistryValue{} : store().read_registry(root, section.str(), key.str());
  const bool numbers = holds_numbers(file);
  if (value.status == RegistryValue::Status::NoKey) {
    report_warning(RunError::Registry, "RegOpenKeyEx scheiterte für "_ansi + quoted(section) + ".");
    return {};
  }
  if (value.status == RegistryValue::Status::NoValue || (numbers && value.bytes.size() > 4)) {
    report_warning(RunError::Registry, quoted(section) + " nicht in " + quoted(key) + " gefunden.");
    return {};
  }
  if (numbers) {
    std::uint32_t number = 0;
    std::memcpy(&number, value.bytes.data(), value.bytes.size());
    return p_string::from_int(static_cast<std::int32_t>(number));
  }
  const bool text = value.type == RegistryType::String || value.type == RegistryType::ExpandString ||
                    value.type == RegistryType::MultiString;
  if (!text || value.bytes.empty()) return {};
  // A stored text need not end in NUL; of a multi-string only the first counts.
  return p_string(value.bytes.c_str());
}

void write_registry(const p_string& file, const p_string& section, const p_string& key, RegistryType type,
                    const std::string& bytes) {
  const std::uint32_t root = reg_root(file);
  if (root == 0 || !store().create_registry_key(root, section.str()))
    return report_warning(RunError::Registry, "RegCreateKeyEx scheiterte für "_ansi + quoted(section) + ".");
  if (!store().write_registry(root, section.str(), key.str(), type, bytes))
    report_warning(RunError::Registry,
                   "RegSetValueEx scheiterte für "_ansi + quoted(section) + " : " + quoted(key) + ".");
}

std::string dword_bytes(std::int32_t value) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

bool has_line_break(const p_string& text) {
  return text.view().find_first_of("\r\n") != std::string_view::npos;
}

void write_profile(const p_string& file, const p_string& section, const p_string& key,
                   const p_string& value) {
  // A line break would split the entry, and the next read would find another value.
  if (has_line_break(section) || has_line_break(key) || has_line_break(value) ||
      !store().write_profile(file.str(), section.str(), key.str(), value.str()))
    report_warning(RunError::WriteFailed, file.view());
}

}  // namespace

SettingsStore* set_settings_store(SettingsStore* settings) {
  return std::exchange(installed_store(), settings);
}

std::uint32_t reg_root(const p_string& file) {
  const std::string name = ReplaceAll(UpperAnsi(file.view()), "_DW_", "_");
  if (name.size() < 6 || !name.starts_with("HKEY_") || name[5] < '0' || name[5] > '6') return 0;
  return kPredefinedRoots + static_cast<std::uint32_t>(name[5] - '0');
}

p_string read_ini(const p_string& file, const p_string& section, const p_string& key) {
  if (is_registry(file)) return read_registry(file, section, key);
  return p_string(store().read_profile(file.str(), section.str(), key.str()));
}

void write_ini(const p_string& file, const p_string& section, const p_string& key, const p_string& value) {
  if (!is_registry(file)) return write_profile(file, section, key, value);
  // A number value takes no text: it stores 0, as it always did.
  if (holds_numbers(file)) return write_registry(file, section, key, RegistryType::Dword, dword_bytes(0));
  write_registry(file, section, key, RegistryType::String, value.str() + '\0');
}

void write_ini_int(const p_string& file, const p_string& section, const p_string& key, std::int32_t value) {
  if (is_registry(file) && holds_numbers(file))
    return write_registry(file, section, key, RegistryType::Dword, dword_bytes(value));
  write_ini(file, section, key, p_string::from_int(value));
}

void write_ini_bool(const p_string& file, const p_string& section, const p_string& key, std::int32_t value) {
  write_ini_int(file, section, key, value);
}

}  // namespace quendra::runtime
