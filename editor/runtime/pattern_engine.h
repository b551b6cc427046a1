// Where the string functions meet the pattern engine. The program installs the engine at start;
// without one every pattern counts as one that does not compile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quendra::runtime {

struct PatternMatch {
  bool found = false;
  std::int32_t offset = -1;  // 0-based, in the subject that was searched
  std::int32_t length = -1;
};

struct PatternReplacement {
  std::string text;
  PatternMatch last;  // the last match replaced
};

class PatternEngine {
 public:
  virtual ~PatternEngine() = default;
  // The first match of pattern in subject; nothing when the pattern does not compile.
  virtual std::optional<PatternMatch> find(std::string_view pattern, std::string_view subject) = 0;
  // Every match replaced by replacement, by the engine's replacement rules; nothing when the pattern
  // does not compile.
  virtual std::optional<PatternReplacement> replace_all(std::string_view pattern, std::string_view text,
                                                        std::string_view replacement) = 0;
};

// Installs the engine (not owned; null removes it) and returns the one before.
PatternEngine* set_pattern_engine(PatternEngine* engine);

}  // namespace quendra::runtime
