#include "editor/runtime/pattern_adapter.h"

#include "common/regex/regex.h"
#include "common/text/strings.h"

namespace quendra::runtime {
namespace {

// Letters in either case as Windows maps them in code page 1252, umlauts included.
regex::CaseMapping ansi_cases() {
  regex::CaseMapping cases{};
  for (int c = 0; c < 256; ++c) {
    const char letter = static_cast<char>(c);
    cases.upper[c] = static_cast<unsigned char>(UpperAnsiChar(letter));
    cases.lower[c] = static_cast<unsigned char>(LowerAnsi(std::string_view(&letter, 1)).front());
  }
  return cases;
}

PatternMatch found(const regex::Match& match) {
  if (!match.found) return {};
  return {true, match.groups[0].start, match.groups[0].Length()};
}

class CommonPatternEngine final : public PatternEngine {
 public:
  std::optional<PatternMatch> find(std::string_view pattern, std::string_view subject) override {
    const regex::Regex compiled = compile(pattern);
    if (compiled.status() != regex::Status::kOk) return std::nullopt;
    const regex::SearchResult result = compiled.Search(subject);
    if (result.status != regex::Status::kOk) return PatternMatch{};
    return found(result.match);
  }

  std::optional<PatternReplacement> replace_all(std::string_view pattern, std::string_view text,
                                                std::string_view replacement) override {
    const regex::Regex compiled = compile(pattern);
    if (compiled.status() != regex::Status::kOk) return std::nullopt;
    regex::ReplaceResult result = regex::ReplaceAll(compiled, text, replacement);
    if (result.status != regex::Status::kOk) return PatternReplacement{std::string(text), {}};
    return PatternReplacement{std::move(result.text), found(result.last)};
  }

 private:
  regex::Regex compile(std::string_view pattern) const {
    return regex::Regex::Compile(pattern, regex::kDefaultModifiers, cases_);
  }

  regex::CaseMapping cases_ = ansi_cases();
};

}  // namespace

PatternEngine& common_pattern_engine() {
  static CommonPatternEngine engine;
  return engine;
}

}  // namespace quendra::runtime
