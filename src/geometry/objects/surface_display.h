#pragma once

// How a surface made of patches is shown, given to the drawing code at draw time rather than
// copied into every patch and face: toggling a flag changes nothing that was tessellated and
// nothing in the draw caches.
struct SurfaceDisplay {
  bool showFaces = true;           // filled faces, both sides
  bool showEdges = false;          // every triangle's edges
  bool showControlPoints = false;  // each patch's 16 control points and its control net
  bool selected = false;           // the highlight colours for faces and edges

  bool operator==(const SurfaceDisplay& other) const {
    return showFaces == other.showFaces && showEdges == other.showEdges &&
           showControlPoints == other.showControlPoints && selected == other.selected;
  }
  bool operator!=(const SurfaceDisplay& other) const { return !(*this == other); }
};
