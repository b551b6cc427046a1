#include "editor/runtime/win32/system_files.h"

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "editor/runtime/errors.h"
#include "editor/runtime/files.h"
#include "editor/runtime/ini.h"
#include "editor/runtime/objects.h"
#include "editor/runtime/settings.h"

namespace quendra::runtime {
namespace {

// A folder of its own under the temporary folder, removed with what is in it.
class SystemFilesTest : public ::testing::Test {
 protected:
  SystemFilesTest() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "quendra-" + std::to_string(GetCurrentProcessId()) + "-" +
              std::to_string(GetTickCount());
    CreateDirectoryA(folder_.c_str(), nullptr);
    previous_files_ = set_file_system(&system_file_system());
    previous_store_ = set_settings_store(&system_settings_store());
    reset_errors();
    reset_files();
  }
  ~SystemFilesTest() override {
    reset_files();
    set_file_system(previous_files_);
    set_settings_store(previous_store_);
    remove_tree(folder_);
  }

  std::string path(const std::string& name) const { return folder_ + "\\" + name; }

  static void write(const std::string& name, const std::string& bytes) {
    HANDLE file =
        CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }

  static std::string read(const std::string& name) {
    HANDLE file =
        CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    std::string bytes(1 << 16, '\0');
    DWORD got = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    bytes.resize(got);
    return bytes;
  }

  static void remove_tree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        const std::string full = folder + "\\" + name;
        SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          remove_tree(full);
        else
          DeleteFileA(full.c_str());
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
  }

  std::string folder_;
  FileSystem* previous_files_;
  SettingsStore* previous_store_;
};

TEST_F(SystemFilesTest, BlockWriteReplacesAndLeavesNothingBeside) {
  const std::string target = path("doc.tvl");
  write(target, "old contents");
  block_write(p_string(target), "new", 0, 3);
  EXPECT_EQ(take_error_state(), ErrorState::None);
  EXPECT_EQ(read(target), "new");
  EXPECT_FALSE(file_exists(p_string(target + ".~1")));
}

TEST_F(SystemFilesTest, BlockWriteOfAReadOnlyFileKeepsIt) {
  const ScopedErrorLevel go_on(-1);
  const std::string target = path("locked.tvl");
  write(target, "old");
  SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY);
  block_write(p_string(target), "new", 0, 3);
  EXPECT_EQ(take_error_state(), ErrorState::Error);
  EXPECT_EQ(read(target), "old");
  EXPECT_FALSE(file_exists(p_string(target + ".~1")));
}

TEST_F(SystemFilesTest, TextLinesWithLfAndByte26) {
  const std::string name = path("lines.txt");
  write(name, std::string("one\ntwo\x1Athree\r\nfour", 19));
  file_assign(1, p_string(name));
  file_reset(1);
  std::vector<std::string> lines;
  p_string line;
  while (!file_eof(1) && lines.size() < 10) {
    file_input(1, line);
    lines.push_back(line.str());
  }
  file_close(1);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two\x1Athree", "four"}));
}

TEST_F(SystemFilesTest, FoldersAndSizes) {
  const ScopedErrorLevel warnings_only(0);
  const std::string deep = path("a\\b\\c");
  make_dir(p_string(deep));
  EXPECT_EQ(io_result(), 0);
  EXPECT_TRUE(dir_exists(p_string(deep + "\\")));
  EXPECT_EQ(file_size(p_string(deep)), -2);
  write(path("five.txt"), "12345");
  EXPECT_EQ(file_size(p_string(path("five.txt"))), 5);
  copy_file(p_string(path("five.txt")), p_string(path("copy.txt")));
  EXPECT_EQ(read(path("copy.txt")), "12345");
  EXPECT_TRUE(dir_exists("C:\\"));
}

TEST_F(SystemFilesTest, IniValuesLongerThan255Characters) {
  const std::string file = path("settings.cfg");
  const std::string value(1000, 'x');
  write_ini(p_string(file), "Files", "Open", p_string(value));
  EXPECT_EQ(read_ini(p_string(file), "Files", "Open").str(), value);
  EXPECT_EQ(read_ini(p_string(file), "Files", "None"), "");
}

TEST_F(SystemFilesTest, RegistryStringsAndNumbers) {
  const p_string section = p_string("Software\\QuendraTest" + std::to_string(GetCurrentProcessId()));
  write_ini("HKEY_1", section, "Name", "Quended");
  write_ini_int("HKEY_DW_1", section, "Count", 42);
  EXPECT_EQ(read_ini("HKEY_1", section, "Name"), "Quended");
  EXPECT_EQ(read_ini("hkey_dw_1", section, "Count"), "42");
  EXPECT_EQ(take_error_state(), ErrorState::None);
  RegDeleteKeyA(HKEY_CURRENT_USER, section.c_str());
}

TEST_F(SystemFilesTest, HandleKinds) {
  HWND button = CreateWindowA("BUTTON", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(system_handle_kind(address_of(button)), "Button");
  DestroyWindow(button);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
  EXPECT_EQ(system_handle_kind(address_of(bitmap)), "BitMap");
  EXPECT_EQ(system_handle_kind(address_of(memory)), "MemDC");
  EXPECT_EQ(system_handle_kind(address_of(GetModuleHandleA(nullptr))), "Module");
  EXPECT_EQ(system_handle_kind(address_of(LoadIconA(nullptr, IDI_APPLICATION))), "Icon");
  HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(system_handle_kind(address_of(recorder)), "MetaDC");
  HENHMETAFILE picture = CloseEnhMetaFile(recorder);
  EXPECT_EQ(system_handle_kind(address_of(picture)), "MetaFile");
  DeleteEnhMetaFile(picture);
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
  EXPECT_EQ(system_handle_kind(address_of(list)), "ImageList");
  ImageList_Destroy(list);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

}  // namespace
}  // namespace quendra::runtime
