// Plain text operations on code page 1252 bytes, the same in both programs.
#pragma once

#include <string>
#include <string_view>

namespace quendra {

// The text without the bytes 0 to 32 at its start and end. The bytes 128 to 255 are letters and stay.
std::string_view TrimControl(std::string_view text);

// Upper and lower case in code page 1252, as Windows maps them: a-z, the accented letters, š œ ž ÿ.
// ß and µ have no capital in the code page and stay.
std::string ToUpperAnsi(std::string_view text);
std::string ToLowerAnsi(std::string_view text);
char ToUpperAnsi(char c);
char ToLowerAnsi(char c);

// Every occurrence of `search` replaced by `replacement`, found from left to right without overlap;
// the replacement is not searched again. An empty search text changes nothing.
std::string ReplaceAllPlain(std::string_view text, std::string_view search, std::string_view replacement);

}  // namespace quendra
