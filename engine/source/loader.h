// Loading a program: pass 1 reads the main file with its include, header and unit files into the
// program store, replaces header constants and splits lines at colons; pass 2 runs the preprocessor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text/error_texts.h"
#include "engine/source/program_store.h"

namespace quendra {

class SourceFiles;

// Why loading stopped, with what the message box shows.
struct LoadFailure {
  ErrorCode message = ErrorCode::None;  // a loader message, or HeaderDefinitionMissing
  std::string caption;                  // the box's caption
  std::string text;                     // the box's text
  int exit_code = 1;
};

// A run-time error that the loader raises (136, 138, 152, 153): shown and fatal, since loading runs at
// error level 0.
struct LoadError {
  ErrorCode code = ErrorCode::None;
  int32_t line = 0;  // store index
};

struct LoadResult {
  bool ok = true;
  LoadFailure failure;
  LoadError error;  // code None when none
  int32_t error_proc_line = 0;
  int32_t subclass_proc_line = 0;
};

// The predefined header constants, ";NAME=VALUE;..." as pass 1 searches them.
const std::string& PredefinedHeaderConstants();
int PredefinedHeaderConstantCount();

// Unpacks one record of a unit file; false when the data ends before its terminating code.
bool UnpackUnitLine(std::string_view packed, std::string& line);
// The table of the packed codes 4 to 14 (documented in docs/units.md).
extern const char kUnitCharacters[16];

LoadResult LoadProgram(SourceFiles& files, std::string_view main_file, ProgramStore& store,
                       std::vector<std::string>& defined_symbols);

}  // namespace quendra
