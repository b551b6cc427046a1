// The text side of a channel, read through a buffer and written at once, and the directory helper.
#include <string>

#include "commands/library/channels.h"

namespace quendra {

namespace {

constexpr size_t kReadAhead = 65536;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsDrive(std::string_view path) { return path.size() == 2 && path[1] == ':'; }

}  // namespace

// --- The text side ------------------------------------------------------------------------------------

uint32_t OpenText(Channel& channel, TextMode mode, FileCreation creation) {
  channel.buffer.clear();
  channel.buffer_at = 0;
  channel.text_end = false;
  channel.text_mode = TextMode::Closed;
  const FileAccess access = mode == TextMode::Input ? FileAccess::Read : FileAccess::Write;
  if (const uint32_t error = channel.text.Open(channel.name, access, creation)) return error;
  channel.text_mode = mode;
  return 0;
}

uint32_t WriteText(Channel& channel, std::string_view text) {
  if (channel.text_mode != TextMode::Output) return Code(IoError::NotOpenForOutput);
  return channel.text.Write(text.data(), text.size());
}

namespace {

// Reads more of the file behind the buffer; false at its end.
bool FillBuffer(Channel& channel, uint32_t& error) {
  if (channel.text_end) return false;
  channel.buffer.erase(0, channel.buffer_at);
  channel.buffer_at = 0;
  const size_t kept = channel.buffer.size();
  channel.buffer.resize(kept + kReadAhead);
  size_t read = 0;
  error = channel.text.Read(channel.buffer.data() + kept, kReadAhead, read);
  channel.buffer.resize(kept + read);
  if (read == 0) channel.text_end = true;
  return read > 0;
}

}  // namespace

uint32_t ReadLine(Channel& channel, std::string& line) {
  line.clear();
  if (channel.text_mode != TextMode::Input) return Code(IoError::NotOpenForInput);
  uint32_t error = 0;
  size_t scanned = channel.buffer_at;
  for (;;) {
    const size_t end = channel.buffer.find_first_of("\r\n", scanned);
    // Without a line end in the buffer, or with a CR as its last byte (its LF may follow), read on and
    // scan again from where the search stopped.
    const bool open_cr = end != std::string::npos && channel.buffer[end] == '\r' &&
                         end + 1 == channel.buffer.size() && !channel.text_end;
    if (end == std::string::npos || open_cr) {
      const size_t offset = (end == std::string::npos ? channel.buffer.size() : end) - channel.buffer_at;
      if (!FillBuffer(channel, error) && end == std::string::npos) break;
      scanned = channel.buffer_at + offset;
      continue;
    }
    line.assign(channel.buffer, channel.buffer_at, end - channel.buffer_at);
    size_t next = end + 1;
    if (channel.buffer[end] == '\r' && next < channel.buffer.size() && channel.buffer[next] == '\n') ++next;
    channel.buffer_at = next;
    return 0;
  }
  // The last line needs no line end.
  line.assign(channel.buffer, channel.buffer_at);
  channel.buffer_at = channel.buffer.size();
  return error;
}

bool TextAtEnd(Channel& channel, uint32_t& error) {
  error = 0;
  if (channel.text_mode != TextMode::Input) {
    error = Code(IoError::NotOpenForInput);
    return true;
  }
  if (channel.buffer_at < channel.buffer.size()) return false;
  return !FillBuffer(channel, error);
}

void CloseChannel(Channel& channel) {
  channel.text.Close();
  channel.text_mode = TextMode::Closed;
  channel.buffer.clear();
  channel.buffer_at = 0;
  channel.binary.Close();
}

bool MakeDirPath(std::string path) {
  if (!path.empty() && IsSeparator(path.back())) path.pop_back();
  // Only the empty path and a bare drive stand for themselves.
  if (path.empty() || IsDrive(path) || IsDirectory(path)) return true;
  const size_t slash = path.find_last_of("\\/");
  if (slash != std::string::npos && !MakeDirPath(path.substr(0, slash + 1))) return false;
  return MakeDirectory(path) == 0;
}

}  // namespace quendra
