/*
 * Loads two fixed-function lights. GL transforms a light position by the modelview matrix current
 * at the call, so positions must be reloaded after a camera change, while the colours stay as
 * configure() set them.
 */
#include "render/light_rig.h"

#include <GL/gl.h>

void LightRig::configure() const {
  glEnable(GL_LIGHTING);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse0);
  glLightfv(GL_LIGHT0, GL_SPECULAR, specular0);
  glLightfv(GL_LIGHT0, GL_POSITION, position0);
  glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse1);
  glLightfv(GL_LIGHT1, GL_SPECULAR, specular1);
  glLightfv(GL_LIGHT1, GL_POSITION, position1);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
}

void LightRig::applyPositions() const {
  glLightfv(GL_LIGHT0, GL_POSITION, position0);
  glLightfv(GL_LIGHT1, GL_POSITION, position1);
}
