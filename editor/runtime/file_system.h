// The operating system's files, as the file operations need them. The Windows side supplies the real
// one; tests supply one that fails any step on purpose. Errors are the system's error numbers, 0 for
// success.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quendra::runtime {

// The system error numbers that the file operations tell apart.
constexpr std::uint32_t kErrorInvalidFunction = 1;  // ERROR_INVALID_FUNCTION
constexpr std::uint32_t kErrorFileNotFound = 2;     // ERROR_FILE_NOT_FOUND
constexpr std::uint32_t kErrorAccessDenied = 5;     // ERROR_ACCESS_DENIED
constexpr std::uint32_t kErrorFileExists = 80;      // ERROR_FILE_EXISTS
constexpr std::uint32_t kErrorAlreadyExists = 183;  // ERROR_ALREADY_EXISTS

class InputFile {
 public:
  virtual ~InputFile() = default;
  // Up to count bytes; 0 at the end of the file, -1 when reading failed.
  virtual std::int32_t read(std::byte* buffer, std::int32_t count) = 0;
};

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // All count bytes, or false.
  virtual bool write(const std::byte* bytes, std::int32_t count) = 0;
  // Down to the disk, so that a replacement that follows cannot lose the data.
  virtual bool flush() = 0;
  virtual bool close() = 0;
};

template <typename File>
struct Opened {
  std::unique_ptr<File> file;
  std::uint32_t error = 0;
};

struct FileInfo {
  bool directory = false;
  bool read_only = false;
  std::uint32_t size = 0;  // the low 32 bits
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual Opened<InputFile> open_read(const std::string& name) = 0;       // others may read too
  virtual Opened<OutputFile> create_always(const std::string& name) = 0;  // anew, or truncated
  virtual Opened<OutputFile> create_new(const std::string& name) = 0;     // kErrorFileExists when it exists
  // Puts source in the place of target, which may exist, and removes source.
  virtual std::uint32_t replace_file(const std::string& source, const std::string& target) = 0;
  virtual std::uint32_t delete_file(const std::string& name) = 0;
  // The first match of a name that may hold wildcards.
  virtual std::optional<FileInfo> find_first(const std::string& pattern) = 0;
  // Whether a drive such as C: or C:\ has a root folder.
  virtual bool drive_exists(const std::string& drive) = 0;
  // Replaces an existing target and gives it the source's attributes and times.
  virtual std::uint32_t copy_file(const std::string& source, const std::string& target) = 0;
  virtual std::uint32_t create_directory(const std::string& path) = 0;
  virtual std::uint32_t set_current_directory(const std::string& path) = 0;
};

// Installs the file system (not owned) and returns the one before. Without one every operation
// fails with kErrorInvalidFunction.
FileSystem* set_file_system(FileSystem* files);
FileSystem& file_system();

}  // namespace quendra::runtime
