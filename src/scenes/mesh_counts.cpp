#include "scenes/mesh_counts.h"

#include "ui/overlay_text.h"

#include <GL/gl.h>

void drawMeshCounts(const WindowSize& window, int vertices, int faces) {
  glColor3f(1.0f, 1.0f, 1.0f);
  drawText(window, 100.0f, 10.0f,
           "Number of Vertecies: " + formatNumber(static_cast<float>(vertices)));
  drawText(window, 300.0f, 10.0f, "Number of Faces: " + formatNumber(static_cast<float>(faces)));
}
