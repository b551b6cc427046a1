#include "editor/control/core/navigation.h"

#include "common/regex/regex.h"
#include "common/text/strings.h"
#include "editor/control/core/document_lines.h"

namespace quendra::editor {
namespace {

using regex::Regex;

// "~" escapes; without "(?i)" the case must match; "^" and "$" stand for the ends of the trimmed line.
constexpr std::string_view kListPattern = "(?i)(^~$[HI] |^Proc |^class |^struct |^def |:$)";
constexpr std::array<std::string_view, kNavigationGroupCount> kGroupPatterns = {
    "^~$[HUI] ",
    "(?i)(^Proc |^Subproc |^Errorproc|^SubClassProc)",
    "(?i)(^class |^struct )",
    ":$|'{",
};

const Regex& ListPattern() {
  static const Regex compiled = Regex::Compile(kListPattern);
  return compiled;
}

const std::array<Regex, kNavigationGroupCount>& GroupPatterns() {
  static const std::array<Regex, kNavigationGroupCount> compiled = {
      Regex::Compile(kGroupPatterns[0]), Regex::Compile(kGroupPatterns[1]), Regex::Compile(kGroupPatterns[2]),
      Regex::Compile(kGroupPatterns[3])};
  return compiled;
}

// A line matches when the pattern finds a match that is not empty.
bool Matches(const Regex& pattern, std::string_view text) {
  const regex::SearchResult result = pattern.Search(text);
  return result.status == regex::Status::kOk && result.match.found && result.match.Length() > 0;
}

// What the patterns see: the entry with its tabs as blanks. Tabs inside cannot reach the ends, which
// are trimmed, so the blanks count does not matter.
std::string PatternText(std::string_view entry) { return LineForReading(entry, 1); }

template <typename Visit>
void ForEachEntry(std::string_view document, Visit visit) {
  for (const std::string_view line : SplitLines(document)) {
    const std::string_view entry = TrimControl(line);
    if (!entry.empty()) visit(entry, PatternText(entry));
  }
}

}  // namespace

std::vector<std::string> ScanForList(std::string_view document) {
  std::vector<std::string> rows;
  ForEachEntry(document, [&](std::string_view entry, const std::string& seen) {
    if (Matches(ListPattern(), seen)) rows.emplace_back(entry);
  });
  return rows;
}

NavigationGroups ScanForTree(std::string_view document) {
  NavigationGroups groups;
  ForEachEntry(document, [&](std::string_view entry, const std::string& seen) {
    for (int group = 0; group < kNavigationGroupCount; ++group) {
      if (Matches(GroupPatterns()[group], seen)) {
        groups[group].emplace_back(entry);
        return;
      }
    }
  });
  return groups;
}

std::string GroupTitle(NavigationGroup group, std::size_t count) {
  return std::string(kNavigationGroupTitles[static_cast<int>(group)]) + " (" + std::to_string(count) + ")";
}

}  // namespace quendra::editor
