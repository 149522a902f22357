#include "reference_arrays.h"

#include <GL/gl.h>

namespace {

template <typename Run>
void addToRun(std::vector<Run>& runs, int first, int count, bool selected) {
  if (!runs.empty() && runs.back().selected == selected &&
      runs.back().first + runs.back().count == first) {
    runs.back().count += count;
    return;
  }
  Run run;
  run.first = first;
  run.count = count;
  run.selected = selected;
  runs.push_back(run);
}

void push(std::vector<float>& out, const Vec3& v) {
  out.push_back(v.x);
  out.push_back(v.y);
  out.push_back(v.z);
}

}  // namespace

ReferenceArrays::ReferenceArrays(const std::vector<const TriangleMesh*>& meshes) {
  for (const TriangleMesh* mesh : meshes) {
    for (const MeshFace& face : mesh->faces) {
      if (!face.corners[0] || !face.corners[1] || !face.corners[2]) continue;
      ++faces;
      const Vec3& p0 = face.corners[0]->position;
      const Vec3& p1 = face.corners[1]->position;
      const Vec3& p2 = face.corners[2]->position;
      if (face.showEdges) {
        addToRun(edgeRuns, static_cast<int>(edgeVertices.size() / 3), 6, face.selected);
        for (const Vec3* p : {&p0, &p1, &p1, &p2, &p2, &p0}) push(edgeVertices, *p);
      }
      if (face.showFace) {
        addToRun(triangleRuns, static_cast<int>(triangleVertices.size() / 6), 3, face.selected);
        for (const Vec3* p : {&p0, &p1, &p2}) {
          push(triangleVertices, face.normal);
          push(triangleVertices, *p);
          push(backNormals, -face.normal);
        }
      }
    }
  }
}

void ReferenceArrays::draw() const {
  glEnableClientState(GL_VERTEX_ARRAY);
  glDisable(GL_LIGHTING);
  if (!edgeRuns.empty()) {
    glVertexPointer(3, GL_FLOAT, 0, edgeVertices.data());
    for (const Run& run : edgeRuns) {
      if (run.selected) glColor3f(0.8f, 1.0f, 0.1f); else glColor3f(0.8f, 0.8f, 0.1f);
      glDrawArrays(GL_LINES, run.first, run.count);
    }
  }
  glEnable(GL_LIGHTING);
  if (!triangleRuns.empty()) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), triangleVertices.data() + 3);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glNormalPointer(GL_FLOAT, 6 * sizeof(float), triangleVertices.data());
    for (const Run& run : triangleRuns) {
      if (run.selected) glColor3f(0.1f, 0.5f, 0.7f); else glColor3f(0.1f, 0.25f, 0.7f);
      glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glCullFace(GL_FRONT);
    glNormalPointer(GL_FLOAT, 0, backNormals.data());
    for (const Run& run : triangleRuns) {
      if (run.selected) glColor3f(0.7f, 0.5f, 0.1f); else glColor3f(0.7f, 0.25f, 0.1f);
      glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glDisable(GL_CULL_FACE);
    glDisableClientState(GL_NORMAL_ARRAY);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
}
