// The registry and INI layer against the real registry and real files: a scratch key under
// HKEY_CURRENT_USER and a scratch INI file in the temporary folder, both removed afterwards.
#include "common/win32/settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace quendra::win32 {
namespace {

TEST(RegistryRoot, TheDigitNamesAPredefinedKey) {
  const HKEY roots[] = {HKEY_CLASSES_ROOT,     HKEY_CURRENT_USER,   HKEY_LOCAL_MACHINE, HKEY_USERS,
                        HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA};
  for (char digit = '0'; digit <= '6'; ++digit) EXPECT_EQ(RegistryRoot(digit), roots[digit - '0']) << digit;
  for (char other : {'7', '9', 'X', '/', '\0'}) EXPECT_EQ(RegistryRoot(other), nullptr) << int{other};
}

class Registry : public testing::Test {
 protected:
  Registry() : subkey_("Software\\Quendra test " + std::to_string(GetCurrentProcessId()) + "\\Sub") {}
  ~Registry() override { RegDeleteTreeA(HKEY_CURRENT_USER, parent().c_str()); }

  std::string parent() const { return subkey_.substr(0, subkey_.rfind('\\')); }

  // What is stored, seen past the layer.
  DWORD StoredSize(const char* name) const {
    HKEY key = nullptr;
    DWORD size = 0;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subkey_.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
      return 0;
    RegQueryValueExA(key, name, nullptr, nullptr, nullptr, &size);
    RegCloseKey(key);
    return size;
  }

  const HKEY root_ = RegistryRoot('1');
  const std::string subkey_;
};

TEST_F(Registry, TextsGoInWholeAndComeBackWhole) {
  const std::string long_text(40000, 'x'), umlauts =
                                               "Gr\xF6\xDF"
                                               "e";
  EXPECT_EQ(WriteRegistryText(root_, subkey_, "long", long_text, REG_SZ, TextEnd::kTerminated),
            SettingStatus::kOk);
  EXPECT_EQ(WriteRegistryText(root_, subkey_, "bare", umlauts, REG_SZ, TextEnd::kBare), SettingStatus::kOk);
  EXPECT_EQ(WriteRegistryText(root_, subkey_, "path", "%TEMP%\\a", REG_EXPAND_SZ, TextEnd::kBare),
            SettingStatus::kOk);
  EXPECT_EQ(WriteRegistryText(root_, subkey_, "empty", "", REG_SZ, TextEnd::kBare), SettingStatus::kOk);

  RegistryText read = ReadRegistryText(root_, subkey_, "long");
  EXPECT_EQ(read.status, SettingStatus::kOk);
  EXPECT_EQ(read.type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(read.text, long_text);
  EXPECT_EQ(ReadRegistryText(root_, subkey_, "bare").text, umlauts);  // stored without its NUL
  read = ReadRegistryText(root_, subkey_, "path");
  EXPECT_EQ(read.type, static_cast<DWORD>(REG_EXPAND_SZ));
  EXPECT_EQ(read.text, "%TEMP%\\a");  // not expanded
  read = ReadRegistryText(root_, subkey_, "empty");
  EXPECT_EQ(read.status, SettingStatus::kOk);
  EXPECT_EQ(read.text, "");
}

TEST_F(Registry, ReadsOtherTypesUpToTheirFirstNul) {
  ASSERT_EQ(WriteRegistryNumber(root_, subkey_, "number", 0x41424344), SettingStatus::kOk);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, subkey_.c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
  const char list[] = "first\0second\0";
  RegSetValueExA(key, "list", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(list), sizeof list);
  const BYTE binary[] = {'a', 'b', 0, 'c'};
  RegSetValueExA(key, "binary", 0, REG_BINARY, binary, sizeof binary);
  RegCloseKey(key);

  RegistryText read = ReadRegistryText(root_, subkey_, "list");
  EXPECT_EQ(read.type, static_cast<DWORD>(REG_MULTI_SZ));
  EXPECT_EQ(read.text, "first");
  read = ReadRegistryText(root_, subkey_, "binary");
  EXPECT_EQ(read.type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(read.text, "ab");
  EXPECT_EQ(ReadRegistryText(root_, subkey_, "number").text, "DCBA");  // the four bytes, low one first
}

TEST_F(Registry, NumbersAreFourBytes) {
  EXPECT_EQ(WriteRegistryNumber(root_, subkey_, "number", 4000000000u), SettingStatus::kOk);
  EXPECT_EQ(StoredSize("number"), 4u);
  RegistryNumber read = ReadRegistryNumber(root_, subkey_, "number");
  EXPECT_EQ(read.status, SettingStatus::kOk);
  EXPECT_EQ(read.value, 4000000000u);

  ASSERT_EQ(WriteRegistryText(root_, subkey_, "text", "longer than four", REG_SZ, TextEnd::kTerminated),
            SettingStatus::kOk);
  read = ReadRegistryNumber(root_, subkey_, "text");
  EXPECT_EQ(read.status, SettingStatus::kValueFailed);
  EXPECT_EQ(read.value, 0u);
}

TEST_F(Registry, ReportsWhichStepFailed) {
  EXPECT_EQ(ReadRegistryText(root_, subkey_, "x").status, SettingStatus::kKeyFailed);
  EXPECT_EQ(ReadRegistryNumber(root_, subkey_, "x").status, SettingStatus::kKeyFailed);
  ASSERT_EQ(WriteRegistryNumber(root_, subkey_, "there", 1), SettingStatus::kOk);
  EXPECT_EQ(ReadRegistryText(root_, subkey_, "missing").status, SettingStatus::kValueFailed);
  EXPECT_EQ(ReadRegistryNumber(root_, subkey_, "missing").status, SettingStatus::kValueFailed);
  // No root: nothing can be opened or created.
  EXPECT_EQ(WriteRegistryText(nullptr, subkey_, "x", "y", REG_SZ, TextEnd::kBare), SettingStatus::kKeyFailed);
  EXPECT_EQ(WriteRegistryNumber(nullptr, subkey_, "x", 1), SettingStatus::kKeyFailed);
  EXPECT_EQ(ReadRegistryText(nullptr, subkey_, "there").status, SettingStatus::kKeyFailed);
}

class Profile : public testing::Test {
 protected:
  Profile() {
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    file_ = std::string(folder) + "quendra-settings-" + std::to_string(GetCurrentProcessId()) + ".ini";
  }
  ~Profile() override { DeleteFileA(file_.c_str()); }

  bool FileExists() const { return GetFileAttributesA(file_.c_str()) != INVALID_FILE_ATTRIBUTES; }

  std::string file_;
};

TEST_F(Profile, ValuesOfAnyLengthComeBackWhole) {
  for (std::size_t length : {0u, 1u, 254u, 255u, 256u, 511u, 5000u}) {
    const std::string text(length, 'v');
    ASSERT_EQ(WriteProfileText(file_, "Dateien", "Offen", text), SettingStatus::kOk);
    EXPECT_EQ(ReadProfileText(file_, "Dateien", "Offen"), text) << length;
  }
  ASSERT_EQ(WriteProfileText(file_, "Men\xFC",
                             "Gr\xF6\xDF"
                             "e",
                             "\xC4nderung"),
            SettingStatus::kOk);
  EXPECT_EQ(ReadProfileText(file_, "Men\xFC",
                            "Gr\xF6\xDF"
                            "e"),
            "\xC4nderung");
}

TEST_F(Profile, MissingFileSectionOrKeyReadsEmpty) {
  EXPECT_EQ(ReadProfileText(file_, "Dateien", "Offen"), "");
  ASSERT_EQ(WriteProfileText(file_, "Dateien", "Offen", "a.tvl"), SettingStatus::kOk);
  EXPECT_EQ(ReadProfileText(file_, "Dateien", "Zu"), "");
  EXPECT_EQ(ReadProfileText(file_, "Andere", "Offen"), "");
}

// A line break would cut the value and start a key or section of the text's choosing.
TEST_F(Profile, RefusesLineBreaksAndWritesNothing) {
  EXPECT_EQ(WriteProfileText(file_, "S", "K", "a\r\n[Boese]\r\nx=1"), SettingStatus::kBadText);
  EXPECT_EQ(WriteProfileText(file_, "S", "K\n", "v"), SettingStatus::kBadText);
  EXPECT_EQ(WriteProfileText(file_, "S\r", "K", "v"), SettingStatus::kBadText);
  EXPECT_FALSE(FileExists());
}

TEST_F(Profile, ReportsAFailedWrite) {
  const std::string nowhere = file_ + ".missing\\settings.ini";
  EXPECT_EQ(WriteProfileText(nowhere, "S", "K", "v"), SettingStatus::kValueFailed);
}

}  // namespace
}  // namespace quendra::win32
