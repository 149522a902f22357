/*
 * Answers questions about a whole list of objects by walking it in order, as if their meshes were
 * one. Totals are plain sums. A lookup takes each object's count off k until k falls inside one,
 * then shifts the copied indices by the vertices passed on the way.
 */
#include "geometry/object_list.h"

std::vector<const TriangleMesh*> meshesOf(const ObjectList& objects) {
  std::vector<const TriangleMesh*> all;
  for (const auto& object : objects) {
    const std::vector<const TriangleMesh*> own = object->drawnMeshes();
    all.insert(all.end(), own.begin(), own.end());
  }
  return all;
}

int vertexCountOf(const ObjectList& objects) {
  int total = 0;
  for (const auto& object : objects) total += object->vertexCount();
  return total;
}

int faceCountOf(const ObjectList& objects) {
  int total = 0;
  for (const auto& object : objects) total += object->faceCount();
  return total;
}

std::optional<MeshVertex> vertexAtOf(const ObjectList& objects, int k) {
  if (k < 0) return std::nullopt;
  int offset = 0;
  for (const auto& object : objects) {
    const int count = object->vertexCount();
    if (k < count) {
      std::optional<MeshVertex> vertex = object->vertexAt(k);
      // With objects of 100 and 50 vertices, k = 120 becomes vertex 20 of the second, whose index
      // goes back to 120.
      if (vertex) vertex->index += offset;
      return vertex;
    }
    k -= count;
    offset += count;
  }
  return std::nullopt;
}

std::optional<FaceCopy> faceAtOf(const ObjectList& objects, int k) {
  if (k < 0) return std::nullopt;
  int offset = 0;
  for (const auto& object : objects) {
    const int count = object->faceCount();
    if (k < count) {
      std::optional<FaceCopy> face = object->faceAt(k);
      if (face) {
        for (MeshVertex& corner : face->corners) corner.index += offset;
      }
      return face;
    }
    k -= count;
    // Corner indices name vertices, so this grows by vertices while k shrinks by faces.
    offset += object->vertexCount();
  }
  return std::nullopt;
}
