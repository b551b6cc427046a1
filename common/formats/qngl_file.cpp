#include "common/formats/qngl_file.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "common/text/strings.h"

namespace quendra {
namespace {

constexpr QnglKind kKinds[] = {
    {"P", 0, 1},  {"L", 1, 2},  {"LS", 3, 1}, {"LL", 2, 1}, {"T", 4, 3},
    {"TS", 5, 1}, {"TF", 6, 1}, {"Q", 7, 4},  {"QS", 8, 1}, {"PY", 9, 1},
};

std::string WithoutBlanks(std::string_view text) {
  std::string result;
  for (char c : text) {
    if (c != ' ' && c != '\t') result += c;
  }
  return result;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// A number as written, or 0 for anything that is none.
double Number(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} ? value : 0.0;
}

std::optional<int64_t> WholeNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void StoreNumbers(std::string_view field, std::vector<double>& block, int32_t vertex, int size,
                  double* last = nullptr) {
  const auto numbers = Split(field, ',');
  for (int i = 0; i < size; ++i) {
    const double value = i < static_cast<int>(numbers.size()) ? Number(numbers[i]) : 0.0;
    block[static_cast<size_t>(vertex) * size + i] = value;
    if (last) last[i] = value;
  }
}

// The used lines of a text file: trimmed, blanks removed, empty lines and "/" comments skipped, each
// with its physical line number.
class UsedLines {
 public:
  explicit UsedLines(std::string_view text) {
    lines_ = Split(text, '\n');
    if (!lines_.empty() && lines_.back().empty()) lines_.pop_back();  // the final line break
  }
  std::optional<std::string> Next() {
    while (next_ < lines_.size()) {
      const std::string_view line = TrimControl(lines_[next_++]);
      if (line.empty() || line.front() == '/') continue;
      return WithoutBlanks(line);
    }
    return std::nullopt;
  }
  int line() const { return static_cast<int>(next_); }
  // The line that an early end is reported at.
  int end_line() const { return static_cast<int>(lines_.size()) + 1; }
  size_t remaining() const { return lines_.size() - next_; }

 private:
  std::vector<std::string_view> lines_;
  size_t next_ = 0;
};

struct Header {
  std::string kind, format;
  int64_t elements = 0;
  double centre[3] = {0, 0, 0};
  double length = 0.5;
};

Header ReadHeader(const std::string& line) {
  const auto fields = Split(line, ';');
  Header header;
  for (char c : fields[0]) header.kind += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  if (fields.size() > 1) header.format = std::string(fields[1]);
  if (fields.size() > 2) header.elements = WholeNumber(fields[2]).value_or(0);
  if (fields.size() > 3) {
    const auto numbers = Split(fields[3], ',');
    for (size_t i = 0; i < 4 && i < numbers.size(); ++i) {
      (i < 3 ? header.centre[i] : header.length) = Number(numbers[i]);
    }
  }
  return header;
}

}  // namespace

const QnglKind* FindQnglKind(std::string_view name) {
  for (const QnglKind& kind : kKinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

void QnglArray::Allocate(int32_t vertices) {
  count = vertices;
  const auto size = static_cast<size_t>(vertices);
  positions.assign(format.find('V') != std::string::npos ? size * kQnglPositionSize : 0, 0.0);
  textures.assign(format.find('T') != std::string::npos ? size * kQnglTextureSize : 0, 0.0);
  colors.assign(format.find('C') != std::string::npos ? size * kQnglColorSize : 0, 0.0);
  normals.assign(format.find('N') != std::string::npos ? size * kQnglNormalSize : 0, 0.0);
}

std::optional<int> ReadQnglText(std::string_view text, QnglArray& array) {
  UsedLines lines(text);
  const auto header_line = lines.Next();
  if (!header_line) return lines.end_line();
  const int header_number = lines.line();
  const Header header = ReadHeader(*header_line);
  array.kind = header.kind;
  array.format = header.format;
  if (header.kind.empty() || header.elements <= 0) return header_number;
  const QnglKind* kind = FindQnglKind(header.kind);
  if (!kind) return header_number;
  // Compared before multiplying: a count near the 64-bit limit must not overflow.
  if (header.elements > std::numeric_limits<int32_t>::max() / kind->vertices_per_element)
    return header_number;
  const int64_t vertices = header.elements * kind->vertices_per_element;
  // Every vertex takes a line of its own: a count that the file cannot hold ends early.
  if (static_cast<uint64_t>(vertices) > lines.remaining()) return lines.end_line();
  array.Allocate(static_cast<int32_t>(vertices));

  double last_position[3] = {0, 0, 0};
  for (int32_t vertex = 0; vertex < array.count; ++vertex) {
    const auto line = lines.Next();
    if (!line) return lines.end_line();
    const auto fields = Split(*line, ';');
    for (size_t i = 0; i < array.format.size(); ++i) {
      const std::string_view field = i < fields.size() ? fields[i] : std::string_view{};
      const char letter = array.format[i];
      if (letter == 'N') {
        if (!field.empty()) {
          StoreNumbers(field, array.normals, vertex, kQnglNormalSize);
          continue;
        }
        for (int axis = 0; axis < 3; ++axis) {
          const bool above = last_position[axis] > header.centre[axis];
          array.normals[static_cast<size_t>(vertex) * 3 + axis] = above ? header.length : -header.length;
        }
        continue;
      }
      if (field.empty()) return lines.line();
      switch (letter) {
        case 'V': StoreNumbers(field, array.positions, vertex, kQnglPositionSize, last_position); break;
        case 'T': StoreNumbers(field, array.textures, vertex, kQnglTextureSize); break;
        case 'C': StoreNumbers(field, array.colors, vertex, kQnglColorSize); break;
        default: return lines.line();
      }
    }
  }
  return std::nullopt;
}

bool ReadQnglData(Bytes file, QnglArray& array) {
  array.Allocate(0);
  if (!Inside(file, 0, kQnglHeaderSize) || std::memcmp(file.data(), "QNGL", 4) != 0) return false;
  const auto text = [&](size_t offset, size_t size) {
    return std::string(
        TrimControl(std::string_view(reinterpret_cast<const char*>(file.data()) + offset, size)));
  };
  array.kind = text(6, 2);
  array.format = text(8, 4);
  const int32_t count = *ReadLittle<int32_t>(file, 12);
  if (count < 0) return false;
  struct Block {
    char letter;
    uint32_t header_offset;
    int size;
    std::vector<double>& data;
  };
  Block blocks[] = {{'V', 16, kQnglPositionSize, array.positions},
                    {'T', 20, kQnglTextureSize, array.textures},
                    {'C', 24, kQnglColorSize, array.colors},
                    {'N', 28, kQnglNormalSize, array.normals}};
  for (const Block& block : blocks) {
    if (array.format.find(block.letter) == std::string::npos) continue;
    const uint32_t offset = *ReadLittle<uint32_t>(file, block.header_offset);
    if (static_cast<int32_t>(offset) < 0 || !Inside(file, offset, uint64_t{8} * block.size * count))
      return false;
  }
  array.Allocate(count);
  for (Block& block : blocks) {
    if (block.data.empty()) continue;
    const uint32_t offset = *ReadLittle<uint32_t>(file, block.header_offset);
    for (size_t i = 0; i < block.data.size(); ++i) block.data[i] = *ReadLittle<double>(file, offset + 8 * i);
  }
  return true;
}

std::vector<uint8_t> WriteQnglData(const QnglView& array) {
  std::string format(array.format);
  if (format.size() > 4) {
    format.clear();
    for (char letter : std::string_view("VTCN")) {
      if (array.format.find(letter) != std::string_view::npos) format += letter;
    }
  }
  std::string kind(array.kind.substr(0, 2));
  kind.resize(2, ' ');
  format.resize(4, ' ');
  const int32_t count = std::max(array.count, 0);
  struct Block {
    char letter;
    int size;
    std::span<const double> data;
  };
  const Block blocks[] = {{'V', kQnglPositionSize, array.positions},
                          {'T', kQnglTextureSize, array.textures},
                          {'C', kQnglColorSize, array.colors},
                          {'N', kQnglNormalSize, array.normals}};
  std::vector<uint8_t> file(kQnglHeaderSize);
  std::memcpy(file.data(), "QNGL\x01\x00", 6);
  std::memcpy(&file[6], kind.data(), 2);
  std::memcpy(&file[8], format.data(), 4);
  WriteLittle<int32_t>(&file[12], count);
  uint32_t offset = kQnglHeaderSize;
  for (size_t b = 0; b < std::size(blocks); ++b) {
    WriteLittle<uint32_t>(&file[16 + 4 * b], offset);
    if (format.find(blocks[b].letter) == std::string::npos) continue;
    const size_t values = static_cast<size_t>(count) * blocks[b].size;
    file.resize(file.size() + 8 * values);
    for (size_t i = 0; i < values; ++i) {
      const double value = i < blocks[b].data.size() ? blocks[b].data[i] : 0.0;
      WriteLittle<double>(&file[offset + 8 * i], value);
    }
    offset += static_cast<uint32_t>(8 * values);
  }
  return file;
}

QnglRange ClipQnglRange(int32_t first, int32_t count, int32_t available) {
  if (first < 0 || count <= 0 || first >= available) return {0, 0};
  return {first, std::min(count, available - first)};
}

}  // namespace quendra
