// Names entered by IMPORTDLL and IMPORTFUNC are called like built-in functions, before the program's own
// procedures of the same name.
#include <gtest/gtest.h>

#include "commands/library/library_families.h"
#include "engine/registry/registry.h"
#include "tests/engine/support/test_host.h"

namespace quendra {
namespace {

TEST(ImportedFunctions, AreCalledByTheirNames) {
  Registry families;
  families.Add(kDllFamily);
  const testing::RunResult result = testing::RunProgram(
      "Declare h&\n"
      "Proc T_AddStd\n"
      "  Return 0\n"
      "EndProc\n"
      "h& = ImportDll(\"library_test_dll.dll\", \"T_\")\n"
      "Print T_AddStd(20, 22)\n"
      "Print T_Sum15(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)\n"
      "h& = ImportFunc(UseDll(\"kernel32.dll\"), \"lstrlenA\", \"len_a\")\n"
      "Print Len_A(\"abcdef\") + Len_A(\"ab\")\n"
      "Print T_Missing()\n",
      true, {}, {}, &families);
  EXPECT_EQ(result.output, "42\n15\n8.000000\n");
  EXPECT_EQ(result.boxes, std::vector<std::string>{"Funktion unbekannt: T_MISSING"});
}

// A call site that found its name not imported asks again once an import was added.
TEST(ImportedFunctions, HideAProcedureFromTheNextCallOn) {
  Registry families;
  families.Add(kDllFamily);
  for (const bool caches : {true, false}) {
    const testing::RunResult result = testing::RunProgram(
        "Declare h&\n"
        "Proc T_AddStd\n"
        "  Return 0\n"
        "EndProc\n"
        "WhileLoop 3\n"
        "  Print T_AddStd(20, 22)\n"
        "  Case &Loop = 2 : h& = ImportDll(\"library_test_dll.dll\", \"T_\")\n"
        "EndWhile\n",
        caches, {}, {}, &families);
    EXPECT_EQ(result.output, "0\n0\n42\n") << "caches " << caches;
  }
}

}  // namespace
}  // namespace quendra
