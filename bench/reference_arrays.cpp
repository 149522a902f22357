/*
 * Collects triangle meshes, spheres and lines into plain float arrays and draws them with
 * fixed-function OpenGL vertex arrays. Each add method builds a block, stores it in the list for
 * its kind and appends the kind and index to `order`; draw() walks `order`, so blocks of different
 * kinds appear in the order they were added. Arrays are passed to OpenGL as client memory, so no
 * array buffer may be bound during draw(). Lit colours come from glColor, which takes effect only
 * while the caller has GL_COLOR_MATERIAL enabled.
 */
#include "reference_arrays.h"

#include <cmath>

namespace {

// Extends the last run when the new vertices follow it directly with the same selection, so one
// glDrawArrays covers both: a run {0, 6} followed by first 6, count 6 becomes {0, 12}.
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

constexpr double kPi = 3.14159265358979323846;

}  // namespace

// Returns six floats per corner, the normal and then the position, around the origin. Too few
// slices or stacks give an empty array, which drawSpheres skips.
std::vector<float> sphereTriangles(float radius, int slices, int stacks) {
  std::vector<float> out;
  if (slices < 3 || stacks < 2) return out;
  // The unit direction at stack boundary i (0 = +z pole) and slice boundary j.
  auto direction = [&](int i, int j) {
    const double polar = kPi * i / stacks;
    // The modulo makes the last column reuse the angle of column 0, so the seam closes on
    // identical coordinates.
    const double around = 2.0 * kPi * (j % slices) / slices;
    return Vec3(static_cast<float>(std::sin(polar) * std::cos(around)),
                static_cast<float>(std::sin(polar) * std::sin(around)),
                static_cast<float>(std::cos(polar)));
  };
  auto corner = [&](const Vec3& n) {
    push(out, n);
    push(out, n * radius);
  };
  for (int i = 0; i < stacks; ++i) {
    for (int j = 0; j < slices; ++j) {
      const Vec3 a = direction(i, j), b = direction(i + 1, j);
      const Vec3 c = direction(i + 1, j + 1), d = direction(i, j + 1);
      // Counter-clockwise seen from outside; the poles need one triangle, not two.
      if (i != 0) corner(a), corner(b), corner(d);
      // In the last stack b and c both lie at the pole, as a and d do in the first. With 3 slices
      // and 2 stacks this leaves 6 triangles, or 108 floats.
      if (i != stacks - 1) corner(b), corner(c), corner(d);
    }
  }
  return out;
}

// A null display means the defaults of SurfaceDisplay. One selection flag holds for the whole
// call, so all its faces merge into a single run per array.
void ReferenceArrays::addMeshes(const std::vector<const TriangleMesh*>& meshes,
                                const SurfaceDisplay* display) {
  Meshes block;
  const SurfaceDisplay shown = display ? *display : SurfaceDisplay{};
  for (const TriangleMesh* mesh : meshes) {
    for (const MeshFace& face : mesh->faces) {
      // Faces with a missing corner are neither drawn nor counted; the others count even when
      // edges and faces are both hidden.
      if (!face.corners[0] || !face.corners[1] || !face.corners[2]) continue;
      ++faces;
      const Vec3& p0 = face.corners[0]->position;
      const Vec3& p1 = face.corners[1]->position;
      const Vec3& p2 = face.corners[2]->position;
      if (shown.showEdges) {
        // The run must be added before the vertices are pushed, because its start is the current
        // array size: after one face, 18 floats / 3 gives vertex 6.
        addToRun(block.edgeRuns, static_cast<int>(block.edgeVertices.size() / 3), 6,
                 shown.selected);
        for (const Vec3* p : {&p0, &p1, &p1, &p2, &p2, &p0}) push(block.edgeVertices, *p);
      }
      if (shown.showFaces) {
        addToRun(block.triangleRuns, static_cast<int>(block.triangleVertices.size() / 6), 3,
                 shown.selected);
        for (const Vec3* p : {&p0, &p1, &p2}) {
          push(block.triangleVertices, face.normal);
          push(block.triangleVertices, *p);
          // One entry per triangle vertex, in step with triangleVertices, so the same runs serve
          // both passes of drawMeshes.
          push(block.backNormals, -face.normal);
        }
      }
    }
  }
  // Taken before the push_back, the size is the index the new block will get.
  order.emplace_back(Kind::Meshes, static_cast<int>(meshBlocks.size()));
  meshBlocks.push_back(std::move(block));
}

void ReferenceArrays::addSpheres(const std::vector<Sphere>& spheres, float radius, int slices,
                                 int stacks) {
  if (spheres.empty()) return;
  Spheres block;
  block.triangles = sphereTriangles(radius, slices, stacks);
  block.instances = spheres;
  order.emplace_back(Kind::Spheres, static_cast<int>(sphereBlocks.size()));
  sphereBlocks.push_back(std::move(block));
}

void ReferenceArrays::addLines(GLenum mode, const std::vector<Vec3>& points, float width,
                               Colour colour, bool lit) {
  if (points.size() < 2) return;
  Lines block;
  block.mode = mode;
  for (const Vec3& p : points) push(block.points, p);
  block.width = width;
  block.colour = colour;
  block.lit = lit;
  order.emplace_back(Kind::Lines, static_cast<int>(lineBlocks.size()));
  lineBlocks.push_back(std::move(block));
}

int ReferenceArrays::sphereTriangleCount() const {
  int count = 0;
  for (const Spheres& block : sphereBlocks) {
    // A triangle takes 18 floats: three corners of six.
    count += static_cast<int>(block.triangles.size() / 18 * block.instances.size());
  }
  return count;
}

void ReferenceArrays::draw() const {
  glEnableClientState(GL_VERTEX_ARRAY);
  for (const auto& [kind, index] : order) {
    switch (kind) {
      case Kind::Meshes: drawMeshes(meshBlocks[index]); break;
      case Kind::Spheres: drawSpheres(sphereBlocks[index]); break;
      case Kind::Lines: drawLines(lineBlocks[index]); break;
    }
  }
  glEnable(GL_LIGHTING);
  glDisableClientState(GL_VERTEX_ARRAY);
}

void ReferenceArrays::drawMeshes(const Meshes& block) const {
  glDisable(GL_LIGHTING);
  if (!block.edgeRuns.empty()) {
    glVertexPointer(3, GL_FLOAT, 0, block.edgeVertices.data());
    for (const Run& run : block.edgeRuns) {
      if (run.selected) glColor3f(0.8f, 1.0f, 0.1f); else glColor3f(0.8f, 0.8f, 0.1f);
      glDrawArrays(GL_LINES, run.first, run.count);
    }
  }
  // Must come before the early return, since the edges were drawn unlit.
  glEnable(GL_LIGHTING);
  if (block.triangleRuns.empty()) return;
  glEnableClientState(GL_NORMAL_ARRAY);
  glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), block.triangleVertices.data() + 3);
  // Two passes give each side its own colour and normal: back faces are culled first, then front
  // faces, with the normals negated.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glNormalPointer(GL_FLOAT, 6 * sizeof(float), block.triangleVertices.data());
  for (const Run& run : block.triangleRuns) {
    if (run.selected) glColor3f(0.1f, 0.5f, 0.7f); else glColor3f(0.1f, 0.25f, 0.7f);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
  }
  glCullFace(GL_FRONT);
  // Only the normal pointer changes; the vertex pointer from the first pass still applies.
  glNormalPointer(GL_FLOAT, 0, block.backNormals.data());
  for (const Run& run : block.triangleRuns) {
    if (run.selected) glColor3f(0.7f, 0.5f, 0.1f); else glColor3f(0.7f, 0.25f, 0.1f);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
  }
  glDisable(GL_CULL_FACE);
  glDisableClientState(GL_NORMAL_ARRAY);
}

void ReferenceArrays::drawSpheres(const Spheres& block) const {
  if (block.triangles.empty()) return;
  const GLsizei stride = 6 * sizeof(float);
  glEnable(GL_LIGHTING);
  glEnableClientState(GL_NORMAL_ARRAY);
  glVertexPointer(3, GL_FLOAT, stride, block.triangles.data() + 3);
  glNormalPointer(GL_FLOAT, stride, block.triangles.data());
  const GLsizei corners = static_cast<GLsizei>(block.triangles.size() / 6);
  for (const Sphere& sphere : block.instances) {
    glColor4f(sphere.colour.r, sphere.colour.g, sphere.colour.b, sphere.colour.a);
    // All instances share one set of triangles, so each translation is undone before the next
    // sphere.
    glPushMatrix();
    glTranslatef(sphere.centre.x, sphere.centre.y, sphere.centre.z);
    glDrawArrays(GL_TRIANGLES, 0, corners);
    glPopMatrix();
  }
  glDisableClientState(GL_NORMAL_ARRAY);
}

void ReferenceArrays::drawLines(const Lines& block) const {
  if (block.lit) glEnable(GL_LIGHTING); else glDisable(GL_LIGHTING);
  glLineWidth(block.width);
  glColor4f(block.colour.r, block.colour.g, block.colour.b, block.colour.a);
  glVertexPointer(3, GL_FLOAT, 0, block.points.data());
  glDrawArrays(block.mode, 0, static_cast<GLsizei>(block.points.size() / 3));
  // Edges in drawMeshes set no width of their own, so a wide line must not leave its width behind.
  glLineWidth(1.0f);
}
