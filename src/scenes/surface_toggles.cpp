#include "scenes/surface_toggles.h"

void toggleEdgesButton(Button& button, TriangleMesh& mesh) {
  button.pressed = !button.pressed;
  button.label = button.pressed ? "Hide Edges" : "Show Edges";
  mesh.setShowEdges(button.pressed);
}

void toggleFacesButton(Button& button, TriangleMesh& mesh) {
  button.pressed = !button.pressed;
  button.label = button.pressed ? "Hide Faces" : "Show Faces";
  mesh.setShowFaces(button.pressed);
}
