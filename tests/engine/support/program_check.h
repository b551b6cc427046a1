// The one runner of the test programs that carry their expectations in comments (expected_output.h).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/registry/registry.h"
#include "tests/engine/support/expected_output.h"
#include "tests/engine/support/test_host.h"

namespace quendra::testing {

// Runs the program `source` with the families (the engine's stand-ins when null), once with the caches on
// and once with them off, each time in a scratch folder, and expects what its comments say both ways.
inline void ExpectSourceGivesItsExpectations(const std::string& source, const Registry* families = nullptr) {
  const Expectations expected = ReadExpectations(source);
  for (const bool caches : {true, false}) {
    SCOPED_TRACE(caches ? "caches on" : "caches off");
    const ScratchFolder folder;  // for the programs that write files
    const RunResult result = RunProgram(source, caches, expected.files, expected.input, families);
    EXPECT_EQ(result.output, expected.output);
    EXPECT_EQ(result.exit_code, expected.exit_code);
    EXPECT_EQ(result.boxes, expected.boxes);
    size_t at = 0;
    for (const std::string& want : expected.debug) {
      while (at < result.debug.size() && !result.debug[at].starts_with(want)) ++at;
      EXPECT_LT(at, result.debug.size()) << "debug output missing: " << want;
      ++at;
    }
  }
}

// The same for the program in the file `path`.
inline void ExpectProgramGivesItsExpectations(const std::string& path, const Registry* families = nullptr) {
  ExpectSourceGivesItsExpectations(ReadWholeFile(path), families);
}

}  // namespace quendra::testing
