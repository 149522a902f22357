#pragma once

#include "geometry/objects/surface_display.h"

namespace gltest {

// A display showing the faces and the edges as given, in the highlight colours when
// `selected`, without control points.
inline SurfaceDisplay shownAs(bool faces, bool edges, bool selected) {
  SurfaceDisplay display;
  display.showFaces = faces;
  display.showEdges = edges;
  display.selected = selected;
  return display;
}

}  // namespace gltest
