#include "ui/overlay_text.h"

#include "app/window_system.h"

#include <GL/freeglut.h>

#include <sstream>

void drawText(float x, float y, std::string text) {
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(0, windowWidth(), 0, windowHeight());
  glDisable(GL_LIGHTING);
  glRasterPos2f(x, y);
  for (const char c : text) glutBitmapCharacter(GLUT_BITMAP_HELVETICA_12, static_cast<unsigned char>(c));
  glPopMatrix();
  glEnable(GL_LIGHTING);
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
}

std::string formatNumber(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string tipText(const std::string& text) { return "Tip: " + text; }
