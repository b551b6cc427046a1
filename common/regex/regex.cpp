#include "common/regex/regex.h"

#include <memory>

#include "common/regex/compiler.h"
#include "common/regex/program.h"
#include "common/regex/syntax.h"

namespace quendra::regex {
namespace {

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// Search on a subject already cut at its NUL, so that a loop of searches does not look for it again.
SearchResult SearchUpToNul(const Regex& regex, std::string_view subject, int start,
                           std::int64_t step_budget) {
  SearchResult result;
  if (regex.status() != Status::kOk) {
    result.status = regex.status();
    return result;
  }
  if (start < 1) {
    result.status = Status::kPositionZero;
    return result;
  }
  if (static_cast<std::size_t>(start) > subject.size() + 1) return result;
  const Program& program = *regex.program();
  result.status = program.has_backrefs
                      ? SearchBacktracking(program, subject, start - 1, step_budget, result.match)
                      : SearchInStep(program, subject, start - 1, result.match);
  if (result.status != Status::kOk) result.match = Match{};
  return result;
}

// Where the search after previous begins: at its end, one further when it was empty.
int NextStart(const Match& previous) {
  const Span whole = previous.groups[0];
  return whole.end + (whole.Length() == 0 ? 1 : 0) + 1;
}

}  // namespace

Status SetModifier(unsigned& modifiers, int number, bool on) {
  if (number < 1 || number > 6) return Status::kUnknownModifierNumber;
  const unsigned bit = 1u << (number - 1);
  modifiers = on ? modifiers | bit : modifiers & ~bit;
  return Status::kOk;
}

std::string_view Match::Text(std::string_view subject, int group) const {
  if (!found || group < 0 || group > kMaxGroups || !groups[group].IsSet()) return {};
  return subject.substr(groups[group].start, groups[group].Length());
}

Regex Regex::Compile(std::string_view pattern, unsigned modifiers, const CaseMapping& cases) {
  Regex regex;
  pattern = UpToNul(pattern);
  if (pattern.empty()) return regex;  // kNoExpression
  const Syntax syntax = Parse(pattern, modifiers, cases);
  if (syntax.status != Status::kOk) {
    regex.status_ = syntax.status;
    regex.error_position_ = syntax.error_position;
    return regex;
  }
  auto program = std::make_shared<Program>();
  regex.status_ = CompileProgram(syntax, cases, *program);
  if (regex.status_ == Status::kOk) regex.program_ = std::move(program);
  return regex;
}

SearchResult Regex::Search(std::string_view subject, int start, std::int64_t step_budget) const {
  return SearchUpToNul(*this, UpToNul(subject), start, step_budget);
}

SearchResult Regex::SearchNext(std::string_view subject, const Match& previous,
                               std::int64_t step_budget) const {
  if (!previous.found) return {Status::kNoPreviousMatch, {}};
  return Search(subject, NextStart(previous), step_budget);
}

ReplaceResult ReplaceAll(const Regex& regex, std::string_view text, std::string_view replacement,
                         std::int64_t step_budget) {
  ReplaceResult result;
  const std::string_view subject = UpToNul(text);
  std::size_t copied = 0;  // text before this offset is in result.text already
  SearchResult search = SearchUpToNul(regex, subject, 1, step_budget);
  while (search.status == Status::kOk && search.match.found) {
    const Span whole = search.match.groups[0];
    result.text.append(text.substr(copied, whole.start - copied)).append(replacement);
    copied = whole.end;
    result.last = search.match;
    search = SearchUpToNul(regex, subject, NextStart(search.match), step_budget);
  }
  if (search.status != Status::kOk) return {search.status, std::string(text), {}};
  result.text.append(text.substr(copied));  // also whatever follows a NUL
  return result;
}

}  // namespace quendra::regex
