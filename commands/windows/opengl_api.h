// The OpenGL, GLU and WGL functions that the OGL layer calls, loaded from opengl32.dll and glu32.dll by
// name when a program first makes an OpenGL window, so that programs that never use OpenGL never load
// them. Each member has the type of the function of the same name.
#pragma once

#include <windows.h>

#include <GL/gl.h>
#include <GL/glu.h>

namespace quendra {

// clang-format off
#define QUENDRA_GL_FUNCTIONS(X) \
  X(glShadeModel) X(glClearColor) X(glFogi) X(glFogf) X(glFogfv) X(glHint) X(glClearDepth) \
  X(glEnable) X(glDisable) X(glDepthFunc) X(glColorMaterial) X(glViewport) X(glMatrixMode) \
  X(glLoadIdentity) X(glTranslated) X(glRotated) X(glScaled) X(glColor4f) X(glPushAttrib) \
  X(glPopAttrib) X(glPushMatrix) X(glPopMatrix) X(glBindTexture) X(glBegin) X(glEnd) X(glNormal3d) \
  X(glTexCoord2d) X(glVertex3d) X(glNewList) X(glGenLists) X(glEndList) X(glCallList) \
  X(glDeleteLists) X(glDeleteTextures) X(glGenTextures) X(glTexParameteri) X(glTexEnvf) X(glListBase) \
  X(glCallLists) X(glRasterPos2f) X(glBlendFunc) X(glGetDoublev) X(glGetIntegerv) X(glSelectBuffer) \
  X(glRenderMode) X(glInitNames) X(glPushName) X(glLoadName) X(glClear) X(glGetError) \
  X(glVertexPointer) X(glColorPointer) X(glTexCoordPointer) X(glNormalPointer) X(glEnableClientState) \
  X(glDrawArrays) X(glReadPixels) X(glFinish) X(glReadBuffer) X(glPixelStorei) X(wglCreateContext) \
  X(wglMakeCurrent) X(wglDeleteContext) X(wglUseFontBitmapsA) X(wglUseFontOutlinesA)

#define QUENDRA_GLU_FUNCTIONS(X) \
  X(gluPerspective) X(gluNewQuadric) X(gluQuadricNormals) X(gluQuadricTexture) X(gluDeleteQuadric) \
  X(gluCylinder) X(gluDisk) X(gluPartialDisk) X(gluSphere) X(gluPickMatrix) X(gluProject) \
  X(gluBuild2DMipmaps) X(gluErrorString)
// clang-format on

struct GlApi {
#define QUENDRA_GL_MEMBER(name) decltype(&::name) name = nullptr;
  QUENDRA_GL_FUNCTIONS(QUENDRA_GL_MEMBER)
  QUENDRA_GLU_FUNCTIONS(QUENDRA_GL_MEMBER)
#undef QUENDRA_GL_MEMBER
  HMODULE opengl = nullptr, glu = nullptr;
  bool loaded = false;
};

// Which library could not be loaded, when one could not.
enum class GlLoad { Loaded, OpenGLMissing, GluMissing, FunctionMissing };
// `missing` names the library or the function that was not found.
GlLoad LoadGlApi(GlApi& api, const char** missing = nullptr);

}  // namespace quendra
