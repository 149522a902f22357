#include "render/mesh_shading.h"

namespace {
bool smoothNow = false;  // drawing happens on the one GLUT thread
}

MeshShading::MeshShading(bool smooth) : previous(smoothNow) { smoothNow = smooth; }

MeshShading::~MeshShading() { smoothNow = previous; }

bool MeshShading::smooth() { return smoothNow; }
