// The raw layer under both programs' INI functions: values in the registry and in INI files, read and
// written whole. It knows no file-name rule, trims nothing and raises nothing: each program maps a
// status to its own warning and text, and applies its own limits.
#pragma once

#include <windows.h>

#include <string>

#include "common/settings_values.h"

namespace quendra::win32 {

using quendra::RegistryNumber;
using quendra::RegistryText;
using quendra::SettingStatus;

// The predefined root that the digit after "HKEY_" names: '0' HKEY_CLASSES_ROOT, '1' HKEY_CURRENT_USER,
// '2' HKEY_LOCAL_MACHINE, '3' HKEY_USERS, '4' HKEY_PERFORMANCE_DATA, '5' HKEY_CURRENT_CONFIG,
// '6' HKEY_DYN_DATA; nullptr for any other character.
HKEY RegistryRoot(char digit);

// How a text is stored: the interpreter stores its bare length, the editor the terminating NUL too.
enum class TextEnd { kBare, kTerminated };

RegistryText ReadRegistryText(HKEY root, const std::string& subkey, const std::string& name);
// The value's first four bytes; a longer value fails.
RegistryNumber ReadRegistryNumber(HKEY root, const std::string& subkey, const std::string& name);

// Creates the subkey when it is missing. type is REG_SZ or REG_EXPAND_SZ.
SettingStatus WriteRegistryText(HKEY root, const std::string& subkey, const std::string& name,
                                const std::string& text, DWORD type, TextEnd end);
SettingStatus WriteRegistryNumber(HKEY root, const std::string& subkey, const std::string& name, DWORD value);

// The whole value of key in section of the INI file; empty when the file, section or key is missing. A
// file name without a folder lies in the Windows folder, as the profile functions place it.
std::string ReadProfileText(const std::string& file, const std::string& section, const std::string& key);
// kBadText when section, key or text hold a CR or LF, kValueFailed when the system refuses the write.
SettingStatus WriteProfileText(const std::string& file, const std::string& section, const std::string& key,
                               const std::string& text);

}  // namespace quendra::win32
