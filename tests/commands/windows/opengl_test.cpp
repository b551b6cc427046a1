#include "commands/windows/opengl.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/win32/pictures.h"
#include "tests/commands/windows/graphics_fixture.h"

namespace quendra {
namespace {

std::string Picture(const char* name) { return std::string(QUENDRA_TEST_PICTURES) + "/" + name; }
std::string Written(const char* name) { return std::string(QUENDRA_TEST_PICTURES) + "/written/" + name; }

class OpenGLTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    ASSERT_EQ(OglInit(TheWindow().window, 0.0, 0.0, 1.0, 1, 0), ErrorCode::None);
    OglClear();
  }
  void TearDown() override {
    ReleaseOpenGL();
    GraphicsTest::TearDown();
  }

  // The rendered frame, bottom row first, as RGB.
  static std::vector<uint8_t> Frame() {
    GlApi& gl = OpenGL().gl;
    gl.glFinish();
    std::vector<uint8_t> pixels(kWidth * kHeight * 3);
    gl.glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
  // A pixel of the frame counted from the top, as a Windows colour.
  static COLORREF At(const std::vector<uint8_t>& frame, int x, int y) {
    const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 3;
    return RGB(frame[i], frame[i + 1], frame[i + 2]);
  }
  // Keeps the frame as a PNG file to look at.
  static void Keep(const std::vector<uint8_t>& frame, const char* name) {
    PixelImage image;
    image.width = kWidth;
    image.height = kHeight;
    image.channels = 3;
    image.pixels.resize(frame.size());
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const size_t from = (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 3,
                     to = (y * kWidth + x) * 3;
        image.pixels[to] = frame[from + 2];
        image.pixels[to + 1] = frame[from + 1];
        image.pixels[to + 2] = frame[from];
      }
    }
    WriteWholeFile(Written(name), *EncodePng(image));
  }
};

TEST(OpenGLInit, AFailedInitLeavesNoOpenGLWindow) {
  EXPECT_NE(OglInit(nullptr, 0, 0, 0, 0, 0), ErrorCode::None);
  EXPECT_EQ(OpenGL().window, nullptr);
  EXPECT_EQ(Drawing().opengl_window, nullptr);
}

TEST_F(OpenGLTest, ALitTexturedSceneShowsItsShapes) {
  GlApi& gl = OpenGL().gl;
  const TextureResult texture = OglTextureFromFile(Picture("bmp3.bmp"), 2);
  ASSERT_EQ(texture.error, ErrorCode::None);
  gl.glTranslated(-1.2, -0.8, -5);
  gl.glColor4f(1, 1, 1, 1);
  OglSetTexture(texture.name, 1.0);
  OglQuad(1.6, 1.6);  // blue above red
  OglSetTexture(0, 1.0);
  gl.glLoadIdentity();
  gl.glTranslated(1.2, -0.6, -5);
  gl.glRotated(30, 1, 1, 0);
  gl.glColor4f(1, 0.2f, 0.2f, 1);
  OglCuboid(1, 1, 1);
  gl.glLoadIdentity();
  gl.glTranslated(0, 0.9, -5);
  gl.glColor4f(0.2f, 1, 0.2f, 1);
  OglSphere(0.5, 24, 16);
  const auto frame = Frame();
  Keep(frame, "scene.png");
  EXPECT_EQ(At(frame, 2, 2), RGB(0, 0, 255));  // the clear colour
  const COLORREF upper = At(frame, 90, 90), lower = At(frame, 90, 150);
  EXPECT_GT(GetBValue(upper), 2 * GetRValue(upper)) << std::hex << upper;
  EXPECT_GT(GetRValue(lower), 2 * GetBValue(lower)) << std::hex << lower;
  const COLORREF cube = At(frame, 228, 150);
  EXPECT_GT(GetRValue(cube), GetGValue(cube)) << std::hex << cube;
  const COLORREF sphere = At(frame, 160, 60);
  EXPECT_GT(GetGValue(sphere), GetRValue(sphere)) << std::hex << sphere;
  EXPECT_EQ(gl.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(OpenGLTest, TexturesRefuseFilesThatAreNot24Bit) {
  EXPECT_EQ(OglTextureFromFile(Picture("missing.bmp"), 1).error, ErrorCode::FileNotReadable);
  EXPECT_EQ(OglTextureFromFile(Picture("eight.bmp"), 1).error, ErrorCode::BadTextureFile);
  EXPECT_EQ(OglTextureFromFile(Picture("true.png"), 1).error, ErrorCode::BadTextureFile);
  HBITMAP gone = CreateBitmap(2, 2, 1, 32, nullptr);
  DeleteObject(gone);
  EXPECT_EQ(OglTextureFromBitmap(gone, TheWindow().window_dc, 1).error, ErrorCode::BadTextureFile);
  HBITMAP bitmap = CreateCompatibleBitmap(TheWindow().window_dc, 8, 8);
  EXPECT_EQ(OglTextureFromBitmap(bitmap, TheWindow().window_dc, 3).error, ErrorCode::None);
  DeleteObject(bitmap);
}

TEST_F(OpenGLTest, PickingFindsTheNearestNameOrNone) {
  GlApi& gl = OpenGL().gl;
  OglStartTest(kWidth / 2, kHeight / 2, 1, 1);
  OglClear();
  gl.glTranslated(0, 0, -6);
  gl.glLoadName(3);
  OglCuboid(1, 1, 1);
  gl.glTranslated(0, 0, 2);  // nearer
  gl.glLoadName(7);
  OglCuboid(0.5, 0.5, 0.5);
  EXPECT_EQ(OglEndTest(), 7);
  GLint mode = 0;
  gl.glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
  OglStartTest(2, 2, 1, 1);
  gl.glLoadName(3);
  OglCuboid(0.1, 0.1, 0.1);
  EXPECT_EQ(OglEndTest(), -1);
}

TEST_F(OpenGLTest, ShapesStandOnTheirBaseOrAreCentred) {
  GlApi& gl = OpenGL().gl;
  gl.glTranslated(0, 0, -5);
  OpenGL().base_mode = true;
  EXPECT_EQ(OglProject(0, 0, 0).y, kHeight / 2);
  gl.glDisable(GL_LIGHTING);
  gl.glColor4f(1, 1, 1, 1);
  OglCuboid(1, 1, 1);
  auto frame = Frame();
  EXPECT_EQ(At(frame, kWidth / 2, kHeight / 2 + 10), RGB(0, 0, 255));  // below the base: nothing
  EXPECT_EQ(At(frame, kWidth / 2, kHeight / 2 - 10), RGB(255, 255, 255));
  OglClear();
  gl.glTranslated(0, 0, -5);
  OpenGL().base_mode = false;
  OglCuboid(1, 1, 1);
  frame = Frame();
  EXPECT_EQ(At(frame, kWidth / 2, kHeight / 2 + 10), RGB(255, 255, 255));
  GLint depth = 0;
  gl.glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  OglCylinder(0.5, 0.5, 1, 12, true);
  OglSphere(0.5, 12, 8);
  OglDisk(0.1, 0.5, 12);
  GLint after = 0;
  gl.glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
  EXPECT_EQ(after, depth);
}

// An OGLSPRITE record as the language lays it out.
struct Sprite {
  uint8_t bytes[kSpriteSize] = {};
  void Kind(const char* kind) { std::strncpy(reinterpret_cast<char*>(bytes), kind, 32); }
  void Set(size_t offset, double value) { std::memcpy(bytes + offset, &value, 8); }
  void SetInt(size_t offset, int32_t value) { std::memcpy(bytes + offset, &value, 4); }
  double Get(size_t offset) const {
    double value;
    std::memcpy(&value, bytes + offset, 8);
    return value;
  }
};

TEST_F(OpenGLTest, SpritesMoveWrapAndTurnByTheirRecord) {
  Sprite sprite;
  sprite.Kind("cuboid");
  sprite.Set(33, 5);       // posx above maxx
  sprite.Set(57, 1);       // posdx
  sprite.Set(81, 4);       // maxx
  sprite.Set(105, -4);     // minx
  sprite.Set(129, 350);    // rotx
  sprite.Set(153, 20);     // rotdx
  sprite.SetInt(213, -1);  // dtick: one step a draw
  sprite.SetInt(217, 3);   // wrap round
  sprite.Set(233, 1), sprite.Set(241, 1), sprite.Set(249, 1);
  ASSERT_EQ(OglDrawSprite(sprite.bytes, 1000, nullptr), ErrorCode::None);
  EXPECT_EQ(sprite.Get(33), -4);
  EXPECT_EQ(sprite.Get(129), 10);
  ASSERT_EQ(OglDrawSprite(sprite.bytes, 1010, nullptr), ErrorCode::None);
  EXPECT_EQ(sprite.Get(33), -3);
  int32_t tick;
  std::memcpy(&tick, sprite.bytes + 209, 4);
  EXPECT_EQ(tick, 1010);

  GLint depth = 0, after = 0;
  OpenGL().gl.glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  Sprite unknown;
  unknown.Kind("BLOB");
  std::string kind;
  EXPECT_EQ(OglDrawSprite(unknown.bytes, 1, &kind), ErrorCode::BadSpriteKind);
  EXPECT_EQ(kind, "BLOB");
  OpenGL().gl.glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
  EXPECT_EQ(after, depth);  // matrix and attributes popped before the error
}

TEST_F(OpenGLTest, VertexArraysFromAFileDrawInsideTheirBlocks) {
  const char text[] = "T;VC;1\n0,1,-3;1,1,0,1\n-1,-1,-3;1,1,0,1\n1,-1,-3;1,1,0,1\n";
  ASSERT_TRUE(WriteWholeFile(Written("triangle.qngl"),
                             std::span(reinterpret_cast<const uint8_t*>(text), sizeof text - 1)));
  const auto file = ReadWholeFile(Written("triangle.qngl"));
  QnglEntry entry;
  ASSERT_EQ(
      ReadQnglText(std::string_view(reinterpret_cast<const char*>(file->data()), file->size()), entry.owned),
      std::nullopt);
  EXPECT_EQ(QnglDraw(0, 3, nullptr), ErrorCode::QnglNotFound);  // nothing in use yet
  const int32_t number = QnglAdd(std::move(entry));
  EXPECT_EQ(QnglUse(number + 1), ErrorCode::QnglNotFound);
  ASSERT_EQ(QnglUse(number), ErrorCode::None);
  OpenGL().gl.glDisable(GL_LIGHTING);
  ASSERT_EQ(QnglDraw(0, 1000, nullptr), ErrorCode::None);  // cut to the three vertices
  const auto frame = Frame();
  EXPECT_EQ(At(frame, kWidth / 2, kHeight / 2), RGB(255, 255, 0));

  QnglEntry bad;
  bad.owned.kind = "X";
  bad.owned.format = "V";
  const int32_t bad_number = QnglAdd(std::move(bad));
  ASSERT_EQ(QnglUse(bad_number), ErrorCode::None);
  std::string kind;
  EXPECT_EQ(QnglDraw(0, 3, &kind), ErrorCode::BadQnglKind);
  EXPECT_EQ(kind, "X");
}

}  // namespace
}  // namespace quendra
