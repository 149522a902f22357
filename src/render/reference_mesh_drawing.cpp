#include "render/reference_mesh_drawing.h"

namespace {
bool threePassesNow = false;  // drawing happens on the one GLUT thread
}

ReferenceMeshDrawing::ReferenceMeshDrawing(bool threePasses) : previous(threePassesNow) {
  threePassesNow = threePasses;
}

ReferenceMeshDrawing::~ReferenceMeshDrawing() { threePassesNow = previous; }

bool ReferenceMeshDrawing::active() { return threePassesNow; }
