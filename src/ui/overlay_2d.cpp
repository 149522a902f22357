#include "ui/overlay_2d.h"

#include "platform/reference_drawing.h"
#include "ui/overlay_batch.h"

#include <GL/glu.h>

namespace {
bool passOpen = false;

// What the open pass has gathered so far.
OverlayBatch& passBatch() {
  static OverlayBatch batch;
  return batch;
}

// Depth test and lighting off, the window in pixels as the projection (pushed).
void enter2D(const WindowSize& window) {
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(0, window.width, 0, window.height);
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

void begin2D(const WindowSize& window) {
  if (!passOpen) {
    enter2D(window);
    return;
  }
  // Drawing straight into the pass comes after what the pass has gathered.
  passBatch().flush();
}

void end2D() {
  if (!passOpen) leave2D();
}

void beginOverlayPass(const WindowSize& window) {
  if (passOpen || referenceOverlayDrawing()) return;
  enter2D(window);
  glMatrixMode(GL_MODELVIEW);
  passOpen = true;
}

void endOverlayPass() {
  if (!passOpen) return;
  passBatch().flush();
  passOpen = false;
  leave2D();
}

void drawOverlayQuad(const WindowSize& window, const float corners[4][2], const float colour[4]) {
  if (OverlayBatch* batch = overlayBatch()) {
    batch->addQuad(corners, OverlayBatch::Colour{colour[0], colour[1], colour[2], colour[3]});
    return;
  }
  begin2D(window);
  glColor4fv(colour);
  glBegin(GL_QUADS);
  for (int k = 0; k < 4; ++k) glVertex2f(corners[k][0], corners[k][1]);
  glEnd();
  end2D();
}

bool overlayPassOpen() { return passOpen; }

OverlayBatch* overlayBatch() { return passOpen ? &passBatch() : nullptr; }
