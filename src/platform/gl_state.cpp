/*
 * Short wrappers over OpenGL state and clear calls, each acting on the context that is current.
 */
#include "platform/gl_state.h"

#include <GL/gl.h>

void setFixedGlState() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_NORMALIZE);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  glShadeModel(GL_SMOOTH);
}

void setFilledPolygonState() {
  glPolygonMode(GL_FRONT, GL_FILL);
  glPolygonMode(GL_BACK, GL_FILL);
  // GL's default alignment of 4 expects padded rows; with 1, a bitmap row 10 pixels wide takes
  // just 2 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void drawToBackBuffer() {
  glDrawBuffer(GL_BACK);
  glReadBuffer(GL_BACK);
}

void clearWindow(float r, float g, float b) {
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void clearDepth() { glClear(GL_DEPTH_BUFFER_BIT); }
