#include "editor/runtime/win32/system_files.h"

#include <windows.h>

#include "common/win32/handle_kinds.h"
#include "common/win32/handles.h"
#include "common/win32/settings.h"

namespace quendra::runtime {
namespace {

std::uint32_t last_error_unless(BOOL succeeded) { return succeeded ? 0 : GetLastError(); }

class SystemInput final : public InputFile {
 public:
  explicit SystemInput(HANDLE file) : file_(file) {}
  std::int32_t read(std::byte* buffer, std::int32_t count) override {
    DWORD got = 0;
    if (!ReadFile(file_.get(), buffer, static_cast<DWORD>(count), &got, nullptr)) return -1;
    return static_cast<std::int32_t>(got);
  }

 private:
  OwnedHandle file_;
};

class SystemOutput final : public OutputFile {
 public:
  explicit SystemOutput(HANDLE file) : file_(file) {}
  bool write(const std::byte* bytes, std::int32_t count) override {
    while (count > 0) {
      DWORD written = 0;
      if (!WriteFile(file_.get(), bytes, static_cast<DWORD>(count), &written, nullptr) || written == 0)
        return false;
      bytes += written;
      count -= static_cast<std::int32_t>(written);
    }
    return true;
  }
  bool flush() override { return FlushFileBuffers(file_.get()) != 0; }
  bool close() override { return CloseHandle(file_.release()) != 0; }

 private:
  OwnedHandle file_;
};

template <typename File>
Opened<File> opened(HANDLE handle) {
  if (handle == INVALID_HANDLE_VALUE) return {nullptr, GetLastError()};
  return {std::make_unique<std::conditional_t<std::is_same_v<File, InputFile>, SystemInput, SystemOutput>>(
              handle),
          0};
}

Opened<OutputFile> create_for_writing(const std::string& name, DWORD disposition) {
  return opened<OutputFile>(
      CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Gives the target the source's creation, access and write times.
void copy_times(const std::string& source, const std::string& target) {
  const OwnedHandle from(CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  FILETIME created, accessed, written;
  if (!from || !GetFileTime(from.get(), &created, &accessed, &written)) return;
  const OwnedHandle to(CreateFileA(target.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (to) SetFileTime(to.get(), &created, &accessed, &written);
}

class SystemFileSystem final : public FileSystem {
 public:
  Opened<InputFile> open_read(const std::string& name) override {
    return opened<InputFile>(CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
  }
  Opened<OutputFile> create_always(const std::string& name) override {
    return create_for_writing(name, CREATE_ALWAYS);
  }
  Opened<OutputFile> create_new(const std::string& name) override {
    return create_for_writing(name, CREATE_NEW);
  }

  std::uint32_t replace_file(const std::string& source, const std::string& target) override {
    // Windows refuses to replace a read-only file; some file systems would not, so ask first.
    const DWORD attributes = GetFileAttributesA(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
      return ERROR_ACCESS_DENIED;
    return last_error_unless(
        MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  }

  std::uint32_t delete_file(const std::string& name) override {
    return last_error_unless(DeleteFileA(name.c_str()));
  }

  std::optional<FileInfo> find_first(const std::string& pattern) override {
    WIN32_FIND_DATAA found;
    const OwnedSearch search(FindFirstFileA(pattern.c_str(), &found));
    if (!search) return std::nullopt;
    return FileInfo{(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                    (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0, found.nFileSizeLow};
  }

  bool drive_exists(const std::string& drive) override {
    return GetDriveTypeA(drive.c_str()) != DRIVE_NO_ROOT_DIR;
  }

  std::uint32_t copy_file(const std::string& source, const std::string& target) override {
    if (!CopyFileA(source.c_str(), target.c_str(), FALSE)) return GetLastError();
    const DWORD attributes = GetFileAttributesA(source.c_str());
    // The times first: a read-only target takes no new times.
    copy_times(source, target);
    if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesA(target.c_str(), attributes);
    return 0;
  }

  std::uint32_t create_directory(const std::string& path) override {
    return last_error_unless(CreateDirectoryA(path.c_str(), nullptr));
  }

  std::uint32_t set_current_directory(const std::string& path) override {
    return last_error_unless(SetCurrentDirectoryA(path.c_str()));
  }
};

HKEY root_key(std::uint32_t root) { return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(root)); }

// The common layer under both programs' INI functions; the editor stores texts with their NUL.
class SystemSettingsStore final : public SettingsStore {
 public:
  std::string read_profile(const std::string& file, const std::string& section,
                           const std::string& key) override {
    return win32::ReadProfileText(file, section, key);
  }
  SettingStatus write_profile(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& value) override {
    return win32::WriteProfileText(file, section, key, value);
  }
  RegistryText read_registry_text(std::uint32_t root, const std::string& subkey,
                                  const std::string& name) override {
    return win32::ReadRegistryText(root_key(root), subkey, name);
  }
  RegistryNumber read_registry_number(std::uint32_t root, const std::string& subkey,
                                      const std::string& name) override {
    return win32::ReadRegistryNumber(root_key(root), subkey, name);
  }
  SettingStatus write_registry_text(std::uint32_t root, const std::string& subkey, const std::string& name,
                                    const std::string& text) override {
    return win32::WriteRegistryText(root_key(root), subkey, name, text, REG_SZ, win32::TextEnd::kTerminated);
  }
  SettingStatus write_registry_number(std::uint32_t root, const std::string& subkey, const std::string& name,
                                      std::uint32_t value) override {
    return win32::WriteRegistryNumber(root_key(root), subkey, name, value);
  }
};

}  // namespace

FileSystem& system_file_system() {
  static SystemFileSystem files;
  return files;
}

SettingsStore& system_settings_store() {
  static SystemSettingsStore store;
  return store;
}

std::string system_handle_kind(Address handle) {
  // Bitmaps before icons, the other GDI kinds after them.
  const auto object = reinterpret_cast<HANDLE>(handle);
  if (auto name = win32::WindowClassOf(object, 200)) return *name;
  if (win32::IsImageList(object)) return "ImageList";
  const char* gdi_kind = win32::GdiObjectKind(object);
  if (gdi_kind && GetObjectType(object) == OBJ_BITMAP) return gdi_kind;
  if (win32::IsIcon(object)) return "Icon";
  if (gdi_kind) return gdi_kind;
  if (win32::IsModule(object)) return "Module";
  return {};
}

}  // namespace quendra::runtime
