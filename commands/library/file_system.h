// The operating system's files, as the channel and file commands use them. Names are bytes of code page
// 1252. Failures are reported as Windows error numbers (2 file not found, 5 access denied ...), which
// programs see through %IORESULT; 0 is success. Windows implements this in win32/file_system.cpp, the
// native build, which only serves tests, in posix/file_system.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quendra {

enum class FileAccess : uint8_t { Read = 0, Write = 1, ReadWrite = 2 };  // the numbers of SET "FILEMODE"
enum class FileCreation : uint8_t {
  OpenExisting,
  CreateOrTruncate,
  OpenOrCreate,
};

// Windows error numbers that the commands report themselves.
enum class IoError : uint32_t {
  None = 0,
  FileNotFound = 2,
  PathNotFound = 3,
  AccessDenied = 5,
  NoMoreFiles = 18,
  ReadFault = 30,
  WriteFault = 29,
  HandleEof = 38,
  FileExists = 80,
  InvalidName = 123,
  AlreadyExists = 183,
  // The run time's own numbers for misuse of a channel.
  ReadBeyondEnd = 100,
  NotOpen = 103,
  NotOpenForInput = 104,
  NotOpenForOutput = 105,
};
constexpr uint32_t Code(IoError error) { return static_cast<uint32_t>(error); }

// File attribute bits, as Windows numbers them.
enum FileAttribute : uint32_t {
  kReadOnly = 1,
  kHidden = 2,
  kSystem = 4,
  kVolumeLabel = 8,
  kDirectory = 16,
  kArchive = 32,
};

// An open file; moves, closes itself.
class OsFile {
 public:
  OsFile() = default;
  ~OsFile() { Close(); }
  OsFile(OsFile&& other) noexcept : handle_(other.handle_) { other.handle_ = kNone; }
  OsFile& operator=(OsFile&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = other.handle_;
      other.handle_ = kNone;
    }
    return *this;
  }
  OsFile(const OsFile&) = delete;
  OsFile& operator=(const OsFile&) = delete;

  // Opens `name`; gives 0 or the error.
  uint32_t Open(const std::string& name, FileAccess access, FileCreation creation);
  bool is_open() const { return handle_ != kNone; }
  void Close();

  // Reads up to `size` bytes; `read` tells how many came. Gives 0 or the error.
  uint32_t Read(void* data, size_t size, size_t& read);
  // Writes all bytes or fails.
  uint32_t Write(const void* data, size_t size);
  uint32_t Seek(int64_t position);
  int64_t Position();
  int64_t Size();
  uint32_t SeekToEnd();

 private:
  static constexpr intptr_t kNone = -1;
  intptr_t handle_ = kNone;
};

// Whole files and directories.
uint32_t DeleteOsFile(const std::string& name);
uint32_t RenameOsFile(const std::string& from, const std::string& to);  // fails when `to` exists
uint32_t CopyOsFile(const std::string& from, const std::string& to);    // overwrites `to`
bool IsDirectory(const std::string& path);
uint32_t MakeDirectory(const std::string& path);
uint32_t RemoveOsDirectory(const std::string& path);
uint32_t ChangeDirectory(const std::string& path);
// The current directory of drive 1 (A) to 26, or of the current drive for 0.
std::string CurrentDirectory(int drive);

// One directory entry, as a search finds it.
struct DirEntry {
  std::string name;  // the long name
  std::string short_name;
  uint32_t attributes = 0;
  uint64_t size = 0;
  // Local time of the last write.
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// A directory search by a mask with "*" and "?"; only entries whose attributes lie inside `mask` (plain
// files always do) are found.
class DirSearch {
 public:
  DirSearch() = default;
  ~DirSearch();
  DirSearch(const DirSearch&) = delete;
  DirSearch& operator=(const DirSearch&) = delete;

  // The first match, or nothing with the error in `error`.
  std::optional<DirEntry> First(const std::string& pattern, uint32_t attribute_mask, uint32_t& error);
  std::optional<DirEntry> Next(uint32_t& error);
  void Close();
  bool active() const { return active_; }

 private:
  bool active_ = false;
  uint32_t mask_ = 0;
  intptr_t handle_ = -1;
  std::vector<DirEntry> pending_;  // the native build reads a directory at once
};

// The entry of an existing path (file or directory), without disturbing a running search.
std::optional<DirEntry> FindEntry(const std::string& path, uint32_t attribute_mask);
uint32_t SetAttributes(const std::string& path, uint32_t attributes);

// The system's short (8.3) form of an existing path; empty when it has none.
std::string ShortPathName(const std::string& path);
// Total and free bytes of drive 1 (A) to 26; nothing when there is no such drive.
std::optional<uint64_t> DiskSize(int drive);
std::optional<uint64_t> DiskFree(int drive);
// Whether a path-pattern with "*", "?" and ";"-separated alternatives matches a name, ignoring case.
bool MatchesMask(const std::string& name, const std::string& mask);

}  // namespace quendra
