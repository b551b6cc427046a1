#include "editor/runtime/files.h"

#include <algorithm>
#include <vector>

#include "editor/runtime/areas.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/objects.h"
#include "editor/runtime/settings.h"

namespace quendra::runtime {
namespace {

constexpr std::int32_t kChunk = 1 << 16;

// Lines of a file read as bytes. A line ends at LF, and the CR of a CR LF goes with it; a byte 26 is
// text like any other. Looking at the next byte never moves back in the file.
class LineReader {
 public:
  explicit LineReader(std::unique_ptr<InputFile> file) : file_(std::move(file)) {}

  bool failed() const { return failed_; }
  bool at_end() { return !fill() && !failed_; }

  // Up to kMaxInputLine characters; false when reading failed.
  bool read_line(std::string& line) {
    line.clear();
    while (fill()) {
      const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(position_);
      const auto room = static_cast<std::ptrdiff_t>(kMaxInputLine - line.size());
      const auto stop = std::min(buffer_.end(), begin + room);
      const auto line_feed = std::find(begin, stop, '\n');
      line.append(begin, line_feed);
      position_ += static_cast<std::size_t>(line_feed - begin);
      if (line_feed != stop) {
        ++position_;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
      }
      if (static_cast<std::int32_t>(line.size()) == kMaxInputLine) return true;  // the rest comes next
    }
    return !failed_;
  }

 private:
  bool fill() {
    if (position_ < buffer_.size()) return true;
    if (failed_ || ended_) return false;
    buffer_.resize(kChunk);
    const std::int32_t count = file_->read(reinterpret_cast<std::byte*>(buffer_.data()), kChunk);
    buffer_.resize(std::max(count, 0));
    position_ = 0;
    failed_ = count < 0;
    ended_ = count == 0;
    return count > 0;
  }

  std::unique_ptr<InputFile> file_;
  std::string buffer_;
  std::size_t position_ = 0;
  bool failed_ = false;
  bool ended_ = false;
};

// Writes through a buffer; the first failure sticks, as a stream's error state does.
class BufferedWriter {
 public:
  explicit BufferedWriter(std::unique_ptr<OutputFile> file) : file_(std::move(file)) {}

  bool failed() const { return failed_; }
  void write(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kChunk) flush_buffer();
  }
  // Everything written reached the file and the file closed properly.
  bool close() {
    flush_buffer();
    if (!file_->close()) failed_ = true;
    return !failed_;
  }

 private:
  void flush_buffer() {
    if (!failed_ && !buffer_.empty() &&
        !file_->write(reinterpret_cast<const std::byte*>(buffer_.data()),
                      static_cast<std::int32_t>(buffer_.size())))
      failed_ = true;
    buffer_.clear();
  }

  std::unique_ptr<OutputFile> file_;
  std::string buffer_;
  bool failed_ = false;
};

struct p_file {
  p_string name;
  FileState state = FileState::Unassigned;
  std::unique_ptr<LineReader> reader;
  std::unique_ptr<BufferedWriter> writer;
};

struct FileTable {
  std::array<p_file, kFileNumbers> files;
  std::int32_t io_result = 0;
};

FileTable& table() {
  static FileTable instance;
  return instance;
}

void set_io(IoResult result) { table().io_result = static_cast<std::int32_t>(result); }
void set_io_error(std::uint32_t error) { table().io_result = static_cast<std::int32_t>(error); }

// The entry of a valid number, with io_result cleared; error 210 and null for another.
p_file* entry(std::int32_t n) {
  if (n < 1 || n >= kFileNumbers) {
    report_error(ErrorCode::BadChannelNumber);
    return nullptr;
  }
  set_io(IoResult::Ok);
  return &table().files[n];
}

FileState closed_state(const p_file& file) {
  return file.name.empty() ? FileState::Unassigned : FileState::Closed;
}

// Closes the stream of an entry; a write that did not reach the file is io_result 103.
void close_stream(p_file& file) {
  if (file.writer && !file.writer->close()) set_io(IoResult::WriteFailed);
  file.writer.reset();
  file.reader.reset();
  file.state = closed_state(file);
}

// The bytes that a whole-file operation may use at base + offset: an object's data, and never more
// than a registered area holds.
std::byte* block_target(const void* base, std::int32_t offset, std::int32_t& count) {
  Address address = address_of(base);
  std::int32_t size = area_size(address);
  if (size == kObjectSize) {
    const auto* object = reinterpret_cast<const p_object_base*>(address);
    address = address_of(object->data());
    size = object->size();
  }
  if (size > 0) count = offset < 0 || offset > size ? 0 : std::min(count, size - offset);
  return reinterpret_cast<std::byte*>(address) + offset;
}

// A name beside the target that does not exist yet, and the file made under it.
struct Temporary {
  std::string name;
  Opened<OutputFile> opened;
};

// "~1", "~2", ... in the target's folder, cut from the left to the length of the target's own name, so
// that the temporary name fits wherever the target's name does.
std::string temporary_name(const std::string& target, int attempt) {
  const std::size_t folder_end = target.find_last_of("\\/:") + 1;  // 0 without a folder
  std::string name = "~" + std::to_string(attempt);
  const std::size_t room = std::max<std::size_t>(target.size() - folder_end, 1);
  if (name.size() > room) name.erase(0, name.size() - room);
  return target.substr(0, folder_end) + name;
}

Temporary create_temporary(const std::string& target) {
  Temporary temporary;
  for (int attempt = 1; attempt <= 100; ++attempt) {
    temporary.name = temporary_name(target, attempt);
    temporary.opened = file_system().create_new(temporary.name);
    if (temporary.opened.error != kErrorFileExists && temporary.opened.error != kErrorAlreadyExists) break;
  }
  return temporary;
}

bool write_all(OutputFile& file, const std::byte* bytes, std::int32_t count) {
  return file.write(bytes, count) && file.flush() && file.close();
}

// Writing in place is the way out only where the folder takes no new file but the target may change.
bool may_write_in_place(const std::string& target, std::uint32_t error) {
  if (error != kErrorAccessDenied) return false;
  const auto info = file_system().find_first(target);
  return info && !info->directory && !info->read_only;
}

void write_in_place(const std::string& target, const std::byte* bytes, std::int32_t count) {
  Opened<OutputFile> opened = file_system().create_always(target);
  if (!opened.file) return report_error(ErrorCode::FileNotCreatable, target);
  if (!write_all(*opened.file, bytes, count)) report_error(ErrorCode::WriteFault, target);
}

// The prefix \\server\share\ of a network path, which holds no folder to make.
std::size_t network_prefix_length(std::string_view path) {
  if (!path.starts_with("\\\\")) return 0;
  const std::size_t server_end = path.find('\\', 2);
  if (server_end == path.npos) return path.size();
  const std::size_t share_end = path.find('\\', server_end + 1);
  return share_end == path.npos ? path.size() : share_end + 1;
}

// Makes one level unless it exists; false after a failure, which is in io_result.
bool make_level(const std::string& path) {
  if (dir_exists(path)) return true;
  if (const std::uint32_t error = file_system().create_directory(path); error != 0) {
    set_io_error(error);
    return false;
  }
  return true;
}

}  // namespace

std::int32_t io_result() { return table().io_result; }

FileState file_state(std::int32_t n) {
  return n >= 1 && n < kFileNumbers ? table().files[n].state : FileState::Unassigned;
}

void file_assign(std::int32_t n, const p_string& name) {
  p_file* file = entry(n);
  if (!file) return;
  file->name = name;
  if (!file->reader && !file->writer) file->state = closed_state(*file);
}

void file_reset(std::int32_t n) {
  p_file* file = entry(n);
  if (!file) return;
  if (file->name.empty()) return set_io(IoResult::NotAssigned);
  close_stream(*file);  // a second open must not leave the first stream behind
  Opened<InputFile> opened = file_system().open_read(file->name.str());
  if (!opened.file) return set_io(IoResult::OpenForReadingFailed);
  file->reader = std::make_unique<LineReader>(std::move(opened.file));
  file->state = FileState::Reading;
}

void file_rewrite(std::int32_t n) {
  p_file* file = entry(n);
  if (!file) return;
  if (file->name.empty()) return set_io(IoResult::NotAssigned);
  close_stream(*file);
  Opened<OutputFile> opened = file_system().create_always(file->name.str());
  if (!opened.file) return set_io(IoResult::OpenForWritingFailed);
  file->writer = std::make_unique<BufferedWriter>(std::move(opened.file));
  file->state = FileState::Writing;
}

void file_close(std::int32_t n) {
  if (p_file* file = entry(n)) close_stream(*file);
}

// No operation opens a file for unbuffered access, so releasing is closing.
void file_release(std::int32_t n) { file_close(n); }

void file_print(std::int32_t n, const p_string& text, PrintEnd end, bool pad) {
  p_file* file = entry(n);
  if (!file) return;
  if (!file->writer || file->writer->failed()) return set_io(IoResult::WriteFailed);
  const std::int32_t width = value_settings().str_width;
  if (pad && width > text.length()) file->writer->write(std::string(width - text.length(), ' '));
  file->writer->write(text.view());
  if (end == PrintEnd::Blank) file->writer->write(" ");
  if (end == PrintEnd::LineEnd) file->writer->write("\r\n");
  if (file->writer->failed()) set_io(IoResult::WriteFailed);
}

void file_input(std::int32_t n, p_string& result) {
  result.clear();
  p_file* file = entry(n);
  if (!file) return;
  if (!file->reader || file->reader->failed()) return set_io(IoResult::ReadFailed);
  if (file->reader->at_end()) return;
  std::string line;
  if (!file->reader->read_line(line)) return set_io(IoResult::ReadFailed);
  result = p_string(std::move(line));
}

bool file_eof(std::int32_t n) {
  p_file* file = entry(n);
  if (!file) return true;
  if (!file->reader || file->reader->failed()) {
    set_io(IoResult::ReadFailed);
    return true;
  }
  if (file->reader->at_end()) return true;
  if (file->reader->failed()) set_io(IoResult::ReadFailed);
  return file->reader->failed();
}

void file_erase(std::int32_t n) {
  p_file* file = entry(n);
  if (!file) return;
  set_io_error(file_system().delete_file(file->name.str()));
}

std::int32_t block_read(const p_string& name, void* base, std::int32_t offset, std::int32_t count) {
  if (count < 1) return 0;
  std::byte* target = block_target(base, offset, count);
  Opened<InputFile> opened = file_system().open_read(name.str());
  if (!opened.file) {
    report_error(ErrorCode::FileNotReadable, name.view());
    return 0;
  }
  std::int32_t total = 0;
  while (total < count) {
    const std::int32_t got = opened.file->read(target + total, count - total);
    if (got < 0) {
      report_error(ErrorCode::FileNotReadable, name.view());
      return total;
    }
    if (got == 0) break;
    total += got;
  }
  return total;
}

void block_write(const p_string& name, const void* base, std::int32_t offset, std::int32_t count) {
  if (count < 1) return;  // the editor empties a file by itself, and relies on this
  const std::byte* bytes = block_target(base, offset, count);
  const std::string& target = name.str();
  Temporary temporary = create_temporary(target);
  if (!temporary.opened.file) {
    if (may_write_in_place(target, temporary.opened.error)) return write_in_place(target, bytes, count);
    return report_error(ErrorCode::FileNotCreatable, target);
  }
  const bool written = write_all(*temporary.opened.file, bytes, count);
  temporary.opened.file.reset();
  if (!written) {
    file_system().delete_file(temporary.name);
    return report_error(ErrorCode::WriteFault, target);
  }
  // A target that takes no replacement (read-only, held open, a folder) is one that cannot be created.
  if (file_system().replace_file(temporary.name, target) != 0) {
    file_system().delete_file(temporary.name);
    report_error(ErrorCode::FileNotCreatable, target);
  }
}

std::int32_t file_size(const p_string& name) {
  const auto info = file_system().find_first(name.str());
  if (info && !info->directory) return static_cast<std::int32_t>(info->size);
  report_warning(ErrorCode::FileNotFoundWarning, name.view());
  set_io(IoResult::WriteFailed);
  return info ? -2 : -1;
}

bool file_exists(const p_string& name) {
  const auto info = file_system().find_first(name.str());
  return info && !info->directory;
}

bool dir_exists(const p_string& path) {
  std::string_view text = path.view();
  if (text.size() <= 3) return file_system().drive_exists(std::string(text));
  if (text.ends_with('\\') || text.ends_with('/')) text.remove_suffix(1);
  const auto info = file_system().find_first(std::string(text));
  return info && info->directory;
}

void copy_file(const p_string& source, const p_string& target) {
  set_io(IoResult::Ok);
  const std::uint32_t error = file_system().copy_file(source.str(), target.str());
  if (error == 0) return;
  set_io(IoResult::WriteFailed);
  if (error == kErrorAccessDenied)
    report_error(ErrorCode::FileNotCreatable, target.view());
  else
    report_error(ErrorCode::FileNotReadable, source.view());
}

void make_dir(const p_string& path) {
  set_io(IoResult::Ok);
  const std::string& whole = path.str();
  // Each level from the root down: at every "\" but the first character's and a drive's.
  for (std::size_t at = std::max<std::size_t>(network_prefix_length(whole), 1); at < whole.size(); ++at) {
    if (whole[at] != '\\' || whole[at - 1] == ':') continue;
    if (!make_level(whole.substr(0, at))) return;
  }
  make_level(whole);
}

void change_dir(const p_string& path) {
  set_io(IoResult::Ok);
  set_io_error(file_system().set_current_directory(path.str()));
}

void close_all_files() {
  for (p_file& file : table().files) close_stream(file);
}

void reset_files() {
  for (p_file& file : table().files) {
    file.reader.reset();
    file.writer.reset();
    file = p_file();
  }
  table().io_result = 0;
}

namespace {

class NoFileSystem final : public FileSystem {
 public:
  Opened<InputFile> open_read(const std::string&) override { return {nullptr, kErrorInvalidFunction}; }
  Opened<OutputFile> create_always(const std::string&) override { return {nullptr, kErrorInvalidFunction}; }
  Opened<OutputFile> create_new(const std::string&) override { return {nullptr, kErrorInvalidFunction}; }
  std::uint32_t replace_file(const std::string&, const std::string&) override {
    return kErrorInvalidFunction;
  }
  std::uint32_t delete_file(const std::string&) override { return kErrorInvalidFunction; }
  std::optional<FileInfo> find_first(const std::string&) override { return std::nullopt; }
  bool drive_exists(const std::string&) override { return false; }
  std::uint32_t copy_file(const std::string&, const std::string&) override { return kErrorInvalidFunction; }
  std::uint32_t create_directory(const std::string&) override { return kErrorInvalidFunction; }
  std::uint32_t set_current_directory(const std::string&) override { return kErrorInvalidFunction; }
};

FileSystem*& installed_file_system() {
  static FileSystem* files = nullptr;
  return files;
}

}  // namespace

FileSystem* set_file_system(FileSystem* files) { return std::exchange(installed_file_system(), files); }

FileSystem& file_system() {
  static NoFileSystem none;
  return installed_file_system() ? *installed_file_system() : none;
}

}  // namespace quendra::runtime
