#include "scenes/mesh_counts.h"

#include "ui/number_label.h"
#include "ui/overlay_text.h"

void drawMeshCounts(const WindowSize& window, int vertices, int faces) {
  // Kept between frames (drawing happens on the one GLUT thread): an unchanged count
  // allocates nothing.
  static NumberLabel vertexLine, faceLine;
  static const std::string vertexLabel = "Number of Vertecies: ";
  static const std::string faceLabel = "Number of Faces: ";
  setTextColour(1.0f, 1.0f, 1.0f);
  drawText(window, 100.0f, 10.0f, vertexLine.text(vertexLabel, static_cast<float>(vertices)));
  drawText(window, 300.0f, 10.0f, faceLine.text(faceLabel, static_cast<float>(faces)));
}
