// The function family OGL: its sub-functions by name, every other OpenGL, GLU or WGL function by its
// own name with the program's arguments, and the vertex arrays with their files; %OGLERROR.
#include <windows.h>

#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "commands/windows/graphics_call.h"
#include "commands/windows/opengl.h"
#include "commands/windows/qngl_statements.h"
#include "commands/windows/window_procedures.h"
#include "commands/windows/windows_family.h"
#include "common/text/strings.h"
#include "common/win32/pictures.h"
#include "engine/call.h"
#include "engine/program.h"

namespace quendra {
namespace {

constexpr size_t kMaxPassedArguments = 15;

GlApi& Gl() { return OpenGL().gl; }
void ReturnOne(Call& call) { call.ReturnInt(1); }
float Single(double value) { return static_cast<float>(value); }

// The next argument, the last one when no other follows.
int32_t NextInt(Call& call) { return call.More() ? call.Int() : call.LastInt(); }

// ---- Calls by name ------------------------------------------------------------------------------

template <size_t... kIndex>
uint32_t CallStdcall(FARPROC function, const std::array<uint32_t, kMaxPassedArguments>& arguments,
                     std::index_sequence<kIndex...>) {
  using Target = uint32_t(WINAPI*)(decltype(kIndex, uint32_t{})...);
  return reinterpret_cast<Target>(reinterpret_cast<void*>(function))(arguments[kIndex]...);
}

template <size_t... kCount>
uint32_t CallWithCount(FARPROC function, const std::array<uint32_t, kMaxPassedArguments>& arguments,
                       size_t count, std::index_sequence<kCount...>) {
  uint32_t result = 0;
  // The callee takes exactly its own arguments off the stack, so the count must match the call.
  ((count == kCount ? (result = CallStdcall(function, arguments, std::make_index_sequence<kCount>{}), 0) : 0),
   ...);
  return result;
}

void CallByName(Call& call, const char* library, const std::string& name) {
  HMODULE module = LoadLibraryA(library);
  if (!module) {
    call.Fail(ErrorCode::DllLoadFailed, name);
    return;
  }
  FARPROC function = GetProcAddress(module, name.c_str());
  if (!function) {
    FreeLibrary(module);
    call.Fail(ErrorCode::DllFunctionMissing, name);
    return;
  }
  std::array<uint32_t, kMaxPassedArguments> arguments = {};
  std::vector<std::string> texts;  // alive until the call returns
  texts.reserve(kMaxPassedArguments);
  size_t count = 0;
  while (count < kMaxPassedArguments && call.HasArguments()) {
    const Value value = call.More() ? call.Any() : call.LastAny();
    if (value.type == ValueType::Float) {
      const float single = Single(value.number);
      std::memcpy(&arguments[count], &single, sizeof single);
    } else if (value.IsText()) {
      texts.push_back(value.text());
      arguments[count] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(texts.back().c_str()));
    } else {
      arguments[count] = static_cast<uint32_t>(value.integer);
    }
    ++count;
  }
  const uint32_t result =
      CallWithCount(function, arguments, count, std::make_index_sequence<kMaxPassedArguments + 1>{});
  FreeLibrary(module);
  call.ReturnInt(static_cast<int32_t>(result));
}

// ---- Sub-functions ------------------------------------------------------------------------------

void OglInitCall(Call& call) {
  auto* window = reinterpret_cast<HWND>(static_cast<intptr_t>(call.Int()));
  const double r = call.Float(), g = call.Float(), b = call.Float();
  const int32_t lighting = NextInt(call);
  const int32_t format = call.HasArguments() ? call.LastInt() : 0;
  const Options& options = call.program().options();
  OpenGL().w2h = options.ogl_w2h;
  OpenGL().depth = options.ogl_depth;
  std::string missing;
  const ErrorCode message = OglInit(window, r, g, b, lighting, format, &missing);
  if (message != ErrorCode::None) {
    call.Fail(message, missing);
    call.ReturnInt(0);
    return;
  }
  call.ReturnInt(static_cast<int32_t>(reinterpret_cast<intptr_t>(OpenGL().dc)));
}

void OglDoneCall(Call& call) {
  OglDone();
  ReturnOne(call);
}

void OglShow(Call& call) { call.ReturnInt(SwapBuffers(OpenGL().dc) ? 1 : 0); }

void OglClearCall(Call& call) {
  OpenGL().w2h = call.program().options().ogl_w2h;
  OpenGL().depth = call.program().options().ogl_depth;
  call.Return(OglClear());
}

void OglOrigin(Call& call) {
  const double x = call.Float(), y = call.Float(), z = call.LastFloat();
  Gl().glLoadIdentity();
  Gl().glTranslated(x, y, z);
  ReturnOne(call);
}

void OglMove(Call& call) {
  const double x = call.Float(), y = call.Float(), z = call.LastFloat();
  Gl().glTranslated(x, y, z);
  ReturnOne(call);
}

void OglRotate(Call& call) {
  const double x = call.Float(), y = call.Float(), z = call.LastFloat();
  Gl().glRotated(x, 1, 0, 0);
  Gl().glRotated(y, 0, 1, 0);
  Gl().glRotated(z, 0, 0, 1);
  ReturnOne(call);
}

void OglScale(Call& call) {
  const double factor = call.LastFloat();
  if (Gl().glScaled) Gl().glScaled(factor, factor, factor);
  ReturnOne(call);
}

void OglColor(Call& call) {
  const double r = call.Float(), g = call.Float(), b = call.Float(), a = call.LastFloat();
  Gl().glColor4f(Single(r), Single(g), Single(b), Single(a));
  ReturnOne(call);
}

void OglPush(Call& call) {
  Gl().glPushAttrib(0xFFFFF);
  Gl().glPushMatrix();
  ReturnOne(call);
}

void OglPop(Call& call) {
  Gl().glPopAttrib();
  Gl().glPopMatrix();
  ReturnOne(call);
}

void OglPosMode(Call& call) {
  OpenGL().base_mode = call.LastInt() <= 0;
  ReturnOne(call);
}

void OglTexture(Call& call) {
  const int32_t texture = call.Int();
  OglSetTexture(static_cast<GLuint>(texture), call.LastFloat());
  ReturnOne(call);
}

void OglTriangleCall(Call& call) {
  const double width = call.Float();
  OglTriangle(width, call.LastFloat());
  ReturnOne(call);
}

void OglQuadCall(Call& call) {
  const double width = call.Float();
  OglQuad(width, call.LastFloat());
  ReturnOne(call);
}

void OglPyramidCall(Call& call) {
  const double width = call.Float(), height = call.Float();
  OglPyramid(width, height, call.LastFloat());
  ReturnOne(call);
}

void OglCuboidCall(Call& call) {
  const double width = call.Float(), height = call.Float();
  OglCuboid(width, height, call.LastFloat());
  ReturnOne(call);
}

template <bool kCaps>
void OglCylinderCall(Call& call) {
  const double base = call.Float(), top = call.Float(), height = call.Float();
  OglCylinder(base, top, height, call.LastInt(), kCaps);
  ReturnOne(call);
}

void OglDiskCall(Call& call) {
  const double inner = call.Float(), outer = call.Float();
  OglDisk(inner, outer, call.LastInt());
  ReturnOne(call);
}

void OglPartialDiskCall(Call& call) {
  const double inner = call.Float(), outer = call.Float();
  const int32_t slices = call.Int();
  const double start = call.Float();
  OglPartialDisk(inner, outer, slices, start, call.LastFloat());
  ReturnOne(call);
}

void OglSphereCall(Call& call) {
  const double radius = call.Float();
  const int32_t slices = call.Int();
  OglSphere(radius, slices, call.LastInt());
  ReturnOne(call);
}

void OglDraw(Call& call) {
  const Value sprite = call.LastAny();
  uint8_t* record = sprite.area_size >= static_cast<int32_t>(kSpriteSize)
                        ? call.program().memory().Bytes(static_cast<uint32_t>(sprite.integer), kSpriteSize)
                        : nullptr;
  if (!record) {
    call.Fail(ErrorCode::BadFunctionValue);
    return;
  }
  std::string kind;
  const auto now = static_cast<uint32_t>(call.program().clock().Milliseconds());
  if (OglDrawSprite(record, now, &kind) != ErrorCode::None) {
    call.Fail(ErrorCode::BadSpriteKind, kind);
    return;
  }
  ReturnOne(call);
}

void OglStartList(Call& call) {
  const GLuint list = call.HasArguments() ? static_cast<GLuint>(call.LastInt()) : Gl().glGenLists(1);
  Gl().glNewList(list, GL_COMPILE);
  call.ReturnInt(static_cast<int32_t>(list));
}

void OglEndList(Call& call) {
  Gl().glEndList();
  ReturnOne(call);
}

void OglDrawList(Call& call) {
  Gl().glCallList(static_cast<GLuint>(call.LastInt()));
  ReturnOne(call);
}

void OglDeleteList(Call& call) {
  Gl().glDeleteLists(static_cast<GLuint>(call.LastInt()), 1);
  ReturnOne(call);
}

void OglDeleteTexture(Call& call) {
  const auto texture = static_cast<GLuint>(call.LastInt());
  Gl().glDeleteTextures(1, &texture);
  ReturnOne(call);
}

void ReturnTexture(Call& call, const TextureResult& result, const std::string& name) {
  if (result.error != ErrorCode::None) {
    call.Fail(result.error, name);
    call.ReturnInt(0);
    return;
  }
  call.ReturnInt(static_cast<int32_t>(result.name));
}

void OglLoadTextureBmp(Call& call) {
  const std::string file = call.Text();
  const int32_t mode = call.LastInt();
  ReturnTexture(call, OglTextureFromFile(file, mode), file);
}

void OglGetTextureBmp(Call& call) {
  const int32_t bitmap = call.Int();
  const int32_t mode = call.LastInt();
  HDC dc = TheWindow().draw_dc ? TheWindow().draw_dc : OpenGL().dc;
  ReturnTexture(call,
                OglTextureFromBitmap(reinterpret_cast<HBITMAP>(static_cast<intptr_t>(bitmap)), dc, mode),
                std::to_string(bitmap));
}

template <bool kOutline>
void OglFont(Call& call) {
  OpenGLState& state = OpenGL();
  auto* font = reinterpret_cast<HFONT>(static_cast<intptr_t>(kOutline ? call.Int() : call.LastInt()));
  const double depth = kOutline ? call.LastFloat() : 0.0;
  SelectObject(state.dc, font);
  const GLuint lists = state.gl.glGenLists(256);
  const BOOL made = kOutline ? state.gl.wglUseFontOutlinesA(state.dc, 32, 224, lists, 0.0f, Single(depth),
                                                            WGL_FONT_POLYGONS, nullptr)
                             : state.gl.wglUseFontBitmapsA(state.dc, 32, 224, lists);
  call.ReturnInt(made ? static_cast<int32_t>(lists) : 0);
}

void OglPrint(Call& call) {
  const int32_t base = call.Int();
  const std::string text = call.LastText();
  GlApi& gl = Gl();
  gl.glPushAttrib(GL_LIST_BIT);
  gl.glListBase(static_cast<GLuint>(base - 32));
  gl.glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
  gl.glPopAttrib();
  ReturnOne(call);
}

void OglLocate(Call& call) {
  const double x = call.Float(), y = call.LastFloat();
  Gl().glRasterPos2f(Single(x), Single(y));
  ReturnOne(call);
}

void OglFogCall(Call& call) {
  const int32_t mode = call.Int();
  const double a = call.Float(), b = call.LastFloat();
  if (mode != 0 && mode != 1 && mode != 2 && b == 0) {
    call.Fail(ErrorCode::BadFunctionValue);
    return;
  }
  OglFog(mode, a, b);
  ReturnOne(call);
}

void OglBlendModeCall(Call& call) {
  OglBlendMode(call.LastInt());
  ReturnOne(call);
}

void Ogl2D(Call& call) {
  const double x = call.Float(), y = call.Float(), z = call.Float();
  const auto address_x = static_cast<uint32_t>(call.Int()), address_y = static_cast<uint32_t>(call.LastInt());
  const ProjectedPoint point = OglProject(x, y, z);
  Memory& memory = call.program().memory();
  if (uint8_t* target = memory.Bytes(address_x, 4)) std::memcpy(target, &point.x, 4);
  if (uint8_t* target = memory.Bytes(address_y, 4)) std::memcpy(target, &point.y, 4);
  call.Return(point.z);
}

int32_t Distance(const ProjectedPoint& point, int32_t x, int32_t y) {
  return static_cast<int32_t>(std::lround(std::hypot(point.x - x, point.y - y)));
}

void OglTestMouse(Call& call) {
  const double x = call.Float(), y = call.Float(), z = call.LastFloat();
  const EventState& events = TheEvents();
  call.ReturnInt(Distance(OglProject(x, y, z), events.mouse_x, events.mouse_y));
}

void OglTestXY(Call& call) {
  const double x = call.Float(), y = call.Float(), z = call.Float();
  const int32_t at_x = call.Int(), at_y = call.LastInt();
  call.ReturnInt(Distance(OglProject(x, y, z), at_x, at_y));
}

void OglStartTestCall(Call& call) {
  const int32_t x = call.Int(), y = NextInt(call);
  int32_t width = 1, height = 1;
  if (call.HasArguments()) {
    width = call.Int();
    height = call.LastInt();
  }
  OpenGL().w2h = call.program().options().ogl_w2h;
  OpenGL().depth = call.program().options().ogl_depth;
  OglStartTest(x, y, width, height);
  ReturnOne(call);
}

void OglSetName(Call& call) {
  Gl().glLoadName(static_cast<GLuint>(call.LastInt()));
  ReturnOne(call);
}

void OglEndTestCall(Call& call) { call.ReturnInt(OglEndTest()); }

void OglErrorString(Call& call) {
  const auto code = static_cast<GLenum>(call.LastInt());
  GlApi& gl = Gl();
  if (!gl.loaded) LoadGlApi(gl);
  const GLubyte* text = gl.gluErrorString ? gl.gluErrorString(code) : nullptr;
  call.Return(text ? std::string(reinterpret_cast<const char*>(text)) : std::string());
}

struct SubFunction {
  std::string_view name;
  Handler handler;
  bool needs_window;
};

constexpr SubFunction kSubFunctions[] = {
    {"INIT", OglInitCall, false},
    {"DONE", OglDoneCall, true},
    {"SHOW", OglShow, true},
    {"CLEAR", OglClearCall, true},
    {"ORIGIN", OglOrigin, true},
    {"MOVE", OglMove, true},
    {"ROTATE", OglRotate, true},
    {"SCALE", OglScale, false},
    {"COLOR", OglColor, true},
    {"PUSH", OglPush, true},
    {"POP", OglPop, true},
    {"POSMODE", OglPosMode, false},
    {"TEXTURE", OglTexture, true},
    {"TRIANGLE", OglTriangleCall, true},
    {"QUAD", OglQuadCall, true},
    {"PYRAMID", OglPyramidCall, true},
    {"CUBOID", OglCuboidCall, true},
    {"CYLINDER", OglCylinderCall<true>, true},
    {"TUBE", OglCylinderCall<false>, true},
    {"DISK", OglDiskCall, true},
    {"PARTIALDISK", OglPartialDiskCall, true},
    {"SPHERE", OglSphereCall, true},
    {"DRAW", OglDraw, true},
    {"STARTLIST", OglStartList, true},
    {"ENDLIST", OglEndList, true},
    {"DRAWLIST", OglDrawList, true},
    {"DELETELIST", OglDeleteList, true},
    {"DELETETEXTURE", OglDeleteTexture, true},
    {"LOADTEXTUREBMP", OglLoadTextureBmp, true},
    {"GETTEXTUREBMP", OglGetTextureBmp, true},
    {"BITMAPFONT", OglFont<false>, true},
    {"OUTLINEFONT", OglFont<true>, true},
    {"PRINT", OglPrint, true},
    {"LOCATE", OglLocate, true},
    {"FOG", OglFogCall, true},
    {"BLENDMODE", OglBlendModeCall, true},
    {"2D", Ogl2D, true},
    {"TESTMOUSE", OglTestMouse, true},
    {"TESTXY", OglTestXY, true},
    {"STARTTEST", OglStartTestCall, true},
    {"SETNAME", OglSetName, true},
    {"ENDTEST", OglEndTestCall, true},
    {"ERRORSTRING", OglErrorString, false},
    {"CREATEQNGL", QnglCreate, false},
    {"LOADQNGL", QnglLoadText, false},
    {"LOADQNGLDATA", QnglLoadData, false},
    {"SAVEQNGLDATA", QnglSaveData, false},
    {"USEQNGL", QnglUseCall, true},
    {"DRAWQNGL", QnglDrawCall, true},
    {"QNGLCOUNT", QnglCount, false},
    {"QNGLTYPE", QnglType, false},
    {"QNGLOBJTYPE", QnglObjType, false},
};

void DispatchOgl(Call& call) {
  const std::string name = call.More() ? call.Text() : call.LastText();
  if (name.starts_with("glu")) {
    CallByName(call, "glu32.dll", name);
    return;
  }
  if (name.starts_with("wgl") || name.starts_with("gl")) {
    CallByName(call, "opengl32.dll", name);
    return;
  }
  const std::string upper = UpperAscii(name);
  for (const SubFunction& sub : kSubFunctions) {
    if (sub.name != upper) continue;
    if (sub.needs_window && !OpenGL().window) {
      call.Fail(ErrorCode::OpenGLNotInitialised);
      return;
    }
    sub.handler(call);
    return;
  }
  if (!call.RunSubproc("OGL." + upper)) call.Fail(ErrorCode::UnknownSubfunction, name);
}

void VarOglError(Call& call) {
  GlApi& gl = Gl();
  call.ReturnInt(gl.loaded && OpenGL().context ? static_cast<int32_t>(gl.glGetError()) : 0);
}

constexpr Function kFunctions[] = {
    {"OGL", DispatchOgl, Effect::Windows},
};

constexpr SystemVariable kVariables[] = {
    {"%OGLERROR", VarOglError, Effect::None},
};

void EndOpenGL(Program&) { ReleaseOpenGL(); }

}  // namespace

const Family kOpenGLFamily = {"OPENGL", {}, kFunctions, kVariables, {}, nullptr, EndOpenGL};

}  // namespace quendra
