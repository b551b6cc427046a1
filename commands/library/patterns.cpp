// MATCH$ and the match state, over the pattern engine. The operations here serve text.cpp too.
#include "commands/library/patterns.h"

#include <algorithm>
#include <vector>

#include "commands/library/library_families.h"
#include "common/regex/regex.h"
#include "common/text/strings.h"
#include "engine/call.h"

namespace quendra {

namespace {

// The patterns used last, newest first. A few rather than one, so that a loop that alternates two
// searches (INSTR and MATCH$, or two TRANSLATE$) keeps both compiled.
struct PatternCache {
  static constexpr size_t kSize = 8;
  struct Entry {
    std::string pattern;
    regex::Regex compiled;
  };
  std::vector<Entry> entries;
};

regex::CaseMapping AnsiCases() {
  regex::CaseMapping cases{};
  for (int c = 0; c < 256; ++c) {
    cases.lower[c] = static_cast<unsigned char>(LowerAnsi(std::string(1, static_cast<char>(c))).front());
    cases.upper[c] = static_cast<unsigned char>(UpperAnsiChar(static_cast<char>(c)));
  }
  return cases;
}

const regex::Regex& Compiled(Call& call, std::string_view pattern) {
  static const regex::CaseMapping kCases = AnsiCases();
  auto& entries = call.State<PatternCache>().entries;
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const PatternCache::Entry& entry) { return entry.pattern == pattern; });
  if (found != entries.end()) {
    std::rotate(entries.begin(), found, found + 1);
  } else {
    if (entries.size() == PatternCache::kSize) entries.pop_back();
    entries.insert(entries.begin(),
                   {std::string(pattern), regex::Regex::Compile(pattern, regex::kDefaultModifiers, kCases)});
  }
  return entries.front().compiled;
}

// The first match, or nothing when the pattern is faulty or the search fails; sets MatchState.
std::optional<regex::Match> FirstMatch(Call& call, std::string_view pattern, std::string_view text) {
  const regex::Regex& compiled = Compiled(call, pattern);
  if (compiled.status() != regex::Status::kOk) return std::nullopt;
  const regex::SearchResult result = compiled.Search(text);
  if (result.status != regex::Status::kOk) return std::nullopt;
  const regex::Match& match = result.match;
  RecordMatch(call, {match.Position(), match.Length(), std::string(match.found ? match.Text(text) : "")});
  return match;
}

void FnMatch(Call& call) {
  const std::string pattern = call.Text();
  const std::string text = call.LastText();
  auto found = RegexMatchText(call, pattern, text);
  if (!found) {
    call.program().RaiseWarning(ErrorCode::BadPattern, pattern);
    return call.Return(std::string());
  }
  call.Return(std::move(*found));
}

void SysMatch(Call& call) { call.Return(call.State<MatchState>().text); }
void SysMatchpos(Call& call) { call.ReturnInt(call.State<MatchState>().position); }
void SysMatchlen(Call& call) { call.ReturnInt(call.State<MatchState>().length); }

constexpr Function kFunctions[] = {
    {"MATCH$", FnMatch},
};

constexpr SystemVariable kVariables[] = {
    {"$MATCH", SysMatch},
    {"%MATCHPOS", SysMatchpos},
    {"%MATCHLEN", SysMatchlen},
};

}  // namespace

std::optional<int32_t> RegexMatchPos(Call& call, std::string_view pattern, std::string_view text) {
  const auto match = FirstMatch(call, pattern, text);
  if (!match) return std::nullopt;
  return match->found ? match->Position() : 0;
}

std::optional<std::string> RegexMatchText(Call& call, std::string_view pattern, std::string_view text) {
  const auto match = FirstMatch(call, pattern, text);
  if (!match) return std::nullopt;
  return std::string(match->found ? match->Text(text) : "");
}

std::optional<std::string> RegexReplace(Call& call, std::string_view pattern, std::string_view text,
                                        std::string_view replacement) {
  const regex::Regex& compiled = Compiled(call, pattern);
  if (compiled.status() != regex::Status::kOk) return std::nullopt;
  regex::ReplaceResult result = regex::ReplaceAll(compiled, text, replacement);
  if (result.status != regex::Status::kOk) return std::nullopt;
  return std::move(result.text);
}

void RecordMatch(Call& call, MatchState match) { call.State<MatchState>() = std::move(match); }

extern const Family kPatternFamily{.name = "patterns", .functions = kFunctions, .variables = kVariables};

}  // namespace quendra
