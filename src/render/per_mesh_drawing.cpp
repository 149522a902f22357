#include "render/per_mesh_drawing.h"

namespace {
bool onePatchAtATimeNow = false;  // drawing happens on the one GLUT thread
}

PerMeshDrawing::PerMeshDrawing(bool onePatchAtATime) : previous(onePatchAtATimeNow) {
  onePatchAtATimeNow = onePatchAtATime;
}

PerMeshDrawing::~PerMeshDrawing() { onePatchAtATimeNow = previous; }

bool PerMeshDrawing::active() { return onePatchAtATimeNow; }
