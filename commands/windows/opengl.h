// The OGL layer: one OpenGL window at a time with its rendering context and quadric, primitives that
// stand on their base or are centred, textures from BMP files and bitmaps, picking, sprite records and
// the numbered vertex arrays. The functions give message numbers for the handlers to raise.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "commands/windows/drawing.h"
#include "commands/windows/opengl_api.h"
#include "common/formats/qngl_file.h"

namespace quendra {

// A vertex array: its own blocks, or blocks in the program's memory (CREATEQNGL).
struct QnglEntry {
  bool external = false;  // the blocks are the program's
  QnglArray owned;
  std::string kind, format;
  int32_t count = 0;
  const double* positions = nullptr;
  const double* textures = nullptr;
  const double* colors = nullptr;
  const double* normals = nullptr;
  void PointAtOwned();
  QnglView View() const;
};

struct OpenGLState {
  GlApi gl;
  HWND window = nullptr;
  HDC dc = nullptr;
  HWND dc_window = nullptr;  // the window whose DC `dc` is, also after DONE
  HGLRC context = nullptr;
  GLUquadric* quadric = nullptr;
  bool base_mode = true;
  GLuint texture = 0;
  double texture_repeat = 1.0;
  std::array<GLuint, 512> select_buffer = {};
  // The settings of the moment (SET "OGLW2H", "OGLDEPTH").
  double w2h = -1.0;
  int32_t depth = 100;

  std::vector<QnglEntry> arrays = std::vector<QnglEntry>(1);  // entry 0 stays empty
  int32_t current_array = 0;
  // The vertices of the array behind each enabled client array: V, T, C, N.
  std::array<int32_t, 4> enabled_counts = {-1, -1, -1, -1};
};

OpenGLState& OpenGL();

// INIT: 247 (with the library's name in `missing`), 401-405.
ErrorCode OglInit(HWND window, double r, double g, double b, int32_t lighting, int32_t pixel_format,
                  std::string* missing = nullptr);
void OglDone();
double OglClear();
double OglAspect();

// The shapes of the layer, drawn with the current texture.
void OglTriangle(double width, double height);
void OglQuad(double width, double height);
void OglPyramid(double width, double height, double depth);
void OglCuboid(double width, double height, double depth);
void OglCylinder(double base, double top, double height, int32_t slices, bool caps);
void OglDisk(double inner, double outer, int32_t slices);
void OglPartialDisk(double inner, double outer, int32_t slices, double start, double sweep);
void OglSphere(double radius, int32_t slices, int32_t stacks);
void OglSetTexture(GLuint texture, double repeat);
void OglFog(int32_t mode, double a, double b);
void OglBlendMode(int32_t mode);

// Textures: 300 when the file cannot be read, 406 for a file or bitmap that is no 24-bit picture.
struct TextureResult {
  GLuint name = 0;
  ErrorCode error = ErrorCode::None;
};
TextureResult OglTextureFromFile(const std::string& path, int32_t mode);
TextureResult OglTextureFromBitmap(HBITMAP bitmap, HDC dc, int32_t mode);

// Picking.
void OglStartTest(int32_t x, int32_t y, int32_t width, int32_t height);
int32_t OglEndTest();
// Window coordinates of a point (y from the top); z is the window depth.
struct ProjectedPoint {
  int32_t x, y;
  double z;
};
ProjectedPoint OglProject(double x, double y, double z);

// The sprite record of the language's OGLSPRITE structure, 277 bytes.
constexpr size_t kSpriteSize = 277;
// Draws and animates a sprite record in place; 411 for an unknown kind (the kind in `kind`).
ErrorCode OglDrawSprite(uint8_t* record, uint32_t now, std::string* kind);

// Vertex arrays.
int32_t QnglAdd(QnglEntry entry);
QnglEntry* QnglFind(int32_t number);  // null for a number outside 1 to the count or without format
ErrorCode QnglUse(int32_t number);
ErrorCode QnglDraw(int32_t first, int32_t count, std::string* kind);

// A bitmap of the rendered frame (the back buffer) of the OpenGL window, the region from x, y (counted
// from the top) of width by height; null without an OpenGL window.
HBITMAP OglFrameBitmap(int32_t x, int32_t y, int32_t width, int32_t height);
// The whole client area of the OpenGL window ("&OGLBMP").
HBITMAP OglWindowBitmap();

// Program end: the context and the window's DC are released, the libraries stay loaded.
void ReleaseOpenGL();

}  // namespace quendra
