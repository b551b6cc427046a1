// The text rules that statements, the evaluator, the loader and the families that read argument text
// as written share: positions at bracket depth 0 outside quoted text, the call form, and the split of a
// line into keyword and argument text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quendra {

size_t PosTopLevel(char c, std::string_view text);  // 0-based, npos when absent
size_t PosOutsideBrackets(char c, std::string_view text);
size_t PosOutsideQuotes(std::string_view sub, std::string_view text);
// Every `old` outside quoted text replaced.
std::string ReplaceOutsideQuotes(std::string_view text, std::string_view old, std::string_view replacement);
bool IsCallText(std::string_view text, bool strict = false);
void SplitStatement(std::string_view line, std::string& keyword, std::string& args);

}  // namespace quendra
