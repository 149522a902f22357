/*
 * Sets a toggle's pressed flag and label from one value, keeping them in step.
 */
#include "scenes/surface_toggles.h"

void setEdgesButton(Button& button, bool shown) {
  button.pressed = shown;
  button.label = shown ? "Hide Edges" : "Show Edges";
}

void setFacesButton(Button& button, bool shown) {
  button.pressed = shown;
  button.label = shown ? "Hide Faces" : "Show Faces";
}
