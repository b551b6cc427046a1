// Quendra programs that carry their expected results in comments, for the tests that run whole programs:
//   ' expect: TEXT    the next line of console output
//   ' exit: N         the exit code (0 when not given)
//   ' box: CAPTION    an error or warning box was shown with this caption
//   ' debug: TEXT     a line of debugger output that begins with TEXT
//   ' input: TEXT     a line that the user types
//   ' file: NAME      the following lines, up to "' end", are the file NAME (without the "' ")
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace quendra::testing {

struct Expectations {
  std::string output;
  int exit_code = 0;
  std::vector<std::string> boxes;
  std::vector<std::string> debug;
  std::deque<std::string> input;
  std::map<std::string, std::string> files;
};

Expectations ReadExpectations(const std::string& source);

// The whole file as bytes (programs are code page 1252).
std::string ReadWholeFile(const std::string& path);

// The names of the .tvl files in `folder`, sorted, each with `prefix` before it.
std::vector<std::string> ProgramsIn(const std::string& folder, const std::string& prefix = {});

// A test name made of a program's file name: its stem with every other character than letters and digits
// turned into "_".
std::string TestNameOf(const std::string& file);

}  // namespace quendra::testing
