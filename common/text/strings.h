// Plain text helpers of the language: trimming, the two upper-case rules and replacing. Texts are bytes
// of code page 1252.
#pragma once

#include <string>
#include <string_view>

namespace quendra {

// Without leading and trailing blanks (spaces and tabs).
std::string_view Trim(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);
// Without the bytes 0 to 32 at either end: control characters and blanks go, the bytes from 128 are
// letters of the code page and stay.
std::string_view TrimControl(std::string_view text);

// "a" to "z" upper-cased, every other byte as it is: the rule for keywords, functions and options.
std::string UpperAscii(std::string_view text);
char UpperAsciiChar(char c);

// "a" to "z" and "ä", "ö", "ü" upper-cased; "ß" stays.
std::string UpperUmlaut(std::string_view text);

// The code page's own rule: every lower-case letter of code page 1252 gets its capital ("ÿ" included).
std::string UpperAnsi(std::string_view text);
char UpperAnsiChar(char c);
std::string LowerAnsi(std::string_view text);

// Every occurrence of `old` replaced by `replacement`, scanning left to right without rescanning what
// was put in; an empty `old` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view old, std::string_view replacement);

// Whether `text` begins with `prefix`, comparing the upper-cased text.
bool StartsWithUpper(std::string_view text, std::string_view upper_prefix);

}  // namespace quendra
