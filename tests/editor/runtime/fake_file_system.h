// Files in memory, with a switch that makes any one step fail: the n-th open, write, flush, close or
// replacement from now on.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor/runtime/file_system.h"

namespace quendra::runtime {

class FakeFileSystem : public FileSystem {
 public:
  struct Entry {
    std::string bytes;
    bool read_only = false;
  };

  std::map<std::string, Entry> files;
  std::set<std::string> folders;
  std::set<std::string> locked_folders;  // no new files there
  std::string current_folder;
  int fail_step = 0;  // 0: nothing fails
  int steps = 0;
  std::uint32_t failure_error = kErrorAccessDenied;

  // True when this step is the one that fails.
  bool fails() { return ++steps == fail_step; }

  Opened<InputFile> open_read(const std::string& name) override {
    if (fails()) return {nullptr, failure_error};
    const auto found = files.find(name);
    if (found == files.end()) return {nullptr, kErrorFileNotFound};
    return {std::make_unique<Reader>(*this, found->second.bytes), 0};
  }

  Opened<OutputFile> create_always(const std::string& name) override {
    if (fails()) return {nullptr, failure_error};
    if (auto found = files.find(name); found != files.end() && found->second.read_only)
      return {nullptr, kErrorAccessDenied};
    if (!files.contains(name) && locked(name)) return {nullptr, kErrorAccessDenied};
    files[name].bytes.clear();
    return {std::make_unique<Writer>(*this, name), 0};
  }

  Opened<OutputFile> create_new(const std::string& name) override {
    new_files.push_back(name);
    if (files.contains(name)) return {nullptr, kErrorFileExists};
    if (fails()) return {nullptr, failure_error};
    if (locked(name)) return {nullptr, kErrorAccessDenied};
    files[name];
    return {std::make_unique<Writer>(*this, name), 0};
  }

  std::uint32_t replace_file(const std::string& source, const std::string& target) override {
    if (fails()) return failure_error;
    if (auto found = files.find(target); found != files.end() && found->second.read_only)
      return kErrorAccessDenied;
    files[target].bytes = files.at(source).bytes;
    files.erase(source);
    return 0;
  }

  std::uint32_t delete_file(const std::string& name) override {
    return files.erase(name) ? 0 : kErrorFileNotFound;
  }

  std::optional<FileInfo> find_first(const std::string& pattern) override {
    if (folders.contains(pattern)) return FileInfo{true, false, 0};
    const auto found = files.find(pattern);
    if (found == files.end()) return std::nullopt;
    return FileInfo{false, found->second.read_only, static_cast<std::uint32_t>(found->second.bytes.size())};
  }

  bool drive_exists(const std::string& drive) override { return drive.starts_with("C:"); }

  std::uint32_t copy_file(const std::string& source, const std::string& target) override {
    if (!files.contains(source)) return kErrorFileNotFound;
    if (auto found = files.find(target); found != files.end() && found->second.read_only)
      return kErrorAccessDenied;
    files[target] = files.at(source);
    return 0;
  }

  std::uint32_t create_directory(const std::string& path) override {
    if (fails()) return failure_error;
    created.push_back(path);
    return folders.insert(path).second ? 0 : kErrorAlreadyExists;
  }

  std::uint32_t set_current_directory(const std::string& path) override {
    if (!folders.contains(path)) return kErrorFileNotFound;
    current_folder = path;
    return 0;
  }

  std::vector<std::string> created;
  std::vector<std::string> new_files;  // every name that create_new was asked for

 private:
  bool locked(const std::string& name) const {
    const auto slash = name.rfind('\\');
    return locked_folders.contains(slash == name.npos ? std::string() : name.substr(0, slash));
  }

  class Reader : public InputFile {
   public:
    Reader(FakeFileSystem& owner, std::string bytes) : owner_(owner), bytes_(std::move(bytes)) {}
    std::int32_t read(std::byte* buffer, std::int32_t count) override {
      if (owner_.fails()) return -1;
      // A few bytes at a time, so that lines cross the reads.
      const auto n = std::min<std::size_t>({static_cast<std::size_t>(count), bytes_.size() - at_, 7});
      std::memcpy(buffer, bytes_.data() + at_, n);
      at_ += n;
      return static_cast<std::int32_t>(n);
    }

   private:
    FakeFileSystem& owner_;
    std::string bytes_;
    std::size_t at_ = 0;
  };

  class Writer : public OutputFile {
   public:
    Writer(FakeFileSystem& owner, std::string name) : owner_(owner), name_(std::move(name)) {}
    bool write(const std::byte* bytes, std::int32_t count) override {
      if (owner_.fails()) return false;
      owner_.files[name_].bytes.append(reinterpret_cast<const char*>(bytes), count);
      return true;
    }
    bool flush() override { return !owner_.fails(); }
    bool close() override { return !owner_.fails(); }

   private:
    FakeFileSystem& owner_;
    std::string name_;
  };
};

}  // namespace quendra::runtime
