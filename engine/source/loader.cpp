#include "engine/source/loader.h"

#include <algorithm>
#include <optional>
#include <set>

#include "common/text/error_texts.h"
#include "common/text/strings.h"
#include "engine/core/text_rules.h"
#include "engine/host/host.h"

namespace quendra {
namespace {

constexpr size_t kMaxLine = 32767;
constexpr std::string_view kUpperCaption = "Q U E N D R A";
constexpr std::string_view kLowerCaption = "Q u e n d r a";

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      size_t end = i;
      if (end > start && bytes[end - 1] == '\r') --end;
      lines.emplace_back(bytes.substr(start, end - start));
      start = i + 1;
    }
  }
  if (start < bytes.size()) {
    std::string_view last = bytes.substr(start);
    if (last.ends_with('\r')) last.remove_suffix(1);
    lines.emplace_back(last);
  }
  return lines;
}

std::string RemoveComments(std::string_view line) {
  const size_t quote = PosTopLevel('\'', line);
  if (quote != std::string_view::npos) line = TrimControl(line.substr(0, quote));
  const size_t slashes = PosOutsideQuotes("//", line);
  if (slashes != std::string_view::npos) line = TrimControl(line.substr(0, slashes));
  return std::string(line);
}

class Loader {
 public:
  Loader(SourceFiles& files, ProgramStore& store) : files_(files), store_(store) {
    constants_ = PredefinedHeaderConstants();
  }

  bool LoadMain(std::string_view name);
  LoadResult result;

 private:
  bool ReadText(std::string_view name, int32_t main_line, std::string_view directive, bool main_file,
                std::string_view parameter);
  bool Include(std::string_view directive, int32_t main_line);
  bool Header(std::string_view directive, int32_t main_line);
  bool Unit(std::string_view directive, int32_t main_line);
  std::optional<std::string> Open(std::string_view name, std::string& found_name);
  bool Substitute(std::string& line);
  bool StoreStatements(std::string line, int32_t file, int32_t number);
  bool Fail(ErrorCode message, std::string caption, std::string text) {
    result.ok = false;
    result.failure = {message, std::move(caption), std::move(text), 1};
    return false;
  }
  std::string DirectiveText(int32_t main_line, std::string_view directive) const {
    return std::string(ErrorText(ErrorCode::LineLabel)) + " " + std::to_string(main_line) + ": " +
           std::string(directive);
  }

  SourceFiles& files_;
  ProgramStore& store_;
  std::string constants_;
  std::vector<std::string> open_files_;  // the include chain, to refuse a file that includes itself
  std::string include_path_;
  bool path_loaded_ = false;
};

std::optional<std::string> Loader::Open(std::string_view name, std::string& found_name) {
  found_name = std::string(name);
  if (name.find('\\') == std::string_view::npos && name.find('/') == std::string_view::npos) {
    if (!path_loaded_) {
      include_path_ = files_.IncludePath();
      path_loaded_ = true;
    }
    if (auto bytes = files_.Read(name)) return bytes;
    std::string_view path = include_path_;
    while (!path.empty()) {
      const size_t semicolon = path.find(';');
      std::string folder(Trim(path.substr(0, semicolon)));
      path = semicolon == std::string_view::npos ? std::string_view() : path.substr(semicolon + 1);
      if (folder.empty()) continue;
      if (!folder.ends_with('\\') && !folder.ends_with('/')) folder += '\\';
      const std::string candidate = folder + std::string(name);
      if (auto bytes = files_.Read(candidate)) {
        found_name = candidate;
        return bytes;
      }
    }
    return std::nullopt;
  }
  return files_.Read(name);
}

bool Loader::Substitute(std::string& line) {
  // A constant whose value refers to itself, directly or not, would never end: stop after a bound.
  for (int rounds = 0;; ++rounds) {
    size_t tilde = std::string::npos;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '"') {
        const size_t close = line.find('"', i + 1);
        if (close == std::string::npos) break;
        i = close;
        continue;
      }
      if (line[i] == '~' && i + 1 < line.size()) {
        tilde = i;
        break;
      }
    }
    if (tilde == std::string::npos) break;
    size_t end = tilde + 1;
    while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_'))
      ++end;
    if (end < line.size() && line[end] == '(') ++end;
    const std::string name = UpperAscii(std::string_view(line).substr(tilde + 1, end - tilde - 1));
    const size_t entry = constants_.find(";" + name + "=");
    if (entry == std::string::npos) {
      return Fail(ErrorCode::HeaderDefinitionMissing, std::string(kLowerCaption),
                  std::string(ErrorText(ErrorCode::HeaderDefinitionMissing)) + name);
    }
    if (rounds > 10000)
      return Fail(ErrorCode::LineTooLong, std::string(kLowerCaption),
                  std::string(ErrorText(ErrorCode::LineTooLong)));
    const size_t value_start = entry + name.size() + 2;
    const size_t value_end = constants_.find(';', value_start);
    const std::string value = constants_.substr(value_start, value_end - value_start);
    line.replace(tilde, end - tilde, value);
    line = ReplaceOutsideQuotes(line, ",)", ")");
    if (line.size() > kMaxLine)
      return Fail(ErrorCode::LineTooLong, std::string(kLowerCaption),
                  std::string(ErrorText(ErrorCode::LineTooLong)));
  }
  std::replace(line.begin(), line.end(), '\x01', ';');
  return true;
}

bool Loader::StoreStatements(std::string line, int32_t file, int32_t number) {
  if (!Substitute(line)) return false;
  for (;;) {
    size_t colon = PosTopLevel(':', line);
    if (colon != std::string::npos && colon + 1 == line.size()) colon = std::string::npos;
    const int32_t index = store_.line_count();
    if (colon == std::string::npos) {
      store_.lines[index] = line;
      return true;
    }
    store_.lines[index] = line.substr(0, colon);
    line = std::string(TrimControl(std::string_view(line).substr(colon + 1)));
    const int32_t next = store_.Append();
    store_.debug[next] = {file, number, false};
    if (line.starts_with('$') && result.error.code == ErrorCode::None)
      result.error = {ErrorCode::DirectiveNotAtLineStart, next};
  }
}

bool Loader::ReadText(std::string_view name, int32_t main_line, std::string_view directive, bool main_file,
                      std::string_view parameter) {
  std::string found;
  std::optional<std::string> bytes = Open(name, found);
  if (!bytes) {
    if (main_file)
      return Fail(ErrorCode::IncludeNotFound, std::string(ErrorText(ErrorCode::IncludeNotFound)),
                  std::string(name));
    return Fail(ErrorCode::IncludeNotFound, std::string(ErrorText(ErrorCode::IncludeNotFound)),
                DirectiveText(main_line, directive));
  }
  const std::string key = UpperAscii(found);
  if (std::find(open_files_.begin(), open_files_.end(), key) != open_files_.end()) {
    return Fail(ErrorCode::IncludeRecursion, std::string(kUpperCaption),
                std::string(ErrorText(ErrorCode::IncludeRecursion)));
  }
  open_files_.push_back(key);
  const int32_t file = store_.AddFile(found);
  const std::vector<std::string> lines = SplitLines(*bytes);
  int32_t number = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t index = store_.Append();
    std::string line = RemoveComments(TrimControl(lines[i]));
    while (!line.empty() && line.back() == '\\' && i + 1 < lines.size()) {
      const std::string next = RemoveComments(TrimControl(lines[++i]));
      line.pop_back();
      line += next;
      ++number;
      store_.Append();
    }
    const int32_t at = store_.line_count();
    (void)index;
    if (StartsWithUpper(line, "REM ")) line.clear();
    if (line.size() > kMaxLine) {
      return Fail(ErrorCode::LineTooLong, std::string(main_file ? kLowerCaption : kUpperCaption),
                  std::string(ErrorText(ErrorCode::LineTooLong)));
    }
    ++number;
    store_.debug[at] = {file, number, false};
    const int32_t physical = main_file ? number : main_line;
    if (!main_file && !parameter.empty()) line = ReplaceOutsideQuotes(line, "?_", parameter);
    if (line.starts_with("$P+") || line.starts_with("$P-") || line.starts_with("$P*") ||
        line.starts_with("$L")) {
      line.clear();
    }
    bool ok = true;
    if (line.starts_with("$U ")) {
      ok = Unit(line, physical);
    } else if (line.starts_with("$I ")) {
      ok = Include(line, physical);
    } else if (line.starts_with("$H ")) {
      ok = Header(line, physical);
    } else {
      ok = StoreStatements(std::move(line), file, number);
    }
    if (!ok) return false;
  }
  open_files_.pop_back();
  return true;
}

namespace {

void SplitParameter(std::string_view text, std::string& name, std::string& parameter) {
  text = Trim(text);
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    name = std::string(text);
    parameter.clear();
  } else {
    name = std::string(Trim(text.substr(0, equals)));
    parameter = std::string(Trim(text.substr(equals + 1)));
  }
}

}  // namespace

bool Loader::Include(std::string_view directive, int32_t main_line) {
  store_.lines[store_.line_count()].clear();
  std::string name, parameter;
  SplitParameter(directive.substr(3), name, parameter);
  return ReadText(name, main_line, directive, false, parameter);
}

bool Loader::Header(std::string_view directive, int32_t main_line) {
  store_.lines[store_.line_count()].clear();
  const std::string name(Trim(directive.substr(3)));
  std::string found;
  std::optional<std::string> bytes = Open(name, found);
  if (!bytes)
    return Fail(ErrorCode::HeaderNotFound, std::string(ErrorText(ErrorCode::HeaderNotFound)),
                DirectiveText(main_line, directive));
  for (const std::string& raw : SplitLines(*bytes)) {
    std::string line(Trim(raw));
    if (line.starts_with('\'') || line.starts_with('{')) line.clear();
    const size_t last = line.rfind(';');
    if (last == 0) line.clear();
    if (last != std::string::npos && last > 0) {
      const size_t equals = line.find('=');
      // A line without "=" before its last ";" defines nothing; it must not swallow the next constant.
      if (equals == std::string::npos || equals > last) {
        line.clear();
      } else {
        const std::string key = UpperAscii(Trim(std::string_view(line).substr(0, equals)));
        std::string value(Trim(std::string_view(line).substr(equals + 1, last - equals - 1)));
        std::replace(value.begin(), value.end(), ';', '\x01');
        line = key;
        line.append("=").append(value).append(";");
      }
    } else if (last == std::string::npos) {
      line.clear();
    }
    if (line.starts_with("$H "))
      return Fail(ErrorCode::HeaderNesting, std::string(kLowerCaption),
                  std::string(ErrorText(ErrorCode::HeaderNesting)));
    constants_ += line;
  }
  return true;
}

bool Loader::Unit(std::string_view directive, int32_t main_line) {
  store_.lines[store_.line_count()].clear();
  std::string name, parameter;
  SplitParameter(directive.substr(3), name, parameter);
  std::string found;
  std::optional<std::string> bytes = Open(name, found);
  if (!bytes)
    return Fail(ErrorCode::UnitNotFound, std::string(ErrorText(ErrorCode::UnitNotFound)),
                DirectiveText(main_line, directive));
  const std::string_view data = *bytes;
  if (data.size() < 32 || data.substr(1, 11) != "TVN-QUENDRA") {
    return Fail(ErrorCode::NotAProgramFile, std::string(kUpperCaption),
                std::string(ErrorText(ErrorCode::NotAProgramFile)));
  }
  const int32_t file = store_.AddFile(found);
  int32_t number = 0;
  for (size_t at = 32; at < data.size();) {
    if (at + 2 > data.size())
      return Fail(ErrorCode::BadProgramFile, std::string(kUpperCaption),
                  std::string(ErrorText(ErrorCode::BadProgramFile)));
    const size_t length = static_cast<unsigned char>(data[at]) | static_cast<unsigned char>(data[at + 1])
                                                                     << 8;
    at += 2;
    if (length > 32768 || at + length > data.size()) {
      return Fail(ErrorCode::BadProgramFile, std::string(kUpperCaption),
                  std::string(ErrorText(ErrorCode::BadProgramFile)));
    }
    std::string line;
    if (!UnpackUnitLine(data.substr(at, length), line)) {
      return Fail(ErrorCode::BadProgramFile, std::string(kUpperCaption),
                  std::string(ErrorText(ErrorCode::BadProgramFile)));
    }
    at += length;
    line = std::string(Trim(line));
    if (line.starts_with("$L")) line.clear();
    if (!parameter.empty()) line = ReplaceOutsideQuotes(line, "?_", parameter);
    const int32_t index = store_.Append();
    store_.lines[index] = line;
    store_.debug[index] = {file, ++number, true};
  }
  return true;
}

bool Loader::LoadMain(std::string_view name) { return ReadText(name, 0, {}, true, {}); }

// Pass 2: conditional compilation, and where ERRORPROC and SUBCLASSPROC stand.
void Preprocess(ProgramStore& store, std::vector<std::string>& symbols, LoadResult& result) {
  bool active = true;
  int depth = 0;
  std::vector<bool> stack{false};
  auto defined = [&](std::string_view name) {
    const std::string key = UpperAnsi(Trim(name));
    return std::any_of(symbols.begin(), symbols.end(),
                       [&](const std::string& s) { return UpperAnsi(s) == key; });
  };
  for (int32_t i = 1; i <= store.line_count(); ++i) {
    std::string line(Trim(store.lines[i]));
    auto fail = [&](ErrorCode code) {
      if (result.error.code == ErrorCode::None) result.error = {code, i};
    };
    if (line.starts_with("$TESTDEF ")) line.clear();
    if (line == "$ELSE") {
      active = !active;
      if (depth > 1) active = active && stack[depth - 1];
      if (depth >= 1) stack[depth] = active;
      line.clear();
    }
    if (line == "$ENDIF") {
      if (--depth < 0) {
        fail(ErrorCode::IfdefMissing);
        depth = 0;
      }
      active = depth == 0 ? true : stack[depth];
      line.clear();
    }
    if (line.starts_with("$DEFINE ")) {
      symbols.emplace_back(Trim(std::string_view(line).substr(8)));
      line.clear();
    }
    if (line.starts_with("$UNDEF ")) {
      const std::string key = UpperAnsi(Trim(std::string_view(line).substr(7)));
      const auto found = std::find_if(symbols.begin(), symbols.end(),
                                      [&](const std::string& s) { return UpperAnsi(s) == key; });
      if (found != symbols.end()) symbols.erase(found);
      line.clear();
    }
    const bool ifdef = line.starts_with("$IFDEF ");
    const bool ifndef = line.starts_with("$IFNDEF ");
    if (ifdef || ifndef) {
      if (active) active = defined(std::string_view(line).substr(ifdef ? 7 : 8)) == ifdef;
      ++depth;
      stack.resize(depth + 1);
      stack[depth] = active;
      line.clear();
    }
    const std::string upper = UpperAscii(line);
    auto whole_word = [&](std::string_view word) {
      return upper.starts_with(word) && (upper.size() == word.size() || upper[word.size()] == ' ');
    };
    if (whole_word("ERRORPROC")) {
      if (result.error_proc_line != 0) fail(ErrorCode::ErrorProcTwice);
      result.error_proc_line = i;
    }
    if (whole_word("SUBCLASSPROC")) {
      if (result.subclass_proc_line != 0) fail(ErrorCode::SubclassProcTwice);
      result.subclass_proc_line = i;
    }
    if (!active) line.clear();
    store.lines[i] = std::move(line);
  }
}

}  // namespace

const char kUnitCharacters[16] = {0, 0, 0, 0, 'E', 'N', 'I', 'R', 'T', 'A', 'S', '(', ')', '%', '"', 0};

bool UnpackUnitLine(std::string_view packed, std::string& line) {
  line.clear();
  size_t position = 0;
  int shift = 6;
  auto read = [&](int& group) {
    if (position >= packed.size()) return false;
    group = (static_cast<unsigned char>(packed[position]) >> shift) & 3;
    shift -= 2;
    if (shift < 0) {
      shift = 6;
      ++position;
    }
    return true;
  };
  for (;;) {
    int b = 0, c = 0;
    if (!read(b)) return false;
    if (b == 0) {
      line += ' ';
      continue;
    }
    if (!read(c)) return false;
    const int code = b * 4 + c;
    if (code == 15) {
      int d = 0, e = 0, f = 0, g = 0;
      if (!read(d) || !read(e) || !read(f) || !read(g)) return false;
      const int byte = d * 64 + e * 16 + f * 4 + g;
      if (byte == 0) return true;
      line += static_cast<char>(byte);
      continue;
    }
    line += kUnitCharacters[code];
  }
}

LoadResult LoadProgram(SourceFiles& files, std::string_view main_file, ProgramStore& store,
                       std::vector<std::string>& defined_symbols) {
  Loader loader(files, store);
  if (!loader.LoadMain(main_file)) return loader.result;
  LoadResult result = loader.result;
  Preprocess(store, defined_symbols, result);
  return result;
}

}  // namespace quendra
