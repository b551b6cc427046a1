// The unit reader: a program whose only line adds the unit file given as input. The unpacker also
// sees the raw bytes, so records need not first pass the header check to reach it.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/stack.h"
#include "engine/program.h"
#include "engine/registry/registry.h"
#include "engine/source/loader.h"
#include "tests/engine/support/test_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string line;
  quendra::UnpackUnitLine(bytes, line);

  quendra::testing::MemoryFiles files;
  files.files["main.tvl"] = "$U part.tvu = 7\nPRINT 1\n";
  files.files["part.tvu"] = bytes;
  quendra::Host host;
  host.files = &files;
  static const quendra::Registry kNoFamilies;
  quendra::RunOnLargeStack(
      [&](size_t stack) {
        quendra::Program program(kNoFamilies, host);
        program.SetStackBudget(stack);
        program.SetStatementLimit(100);
        if (program.Load("main.tvl", {"main.tvl"})) program.Run();
      },
      size_t{8} << 20);
  return 0;
}
