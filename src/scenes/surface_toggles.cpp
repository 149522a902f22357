#include "scenes/surface_toggles.h"

void setEdgesButton(Button& button, bool shown) {
  button.pressed = shown;
  button.label = shown ? "Hide Edges" : "Show Edges";
}

void setFacesButton(Button& button, bool shown) {
  button.pressed = shown;
  button.label = shown ? "Hide Faces" : "Show Faces";
}

void toggleEdgesButton(Button& button, TriangleMesh& mesh) {
  setEdgesButton(button, !button.pressed);
  mesh.setShowEdges(button.pressed);
}

void toggleFacesButton(Button& button, TriangleMesh& mesh) {
  setFacesButton(button, !button.pressed);
  mesh.setShowFaces(button.pressed);
}
