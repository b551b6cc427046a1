// The line-and-reply layer that the FTP and SMTP clients share: the bytes of a control connection are
// cut into lines, and lines into replies of a three-digit code. A reply may span lines: "123-first",
// any lines, "123 last" (FTP and SMTP write it the same way). A server that never ends a line or a
// reply, or that writes no code, makes the reader fail; it never grows without bound.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendra::network {

// Longest line and most lines of one reply that a reader takes; beyond them the reply is refused.
inline constexpr size_t kMaxLineLength = 8192;
inline constexpr size_t kMaxReplyLines = 1000;

// Whether a text may go into one command line: CR, LF and NUL would end the line early and let the
// rest of the text pass as a command or header of its own.
bool FitsOneLine(std::string_view text);

// Cuts received bytes into lines at LF; a CR before the LF is dropped.
class LineSplitter {
 public:
  void Append(std::string_view bytes);
  // The next whole line, or nothing while the line is still incomplete.
  std::optional<std::string> Next();
  // The unfinished line has grown beyond kMaxLineLength.
  bool overflowed() const;

 private:
  std::string pending_;
  size_t start_ = 0;
};

struct Reply {
  int code = 0;
  std::string text;                // the last line, code included
  std::vector<std::string> lines;  // every line, code included

  bool Positive() const { return code >= 200 && code < 300; }
  bool Preliminary() const { return code >= 100 && code < 200; }
  bool Intermediate() const { return code >= 300 && code < 400; }
};

// Gathers the lines of one reply.
class ReplyReader {
 public:
  enum class State { NeedMore, Complete, Malformed, TooLong };

  State Feed(std::string line);
  const Reply& reply() const { return reply_; }
  // Forgets the reply, for the next one.
  void Reset() { reply_ = {}; }

 private:
  Reply reply_;
};

// What an EHLO reply says of an extension ("250-AUTH LOGIN PLAIN" gives "LOGIN PLAIN" for "AUTH"),
// or nothing when the server does not offer it. The keyword is matched without regard to case.
std::optional<std::string> Extension(const Reply& reply, std::string_view keyword);

// The code at the front of a line ("250 ok", "250-more", "250"), or 0 when it has none.
int CodeOf(std::string_view line);

}  // namespace quendra::network
