#include "commands/windows/opengl.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/formats/bmp_file.h"
#include "common/win32/pictures.h"

namespace quendra {
namespace {

constexpr GLbitfield kAllAttributes = 0xFFFFF;

GlApi& Gl() { return OpenGL().gl; }

void Perspective(double aspect) {
  GlApi& gl = Gl();
  gl.glMatrixMode(GL_PROJECTION);
  gl.glLoadIdentity();
  gl.gluPerspective(45.0, aspect, 0.1, OpenGL().depth);
  gl.glMatrixMode(GL_MODELVIEW);
}

// The viewport of the client area (a height of 0 counts as 1); the aspect for the perspective.
double SetViewport() {
  OpenGLState& state = OpenGL();
  RECT client = {};
  GetClientRect(state.window, &client);
  const int height = client.bottom > 0 ? client.bottom : 1;
  state.gl.glViewport(0, 0, client.right, height);
  return state.w2h > 0 ? state.w2h : static_cast<double>(client.right) / height;
}

void UploadTexture(GLuint name, int32_t mode, int32_t width, int32_t height, const uint8_t* pixels) {
  GlApi& gl = Gl();
  gl.glBindTexture(GL_TEXTURE_2D, name);
  const GLint magnify = mode == 1 ? GL_NEAREST : GL_LINEAR;
  const GLint minify = mode == 1 ? GL_NEAREST : mode == 2 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
  if (mode >= 1 && mode <= 3) {
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    gl.gluBuild2DMipmaps(GL_TEXTURE_2D, 3, width, height, GL_BGR_EXT, GL_UNSIGNED_BYTE, pixels);
  }
  gl.glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// The fields of an OGLSPRITE record by their byte offsets.
enum SpriteField : size_t {
  kPosX = 33,
  kPosDX = 57,
  kMaxX = 81,
  kMinX = 105,
  kRotX = 129,
  kRotDX = 153,
  kColor = 177,
  kLastTick = 209,
  kDTick = 213,
  kMode = 217,
  kTexture = 221,
  kTextureRepeat = 225,
  kSizeX = 233,
  kSizeY = 241,
  kSizeZ = 249,
  kA = 257,
  kB = 265,
};

double GetDouble(const uint8_t* record, size_t offset) {
  double value;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}
void SetDouble(uint8_t* record, size_t offset, double value) {
  std::memcpy(record + offset, &value, sizeof value);
}
int32_t GetInt(const uint8_t* record, size_t offset) {
  int32_t value;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}
void SetInt(uint8_t* record, size_t offset, int32_t value) {
  std::memcpy(record + offset, &value, sizeof value);
}

double Wrap360(double angle) {
  if (angle < 0) return angle + 360;
  if (angle > 360) return angle - 360;
  return angle;
}

void Animate(uint8_t* record, uint32_t now) {
  const int32_t dtick = GetInt(record, kDTick);
  if (dtick == 0) return;
  const double step =
      dtick < 0 ? 1.0 : (now - static_cast<uint32_t>(GetInt(record, kLastTick))) / double(dtick);
  const int32_t mode = GetInt(record, kMode);
  for (size_t axis = 0; axis < 3; ++axis) {
    const size_t position = kPosX + 8 * axis, movement = kPosDX + 8 * axis;
    double value = GetDouble(record, position) + step * GetDouble(record, movement);
    const double high = GetDouble(record, kMaxX + 8 * axis), low = GetDouble(record, kMinX + 8 * axis);
    if (mode == 1) {
      if (value > high) {
        SetDouble(record, movement, -std::fabs(GetDouble(record, movement)));
        value = high;
      } else if (value < low) {
        SetDouble(record, movement, std::fabs(GetDouble(record, movement)));
        value = low;
      }
    } else if (mode == 2) {
      value = std::clamp(value, low, high);
    } else if (mode == 3) {
      if (value > high) {
        value = low;
      } else if (value < low) {
        value = high;
      }
    }
    SetDouble(record, position, value);
    const size_t rotation = kRotX + 8 * axis;
    SetDouble(record, rotation,
              Wrap360(GetDouble(record, rotation) + step * GetDouble(record, kRotDX + 8 * axis)));
  }
}

}  // namespace

OpenGLState& OpenGL() {
  static OpenGLState state;
  return state;
}

void QnglEntry::PointAtOwned() {
  kind = owned.kind;
  format = owned.format;
  count = owned.count;
  positions = owned.positions.empty() ? nullptr : owned.positions.data();
  textures = owned.textures.empty() ? nullptr : owned.textures.data();
  colors = owned.colors.empty() ? nullptr : owned.colors.data();
  normals = owned.normals.empty() ? nullptr : owned.normals.data();
}

QnglView QnglEntry::View() const {
  const auto span = [&](const double* data, int size) {
    return data ? std::span<const double>(data, static_cast<size_t>(count) * size)
                : std::span<const double>();
  };
  return {kind,
          format,
          count,
          span(positions, kQnglPositionSize),
          span(textures, kQnglTextureSize),
          span(colors, kQnglColorSize),
          span(normals, kQnglNormalSize)};
}

ErrorCode OglInit(HWND window, double r, double g, double b, int32_t lighting, int32_t pixel_format,
                  std::string* missing) {
  OpenGLState& state = OpenGL();
  const char* not_found = nullptr;
  const GlLoad load = LoadGlApi(state.gl, &not_found);
  if (load != GlLoad::Loaded) {
    if (missing && not_found) *missing = not_found;
    return load == GlLoad::FunctionMissing ? ErrorCode::DllFunctionMissing : ErrorCode::DllLoadFailed;
  }
  PIXELFORMATDESCRIPTOR descriptor = {};
  descriptor.nSize = sizeof descriptor;
  descriptor.nVersion = 1;
  descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  descriptor.iPixelType = PFD_TYPE_RGBA;
  descriptor.cColorBits = 16;
  descriptor.cDepthBits = 16;
  HDC dc = GetDC(window);
  if (!dc) return ErrorCode::OpenGLNoDC;
  const int format = pixel_format > 0 ? pixel_format : ChoosePixelFormat(dc, &descriptor);
  ErrorCode failure = ErrorCode::None;
  HGLRC context = nullptr;
  if (format == 0) {
    failure = ErrorCode::OpenGLNoPixelFormat;
  } else if (!SetPixelFormat(dc, format, &descriptor)) {
    failure = ErrorCode::OpenGLPixelFormatNotSet;
  } else if (!(context = state.gl.wglCreateContext(dc))) {
    failure = ErrorCode::OpenGLNoContext;
  } else if (!state.gl.wglMakeCurrent(dc, context)) {
    failure = ErrorCode::OpenGLContextNotCurrent;
    state.gl.wglDeleteContext(context);
  }
  if (failure != ErrorCode::None) {
    ReleaseDC(window, dc);
    return failure;
  }
  // A context made before stays for the program: only one is current at a time.
  state.window = window;
  if (state.dc && state.dc_window != window && IsWindow(state.dc_window))
    ReleaseDC(state.dc_window, state.dc);
  state.dc = dc;
  state.dc_window = window;
  state.context = context;
  Drawing().opengl_window = window;

  GlApi& gl = state.gl;
  gl.glShadeModel(GL_SMOOTH);
  gl.glClearColor(static_cast<GLfloat>(r), static_cast<GLfloat>(g), static_cast<GLfloat>(b), 1.0f);
  const GLfloat fog_color[] = {static_cast<GLfloat>(r), static_cast<GLfloat>(g), static_cast<GLfloat>(b),
                               1.0f};
  gl.glFogi(GL_FOG_MODE, GL_EXP);
  gl.glFogfv(GL_FOG_COLOR, fog_color);
  gl.glHint(GL_FOG_HINT, GL_DONT_CARE);
  gl.glClearDepth(1.0);
  gl.glEnable(GL_DEPTH_TEST);
  gl.glDepthFunc(GL_LEQUAL);
  gl.glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  if (lighting >= 1) {
    gl.glEnable(GL_LIGHT0);
    gl.glEnable(GL_LIGHTING);
    gl.glEnable(GL_COLOR_MATERIAL);
    constexpr GLenum kModes[] = {GL_AMBIENT_AND_DIFFUSE, GL_DIFFUSE, GL_AMBIENT, GL_SPECULAR, GL_EMISSION};
    if (lighting <= 5) gl.glColorMaterial(GL_FRONT_AND_BACK, kModes[lighting - 1]);
  }
  if (state.quadric) gl.gluDeleteQuadric(state.quadric);
  state.quadric = gl.gluNewQuadric();
  gl.gluQuadricNormals(state.quadric, GLU_SMOOTH);
  gl.gluQuadricTexture(state.quadric, GL_TRUE);
  Perspective(SetViewport());
  gl.glLoadIdentity();
  return ErrorCode::None;
}

void OglDone() {
  OpenGLState& state = OpenGL();
  if (state.quadric) state.gl.gluDeleteQuadric(state.quadric);
  state.quadric = nullptr;
  state.window = nullptr;
  Drawing().opengl_window = nullptr;
}

double OglAspect() { return SetViewport(); }

double OglClear() {
  GlApi& gl = Gl();
  const double aspect = SetViewport();
  GLint mode = GL_RENDER;
  gl.glGetIntegerv(GL_RENDER_MODE, &mode);
  if (mode == GL_RENDER) Perspective(aspect);
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT);
  gl.glLoadIdentity();
  gl.glTranslated(0, 0, 0.0000001);
  return aspect;
}

TextureResult OglTextureFromFile(const std::string& path, int32_t mode) {
  const auto file = ReadWholeFile(path);
  if (!file) return {0, ErrorCode::FileNotReadable};
  const auto layout = ParseTextureBmp(*file);
  if (!layout) return {0, ErrorCode::BadTextureFile};
  GLuint name = 0;
  Gl().glGenTextures(1, &name);
  UploadTexture(name, mode, layout->width, layout->height, &(*file)[layout->pixel_offset]);
  return {name, ErrorCode::None};
}

TextureResult OglTextureFromBitmap(HBITMAP bitmap, HDC dc, int32_t mode) {
  BITMAP object = {};
  if (!GetObjectA(bitmap, sizeof object, &object) || object.bmWidth < 1 || object.bmHeight < 1) {
    return {0, ErrorCode::BadTextureFile};
  }
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), object.bmWidth, object.bmHeight, 1, 24, BI_RGB};
  std::vector<uint8_t> rows((static_cast<size_t>(object.bmWidth) * 3 + 3) / 4 * 4 * object.bmHeight);
  if (GetDIBits(dc, bitmap, 0, object.bmHeight, rows.data(), &info, DIB_RGB_COLORS) != object.bmHeight) {
    return {0, ErrorCode::BadTextureFile};
  }
  GLuint name = 0;
  Gl().glGenTextures(1, &name);
  UploadTexture(name, mode, object.bmWidth, object.bmHeight, rows.data());
  return {name, ErrorCode::None};
}

void OglStartTest(int32_t x, int32_t y, int32_t width, int32_t height) {
  OpenGLState& state = OpenGL();
  GlApi& gl = state.gl;
  GLint viewport[4] = {};
  gl.glGetIntegerv(GL_VIEWPORT, viewport);
  const double aspect =
      state.w2h > 0 ? state.w2h : static_cast<double>(viewport[2]) / std::max(viewport[3], 1);
  gl.glSelectBuffer(static_cast<GLsizei>(state.select_buffer.size()), state.select_buffer.data());
  gl.glRenderMode(GL_SELECT);
  gl.glInitNames();
  gl.glPushName(0);
  gl.glMatrixMode(GL_PROJECTION);
  gl.glPushMatrix();
  gl.glLoadIdentity();
  gl.gluPickMatrix(x, viewport[3] - y, width, height, viewport);
  gl.gluPerspective(45.0, aspect, 0.1, state.depth);
  gl.glMatrixMode(GL_MODELVIEW);
}

int32_t OglEndTest() {
  OpenGLState& state = OpenGL();
  GlApi& gl = state.gl;
  gl.glMatrixMode(GL_PROJECTION);
  gl.glPopMatrix();
  gl.glMatrixMode(GL_MODELVIEW);
  const GLint hits = gl.glRenderMode(GL_RENDER);
  if (hits <= 0) return -1;
  // Each record: name count, minimum and maximum depth, the names; stepped by its own name count.
  const auto& buffer = state.select_buffer;
  int32_t nearest = -1;
  GLuint nearest_depth = 0;
  bool found = false;
  size_t at = 0;
  for (GLint hit = 0; hit < hits && at + 3 <= buffer.size(); ++hit) {
    const GLuint names = buffer[at];
    if (names > buffer.size() - at - 3) break;
    if (names > 0 && (!found || buffer[at + 1] < nearest_depth)) {
      found = true;
      nearest_depth = buffer[at + 1];
      nearest = static_cast<int32_t>(buffer[at + 3]);
    }
    at += 3 + names;
  }
  return found ? nearest : -1;
}

ProjectedPoint OglProject(double x, double y, double z) {
  OpenGLState& state = OpenGL();
  GlApi& gl = state.gl;
  GLdouble model[16], projection[16];
  GLint viewport[4];
  gl.glGetDoublev(GL_MODELVIEW_MATRIX, model);
  gl.glGetDoublev(GL_PROJECTION_MATRIX, projection);
  gl.glGetIntegerv(GL_VIEWPORT, viewport);
  GLdouble wx = 0, wy = 0, wz = 0;
  gl.gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
  RECT client = {};
  GetClientRect(state.window, &client);
  return {static_cast<int32_t>(std::lround(wx)), static_cast<int32_t>(std::lround(client.bottom - wy)), wz};
}

ErrorCode OglDrawSprite(uint8_t* record, uint32_t now, std::string* kind_out) {
  OpenGLState& state = OpenGL();
  GlApi& gl = state.gl;
  const size_t length = strnlen(reinterpret_cast<const char*>(record), 33);
  std::string kind(reinterpret_cast<const char*>(record), length);
  for (char& c : kind) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  const double x = GetDouble(record, kSizeX), y = GetDouble(record, kSizeY), z = GetDouble(record, kSizeZ);
  const double a = GetDouble(record, kA), b = GetDouble(record, kB);
  const auto slices_a = static_cast<int32_t>(a), slices_b = static_cast<int32_t>(b);

  gl.glPushAttrib(kAllAttributes);
  gl.glPushMatrix();
  gl.glTranslated(GetDouble(record, kPosX), GetDouble(record, kPosX + 8), GetDouble(record, kPosX + 16));
  const double centre = kind == "SPHERE" ? x : (kind == "DISK" || kind == "PARTIALDISK") ? y : y / 2;
  if (state.base_mode) gl.glTranslated(0, centre, 0);
  gl.glRotated(GetDouble(record, kRotX), 1, 0, 0);
  gl.glRotated(GetDouble(record, kRotX + 8), 0, 1, 0);
  gl.glRotated(GetDouble(record, kRotX + 16), 0, 0, 1);
  if (state.base_mode) gl.glTranslated(0, -centre, 0);
  gl.glColor4f(static_cast<GLfloat>(GetDouble(record, kColor)),
               static_cast<GLfloat>(GetDouble(record, kColor + 8)),
               static_cast<GLfloat>(GetDouble(record, kColor + 16)),
               static_cast<GLfloat>(GetDouble(record, kColor + 24)));
  OglSetTexture(static_cast<GLuint>(GetInt(record, kTexture)), GetDouble(record, kTextureRepeat));
  bool known = true;
  if (kind == "CUBOID") {
    OglCuboid(x, y, z);
  } else if (kind == "PYRAMID") {
    OglPyramid(x, y, z);
  } else if (kind == "QUAD") {
    OglQuad(x, y);
  } else if (kind == "TRIANGLE") {
    OglTriangle(x, y);
  } else if (kind == "CYLINDER" || kind == "TUBE") {
    OglCylinder(x, y, z, slices_b, kind == "CYLINDER");
  } else if (kind == "DISK") {
    OglDisk(x, y, slices_b);
  } else if (kind == "PARTIALDISK") {
    OglPartialDisk(x, y, slices_b, z, a);
  } else if (kind == "SPHERE") {
    OglSphere(x, slices_a, slices_b);
  } else if (kind == "LIST") {
    gl.glCallList(static_cast<GLuint>(slices_a));
  } else {
    known = false;
  }
  gl.glPopMatrix();
  gl.glPopAttrib();
  if (!known) {
    if (kind_out) *kind_out = kind;
    return ErrorCode::BadSpriteKind;
  }
  if (GetInt(record, kLastTick) == 0) SetInt(record, kLastTick, static_cast<int32_t>(now));
  Animate(record, now);
  SetInt(record, kLastTick, static_cast<int32_t>(now));
  return ErrorCode::None;
}

int32_t QnglAdd(QnglEntry entry) {
  OpenGLState& state = OpenGL();
  state.arrays.push_back(std::move(entry));
  // Owned blocks moved with the entry: point at them where they are now.
  QnglEntry& added = state.arrays.back();
  if (!added.external) added.PointAtOwned();
  return static_cast<int32_t>(state.arrays.size() - 1);
}

QnglEntry* QnglFind(int32_t number) {
  OpenGLState& state = OpenGL();
  if (number < 1 || number >= static_cast<int32_t>(state.arrays.size())) return nullptr;
  QnglEntry& entry = state.arrays[number];
  return entry.format.empty() ? nullptr : &entry;
}

ErrorCode QnglUse(int32_t number) {
  QnglEntry* entry = QnglFind(number);
  if (!entry) return ErrorCode::QnglNotFound;
  OpenGLState& state = OpenGL();
  GlApi& gl = state.gl;
  for (char letter : entry->format) {
    switch (letter) {
      case 'V':
        gl.glVertexPointer(3, GL_DOUBLE, 0, entry->positions);
        gl.glEnableClientState(GL_VERTEX_ARRAY);
        state.enabled_counts[0] = entry->positions ? entry->count : 0;
        break;
      case 'T':
        gl.glTexCoordPointer(2, GL_DOUBLE, 0, entry->textures);
        gl.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        state.enabled_counts[1] = entry->textures ? entry->count : 0;
        break;
      case 'C':
        gl.glColorPointer(4, GL_DOUBLE, 0, entry->colors);
        gl.glEnableClientState(GL_COLOR_ARRAY);
        state.enabled_counts[2] = entry->colors ? entry->count : 0;
        break;
      case 'N':
        gl.glNormalPointer(GL_DOUBLE, 0, entry->normals);
        gl.glEnableClientState(GL_NORMAL_ARRAY);
        state.enabled_counts[3] = entry->normals ? entry->count : 0;
        break;
      default: break;
    }
  }
  state.current_array = number;
  return ErrorCode::None;
}

ErrorCode QnglDraw(int32_t first, int32_t count, std::string* kind_out) {
  OpenGLState& state = OpenGL();
  if (state.current_array == 0) return ErrorCode::QnglNotFound;
  const QnglEntry& entry = state.arrays[state.current_array];
  const QnglKind* kind = FindQnglKind(entry.kind);
  if (!kind) {
    if (kind_out) *kind_out = entry.kind;
    return ErrorCode::BadQnglKind;
  }
  // Arrays of an earlier USEQNGL may still be enabled: draw no further than the shortest.
  int32_t available = entry.count;
  for (int32_t enabled : state.enabled_counts) {
    if (enabled >= 0) available = std::min(available, enabled);
  }
  const QnglRange range = ClipQnglRange(first, count, available);
  if (range.count > 0) state.gl.glDrawArrays(kind->primitive, range.first, range.count);
  return ErrorCode::None;
}

HBITMAP OglFrameBitmap(int32_t x, int32_t y, int32_t width, int32_t height) {
  OpenGLState& state = OpenGL();
  if (!state.window || !state.context || width < 1 || height < 1) return nullptr;
  GlApi& gl = state.gl;
  RECT client = {};
  GetClientRect(state.window, &client);
  // Read from the rendering itself: a copy of the window's DC need not see what OpenGL drew.
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  gl.glFinish();
  gl.glReadBuffer(GL_BACK);
  gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
  gl.glReadPixels(x, client.bottom - y - height, width, height, GL_BGRA_EXT, GL_UNSIGNED_BYTE, pixels.data());
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB};  // bottom-up, as OpenGL reads
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

HBITMAP OglWindowBitmap() {
  RECT client = {};
  GetClientRect(OpenGL().window, &client);
  return OglFrameBitmap(0, 0, client.right, client.bottom);
}

void ReleaseOpenGL() {
  OpenGLState& state = OpenGL();
  if (state.context) {
    state.gl.wglMakeCurrent(nullptr, nullptr);
    state.gl.wglDeleteContext(state.context);
  }
  if (state.quadric) state.gl.gluDeleteQuadric(state.quadric);
  if (state.dc && IsWindow(state.dc_window)) ReleaseDC(state.dc_window, state.dc);
  GlApi api = state.gl;
  state = OpenGLState{};
  state.gl = api;
}

}  // namespace quendra
