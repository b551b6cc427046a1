// What the check of the documentation reads from its Markdown files.
//
// Reference entries: a list item (with its indented continuation lines) that begins with one or more code
// spans, separated by ", ", then ": " and the description, under a heading that names the kind of its
// entries: "Statements", "Functions", "System variables", "Options" or "Keywords" (the statements that the
// executor itself knows). Each code span names one entry by its leading word: `SETPIXEL x, y, colour` is
// SETPIXEL, `LEFT$(text, n)` is LEFT$; an option's span quotes its name: `SET("Decimals", n)` is DECIMALS.
//
// Error entries: the rows of a table headed "| Number | Message |": the message number, then its text as
// a code span.
//
// Runnable examples: code blocks marked ```quendra, with their expected results in comments
// (tests/engine/support/expected_output.h).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace quendra::docs {

enum class Kind { Statement, Function, Variable, Option, Keyword };

struct Entry {
  Kind kind;
  std::string name;    // upper case
  std::string syntax;  // the code span, as written
  std::string where;   // file and line, for messages
};

struct Example {
  std::string where;
  std::string source;  // code page 1252, as programs are
};

struct Document {
  std::vector<Entry> entries;
  std::map<int, std::string> errors;  // number to text, UTF-8 as written
  std::vector<Example> examples;
};

// Reads one Markdown file; `label` is the name its messages give it.
void ReadMarkdown(const std::string& text, const std::string& label, Document& into);

// The entry's name, upper case, from the text of its code span.
std::string NameOf(Kind kind, const std::string& span);

// UTF-8 to code page 1252 for the characters documents use (Latin-1 and the quotes and dashes of 1252).
std::string ToAnsi(const std::string& utf8);

}  // namespace quendra::docs
