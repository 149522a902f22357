/*
 * Lays out vertices row by row along x, turning each cross-section further, then joins them into
 * faces.
 */
#include "twisted_sheet.h"

#include <cmath>

namespace gltest {

void buildTwistedSheet(TriangleMesh& mesh, int along, int across, float lift) {
  for (int j = 0; j < across; ++j)
    for (int i = 0; i < along; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(along - 1);
      const float w = 4.0f * static_cast<float>(j) / static_cast<float>(across - 1) - 2.0f;
      const float twist = 3.1415926f * t;
      // With t from 0 to 1, sin(6t) runs through almost one full wave, shifting z by up to 3
      // either way.
      mesh.addVertex({20.0f * t - 10.0f, w * std::cos(twist) + lift,
                      w * std::sin(twist) + 3.0f * std::sin(6.0f * t)});
    }
  mesh.addGridFaces(along);
}

}  // namespace gltest
