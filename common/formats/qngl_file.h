// Vertex arrays and their two files: the text form, written by hand, and the binary form that programs
// save and load. Each array has a kind (the primitive it draws), a format (the letters of the blocks it
// holds: V positions, T texture coordinates, C colours, N normals) and a vertex count; every block holds
// exactly count vertices, zero-filled where nothing was read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/bytes.h"

namespace quendra {

// Doubles per vertex of each block.
constexpr int kQnglPositionSize = 3, kQnglTextureSize = 2, kQnglColorSize = 4, kQnglNormalSize = 3;
constexpr uint32_t kQnglHeaderSize = 32;

struct QnglKind {
  std::string_view name;
  uint32_t primitive;  // the OpenGL primitive, GL_POINTS (0) to GL_POLYGON (9)
  int32_t vertices_per_element;
};

// The kind of that name, or null.
const QnglKind* FindQnglKind(std::string_view name);

// The blocks of an array, wherever they are kept (the program's memory, for arrays it made itself).
struct QnglView {
  std::string_view kind, format;
  int32_t count = 0;
  std::span<const double> positions, textures, colors, normals;
};

// An array that owns its blocks.
struct QnglArray {
  std::string kind, format;
  int32_t count = 0;
  std::vector<double> positions, textures, colors, normals;

  QnglView View() const { return {kind, format, count, positions, textures, colors, normals}; }
  // Makes the blocks of the format's letters, zero-filled, for `vertices` vertices.
  void Allocate(int32_t vertices);
};

// Reads the text form into `array`; on failure `array` keeps what was read so far and the result is the
// number of the line at fault (an early end counts as the line after the last).
std::optional<int> ReadQnglText(std::string_view text, QnglArray& array);

// Reads the binary form; false for a short header, a wrong magic, a negative count or a block not wholly
// inside the file (then `array` has no blocks and a count of 0).
bool ReadQnglData(Bytes file, QnglArray& array);

// The binary form. A format longer than four letters is written as its letters V, T, C, N once each.
std::vector<uint8_t> WriteQnglData(const QnglView& array);

// The part of first, count that lies inside blocks of `available` vertices; count 0 when none does.
struct QnglRange {
  int32_t first, count;
};
QnglRange ClipQnglRange(int32_t first, int32_t count, int32_t available);

}  // namespace quendra
