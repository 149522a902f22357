/*
 * Draws curves and curvature combs with lighting switched off, so the colours set show unshaded,
 * and switches it on again afterwards whatever it was before.
 */
#include "render/curve_drawing.h"

#include <GL/gl.h>

void drawPolyline(const BezierSegment& segment) {
  const auto& samples = segment.samples;
  glDisable(GL_LIGHTING);
  glBegin(GL_LINE_STRIP);
  for (const Vec3& p : samples) glVertex3f(p.x, p.y, p.z);
  glEnd();
  glEnable(GL_LIGHTING);
}

void drawCurve(const CompositeCurve& curve) {
  const bool highlighted = curve.highlighted;
  const bool thin = curve.thin;
  const auto& segments = curve.segments;
  if (highlighted) glColor4f(1.0f, 0.64f, 0.1f, 1.0f); else glColor4f(0.1f, 0.9f, 0.1f, 1.0f);
  // Thin wins over highlighted for the width, though a thin highlighted curve still turns orange.
  glLineWidth(thin ? 1.0f : (highlighted ? 5.0f : 3.0f));
  for (const auto& segment : segments) drawPolyline(*segment);
}

void drawCurvatureComb(const CurvatureComb& comb) {
  if (comb.lines.empty()) return;
  // Each quill takes two points at the front of lines: with 10 quills, points 0 to 19 are quills
  // and the tip line starts at 20.
  const GLsizei quillPoints = static_cast<GLsizei>(2 * comb.quills);
  const GLsizei allPoints = static_cast<GLsizei>(comb.lines.size());
  glDisable(GL_LIGHTING);
  glLineWidth(1.0f);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(Vec3), comb.lines.data());
  glColor4f(0.7f, 0.7f, 0.7f, 1.0f);
  glDrawArrays(GL_LINES, 0, quillPoints);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glDrawArrays(GL_LINES, quillPoints, allPoints - quillPoints);
  glDisableClientState(GL_VERTEX_ARRAY);
  glEnable(GL_LIGHTING);
}
