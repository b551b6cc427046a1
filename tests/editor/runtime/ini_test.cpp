#include "editor/runtime/ini.h"

#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "editor/runtime/settings_store.h"
#include "runtime_fixture.h"

namespace quendra::runtime {
namespace {

class MemorySettings : public SettingsStore {
 public:
  using Place = std::tuple<std::string, std::string, std::string>;
  struct Stored {
    RegistryType type;
    std::string bytes;
  };

  std::map<Place, std::string> profiles;
  std::map<std::tuple<std::uint32_t, std::string, std::string>, Stored> registry;
  std::set<std::pair<std::uint32_t, std::string>> keys;
  bool writes_fail = false;
  bool keys_fail = false;

  std::string read_profile(const std::string& file, const std::string& section,
                           const std::string& key) override {
    const auto found = profiles.find({file, section, key});
    return found == profiles.end() ? std::string() : found->second;
  }
  SettingStatus write_profile(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& value) override {
    if (writes_fail) return SettingStatus::kValueFailed;
    profiles[{file, section, key}] = value;
    return SettingStatus::kOk;
  }
  RegistryText read_registry_text(std::uint32_t root, const std::string& subkey,
                                  const std::string& name) override {
    const Stored* stored = find(root, subkey, name);
    if (!keys.contains({root, subkey})) return {SettingStatus::kKeyFailed};
    if (!stored) return {SettingStatus::kValueFailed};
    return {SettingStatus::kOk, static_cast<std::uint32_t>(stored->type),
            stored->bytes.substr(0, stored->bytes.find('\0'))};
  }
  RegistryNumber read_registry_number(std::uint32_t root, const std::string& subkey,
                                      const std::string& name) override {
    const Stored* stored = find(root, subkey, name);
    if (!keys.contains({root, subkey})) return {SettingStatus::kKeyFailed};
    if (!stored || stored->bytes.size() > 4) return {SettingStatus::kValueFailed};
    std::uint32_t value = 0;
    std::memcpy(&value, stored->bytes.data(), stored->bytes.size());
    return {SettingStatus::kOk, value};
  }
  SettingStatus write_registry_text(std::uint32_t root, const std::string& subkey, const std::string& name,
                                    const std::string& text) override {
    return store(root, subkey, name, {RegistryType::kString, text + '\0'});
  }
  SettingStatus write_registry_number(std::uint32_t root, const std::string& subkey, const std::string& name,
                                      std::uint32_t value) override {
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return store(root, subkey, name, {RegistryType::kDword, bytes});
  }

 private:
  const Stored* find(std::uint32_t root, const std::string& subkey, const std::string& name) const {
    const auto found = registry.find({root, subkey, name});
    return found == registry.end() ? nullptr : &found->second;
  }
  SettingStatus store(std::uint32_t root, const std::string& subkey, const std::string& name, Stored value) {
    if (keys_fail) return SettingStatus::kKeyFailed;
    keys.insert({root, subkey});
    if (writes_fail) return SettingStatus::kValueFailed;
    registry[{root, subkey, name}] = std::move(value);
    return SettingStatus::kOk;
  }
};

constexpr std::uint32_t kCurrentUser = 0x80000001;
constexpr std::uint32_t kLocalMachine = 0x80000002;

class IniTest : public RuntimeTest {
 protected:
  IniTest() : previous_(set_settings_store(&store_)) {}
  ~IniTest() override { set_settings_store(previous_); }

  const std::string& profile(const char* file, const char* section, const char* key) {
    return store_.profiles[{file, section, key}];
  }
  const MemorySettings::Stored& stored(std::uint32_t root, const char* subkey, const char* name) {
    return store_.registry[{root, subkey, name}];
  }

  MemorySettings store_;
  SettingsStore* previous_;
};

TEST_F(IniTest, RootsFromTheDigit) {
  EXPECT_EQ(reg_root("HKEY_1"), kCurrentUser);
  EXPECT_EQ(reg_root("HKEY_DW_1"), kCurrentUser);
  EXPECT_EQ(reg_root("hkey_dw_0x"), 0x80000000u);
  EXPECT_EQ(reg_root("hkey_2"), kLocalMachine);
  EXPECT_EQ(reg_root("HKEY_6"), 0x80000006u);
  EXPECT_EQ(reg_root("HKEY_9"), 0u);
  EXPECT_EQ(reg_root("HKEY_"), 0u);
  EXPECT_EQ(reg_root("settings.cfg"), 0u);
}

TEST_F(IniTest, IniValuesAreReadWhole) {
  const std::string long_value(1000, 'v');
  write_ini("ed.cfg", "Files", "Open", p_string(long_value));
  EXPECT_EQ(read_ini("ed.cfg", "Files", "Open"), p_string(long_value));
  EXPECT_EQ(read_ini("ed.cfg", "Files", "Missing"), "");
  EXPECT_EQ(take_error_state(), ErrorState::None);
}

TEST_F(IniTest, IntegersAreWrittenAsPaddedText) {
  const ScopedNumWidth width(5);
  write_ini_int("ed.cfg", "Window", "Left", 12);
  write_ini_bool("ed.cfg", "Window", "Max", 1);
  EXPECT_EQ(profile("ed.cfg", "Window", "Left"), "   12");
  EXPECT_EQ(profile("ed.cfg", "Window", "Max"), "    1");
}

TEST_F(IniTest, AFailedOrBrokenIniWriteIsWarning303) {
  const ScopedErrorLevel warnings_only(0);
  write_ini("ed.cfg", "Tools", "Command", "first\r\nsecond=1");
  EXPECT_EQ(take_error_state(), ErrorState::Warning);
  EXPECT_EQ(last_error_message(), "Fehler beim Schreiben: ed.cfg");
  EXPECT_TRUE(store_.profiles.empty());
  store_.writes_fail = true;
  write_ini("ed.cfg", "Tools", "Command", "x");
  EXPECT_EQ(take_error_state(), ErrorState::Warning);
}

TEST_F(IniTest, RegistryStringsAndNumbers) {
  write_ini("HKEY_1", "Software\\Q", "Name", "Quended");
  EXPECT_EQ(stored(kCurrentUser, "Software\\Q", "Name").bytes, std::string("Quended\0", 8));
  EXPECT_EQ(read_ini("hkey_1", "Software\\Q", "Name"), "Quended");

  write_ini_int("HKEY_DW_1", "Software\\Q", "Count", 42);
  EXPECT_EQ(stored(kCurrentUser, "Software\\Q", "Count").type, RegistryType::kDword);
  EXPECT_EQ(read_ini("HKEY_DW_1", "Software\\Q", "Count"), "42");
  write_ini("HKEY_DW_1", "Software\\Q", "Count", "12");  // a text into a number stores 0
  EXPECT_EQ(read_ini("HKEY_DW_1", "Software\\Q", "Count"), "0");
  EXPECT_EQ(take_error_state(), ErrorState::None);
}

TEST_F(IniTest, RegistryTextsOfEveryKind) {
  store_.keys.insert({kLocalMachine, "K"});
  store_.registry[{kLocalMachine, "K", "Unterminated"}] = {RegistryType::kString, "abc"};
  store_.registry[{kLocalMachine, "K", "Long"}] = {RegistryType::kExpandString, std::string(300, 'x') + '\0'};
  store_.registry[{kLocalMachine, "K", "Multi"}] = {RegistryType::kMultiString,
                                                    std::string("one\0two\0\0", 9)};
  store_.registry[{kLocalMachine, "K", "Binary"}] = {RegistryType::kBinary, "\x01\x02"};
  store_.registry[{kLocalMachine, "K", "Empty"}] = {RegistryType::kString, ""};
  EXPECT_EQ(read_ini("HKEY_2", "K", "Unterminated"), "abc");
  EXPECT_EQ(read_ini("HKEY_2", "K", "Long").length(), 300);
  EXPECT_EQ(read_ini("HKEY_2", "K", "Multi"), "one");
  EXPECT_EQ(read_ini("HKEY_2", "K", "Binary"), "");
  EXPECT_EQ(read_ini("HKEY_2", "K", "Empty"), "");
  EXPECT_EQ(take_error_state(), ErrorState::None);
}

TEST_F(IniTest, RegistryFailuresAreWarning305) {
  const ScopedErrorLevel warnings_only(0);
  EXPECT_EQ(read_ini("HKEY_9", "Software\\Q", "Name"), "");
  EXPECT_EQ(last_error_message(), "REGISTRY: RegOpenKeyEx scheiterte f\xFCr \"Software\\Q\".");
  store_.keys.insert({kCurrentUser, "Software\\Q"});
  EXPECT_EQ(read_ini("HKEY_1", "Software\\Q", "Name"), "");
  EXPECT_EQ(last_error_message(), "REGISTRY: \"Software\\Q\" nicht in \"Name\" gefunden.");
  store_.registry[{kCurrentUser, "Software\\Q", "Wide"}] = {RegistryType::kBinary, "12345678"};
  EXPECT_EQ(read_ini("HKEY_DW_1", "Software\\Q", "Wide"), "");  // no 32-bit number
  EXPECT_EQ(take_error_state(), ErrorState::Warning);

  store_.keys_fail = true;
  write_ini("HKEY_1", "New", "Name", "x");
  EXPECT_EQ(last_error_message(), "REGISTRY: RegCreateKeyEx scheiterte f\xFCr \"New\".");
  EXPECT_TRUE(store_.registry.size() == 1);
  store_.keys_fail = false;
  store_.writes_fail = true;
  write_ini_int("HKEY_DW_1", "New", "Count", 1);
  EXPECT_EQ(last_error_message(), "REGISTRY: RegSetValueEx scheiterte f\xFCr \"New\" : \"Count\".");
}

}  // namespace
}  // namespace quendra::runtime
