// Files through the Win32 API, with names in the ANSI code page.
#include "commands/library/file_system.h"

#include <windows.h>

#include <shlwapi.h>

namespace quendra {

namespace {

HANDLE AsHandle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

uint32_t LastError() {
  const DWORD error = GetLastError();
  return error == 0 ? Code(IoError::AccessDenied) : error;
}

uint32_t Result(BOOL ok) { return ok ? 0 : LastError(); }

DirEntry EntryOf(const WIN32_FIND_DATAA& data) {
  DirEntry entry;
  entry.name = data.cFileName;
  entry.short_name = data.cAlternateFileName[0] != 0 ? data.cAlternateFileName : data.cFileName;
  entry.attributes = data.dwFileAttributes;
  entry.size = uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
  FILETIME local;
  SYSTEMTIME time;
  if (FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) && FileTimeToSystemTime(&local, &time)) {
    entry.year = time.wYear;
    entry.month = time.wMonth;
    entry.day = time.wDay;
    entry.hour = time.wHour;
    entry.minute = time.wMinute;
    entry.second = time.wSecond;
    entry.millisecond = time.wMilliseconds;
  }
  return entry;
}

// Windows finds plain files whatever the mask; the other kinds only when the mask names them.
bool Wanted(uint32_t attributes, uint32_t mask) {
  constexpr uint32_t kSpecial = kHidden | kSystem | kVolumeLabel | kDirectory;
  return (attributes & kSpecial & ~mask) == 0;
}

std::string DriveRoot(int drive) { return std::string(1, static_cast<char>('A' + drive - 1)) + ":\\"; }

}  // namespace

uint32_t OsFile::Open(const std::string& name, FileAccess access, FileCreation creation) {
  Close();
  const DWORD rights = access == FileAccess::Read    ? GENERIC_READ
                       : access == FileAccess::Write ? GENERIC_WRITE
                                                     : GENERIC_READ | GENERIC_WRITE;
  const DWORD disposition = creation == FileCreation::OpenExisting       ? OPEN_EXISTING
                            : creation == FileCreation::CreateOrTruncate ? CREATE_ALWAYS
                                                                         : OPEN_ALWAYS;
  const HANDLE file = CreateFileA(name.c_str(), rights, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  handle_ = reinterpret_cast<intptr_t>(file);
  return 0;
}

void OsFile::Close() {
  if (handle_ == kNone) return;
  CloseHandle(AsHandle(handle_));
  handle_ = kNone;
}

uint32_t OsFile::Read(void* data, size_t size, size_t& read) {
  read = 0;
  if (handle_ == kNone) return Code(IoError::AccessDenied);
  DWORD got = 0;
  const BOOL ok = ReadFile(AsHandle(handle_), data, static_cast<DWORD>(size), &got, nullptr);
  read = got;
  return Result(ok);
}

uint32_t OsFile::Write(const void* data, size_t size) {
  if (handle_ == kNone) return Code(IoError::AccessDenied);
  DWORD written = 0;
  if (!WriteFile(AsHandle(handle_), data, static_cast<DWORD>(size), &written, nullptr)) return LastError();
  return written == size ? 0 : Code(IoError::WriteFault);
}

uint32_t OsFile::Seek(int64_t position) {
  if (handle_ == kNone) return Code(IoError::AccessDenied);
  LARGE_INTEGER to;
  to.QuadPart = position;
  return Result(SetFilePointerEx(AsHandle(handle_), to, nullptr, FILE_BEGIN));
}

uint32_t OsFile::SeekToEnd() {
  if (handle_ == kNone) return Code(IoError::AccessDenied);
  LARGE_INTEGER zero{};
  return Result(SetFilePointerEx(AsHandle(handle_), zero, nullptr, FILE_END));
}

int64_t OsFile::Position() {
  if (handle_ == kNone) return -1;
  LARGE_INTEGER zero{}, at{};
  return SetFilePointerEx(AsHandle(handle_), zero, &at, FILE_CURRENT) ? at.QuadPart : -1;
}

int64_t OsFile::Size() {
  if (handle_ == kNone) return -1;
  LARGE_INTEGER size{};
  return GetFileSizeEx(AsHandle(handle_), &size) ? size.QuadPart : -1;
}

uint32_t DeleteOsFile(const std::string& name) { return Result(DeleteFileA(name.c_str())); }
uint32_t RenameOsFile(const std::string& from, const std::string& to) {
  return Result(MoveFileA(from.c_str(), to.c_str()));
}
uint32_t CopyOsFile(const std::string& from, const std::string& to) {
  return Result(CopyFileA(from.c_str(), to.c_str(), FALSE));
}

bool IsDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

uint32_t MakeDirectory(const std::string& path) { return Result(CreateDirectoryA(path.c_str(), nullptr)); }
uint32_t RemoveOsDirectory(const std::string& path) { return Result(RemoveDirectoryA(path.c_str())); }
uint32_t ChangeDirectory(const std::string& path) { return Result(SetCurrentDirectoryA(path.c_str())); }

std::string CurrentDirectory(int drive) {
  char buffer[MAX_PATH + 1] = {};
  if (drive >= 1 && drive <= 26) {
    // The drive's own current directory lives in the environment as "=X:".
    const std::string relative = std::string(1, static_cast<char>('A' + drive - 1)) + ":";
    const DWORD length = GetFullPathNameA(relative.c_str(), sizeof buffer, buffer, nullptr);
    if (length > 0 && length < sizeof buffer) return buffer;
    return DriveRoot(drive);
  }
  const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  return length > 0 && length < sizeof buffer ? buffer : "";
}

DirSearch::~DirSearch() { Close(); }

std::optional<DirEntry> DirSearch::First(const std::string& pattern, uint32_t attribute_mask,
                                         uint32_t& error) {
  Close();
  mask_ = attribute_mask;
  WIN32_FIND_DATAA data;
  const HANDLE handle = FindFirstFileA(pattern.c_str(), &data);
  if (handle == INVALID_HANDLE_VALUE) {
    error = LastError();
    return std::nullopt;
  }
  handle_ = reinterpret_cast<intptr_t>(handle);
  active_ = true;
  if (Wanted(data.dwFileAttributes, mask_)) {
    error = 0;
    return EntryOf(data);
  }
  return Next(error);
}

std::optional<DirEntry> DirSearch::Next(uint32_t& error) {
  WIN32_FIND_DATAA data;
  while (active_ && FindNextFileA(AsHandle(handle_), &data)) {
    if (!Wanted(data.dwFileAttributes, mask_)) continue;
    error = 0;
    return EntryOf(data);
  }
  error = active_ ? LastError() : Code(IoError::NoMoreFiles);
  return std::nullopt;
}

void DirSearch::Close() {
  if (active_) FindClose(AsHandle(handle_));
  active_ = false;
  handle_ = -1;
}

std::optional<DirEntry> FindEntry(const std::string& path, uint32_t attribute_mask) {
  DirSearch search;
  uint32_t error = 0;
  return search.First(path, attribute_mask, error);
}

uint32_t SetAttributes(const std::string& path, uint32_t attributes) {
  return Result(SetFileAttributesA(path.c_str(), attributes));
}

std::string ShortPathName(const std::string& path) {
  char buffer[MAX_PATH + 1] = {};
  const DWORD length = GetShortPathNameA(path.c_str(), buffer, sizeof buffer);
  return length > 0 && length < sizeof buffer ? buffer : "";
}

std::optional<uint64_t> DiskSize(int drive) {
  ULARGE_INTEGER free_to_caller, total, free;
  if (!GetDiskFreeSpaceExA(DriveRoot(drive).c_str(), &free_to_caller, &total, &free)) return std::nullopt;
  return total.QuadPart;
}

std::optional<uint64_t> DiskFree(int drive) {
  ULARGE_INTEGER free_to_caller, total, free;
  if (!GetDiskFreeSpaceExA(DriveRoot(drive).c_str(), &free_to_caller, &total, &free)) return std::nullopt;
  return free.QuadPart;
}

bool MatchesMask(const std::string& name, const std::string& mask) {
  return PathMatchSpecA(name.c_str(), mask.c_str()) != FALSE;
}

}  // namespace quendra
