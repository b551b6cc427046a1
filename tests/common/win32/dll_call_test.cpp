#include "common/win32/dll_call.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <vector>

#include "common/win32/handles.h"

namespace quendra::win32 {
namespace {

class DllCall : public testing::Test {
 protected:
  static void SetUpTestSuite() { module_.reset(LoadLibraryA("quendra_test_dll.dll")); }
  static void TearDownTestSuite() { module_.reset(); }

  static std::int32_t Call(const char* function, std::initializer_list<std::uint32_t> arguments) {
    const void* address = reinterpret_cast<const void*>(GetProcAddress(module_.get(), function));
    EXPECT_TRUE(address) << function;
    if (!address) return 0;
    return static_cast<std::int32_t>(CallAddress(address, {arguments.begin(), arguments.size()}));
  }

  static inline OwnedModule module_;
};

TEST_F(DllCall, PassesTheArgumentsInOrderInBothConventions) {
  ASSERT_TRUE(module_) << GetLastError();
  EXPECT_EQ(Call("WeighStdcall", {1, 2, 3}), 321);
  EXPECT_EQ(Call("WeighCdecl", {1, 2, 3}), 321);
  EXPECT_EQ(Call("WeighCdecl", {static_cast<std::uint32_t>(-1), 0, 0}), -1);

  std::vector<std::uint32_t> many(32);
  std::iota(many.begin(), many.end(), 1);
  std::int32_t expected = 0;
  for (std::int32_t i = 1; i <= 32; ++i) expected += i * i;
  const void* weigh32 = reinterpret_cast<const void*>(GetProcAddress(module_.get(), "Weigh32"));
  ASSERT_TRUE(weigh32);
  EXPECT_EQ(static_cast<std::int32_t>(CallAddress(weigh32, many)), expected);
}

// Each of these would return into a moved stack, and crash, if the stack pointer were not put back.
TEST_F(DllCall, SurvivesAWrongArgumentCount) {
  ASSERT_TRUE(module_);
  volatile std::uint32_t canary = 0x51E4D7A5;                      // in this frame, just above the call
  EXPECT_EQ(Call("WeighStdcall", {}), 0);                          // removes 12 bytes that it was not given
  EXPECT_EQ(Call("WeighStdcall", {7}), 7);                         // missing arguments read as 0
  EXPECT_EQ(Call("WeighStdcall", {1, 2, 3, 4, 5, 6, 7, 8}), 321);  // removes only 12 of 32 bytes
  EXPECT_EQ(Call("WeighCdecl", {1, 2}), 21);
  EXPECT_EQ(Call("OverwriteStdcall", {}), -4);  // writes where its arguments would be
  EXPECT_EQ(Call("OverwriteStdcall", {1}), -4);
  EXPECT_EQ(canary, 0x51E4D7A5u);
}

// The x87 register stack holds eight values: had the calls left theirs there, the function's own result
// could not come back.
TEST_F(DllCall, DropsAFloatingPointResult) {
  ASSERT_TRUE(module_);
  for (int call = 0; call < 20; ++call) Call("HalfStdcall", {3});
  auto half = reinterpret_cast<double(__stdcall*)(std::int32_t)>(
      reinterpret_cast<void (*)()>(GetProcAddress(module_.get(), "HalfStdcall")));
  ASSERT_TRUE(half);
  EXPECT_EQ(half(3), 1.5);
}

TEST(DllCallToSystem, CallsFunctionsOfWindows) {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  const void* process_id = reinterpret_cast<const void*>(GetProcAddress(kernel, "GetCurrentProcessId"));
  EXPECT_EQ(CallAddress(process_id, {}), GetCurrentProcessId());
  const void* length = reinterpret_cast<const void*>(GetProcAddress(kernel, "lstrlenA"));
  const std::uint32_t text[] = {static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>("Quendra"))};
  EXPECT_EQ(CallAddress(length, text), 7u);
}

}  // namespace
}  // namespace quendra::win32
