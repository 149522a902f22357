#include "geometry/mesh_face.h"

#include <GL/gl.h>

Vec3 faceNormal(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
  // The second edge starts at the second corner; (P1 - P0) x (P2 - P1) equals
  // (P1 - P0) x (P2 - P0), so the normal faces the side where P0 -> P1 -> P2 turns
  // counter-clockwise.
  const Vec3 n = cross(p1 - p0, p2 - p1);
  const float len = length(n);
  if (len == 0.0f) return {};
  return {n.x / len, n.y / len, n.z / len};
}

void MeshFace::updateNormal() {
  if (!corners[0] || !corners[1] || !corners[2]) return;
  normal = faceNormal(corners[0]->position, corners[1]->position, corners[2]->position);
}

void MeshFace::draw() const {
  if (!corners[0] || !corners[1] || !corners[2]) return;
  const Vec3& p0 = corners[0]->position;
  const Vec3& p1 = corners[1]->position;
  const Vec3& p2 = corners[2]->position;

  glPushMatrix();
  glDisable(GL_LIGHTING);
  if (showEdges) {
    if (selected) glColor3f(0.8f, 1.0f, 0.1f); else glColor3f(0.8f, 0.8f, 0.1f);
    glBegin(GL_LINE_LOOP);
    glVertex3f(p0.x, p0.y, p0.z);
    glVertex3f(p1.x, p1.y, p1.z);
    glVertex3f(p2.x, p2.y, p2.z);
    glEnd();
  }
  glEnable(GL_LIGHTING);
  if (showFace) {
    // Behind its own edge loop, which would otherwise lose about half its pixels to the
    // face at the same depth.
    if (showEdges) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1.0f, 1.0f);
    }
    // Front side: back faces culled.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (selected) glColor3f(0.1f, 0.5f, 0.7f); else glColor3f(0.1f, 0.25f, 0.7f);
    glBegin(GL_TRIANGLES);
    glNormal3f(normal.x, normal.y, normal.z);
    glVertex3f(p0.x, p0.y, p0.z);
    glVertex3f(p1.x, p1.y, p1.z);
    glVertex3f(p2.x, p2.y, p2.z);
    glEnd();
    // Back side: front faces culled, lit with the reversed normal so it faces the viewer.
    glCullFace(GL_FRONT);
    if (selected) glColor3f(0.7f, 0.5f, 0.1f); else glColor3f(0.7f, 0.25f, 0.1f);
    glBegin(GL_TRIANGLES);
    glNormal3f(-normal.x, -normal.y, -normal.z);
    glVertex3f(p0.x, p0.y, p0.z);
    glVertex3f(p1.x, p1.y, p1.z);
    glVertex3f(p2.x, p2.y, p2.z);
    glEnd();
    glDisable(GL_CULL_FACE);
    if (showEdges) glDisable(GL_POLYGON_OFFSET_FILL);
  }
  glPopMatrix();
}
