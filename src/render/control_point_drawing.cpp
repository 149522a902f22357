/*
 * Draws control points as translucent spheres, either singly or as a named series for selection.
 */
#include "render/control_point_drawing.h"

#include "render/sphere_cache.h"

#include <GL/gl.h>

void drawControlPoint(const ControlPoint& point) {
  const bool selected = point.selected;
  const float* colour = point.colour;
  const Vec3& position = point.position;
  if (selected) glColor4f(0.8f, 0.8f, 0.8f, 0.8f);
  else glColor4f(colour[0], colour[1], colour[2], 0.4f);
  glPushMatrix();
  glTranslatef(position.x, position.y, position.z);
  drawSolidSphere(1.0, 7, 7);
  glPopMatrix();
}

void drawForPick(const ControlPointList& points) {
  GLuint name = 0;
  for (const auto& point : points) {
    // Replaces the top of the name stack, so the caller must have pushed one already. The third
    // point gets name 2.
    glLoadName(name++);
    drawControlPoint(*point);
  }
}
