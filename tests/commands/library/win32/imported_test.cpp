// Names entered by IMPORTDLL and IMPORTFUNC reach their functions through CallImportedFunction, which the
// function dispatcher calls for a name that no family registered. Here a stand-in entry plays its part.
#include <gtest/gtest.h>

#include "commands/library/dll_calls.h"
#include "commands/library/library_families.h"
#include "engine/call.h"
#include "engine/registry/registry.h"
#include "tests/engine/support/test_host.h"

namespace quendra {
namespace {

void Dispatch(Call& call) {
  if (!CallImportedFunction(call)) call.Fail(ErrorCode::UnknownFunction, call.name());
}

constexpr Function kImported[] = {
    {"T_ADDSTD", Dispatch}, {"T_SUM15", Dispatch}, {"LEN_A", Dispatch}, {"T_MISSING", Dispatch}};
const Family kDispatcher{.name = "dispatcher", .functions = kImported};

TEST(ImportedFunctions, AreCalledByTheirNames) {
  Registry families;
  families.Add(kDllFamily);
  families.Add(kDispatcher);
  const testing::RunResult result = testing::RunProgram(
      "Declare h&\n"
      "h& = ImportDll(\"library_test_dll.dll\", \"T_\")\n"
      "Print T_AddStd(20, 22)\n"
      "Print T_Sum15(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)\n"
      "h& = ImportFunc(UseDll(\"kernel32.dll\"), \"lstrlenA\", \"len_a\")\n"
      "Print Len_A(\"abcdef\")\n"
      "Print T_Missing()\n",
      true, {}, {}, &families);
  EXPECT_EQ(result.output, "42\n15\n6\n");
  EXPECT_EQ(result.boxes, std::vector<std::string>{"Funktion unbekannt: T_MISSING"});
}

}  // namespace
}  // namespace quendra
