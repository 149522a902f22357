#include "ui/overlay_2d.h"

#include "app/window_system.h"

#include <GL/glu.h>

void begin2D() {
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(0, windowWidth(), 0, windowHeight());
  glDisable(GL_LIGHTING);
}

void end2D() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glEnable(GL_LIGHTING);
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
}
