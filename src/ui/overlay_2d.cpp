#include "ui/overlay_2d.h"

#include "platform/reference_drawing.h"
#include "platform/window_system.h"

#include <GL/glu.h>

namespace {
bool passOpen = false;

// Depth test and lighting off, the window in pixels as the projection (pushed).
void enter2D() {
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(0, windowWidth(), 0, windowHeight());
  glDisable(GL_LIGHTING);
}

// The projection popped, lighting and depth test back on, GL_MODELVIEW selected.
void leave2D() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glEnable(GL_LIGHTING);
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
}
}  // namespace

void begin2D() {
  if (!passOpen) enter2D();
}

void end2D() {
  if (!passOpen) leave2D();
}

void beginOverlayPass() {
  if (passOpen || referenceOverlayDrawing()) return;
  enter2D();
  glMatrixMode(GL_MODELVIEW);
  passOpen = true;
}

void endOverlayPass() {
  if (!passOpen) return;
  passOpen = false;
  leave2D();
}

bool overlayPassOpen() { return passOpen; }
