#include "commands/windows/opengl_api.h"

#include <windows.h>

namespace quendra {
namespace {

template <typename Function>
void Find(HMODULE module, Function& function, const char* name, const char*& missing) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  if (!function && !missing) missing = name;
}

}  // namespace

GlLoad LoadGlApi(GlApi& api, const char** missing) {
  const char* unused = nullptr;
  const char*& name_missing = missing ? *missing : unused;
  if (api.loaded) return GlLoad::Loaded;
  if (!api.opengl) api.opengl = LoadLibraryA("OpenGL32.DLL");
  name_missing = "OpenGL32.dll";
  if (!api.opengl) return GlLoad::OpenGLMissing;
  if (!api.glu) api.glu = LoadLibraryA("GLu32.DLL");
  name_missing = "Glu32.dll";
  if (!api.glu) return GlLoad::GluMissing;
  name_missing = nullptr;
#define QUENDRA_FIND_GL(name) Find(api.opengl, api.name, #name, name_missing);
#define QUENDRA_FIND_GLU(name) Find(api.glu, api.name, #name, name_missing);
  QUENDRA_GL_FUNCTIONS(QUENDRA_FIND_GL)
  QUENDRA_GLU_FUNCTIONS(QUENDRA_FIND_GLU)
#undef QUENDRA_FIND_GL
#undef QUENDRA_FIND_GLU
  // Every function is called without a further check: all of them or none.
  if (name_missing) return GlLoad::FunctionMissing;
  api.loaded = true;
  return GlLoad::Loaded;
}

}  // namespace quendra
