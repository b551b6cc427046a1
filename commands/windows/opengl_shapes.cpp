// The shapes of the OGL layer: flat ones with their normals and texture coordinates, and the round
// ones of GLU. Each leaves the matrix as it found it.
#include <windows.h>

#include "commands/windows/opengl.h"

namespace quendra {
namespace {

GlApi& Gl() { return OpenGL().gl; }

struct Box {
  double bottom, top;
};
Box Vertical(double height) { return OpenGL().base_mode ? Box{0.0, height} : Box{-height / 2, height / 2}; }

// A vertex with its texture coordinate, the coordinate only while a texture is in use.
void Vertex(double s, double t, double x, double y, double z) {
  GlApi& gl = Gl();
  if (OpenGL().texture) gl.glTexCoord2d(s, t);
  gl.glVertex3d(x, y, z);
}

}  // namespace

void OglSetTexture(GLuint texture, double repeat) {
  OpenGLState& state = OpenGL();
  state.texture = texture;
  state.texture_repeat = repeat;
  if (texture == 0) {
    state.gl.glDisable(GL_TEXTURE_2D);
  } else {
    state.gl.glEnable(GL_TEXTURE_2D);
    state.gl.glBindTexture(GL_TEXTURE_2D, texture);
  }
}

void OglTriangle(double width, double height) {
  GlApi& gl = Gl();
  const Box box = Vertical(height);
  const double r = OpenGL().texture_repeat;
  gl.glBegin(GL_TRIANGLES);
  gl.glNormal3d(0, 0, 0.5);
  Vertex(r / 2, r, 0, box.top, 0);
  Vertex(0, 0, -width / 2, box.bottom, 0);
  Vertex(r, 0, width / 2, box.bottom, 0);
  gl.glEnd();
}

void OglQuad(double width, double height) {
  GlApi& gl = Gl();
  const Box box = Vertical(height);
  const double r = OpenGL().texture_repeat;
  gl.glBegin(GL_QUADS);
  gl.glNormal3d(0, 0, 0.5);
  Vertex(0, 0, -width / 2, box.bottom, 0);
  Vertex(r, 0, width / 2, box.bottom, 0);
  Vertex(r, r, width / 2, box.top, 0);
  Vertex(0, r, -width / 2, box.top, 0);
  gl.glEnd();
}

void OglPyramid(double width, double height, double depth) {
  GlApi& gl = Gl();
  const Box box = Vertical(height);
  const double r = OpenGL().texture_repeat, x = width / 2, z = depth / 2;
  // The four sides, each from the apex down to one edge of the base.
  const double corners[5][2] = {{-x, z}, {x, z}, {x, -z}, {-x, -z}, {-x, z}};
  const double normals[4][3] = {{0, 0.3, 0.5}, {0.5, 0.3, 0}, {0, 0.3, -0.5}, {-0.5, 0.3, 0}};
  gl.glBegin(GL_TRIANGLES);
  for (int side = 0; side < 4; ++side) {
    gl.glNormal3d(normals[side][0], normals[side][1], normals[side][2]);
    Vertex(r / 2, r, 0, box.top, 0);
    Vertex(0, 0, corners[side][0], box.bottom, corners[side][1]);
    Vertex(r, 0, corners[side + 1][0], box.bottom, corners[side + 1][1]);
  }
  gl.glEnd();
  gl.glBegin(GL_QUADS);
  gl.glNormal3d(0, -0.5, 0);
  Vertex(0, 0, -x, box.bottom, z);
  Vertex(r, 0, -x, box.bottom, -z);
  Vertex(r, r, x, box.bottom, -z);
  Vertex(0, r, x, box.bottom, z);
  gl.glEnd();
}

void OglCuboid(double width, double height, double depth) {
  GlApi& gl = Gl();
  const Box box = Vertical(height);
  const double r = OpenGL().texture_repeat, x = width / 2, z = depth / 2, b = box.bottom, t = box.top;
  struct Face {
    double normal[3];
    double corners[4][3];
  };
  const Face faces[] = {
      {{0, 0, 0.5}, {{-x, b, z}, {x, b, z}, {x, t, z}, {-x, t, z}}},
      {{0, 0, -0.5}, {{x, b, -z}, {-x, b, -z}, {-x, t, -z}, {x, t, -z}}},
      {{0.5, 0, 0}, {{x, b, z}, {x, b, -z}, {x, t, -z}, {x, t, z}}},
      {{-0.5, 0, 0}, {{-x, b, -z}, {-x, b, z}, {-x, t, z}, {-x, t, -z}}},
      {{0, 0.5, 0}, {{-x, t, z}, {x, t, z}, {x, t, -z}, {-x, t, -z}}},
      {{0, -0.5, 0}, {{-x, b, -z}, {x, b, -z}, {x, b, z}, {-x, b, z}}},
  };
  const double texture[4][2] = {{0, 0}, {r, 0}, {r, r}, {0, r}};
  gl.glBegin(GL_QUADS);
  for (const Face& face : faces) {
    gl.glNormal3d(face.normal[0], face.normal[1], face.normal[2]);
    for (int i = 0; i < 4; ++i) {
      Vertex(texture[i][0], texture[i][1], face.corners[i][0], face.corners[i][1], face.corners[i][2]);
    }
  }
  gl.glEnd();
}

void OglCylinder(double base, double top, double height, int32_t slices, bool caps) {
  OpenGLState& state = OpenGL();
  GlApi& gl = state.gl;
  gl.glPushMatrix();
  if (!state.base_mode) gl.glTranslated(0, -height / 2, 0);
  gl.glRotated(-90, 1, 0, 0);  // the cylinder's axis along +y
  gl.gluCylinder(state.quadric, base, top, height, slices, 1);
  if (caps) {
    gl.glPushMatrix();
    gl.glTranslated(0, 0, height);
    gl.gluDisk(state.quadric, 0, top, slices, 1);
    gl.glPopMatrix();
    gl.glRotated(180, 1, 0, 0);  // the bottom cap faces down
    gl.gluDisk(state.quadric, 0, base, slices, 1);
  }
  gl.glPopMatrix();
}

void OglDisk(double inner, double outer, int32_t slices) {
  OpenGLState& state = OpenGL();
  state.gl.glPushMatrix();
  if (state.base_mode) state.gl.glTranslated(0, outer, 0);
  state.gl.gluDisk(state.quadric, inner, outer, slices, 1);
  state.gl.glPopMatrix();
}

void OglPartialDisk(double inner, double outer, int32_t slices, double start, double sweep) {
  OpenGLState& state = OpenGL();
  state.gl.glPushMatrix();
  if (state.base_mode) state.gl.glTranslated(0, outer, 0);
  state.gl.gluPartialDisk(state.quadric, inner, outer, slices, 1, start, sweep);
  state.gl.glPopMatrix();
}

void OglSphere(double radius, int32_t slices, int32_t stacks) {
  OpenGLState& state = OpenGL();
  state.gl.glPushMatrix();
  if (state.base_mode) state.gl.glTranslated(0, radius, 0);
  state.gl.glRotated(-90, 1, 0, 0);  // poles on the y axis
  state.gl.gluSphere(state.quadric, radius, slices, stacks);
  state.gl.glPopMatrix();
}

void OglFog(int32_t mode, double a, double b) {
  GlApi& gl = Gl();
  if (mode == 0) {
    gl.glDisable(GL_FOG);
    return;
  }
  if (mode == 1 || mode == 2) {
    gl.glFogi(GL_FOG_MODE, mode == 1 ? GL_EXP : GL_EXP2);
    gl.glFogf(GL_FOG_DENSITY, static_cast<GLfloat>(a));
  } else {
    gl.glFogi(GL_FOG_MODE, GL_LINEAR);
    gl.glFogf(GL_FOG_START, static_cast<GLfloat>(a));
    gl.glFogf(GL_FOG_END, static_cast<GLfloat>(b));
  }
  gl.glEnable(GL_FOG);
}

void OglBlendMode(int32_t mode) {
  GlApi& gl = Gl();
  switch (mode) {
    case 0:
      gl.glDisable(GL_BLEND);
      gl.glEnable(GL_DEPTH_TEST);
      return;
    case 1:
      gl.glEnable(GL_BLEND);
      gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      gl.glEnable(GL_DEPTH_TEST);
      return;
    case 2:
      gl.glEnable(GL_BLEND);
      gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      gl.glDisable(GL_DEPTH_TEST);
      return;
    default: return;
  }
}

}  // namespace quendra
