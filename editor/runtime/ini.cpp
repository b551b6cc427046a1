#include "editor/runtime/ini.h"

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
  SettingStatus write_profile(const std::string&, const std::string&, const std::string&,
                              const std::string&) override {
    return SettingStatus::kValueFailed;
  }
  RegistryText read_registry_text(std::uint32_t, const std::string&, const std::string&) override {
    return {SettingStatus::kKeyFailed};
  }
  RegistryNumber read_registry_number(std::uint32_t, const std::string&, const std::string&) override {
    return {SettingStatus::kKeyFailed};
  }
  SettingStatus write_registry_text(std::uint32_t, const std::string&, const std::string&,
                                    const std::string&) override {
    return SettingStatus::kKeyFailed;
  }
  SettingStatus write_registry_number(std::uint32_t, const std::string&, const std::string&,
                                      std::uint32_t) override {
    return SettingStatus::kKeyFailed;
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

// Warning 305 for a failed read; true when the value was read.
bool read_succeeded(SettingStatus status, const p_string& section, const p_string& key) {
  if (status == SettingStatus::kKeyFailed)
    report_warning(ErrorCode::Registry, "RegOpenKeyEx scheiterte für "_ansi + quoted(section) + ".");
  else if (status != SettingStatus::kOk)
    report_warning(ErrorCode::Registry, quoted(section) + " nicht in " + quoted(key) + " gefunden.");
  return status == SettingStatus::kOk;
}

bool is_text(std::uint32_t system_type) {
  const auto type = static_cast<RegistryType>(system_type);
  return type == RegistryType::kString || type == RegistryType::kExpandString ||
         type == RegistryType::kMultiString;
}

p_string read_registry(const p_string& file, const p_string& section, const p_string& key) {
  const std::uint32_t root = reg_root(file);
  if (holds_numbers(file)) {
    const RegistryNumber number = root == 0 ? RegistryNumber{SettingStatus::kKeyFailed}
                                            : store().read_registry_number(root, section.str(), key.str());
    if (!read_succeeded(number.status, section, key)) return {};
    return p_string::from_int(static_cast<std::int32_t>(number.value));
  }
  const RegistryText text = root == 0 ? RegistryText{SettingStatus::kKeyFailed}
                                      : store().read_registry_text(root, section.str(), key.str());
  if (!read_succeeded(text.status, section, key) || !is_text(text.type)) return {};
  return p_string(text.text);
}

// Warning 305 for a failed write.
void written(SettingStatus status, const p_string& section, const p_string& key) {
  if (status == SettingStatus::kKeyFailed)
    report_warning(ErrorCode::Registry, "RegCreateKeyEx scheiterte für "_ansi + quoted(section) + ".");
  else if (status != SettingStatus::kOk)
    report_warning(ErrorCode::Registry,
                   "RegSetValueEx scheiterte für "_ansi + quoted(section) + " : " + quoted(key) + ".");
}

void write_registry_number(const p_string& file, const p_string& section, const p_string& key,
                           std::int32_t value) {
  const std::uint32_t root = reg_root(file);
  written(root == 0 ? SettingStatus::kKeyFailed
                    : store().write_registry_number(root, section.str(), key.str(),
                                                    static_cast<std::uint32_t>(value)),
          section, key);
}

bool has_line_break(const p_string& text) {
  return text.view().find_first_of("\r\n") != std::string_view::npos;
}

void write_profile(const p_string& file, const p_string& section, const p_string& key,
                   const p_string& value) {
  // A line break would split the entry, and the next read would find another value.
  if (has_line_break(section) || has_line_break(key) || has_line_break(value) ||
      store().write_profile(file.str(), section.str(), key.str(), value.str()) != SettingStatus::kOk)
    report_warning(ErrorCode::WriteFault, file.view());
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
  if (holds_numbers(file)) return write_registry_number(file, section, key, 0);
  const std::uint32_t root = reg_root(file);
  written(root == 0 ? SettingStatus::kKeyFailed
                    : store().write_registry_text(root, section.str(), key.str(), value.str()),
          section, key);
}

void write_ini_int(const p_string& file, const p_string& section, const p_string& key, std::int32_t value) {
  if (is_registry(file) && holds_numbers(file)) return write_registry_number(file, section, key, value);
  write_ini(file, section, key, p_string::from_int(value));
}

void write_ini_bool(const p_string& file, const p_string& section, const p_string& key, std::int32_t value) {
  write_ini_int(file, section, key, value);
}

}  // namespace quendra::runtime
