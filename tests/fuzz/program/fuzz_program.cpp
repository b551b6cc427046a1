// The loader, the executor and the evaluator over any source text, with the portable library functions
// that touch neither files nor raw addresses. The statement limit ends endless loops. The host has no
// console and no reports of its own: the engine's quiet defaults keep nothing, so a loop that prints
// or warns does not pile up memory, and INPUT does not wait.
#include <cstdint>
#include <string>

#include "commands/library/library_families.h"
#include "engine/core/stack.h"
#include "engine/program.h"
#include "engine/registry/registry.h"
#include "tests/engine/support/test_host.h"

namespace {

constexpr uint64_t kStatementLimit = 400;  // checks, each at most 256 statements apart
constexpr size_t kStack = size_t{8} << 20;

const quendra::Registry& Families() {
  static const quendra::Registry registry = [] {
    quendra::Registry families;
    for (const quendra::Family* family :
         {&quendra::kTextFamily, &quendra::kNumberFamily, &quendra::kBase64Family,
          &quendra::kArrayFunctionFamily, &quendra::kDateFamily})
      families.Add(*family);
    return families;
  }();
  return registry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quendra::testing::MemoryFiles files;
  files.files["main.tvl"] = std::string(reinterpret_cast<const char*>(data), size);
  quendra::Host host;
  host.files = &files;
  quendra::RunOnLargeStack(
      [&](size_t stack) {
        quendra::Program program(Families(), host);
        program.SetStackBudget(stack);
        program.SetStatementLimit(kStatementLimit);
        if (program.Load("main.tvl", {"main.tvl"})) program.Run();
      },
      kStack);
  return 0;
}
