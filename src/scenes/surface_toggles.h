#pragma once

#include "geometry/triangle_mesh.h"
#include "ui/button.h"

// Sets the "Show Edges"/"Hide Edges" toggle of the curve scenes to `shown`, its label naming
// the action a next click would take; the mesh is not touched.
void setEdgesButton(Button& button, bool shown);
// The same for the "Show Faces"/"Hide Faces" toggle.
void setFacesButton(Button& button, bool shown);

// The "Show Edges"/"Hide Edges" toggle of the curve scenes: flips the button, relabels it
// with the action a next click would take and sets the edge flag on every face of `mesh`.
void toggleEdgesButton(Button& button, TriangleMesh& mesh);

// The "Show Faces"/"Hide Faces" toggle of the curve scenes, in the same way for filled faces.
void toggleFacesButton(Button& button, TriangleMesh& mesh);
