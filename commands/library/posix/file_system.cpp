// Files of the native build, which only serves tests: POSIX calls, errors mapped to the Windows numbers.
#include "commands/library/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>

namespace quendra {

namespace {

uint32_t FromErrno() {
  switch (errno) {
    case ENOENT: return Code(IoError::FileNotFound);
    case ENOTDIR: return Code(IoError::PathNotFound);
    case EEXIST: return Code(IoError::AlreadyExists);
    case ENAMETOOLONG: return Code(IoError::InvalidName);
    case EIO: return Code(IoError::ReadFault);
    default: return Code(IoError::AccessDenied);
  }
}

uint32_t Result(int status) { return status == 0 ? 0 : FromErrno(); }

std::optional<DirEntry> EntryOf(const std::string& path, const std::string& name) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  DirEntry entry;
  entry.name = name;
  entry.short_name = name;
  entry.attributes = S_ISDIR(info.st_mode) ? kDirectory : kArchive;
  if ((info.st_mode & S_IWUSR) == 0) entry.attributes |= kReadOnly;
  entry.size = static_cast<uint64_t>(info.st_size);
  std::tm local{};
  localtime_r(&info.st_mtime, &local);
  entry.year = local.tm_year + 1900;
  entry.month = local.tm_mon + 1;
  entry.day = local.tm_mday;
  entry.hour = local.tm_hour;
  entry.minute = local.tm_min;
  entry.second = local.tm_sec;
  return entry;
}

bool Wanted(uint32_t attributes, uint32_t mask) { return (attributes & kDirectory & ~mask) == 0; }

std::string Folder(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string LastName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

uint32_t OsFile::Open(const std::string& name, FileAccess access, FileCreation creation) {
  Close();
  int flags = access == FileAccess::Read ? O_RDONLY : access == FileAccess::Write ? O_WRONLY : O_RDWR;
  if (creation == FileCreation::CreateOrTruncate) flags |= O_CREAT | O_TRUNC;
  if (creation == FileCreation::OpenOrCreate) flags |= O_CREAT;
  const int file = open(name.c_str(), flags | O_CLOEXEC, 0644);
  if (file < 0) return FromErrno();
  struct stat info;
  if (fstat(file, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(file);
    return Code(IoError::AccessDenied);
  }
  handle_ = file;
  return 0;
}

void OsFile::Close() {
  if (handle_ == kNone) return;
  close(static_cast<int>(handle_));
  handle_ = kNone;
}

uint32_t OsFile::Read(void* data, size_t size, size_t& read) {
  read = 0;
  if (handle_ == kNone) return Code(IoError::AccessDenied);
  const ssize_t got = ::read(static_cast<int>(handle_), data, size);
  if (got < 0) return FromErrno();
  read = static_cast<size_t>(got);
  return 0;
}

uint32_t OsFile::Write(const void* data, size_t size) {
  if (handle_ == kNone) return Code(IoError::AccessDenied);
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(static_cast<int>(handle_), bytes, size);
    if (written < 0) return FromErrno();
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return 0;
}

uint32_t OsFile::Seek(int64_t position) {
  if (handle_ == kNone) return Code(IoError::AccessDenied);
  return lseek(static_cast<int>(handle_), position, SEEK_SET) < 0 ? FromErrno() : 0;
}

uint32_t OsFile::SeekToEnd() {
  if (handle_ == kNone) return Code(IoError::AccessDenied);
  return lseek(static_cast<int>(handle_), 0, SEEK_END) < 0 ? FromErrno() : 0;
}

int64_t OsFile::Position() { return handle_ == kNone ? -1 : lseek(static_cast<int>(handle_), 0, SEEK_CUR); }

int64_t OsFile::Size() {
  struct stat info;
  if (handle_ == kNone || fstat(static_cast<int>(handle_), &info) != 0) return -1;
  return info.st_size;
}

uint32_t DeleteOsFile(const std::string& name) {
  return IsDirectory(name) ? Code(IoError::AccessDenied) : Result(unlink(name.c_str()));
}

uint32_t RenameOsFile(const std::string& from, const std::string& to) {
  struct stat info;
  if (stat(to.c_str(), &info) == 0) return Code(IoError::AlreadyExists);
  return Result(rename(from.c_str(), to.c_str()));
}

uint32_t CopyOsFile(const std::string& from, const std::string& to) {
  OsFile source, target;
  if (const uint32_t error = source.Open(from, FileAccess::Read, FileCreation::OpenExisting)) return error;
  if (const uint32_t error = target.Open(to, FileAccess::Write, FileCreation::CreateOrTruncate)) return error;
  char buffer[65536];
  for (;;) {
    size_t got = 0;
    if (const uint32_t error = source.Read(buffer, sizeof buffer, got)) return error;
    if (got == 0) return 0;
    if (const uint32_t error = target.Write(buffer, got)) return error;
  }
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

uint32_t MakeDirectory(const std::string& path) { return Result(mkdir(path.c_str(), 0755)); }
uint32_t RemoveOsDirectory(const std::string& path) { return Result(rmdir(path.c_str())); }
uint32_t ChangeDirectory(const std::string& path) { return Result(chdir(path.c_str())); }

std::string CurrentDirectory(int /*drive*/) {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

DirSearch::~DirSearch() { Close(); }

std::optional<DirEntry> DirSearch::First(const std::string& pattern, uint32_t attribute_mask,
                                         uint32_t& error) {
  Close();
  mask_ = attribute_mask;
  const std::string folder = Folder(pattern);
  const std::string mask = LastName(pattern);
  DIR* directory = opendir(folder.empty() ? "." : folder.c_str());
  if (directory == nullptr) {
    error = FromErrno() == Code(IoError::FileNotFound) ? Code(IoError::PathNotFound) : FromErrno();
    return std::nullopt;
  }
  while (const dirent* item = readdir(directory)) {
    if (fnmatch(mask.c_str(), item->d_name, FNM_CASEFOLD) != 0) continue;
    if (auto entry = EntryOf(folder + item->d_name, item->d_name);
        entry && Wanted(entry->attributes, mask_)) {
      pending_.push_back(std::move(*entry));
    }
  }
  closedir(directory);
  active_ = true;
  std::reverse(pending_.begin(), pending_.end());
  if (pending_.empty()) {
    Close();
    error = Code(IoError::FileNotFound);
    return std::nullopt;
  }
  return Next(error);
}

std::optional<DirEntry> DirSearch::Next(uint32_t& error) {
  if (pending_.empty()) {
    error = Code(IoError::NoMoreFiles);
    return std::nullopt;
  }
  DirEntry entry = std::move(pending_.back());
  pending_.pop_back();
  error = 0;
  return entry;
}

void DirSearch::Close() {
  active_ = false;
  pending_.clear();
}

std::optional<DirEntry> FindEntry(const std::string& path, uint32_t attribute_mask) {
  auto entry = EntryOf(path, LastName(path));
  if (!entry || !Wanted(entry->attributes, attribute_mask)) return std::nullopt;
  return entry;
}

uint32_t SetAttributes(const std::string& path, uint32_t attributes) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return FromErrno();
  const mode_t mode = (attributes & kReadOnly) ? info.st_mode & ~mode_t{0222} : info.st_mode | S_IWUSR;
  return Result(chmod(path.c_str(), mode));
}

std::string ShortPathName(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? path : "";
}

std::optional<uint64_t> DiskSize(int drive) {
  struct statvfs info;
  if (drive != 3 || statvfs("/", &info) != 0) return std::nullopt;  // the native build knows only C:
  return uint64_t{info.f_blocks} * info.f_frsize;
}

std::optional<uint64_t> DiskFree(int drive) {
  struct statvfs info;
  if (drive != 3 || statvfs("/", &info) != 0) return std::nullopt;
  return uint64_t{info.f_bfree} * info.f_frsize;
}

bool MatchesMask(const std::string& name, const std::string& mask) {
  size_t start = 0;
  for (;;) {
    const size_t end = mask.find(';', start);
    const std::string one = mask.substr(start, end == std::string::npos ? end : end - start);
    if (!one.empty() && fnmatch(one.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

}  // namespace quendra
