// Settings in INI files and in the registry. A file name beginning "HKEY_" names a registry root by
// its digit (HKEY_1 the current user's strings); "_DW_" anywhere in it makes the values 32-bit numbers
// (HKEY_DW_1). The section is then the subkey path and the key the value's name.
#pragma once

#include <cstdint>

#include "editor/runtime/p_string.h"

namespace quendra::runtime {

// 0x80000000 + the digit 0 to 6 of a registry file name, 0 for any other name.
std::uint32_t reg_root(const p_string& file);

p_string read_ini(const p_string& file, const p_string& section, const p_string& key);
void write_ini(const p_string& file, const p_string& section, const p_string& key, const p_string& value);
void write_ini_int(const p_string& file, const p_string& section, const p_string& key, std::int32_t value);
void write_ini_bool(const p_string& file, const p_string& section, const p_string& key, std::int32_t value);

}  // namespace quendra::runtime
