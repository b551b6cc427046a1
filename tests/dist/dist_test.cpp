// Runs an example from the unpacked zip as a user would: the editor opens it, F7 starts it in the
// interpreter that lies beside the editor, and both end when their windows are closed.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/win32/handles.h"
#include "tests/driver/driver.h"

namespace quendra::driver {
namespace {

constexpr wchar_t kEditorTitle[] = L" Quended für Quendra 11.2 Free";
constexpr wchar_t kExampleTitle[] = L"Zeichnung";  // the caption of examples/zeichnung.tvl

std::wstring DistPath(std::wstring_view file) {
  const std::string folder = QUENDRA_DIST;
  std::wstring path(folder.begin(), folder.end());
  path += L"\\";
  path += file;
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

std::wstring ImageOf(DWORD process_id) {
  const OwnedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  if (!process || !QueryFullProcessImageNameW(process.get(), 0, path, &size)) return {};
  return path;
}

// A visible top-level window with this caption whose process runs the image; null while there is none.
HWND WindowOfImage(const wchar_t* caption, const std::wstring& image) {
  for (HWND window = FindWindowExW(nullptr, nullptr, nullptr, caption); window;
       window = FindWindowExW(nullptr, window, nullptr, caption)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (IsWindowVisible(window) && SamePath(ImageOf(owner), image)) return window;
  }
  return nullptr;
}

// The editing control with the focus: keys sent before it has it would go to the main window.
bool EditingControlHasFocus(HWND main) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info);
  wchar_t name[32] = {};
  GetClassNameW(info.hwndFocus, name, static_cast<int>(std::size(name)));
  return std::wstring_view(name) == L"Scintilla";
}

// The editor keeps its settings by start folder: each run starts from a fresh one.
class FreshStartFolder {
 public:
  FreshStartFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    GetCurrentDirectoryW(MAX_PATH, saved_);
    folder_ = std::wstring(temp) + L"quendra dist " + std::to_wstring(GetTickCount());
    CreateDirectoryW(folder_.c_str(), nullptr);
    SetCurrentDirectoryW(folder_.c_str());
  }
  ~FreshStartFolder() { SetCurrentDirectoryW(saved_); }
  FreshStartFolder(const FreshStartFolder&) = delete;
  FreshStartFolder& operator=(const FreshStartFolder&) = delete;

 private:
  std::wstring folder_;
  wchar_t saved_[MAX_PATH] = {};
};

TEST(Dist, F7InTheUnpackedEditorRunsAnExampleInTheInterpreterBesideIt) {
  const FreshStartFolder start;
  Process editor(DistPath(L"QuendedFree.exe"), L"\"" + DistPath(L"examples\\zeichnung.tvl") + L"\"");
  const HWND main = editor.WaitForWindow(kEditorTitle);
  editor.WaitUntil([&] { return EditingControlHasFocus(main); }, "the editing control with the focus");
  PressChord(main, {VK_F7});

  const std::wstring interpreter = DistPath(L"quendra.exe");
  HWND example = nullptr;
  editor.WaitUntil([&] { return (example = WindowOfImage(kExampleTitle, interpreter)) != nullptr; },
                   "the example's window from " + Utf8(interpreter), std::chrono::seconds(60));
  DWORD example_id = 0;
  GetWindowThreadProcessId(example, &example_id);
  const OwnedHandle running(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, example_id));
  ASSERT_TRUE(running);

  RequestClose(example);
  ASSERT_EQ(WaitForSingleObject(running.get(), static_cast<DWORD>(kPatience.count())), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(running.get(), &code);
  EXPECT_EQ(code, 0u);

  RequestClose(main);
  EXPECT_EQ(editor.WaitForExit(), 0u);
}

}  // namespace
}  // namespace quendra::driver
