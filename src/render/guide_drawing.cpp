/*
 * Sends each guide as one immediate-mode batch to the current OpenGL context, under whatever
 * matrices the caller has loaded. Line width is set before each batch, and it and the last colour
 * stay set afterwards.
 */
#include "render/guide_drawing.h"

#include <GL/gl.h>

namespace {

void vertex(const Vec3& p) { glVertex3f(p.x, p.y, p.z); }

}  // namespace

void drawWorldAxes(float length) {
  glLineWidth(1.0f);
  glBegin(GL_LINES);
  glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(length, 0.0f, 0.0f);
  glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, length, 0.0f);
  glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, 0.0f, length);
  glEnd();
}

void drawControlPolygon(const ControlPointList& points, std::size_t count, bool closed) {
  if (closed) glDisable(GL_LIGHTING);
  glLineWidth(1.0f);
  glColor3f(0.8f, 0.1f, 0.1f);
  // A loop adds the closing segment itself: four points give four segments, where a strip gives
  // three.
  glBegin(closed ? GL_LINE_LOOP : GL_LINE_STRIP);
  for (std::size_t i = 0; i < count && i < points.size(); ++i) vertex(points[i]->position);
  glEnd();
  if (closed) glEnable(GL_LIGHTING);
}

void drawAxisLine(const Vec3& beyondStart, const Vec3& start, const Vec3& end,
                  const Vec3& beyondEnd) {
  glLineWidth(1.0f);
  glColor3f(0.8f, 0.8f, 0.8f);
  glBegin(GL_LINE_STRIP);
  vertex(beyondStart);
  vertex(start);
  vertex(end);
  vertex(beyondEnd);
  glEnd();
}

void drawLattice(const ControlPointList& corners, const int (*edges)[2], std::size_t edgeCount) {
  glDisable(GL_LIGHTING);
  glLineWidth(1.0f);
  glColor4f(1.0f, 1.0f, 1.0f, 0.6f);
  glBegin(GL_LINES);
  for (std::size_t k = 0; k < edgeCount; ++k) {
    // Both indices must lie within `corners` and the entries they name must be non-null, since
    // nothing is checked here.
    vertex(corners[static_cast<std::size_t>(edges[k][0])]->position);
    vertex(corners[static_cast<std::size_t>(edges[k][1])]->position);
  }
  glEnd();
  glEnable(GL_LIGHTING);
}
