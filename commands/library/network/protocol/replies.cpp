#include "commands/library/network/protocol/replies.h"

#include <algorithm>
#include <cctype>

namespace quendra::network {

bool FitsOneLine(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == text.npos;
}

void LineSplitter::Append(std::string_view bytes) {
  // Drop what was handed out before growing, so the buffer stays near one line long.
  if (start_ > 0) {
    pending_.erase(0, start_);
    start_ = 0;
  }
  pending_.append(bytes);
}

std::optional<std::string> LineSplitter::Next() {
  const size_t end = pending_.find('\n', start_);
  if (end == pending_.npos || end - start_ > kMaxLineLength) return std::nullopt;
  size_t stop = end;
  if (stop > start_ && pending_[stop - 1] == '\r') --stop;
  std::string line = pending_.substr(start_, stop - start_);
  start_ = end + 1;
  return line;
}

bool LineSplitter::overflowed() const {
  const size_t end = pending_.find('\n', start_);
  return (end == pending_.npos ? pending_.size() : end) - start_ > kMaxLineLength;
}

std::optional<std::string> Extension(const Reply& reply, std::string_view keyword) {
  // The first line is the greeting; each further line names one extension and its arguments.
  for (size_t i = 1; i < reply.lines.size(); ++i) {
    std::string_view line =
        std::string_view(reply.lines[i]).substr(std::min<size_t>(4, reply.lines[i].size()));
    const size_t end = line.find_first_of(" =");
    const std::string_view name = line.substr(0, end);
    if (name.size() != keyword.size()) continue;
    bool same = true;
    for (size_t c = 0; c < name.size() && same; ++c) {
      same = std::toupper(static_cast<unsigned char>(name[c])) ==
             std::toupper(static_cast<unsigned char>(keyword[c]));
    }
    if (same) return std::string(end == line.npos ? std::string_view() : line.substr(end + 1));
  }
  return std::nullopt;
}

int CodeOf(std::string_view line) {
  if (line.size() < 3 || line[0] < '1' || line[0] > '5') return 0;
  for (size_t i = 1; i < 3; ++i) {
    if (line[i] < '0' || line[i] > '9') return 0;
  }
  if (line.size() > 3 && line[3] != ' ' && line[3] != '-') return 0;
  return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}

ReplyReader::State ReplyReader::Feed(std::string line) {
  if (reply_.lines.size() >= kMaxReplyLines) return State::TooLong;
  const int code = CodeOf(line);
  if (reply_.lines.empty() && code == 0) return State::Malformed;
  // Inside a multi-line reply only a line with the first line's code and a blank (or nothing) ends it.
  const bool last =
      code != 0 && (reply_.lines.empty() || code == reply_.code) && (line.size() == 3 || line[3] == ' ');
  if (reply_.lines.empty()) reply_.code = code;
  reply_.lines.push_back(line);
  if (!last) return State::NeedMore;
  reply_.text = std::move(line);
  return State::Complete;
}

}  // namespace quendra::network
