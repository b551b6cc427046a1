#include "commands/windows/opengl_api.h"

#include <windows.h>

namespace quendra {
namespace {

template <typename Function>
void Find(HMODULE module, Function& function, const char* name) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

GlLoad LoadGlApi(GlApi& api) {
  if (api.loaded) return GlLoad::Loaded;
  if (!api.opengl) api.opengl = LoadLibraryA("OpenGL32.DLL");
  if (!api.opengl) return GlLoad::OpenGLMissing;
  if (!api.glu) api.glu = LoadLibraryA("GLu32.DLL");
  if (!api.glu) return GlLoad::GluMissing;
#define QUENDRA_FIND_GL(name) Find(api.opengl, api.name, #name);
#define QUENDRA_FIND_GLU(name) Find(api.glu, api.name, #name);
  QUENDRA_GL_FUNCTIONS(QUENDRA_FIND_GL)
  QUENDRA_GLU_FUNCTIONS(QUENDRA_FIND_GLU)
#undef QUENDRA_FIND_GL
#undef QUENDRA_FIND_GLU
  api.loaded = true;
  return GlLoad::Loaded;
}

}  // namespace quendra
