// The mail texts that the SMTP sub-commands build: addresses for the envelope, the header block, the
// MIME message with one attachment, and the DATA block as it goes on the wire.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quendra::network {

// The fixed boundary of the MIME message; programs and their readers know it.
inline constexpr std::string_view kBoundary = "22334466";
inline constexpr size_t kBase64LineLength = 72;

// The address of "Name <address>" (the part in angle brackets), else the trimmed text.
std::string AddressOf(std::string_view text);
// The addresses of a recipients text: split at commas outside double quotes, each part trimmed and
// reduced to its address; empty parts are skipped.
std::vector<std::string> SplitRecipients(std::string_view text);

struct MailDate {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int weekday = 0;     // 0 Sunday
  int utc_offset = 0;  // minutes that local time is ahead of UTC
};
// "Tue, 3 Feb 2026 09:05:07 +0100".
std::string Rfc822Date(const MailDate& date);

struct MailHeader {
  std::string from, to, subject;
  MailDate date;
};
// The header block, the empty line, then the body lines as they are.
std::vector<std::string> PlainMessage(const MailHeader& header, const std::vector<std::string>& body);
// The multipart message: the text as quoted-printable, the file's bytes as Base64 in lines of 72.
std::vector<std::string> MimeMessage(const MailHeader& header, std::string_view text,
                                     std::string_view file_name, std::string_view file_bytes);

// The part of a path after its last "\" or "/".
std::string FileNameOf(std::string_view path);

std::string Base64(std::string_view bytes);
// Quoted-printable (RFC 2045) in lines of at most 76 characters. Lone CR and LF count as line breaks.
// A line that begins with "--" gets its first "-" as =2D, so that no text can pass as a boundary.
std::vector<std::string> QuotedPrintable(std::string_view text);

// The DATA block of the message lines: every line break inside a line (CR LF, lone CR, lone LF)
// becomes CR LF, a point at the start of a line is doubled, each line ends with CR LF, and the block
// ends with the line of one point.
std::string DataBlock(const std::vector<std::string>& lines);

}  // namespace quendra::network
