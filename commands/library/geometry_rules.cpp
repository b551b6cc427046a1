#include "commands/library/geometry_rules.h"

#include <cmath>
#include <cstring>
#include <string>

#include "common/text/strings.h"

namespace quendra {

namespace {

// A box: left, bottom, front and the extents.
struct Box {
  double x, y, z, w, h, d;
};

double At(const unsigned char* record, size_t index) {
  double value;
  std::memcpy(&value, record + index * sizeof(double), sizeof value);
  return value;
}

bool Overlap(double position1, double extent1, double position2, double extent2) {
  return position2 + extent2 >= position1 && position2 <= position1 + extent1;
}

bool BoxesOverlap(const Box& a, const Box& b) {
  return Overlap(a.x, a.w, b.x, b.w) && Overlap(a.y, a.h, b.y, b.h) && Overlap(a.z, a.d, b.z, b.d);
}

// The sprite's type text (33 bytes) comes first, then its doubles.
constexpr size_t kSpriteText = 33;
constexpr size_t kSpriteSizes = kSpriteText + 8 * 22 + 4 * 4 + 8;  // x, y, z behind the ticks and texture

double SpriteDouble(const unsigned char* sprite, size_t offset) {
  double value;
  std::memcpy(&value, sprite + offset, sizeof value);
  return value;
}

Box SpriteBox(const unsigned char* sprite, bool posmode_centred) {
  const size_t length = strnlen(reinterpret_cast<const char*>(sprite), kSpriteText);
  const std::string type = UpperAnsi(std::string_view(reinterpret_cast<const char*>(sprite), length));
  double x = SpriteDouble(sprite, kSpriteSizes);
  double y = SpriteDouble(sprite, kSpriteSizes + 8);
  double z = SpriteDouble(sprite, kSpriteSizes + 16);
  const auto in = [&](std::string_view names) {
    return !type.empty() && names.find(type) != std::string_view::npos;
  };
  if (in(" CYLINDER TUBE")) {
    x *= 2;
  } else if (in(" SPHERE")) {
    x *= 2;
    y = x;
  } else if (in(" QUAD TRIANGLE")) {
    z = 0;
  } else if (in(" DISK PARTIALDISK")) {
    x *= 2;
    y = x;
    z = 0;
  }
  const double posx = SpriteDouble(sprite, kSpriteText);
  const double posy = SpriteDouble(sprite, kSpriteText + 8);
  const double posz = SpriteDouble(sprite, kSpriteText + 16);
  return {posx - x / 2, posmode_centred ? posy - y / 2 : posy, posz - z / 2, x, y, z};
}

}  // namespace

std::optional<size_t> RecordSize(char type) {
  switch (type) {
    case 'R': return 32;
    case 'D': return 24;
    case 'C': return 48;
    case 'S': return 32;
    case 'O': return 277;
    default: return std::nullopt;
  }
}

bool RecordsIntersect(char type, const unsigned char* a, const unsigned char* b, bool posmode_centred) {
  switch (type) {
    case 'R':
      return BoxesOverlap({At(a, 0), At(a, 1), 0, At(a, 2), At(a, 3), 0},
                          {At(b, 0), At(b, 1), 0, At(b, 2), At(b, 3), 0});
    case 'C':
      return BoxesOverlap({At(a, 0), At(a, 1), At(a, 2), At(a, 3), At(a, 4), At(a, 5)},
                          {At(b, 0), At(b, 1), At(b, 2), At(b, 3), At(b, 4), At(b, 5)});
    case 'D': return std::hypot(At(a, 0) - At(b, 0), At(a, 1) - At(b, 1)) <= At(a, 2) + At(b, 2);
    case 'S':
      return std::sqrt(std::pow(At(a, 0) - At(b, 0), 2) + std::pow(At(a, 1) - At(b, 1), 2) +
                       std::pow(At(a, 2) - At(b, 2), 2)) <= At(a, 3) + At(b, 3);
    case 'O': return BoxesOverlap(SpriteBox(a, posmode_centred), SpriteBox(b, posmode_centred));
    default: return false;
  }
}

}  // namespace quendra
