#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "commands/library/geometry_rules.h"

namespace quendra {
namespace {

std::vector<unsigned char> Record(std::initializer_list<double> values) {
  std::vector<unsigned char> bytes(values.size() * sizeof(double));
  size_t at = 0;
  for (const double value : values) std::memcpy(bytes.data() + sizeof(double) * at++, &value, sizeof value);
  return bytes;
}

bool Intersect(char type, const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  return RecordsIntersect(type, a.data(), b.data(), true);
}

TEST(Intersect, RectanglesCuboidsDiscsAndSpheres) {
  EXPECT_TRUE(Intersect('R', Record({0, 0, 10, 10}), Record({10, 0, 5, 5})));  // a shared edge
  EXPECT_FALSE(Intersect('R', Record({0, 0, 10, 10}), Record({10.5, 0, 5, 5})));
  EXPECT_TRUE(Intersect('R', Record({5, 5, 1, 1}), Record({0, 0, 10, 10})));  // inside
  EXPECT_FALSE(Intersect('C', Record({0, 0, 0, 1, 1, 1}), Record({0, 0, 2, 1, 1, 1})));
  EXPECT_TRUE(Intersect('C', Record({0, 0, 0, 1, 1, 1}), Record({1, 1, 1, 1, 1, 1})));
  EXPECT_TRUE(Intersect('D', Record({0, 0, 1}), Record({3, 4, 4})));
  EXPECT_FALSE(Intersect('D', Record({0, 0, 1}), Record({3, 4, 3.9})));
  EXPECT_TRUE(Intersect('S', Record({0, 0, 0, 1}), Record({1, 2, 2, 2})));
  EXPECT_FALSE(Intersect('S', Record({0, 0, 0, 1}), Record({1, 2, 2, 1.9})));
  EXPECT_EQ(RecordSize('O'), 277u);
  EXPECT_FALSE(RecordSize('Q'));
}

std::vector<unsigned char> Sprite(const std::string& type, double posx, double posy, double x, double y,
                                  double z) {
  std::vector<unsigned char> bytes(277, 0);
  std::memcpy(bytes.data(), type.data(), type.size());
  std::memcpy(bytes.data() + 33, &posx, 8);
  std::memcpy(bytes.data() + 41, &posy, 8);
  std::memcpy(bytes.data() + 233, &x, 8);
  std::memcpy(bytes.data() + 241, &y, 8);
  std::memcpy(bytes.data() + 249, &z, 8);
  return bytes;
}

TEST(Intersect, SpritesBecomeBoxesByTheirType) {
  // A sphere's x is its radius: two spheres of radius 1 at distance 2 touch.
  EXPECT_TRUE(Intersect('O', Sprite("sphere", 0, 0, 1, 0, 0), Sprite("Sphere", 2, 0, 1, 0, 0)));
  EXPECT_FALSE(Intersect('O', Sprite("sphere", 0, 0, 1, 0, 0), Sprite("sphere", 2.1, 0, 1, 0, 0)));
  // A cube's x is its width.
  EXPECT_FALSE(Intersect('O', Sprite("cube", 0, 0, 1, 1, 1), Sprite("cube", 1.5, 0, 1, 1, 1)));
  EXPECT_TRUE(Intersect('O', Sprite("cube", 0, 0, 1, 1, 1), Sprite("cube", 1, 0, 1, 1, 1)));
  // With the bottom at posy, a box reaching up from 0 misses one that ends at -0.5.
  const auto high = Sprite("cube", 0, 0, 1, 1, 1), low = Sprite("cube", 0, -1.5, 1, 1, 1);
  EXPECT_TRUE(RecordsIntersect('O', high.data(), low.data(), true) == false);
  EXPECT_FALSE(RecordsIntersect('O', high.data(), low.data(), false));
  EXPECT_TRUE(RecordsIntersect('O', high.data(), Sprite("cube", 0, -1, 1, 1, 1).data(), false));
}

}  // namespace
}  // namespace quendra
