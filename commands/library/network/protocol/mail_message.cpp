#include "commands/library/network/protocol/mail_message.h"

#include <cctype>

namespace quendra::network {
namespace {

constexpr char kMonths[][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr char kWeekdays[][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr char kHex[] = "0123456789ABCDEF";
constexpr size_t kQuotedLineLength = 76;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::string TwoDigits(int value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// Splits at CR LF, lone CR and lone LF.
std::vector<std::string_view> HardLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::string Escaped(unsigned char c) { return {'=', kHex[c >> 4], kHex[c & 15]}; }

void QuoteLine(std::string_view line, std::vector<std::string>& out) {
  std::string current;
  for (size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    const bool at_end = i + 1 == line.size();
    std::string unit;
    if (c == '=' || (c < 32 && c != '\t') || c > 126 || (at_end && (c == ' ' || c == '\t'))) {
      unit = Escaped(c);
    } else if (c == '-' && current.empty() && i + 1 < line.size() && line[i + 1] == '-') {
      unit = Escaped(c);
    } else {
      unit.assign(1, static_cast<char>(c));
    }
    // A soft break ("=" at the end) keeps every line within 76 characters.
    if (current.size() + unit.size() > kQuotedLineLength - 1) {
      out.push_back(current + "=");
      current.clear();
      if (c == '-' && i + 1 < line.size() && line[i + 1] == '-') unit = Escaped(c);
    }
    current += unit;
  }
  out.push_back(std::move(current));
}

void AppendDataLine(std::string& block, std::string_view line) {
  for (std::string_view segment : HardLines(line)) {
    if (!segment.empty() && segment.front() == '.') block += '.';
    block.append(segment);
    block += "\r\n";
  }
}

}  // namespace

std::string AddressOf(std::string_view text) {
  const size_t open = text.rfind('<');
  if (open != text.npos) {
    const size_t close = text.find('>', open);
    if (close != text.npos) return std::string(Trim(text.substr(open + 1, close - open - 1)));
  }
  return std::string(Trim(text));
}

std::vector<std::string> SplitRecipients(std::string_view text) {
  std::vector<std::string> addresses;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] == '"') quoted = !quoted;
    if (i < text.size() && (quoted || text[i] != ',')) continue;
    std::string address = AddressOf(text.substr(start, i - start));
    if (!address.empty()) addresses.push_back(std::move(address));
    start = i + 1;
  }
  return addresses;
}

std::string Rfc822Date(const MailDate& date) {
  const int offset = date.utc_offset < 0 ? -date.utc_offset : date.utc_offset;
  return std::string(kWeekdays[(date.weekday % 7 + 7) % 7]) + ", " + std::to_string(date.day) + " " +
         kMonths[(date.month + 11) % 12] + " " + std::to_string(date.year) + " " + TwoDigits(date.hour) +
         ":" + TwoDigits(date.minute) + ":" + TwoDigits(date.second) + " " +
         (date.utc_offset < 0 ? "-" : "+") + TwoDigits(offset / 60) + TwoDigits(offset % 60);
}

std::vector<std::string> PlainMessage(const MailHeader& header, const std::vector<std::string>& body) {
  std::vector<std::string> lines = {
      "From: " + header.from,       "To: " + header.to,       "Date: " + Rfc822Date(header.date),
      "Subject: " + header.subject, "X-mailer: Quendra Mail", ""};
  lines.insert(lines.end(), body.begin(), body.end());
  return lines;
}

std::vector<std::string> MimeMessage(const MailHeader& header, std::string_view text,
                                     std::string_view file_name, std::string_view file_bytes) {
  const std::string boundary = "--" + std::string(kBoundary);
  std::vector<std::string> lines = {
      "From: " + header.from,
      "To: " + header.to,
      "Date: " + Rfc822Date(header.date),
      "Subject: " + header.subject,
      "Mime-Version: 1.0",
      "Content-Type: multipart/mixed; boundary=\"" + std::string(kBoundary) + "\"",
      "",
      boundary,
      "Content-Type: text/plain; charset=\"iso-8859-1\"",
      "Content-Transfer-Encoding: quoted-printable",
      ""};
  for (std::string& line : QuotedPrintable(text)) lines.push_back(std::move(line));
  lines.push_back(boundary);
  lines.push_back("Content-Type: file/unknown; name=\"" + std::string(file_name) + "\"");
  lines.push_back("Content-Transfer-Encoding: base64");
  lines.push_back("Content-Disposition: attachment; filename=\"" + std::string(file_name) + "\"");
  lines.push_back("");
  const std::string encoded = Base64(file_bytes);
  for (size_t at = 0; at < encoded.size(); at += kBase64LineLength) {
    lines.push_back(encoded.substr(at, kBase64LineLength));
  }
  lines.push_back("");
  lines.push_back(boundary + "--");
  return lines;
}

std::string FileNameOf(std::string_view path) {
  const size_t slash = path.find_last_of("\\/");
  return std::string(slash == path.npos ? path : path.substr(slash + 1));
}

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = bytes.size() - i;
    uint32_t group = static_cast<uint8_t>(bytes[i]) << 16;
    if (left > 1) group |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (left > 2) group |= static_cast<uint8_t>(bytes[i + 2]);
    out += kDigits[group >> 18];
    out += kDigits[(group >> 12) & 63];
    out += left > 1 ? kDigits[(group >> 6) & 63] : '=';
    out += left > 2 ? kDigits[group & 63] : '=';
  }
  return out;
}

std::vector<std::string> QuotedPrintable(std::string_view text) {
  std::vector<std::string> out;
  for (std::string_view line : HardLines(text)) QuoteLine(line, out);
  return out;
}

std::string DataBlock(const std::vector<std::string>& lines) {
  std::string block;
  for (const std::string& line : lines) AppendDataLine(block, line);
  block += ".\r\n";
  return block;
}

}  // namespace quendra::network
