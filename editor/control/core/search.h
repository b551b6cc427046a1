// One search step over an editing control, and replace-all built from such steps. The control is seen
// through SearchTarget, so the steps are the same for the real control and for a test's stand-in.
//
// What must stay true:
// - A step starts at the selection: downwards at its end, upwards at its start (so a hit that ends
//   right at the caret is found); upwards from position 0 it goes on from the end of the text.
// - Downwards there is no wrap: after the last hit the answer is -1.
// - An empty search text is never handed to the control, which would match it at once, for ever.
#pragma once

#include <cstdint>
#include <string>

namespace quendra::editor {

// The control's search flags.
enum SearchFlag : std::int32_t { kWholeWord = 2, kMatchCase = 4 };

std::int32_t SearchFlags(bool whole_word, bool match_case);

enum class Direction { Down, Up };

class SearchTarget {
 public:
  virtual ~SearchTarget() = default;
  virtual std::int32_t SelectionStart() = 0;
  virtual std::int32_t SelectionEnd() = 0;
  // -1 stands for the end of the text.
  virtual void CollapseSelection(std::int32_t position) = 0;
  // From the collapsed selection: the hit's position, which is then selected, or -1.
  virtual std::int32_t SearchFromCaret(Direction direction, std::int32_t flags, const std::string& text) = 0;
  virtual void ReplaceSelection(const std::string& replacement) = 0;
  // Opens whatever fold hides the selected hit and scrolls it into view.
  virtual void RevealSelection() = 0;
};

// One search step; the hit is selected and revealed. -1 when nothing was found.
std::int32_t SearchStep(SearchTarget& target, Direction direction, std::int32_t flags,
                        const std::string& text);

// Replaces every hit from the start of the selection to the end of the text, a selected hit included,
// and gives the number of replacements made. Each search starts behind the replacement before it, so
// a replacement that holds the search text ends too.
std::int32_t ReplaceAll(SearchTarget& target, std::int32_t flags, const std::string& text,
                        const std::string& replacement);

}  // namespace quendra::editor
