#pragma once

#include "ui/window_size.h"

// The count line at the foot of a scene's overlay, in white: "Number of Vertecies: N" at
// (100, 10) and "Number of Faces: M" at (300, 10), window pixels from the lower left.
void drawMeshCounts(const WindowSize& window, int vertices, int faces);
