#include "common/win32/settings.h"

#include <string_view>
#include <vector>

#include "common/win32/handles.h"

namespace quendra::win32 {
namespace {

OwnedKey OpenForReading(HKEY root, const std::string& subkey) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return {};
  return OwnedKey(key);
}

OwnedKey OpenForWriting(HKEY root, const std::string& subkey) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(root, subkey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return {};
  return OwnedKey(key);
}

// The value's bytes, whatever their number: the value may grow between asking its size and reading it.
bool QueryWhole(HKEY key, const std::string& name, DWORD& type, std::vector<char>& bytes) {
  DWORD size = 0;
  LONG result = RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size);
  while (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
    bytes.resize(size);
    DWORD got = size;
    result = RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &got);
    if (result == ERROR_SUCCESS) {
      bytes.resize(got);
      return true;
    }
    size = got > size ? got : size * 2 + 16;
  }
  return false;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

HKEY RegistryRoot(char digit) {
  if (digit < '0' || digit > '6') return nullptr;
  return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u + (digit - '0')));
}

RegistryText ReadRegistryText(HKEY root, const std::string& subkey, const std::string& name) {
  OwnedKey key = OpenForReading(root, subkey);
  if (!key) return {SettingStatus::kKeyFailed};
  RegistryText result;
  std::vector<char> bytes;
  DWORD type = REG_NONE;
  if (!QueryWhole(key.get(), name, type, bytes)) return {SettingStatus::kValueFailed};
  result.type = type;
  // A stored text need not end in a NUL; a multi-string gives its first string.
  std::string_view text(bytes.data(), bytes.size());
  result.text = text.substr(0, text.find('\0'));
  return result;
}

RegistryNumber ReadRegistryNumber(HKEY root, const std::string& subkey, const std::string& name) {
  OwnedKey key = OpenForReading(root, subkey);
  if (!key) return {SettingStatus::kKeyFailed};
  DWORD value = 0, size = sizeof value;
  if (RegQueryValueExA(key.get(), name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) !=
      ERROR_SUCCESS)
    return {SettingStatus::kValueFailed};
  return {SettingStatus::kOk, value};
}

SettingStatus WriteRegistryText(HKEY root, const std::string& subkey, const std::string& name,
                                const std::string& text, DWORD type, TextEnd end) {
  OwnedKey key = OpenForWriting(root, subkey);
  if (!key) return SettingStatus::kKeyFailed;
  const auto size = static_cast<DWORD>(text.size() + (end == TextEnd::kTerminated ? 1 : 0));
  if (RegSetValueExA(key.get(), name.c_str(), 0, type, reinterpret_cast<const BYTE*>(text.c_str()), size) !=
      ERROR_SUCCESS)
    return SettingStatus::kValueFailed;
  return SettingStatus::kOk;
}

SettingStatus WriteRegistryNumber(HKEY root, const std::string& subkey, const std::string& name,
                                  DWORD value) {
  OwnedKey key = OpenForWriting(root, subkey);
  if (!key) return SettingStatus::kKeyFailed;
  if (RegSetValueExA(key.get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                     sizeof value) != ERROR_SUCCESS)
    return SettingStatus::kValueFailed;
  return SettingStatus::kOk;
}

std::string ReadProfileText(const std::string& file, const std::string& section, const std::string& key) {
  // The profile function reports a cut value only by filling the buffer: grow it until the value fits.
  std::string buffer(256, '\0');
  for (;;) {
    const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), file.c_str());
    if (length + 1 < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

SettingStatus WriteProfileText(const std::string& file, const std::string& section, const std::string& key,
                               const std::string& text) {
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(text)) return SettingStatus::kBadText;
  if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), text.c_str(), file.c_str()))
    return SettingStatus::kValueFailed;
  return SettingStatus::kOk;
}

}  // namespace quendra::win32
