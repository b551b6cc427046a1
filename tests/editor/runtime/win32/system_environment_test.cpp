#include "editor/runtime/win32/system_environment.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace quendra::runtime {
namespace {

TEST(SystemEnvironment, FoldersAndVariables) {
  const p_string appdata = appdata_dir();
  ASSERT_FALSE(appdata.empty());
  EXPECT_TRUE(appdata.view().ends_with('\\'));
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  EXPECT_EQ(get_drive_dir("@"), current);
  EXPECT_EQ(get_drive_dir(p_string(std::string(1, current[0] | 0x20))), current);  // lower case too
  set_env("QUENDRA_TEST_VALUE", "42");
  char value[8] = {};
  GetEnvironmentVariableA("QUENDRA_TEST_VALUE", value, sizeof value);
  EXPECT_STREQ(value, "42");
}

TEST(SystemEnvironment, RunAndWait) {
  EXPECT_NE(run_and_wait("cmd.exe /c exit 0", SW_HIDE), 0);
  EXPECT_EQ(run_and_wait("no-such-program-here.exe", SW_HIDE), 0);
}

TEST(SystemEnvironment, ClipboardText) {
  set_clipboard_text(p_string("abc\0def", 7));
  ASSERT_TRUE(OpenClipboard(nullptr));
  const HANDLE data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "abc");
  GlobalUnlock(data);
  CloseClipboard();
  EXPECT_GT(screen_width(), 0);
  EXPECT_GT(screen_height(), 0);
}

}  // namespace
}  // namespace quendra::runtime
