/*
 * Sets fixed-function state in one call; normals are rescaled to unit length after modelview
 * scaling.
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
