// The string functions. Texts are bytes of code page 1252 and positions count from 1. An argument
// that the manual marks as a text is read with Text() (a number there is error 216); the others take
// any value in its text form.
#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>

#include "commands/library/library_families.h"
#include "commands/library/patterns.h"
#include "commands/library/platform.h"
#include "commands/library/text_rules.h"
#include "commands/shared/password_key.h"
#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "engine/call.h"

namespace quendra {

namespace {

// INSTR with REGEX on. With a start position the pattern searches the text from there on, so "^" holds
// at that position; 0 with warning 284 for a faulty pattern.
int32_t FindPattern(Call& call, std::string_view pattern, std::string_view text, int32_t from) {
  if (from < 1 || (from > 1 && static_cast<size_t>(from) > text.size())) return 0;
  const auto found = RegexMatchPos(call, pattern, text.substr(static_cast<size_t>(from - 1)));
  if (!found) {
    call.program().RaiseWarning(ErrorCode::BadPattern, pattern);
    return 0;
  }
  return *found > 0 ? *found + from - 1 : 0;
}

// A function's arguments stay valid until its handler returns, so their texts are read in place.
std::string_view AnyText(Call& call) { return call.AnyText(); }
std::string_view LastAnyText(Call& call) { return call.LastAnyText(); }

// The 1-based position of `search` in `text` at or after `from`; 0 when absent.
int32_t FindFrom(std::string_view search, std::string_view text, int32_t from) {
  if (search.empty() || from < 1 || static_cast<size_t>(from) > text.size()) return 0;
  const size_t found = text.find(search, static_cast<size_t>(from - 1));
  return found == std::string_view::npos ? 0 : static_cast<int32_t>(found + 1);
}

void FnLeft(Call& call) {
  const std::string_view text = AnyText(call);
  const int32_t count = call.LastInt();
  call.Return(std::string(text.substr(0, std::min(text.size(), static_cast<size_t>(std::max(count, 0))))));
}

void FnRight(Call& call) {
  const std::string_view text = AnyText(call);
  const int32_t count = call.LastInt();
  // RIGHT$ beyond the length is empty, as programs have always seen it.
  if (count < 1 || static_cast<size_t>(count) > text.size()) return call.Return(std::string());
  call.Return(std::string(text.substr(text.size() - static_cast<size_t>(count))));
}

void FnMid(Call& call) {
  const std::string_view text = AnyText(call);
  const int32_t from = call.Int();
  const int32_t count = call.LastInt();
  if (from < 1 || count < 1 || static_cast<size_t>(from) > text.size()) return call.Return(std::string());
  call.Return(std::string(text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(count))));
}

// A text too long for memory is error 200 and the empty text, not the end of the interpreter.
template <typename Make>
void ReturnMade(Call& call, const Make& make) {
  std::string text;
  try {
    text = make();
  } catch (const std::bad_alloc&) {
    call.Fail(ErrorCode::BadFunctionValue);
  } catch (const std::length_error&) {
    call.Fail(ErrorCode::BadFunctionValue);
  }
  call.Return(std::move(text));
}

void FnMkstr(Call& call) {
  const std::string text = call.Text();
  const int32_t count = call.LastInt();
  ReturnMade(call, [&] { return Repeat(text, count); });
}

void FnSpace(Call& call) {
  const int32_t count = call.LastInt();
  ReturnMade(call, [&] { return std::string(static_cast<size_t>(std::max(count, 0)), ' '); });
}

void FnChr(Call& call) { call.Return(std::string(1, static_cast<char>(call.LastInt() & 0xFF))); }

void FnOrd(Call& call) {
  const std::string_view text = LastAnyText(call);
  call.ReturnInt(text.empty() ? 0 : static_cast<unsigned char>(text.front()));
}

void FnLen(Call& call) {
  if (!call.More()) return call.ReturnInt(static_cast<int32_t>(LastAnyText(call).size()));
  const std::string text(AnyText(call));
  const std::string separator = call.LastText();
  call.ReturnInt(text.empty() ? 0 : CountOccurrences(text, separator) + 1);
}

// The argument's text is read in place: it stays valid until the next read.
void FnTrim(Call& call) { call.Return(std::string(TrimControl(LastAnyText(call)))); }
void FnUpper(Call& call) { call.Return(UpperAnsi(LastAnyText(call))); }
void FnLower(Call& call) { call.Return(LowerAnsi(LastAnyText(call))); }

void FnSubstr(Call& call) {
  const std::string text = call.Text();
  const bool fields = call.More();
  const int32_t n = fields ? call.Int() : call.LastInt();
  const std::string separator = fields ? call.LastText() : std::string();
  if (n == 0) {
    call.Fail(ErrorCode::SubstringBelowOne);
    return call.Return(std::string());
  }
  call.Return(std::string(fields ? SubstringField(text, n, separator) : SubstringChar(text, n)));
}

void FnDel(Call& call) {
  const std::string text(AnyText(call));
  const int32_t n = call.Int();
  const bool fields = call.More();
  const int32_t count = fields ? call.Int() : call.LastInt();
  if (!fields) {
    if (n < 1) {
      call.Fail(ErrorCode::StringIndexBelowOne);
      return call.Return(text);
    }
    return call.Return(DeleteChars(text, n, count));
  }
  const std::string separator = call.LastText();
  if (n < 1) {
    call.Fail(ErrorCode::SubstringBelowOne);
    return call.Return(text);
  }
  call.Return(DeleteFields(text, n, count, separator));
}

void FnIns(Call& call) {
  const std::string insert(AnyText(call));
  const std::string text(AnyText(call));
  const bool fields = call.More();
  const int32_t n = fields ? call.Int() : call.LastInt();
  if (fields) return call.Return(InsertField(insert, text, n, call.LastText()));
  if (n < 1) {
    call.Fail(ErrorCode::StringIndexBelowOne);
    return call.Return(text);
  }
  call.Return(InsertAt(insert, text, n));
}

void FnInstr(Call& call) {
  const std::string_view search = AnyText(call);
  const bool from_given = call.More();
  const std::string_view text = from_given ? AnyText(call) : LastAnyText(call);
  const int32_t from = from_given ? call.LastInt() : 1;
  if (call.program().options().regex) return call.ReturnInt(FindPattern(call, search, text, from));
  call.ReturnInt(FindFrom(search, text, from));
}

void FnTranslate(Call& call) {
  const std::string text(AnyText(call));
  const std::string search = call.Text();
  const std::string replacement = call.LastText();
  if (call.program().options().regex) {
    // A faulty pattern leaves the text as it is, without a message.
    auto replaced = RegexReplace(call, search, text, replacement);
    return call.Return(replaced ? std::move(*replaced) : text);
  }
  call.Return(ReplaceAll(text, search, replacement));
}

void FnStr(Call& call) {
  const Value& value = call.LastAny();
  const Options& options = call.program().options();
  const bool fraction = value.type == ValueType::Float ||
                        (value.type == ValueType::Text && value.number != static_cast<double>(value.integer));
  call.Return(fraction ? FormatFixed(value.number, options.decimals, options.num_width)
                       : FormatInteger(value.integer, options.num_width));
}

void FnFormat(Call& call) {
  const std::string mask = call.Text();
  const Value& value = call.LastAny();
  const NumberLocale locale = SystemNumberLocale();
  const auto item = FindFormatItem(mask);
  // The mask search is a pattern search for programs: it leaves its match for $MATCH and the others.
  RecordMatch(call,
              item ? MatchState{static_cast<int32_t>(item->position + 1), static_cast<int32_t>(item->length),
                                mask.substr(item->position, item->length)}
                   : MatchState{-1, -1, {}});
  if (!item) return call.Return(FormatPicture(mask, value.number, locale));
  auto text = FormatWithItem(mask, *item, value.integer, value.number, locale);
  if (!text) {
    call.Fail(ErrorCode::BadFormatString);
    return call.Return(std::string());
  }
  call.Return(std::move(*text));
}

void FnPwd(Call& call) {
  const std::string text = call.LastText();
  call.Return(Scramble(text, call.State<PasswordKey>().key));
}

constexpr Function kFunctions[] = {
    {"LEFT$", FnLeft},   {"RIGHT$", FnRight},   {"MID$", FnMid},     {"MKSTR$", FnMkstr},
    {"SPACE$", FnSpace}, {"CHR$", FnChr},       {"ORD", FnOrd},      {"LEN", FnLen},
    {"TRIM$", FnTrim},   {"UPPER$", FnUpper},   {"LOWER$", FnLower}, {"SUBSTR$", FnSubstr},
    {"DEL$", FnDel},     {"INS$", FnIns},       {"INSTR", FnInstr},  {"TRANSLATE$", FnTranslate},
    {"STR$", FnStr},     {"FORMAT$", FnFormat}, {"PWD$", FnPwd},
};

}  // namespace

extern const Family kTextFamily{.name = "text", .functions = kFunctions};

}  // namespace quendra
