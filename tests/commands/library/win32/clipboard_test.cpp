// What other programs see of the clipboard after PUTCLIP: the Unicode text agrees with the ANSI text.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "commands/library/library_families.h"
#include "engine/registry/registry.h"
#include "tests/engine/support/test_host.h"

namespace quendra {
namespace {

std::wstring UnicodeClipboard() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = units;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void PutUnicode(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(block);
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
}

TEST(Clipboard, PutclipReplacesTheUnicodeTextToo) {
  PutUnicode(L"alt ");
  Registry families;
  families.Add(kDesktopFamily);
  const testing::RunResult result = testing::RunProgram("PutClip \"neu\"\n", true, {}, {}, &families);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(UnicodeClipboard(), L"alt neu");
  testing::RunProgram("ClearClip\n", true, {}, {}, &families);
  EXPECT_EQ(UnicodeClipboard(), L"");
}

}  // namespace
}  // namespace quendra
