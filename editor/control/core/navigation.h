// The navigation scan: which lines of a document the navigation list and the four groups of the
// navigation tree show. The document is read once as a whole and each pattern is compiled once, so a
// scan costs one pass over the text.
//
// An entry is the line's own text without the bytes 0 to 32 at its ends; choosing it searches the
// document for exactly that text, so an umlaut at its end or a tab inside it is kept. The patterns see
// the entry with its tabs as blanks, as they always have.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quendra::editor {

enum class NavigationGroup { Includes, Procedures, Structures, Comments };
inline constexpr int kNavigationGroupCount = 4;

// The texts of the group items, in the order of the groups.
inline constexpr std::array<std::string_view, kNavigationGroupCount> kNavigationGroupTitles = {
    "Includes/Header", "Prozeduren", "Strukturen/Klassen", "Kommentare/Faltungen"};

using NavigationGroups = std::array<std::vector<std::string>, kNavigationGroupCount>;

// The rows of the list, in the order of the lines.
std::vector<std::string> ScanForList(std::string_view document);
// The entries of each group; a line goes to the first group whose pattern it matches.
NavigationGroups ScanForTree(std::string_view document);

// A group item's text with its count, "Prozeduren (12)".
std::string GroupTitle(NavigationGroup group, std::size_t count);

}  // namespace quendra::editor
