#include "editor/runtime/win32/dll_calls.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <array>

#include "editor/runtime/errors.h"
#include "editor/runtime/options.h"
#include "editor/runtime/win32/gui_thread.h"

namespace quendra::runtime {
namespace {

int __cdecl add_three(int a, int b, int c) { return a * 100 + b * 10 + c; }

TEST(DllCalls, BothConventionsOnThisThread) {
  // MulDiv removes its arguments itself, the cdecl function leaves them: the stack is right after both.
  EXPECT_EQ(call_pointer_here(reinterpret_cast<const void*>(&MulDiv), 6, 7, 3), 14);
  EXPECT_EQ(call_pointer_here(reinterpret_cast<const void*>(&add_three), 1, 2, 3), 123);
  EXPECT_EQ(call_pointer_here(nullptr, 1), -1);
}

TEST(DllCalls, ByNameWithAFolderInTheName) {
  EXPECT_EQ(call_external_here("C:\\x\\kernel32.dll", "MulDiv", 10, 10, 4), 25);
}

struct Seen {
  std::int32_t on_gui = 0;
  std::int32_t by_name = 0;
  std::int32_t through_table = 0;
  bool table_switched = false;
  bool missing_reported = false;
  const void* proc = nullptr;
};
Seen seen;

void CallsThroughTheGuiThread() {
  seen.on_gui = call_pointer(reinterpret_cast<const void*>(&MulDiv), 9, 4, 3);
  seen.by_name = call_external("user32.dll", "GetSystemMetrics", SM_CXSCREEN) > 0 ? 1 : 0;
  seen.proc = get_dll_proc("kernel32.dll", "MulDiv");
  // "callconv" points the table at the cdecl forms, which the GUI thread serves as well.
  const DllCallTable* standard = &dll_call_table();
  set_option("callconv", "CDECL");
  const std::array<std::uint32_t, 3> arguments = {4, 5, 6};
  seen.through_table = dll_call_table().call_pointer(reinterpret_cast<const void*>(&add_three), arguments);
  seen.table_switched = &dll_call_table() != standard;
  set_option("callconv", "");
  seen.table_switched = seen.table_switched && &dll_call_table() == standard;
  {
    const ScopedErrorLevel go_on(-1);
    call_external("kernel32.dll", "NoSuchFunction");
    seen.missing_reported = last_error_message() == "Funktion in DLL nicht vohanden: NoSuchFunction";
  }
  end_program(0);
}

TEST(DllCalls, FromTheProgramThread) {
  EXPECT_EQ(run_runtime(GetModuleHandleA(nullptr), CallsThroughTheGuiThread), 0);
  EXPECT_EQ(seen.on_gui, 12);
  EXPECT_EQ(seen.by_name, 1);
  EXPECT_EQ(seen.through_table, 456);
  EXPECT_TRUE(seen.table_switched);
  EXPECT_EQ(seen.proc,
            reinterpret_cast<const void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "MulDiv")));
  EXPECT_TRUE(seen.missing_reported);
}

}  // namespace
}  // namespace quendra::runtime
