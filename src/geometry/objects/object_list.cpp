/*
 * Treats a list of objects as one mesh by adding up their counts and by turning a list-wide number
 * into an object and a number within it. Both lookups share one search and differ only in the
 * count they hand it; each then copies the item from the object found and shifts its indices.
 */
#include "geometry/objects/object_list.h"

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

namespace {

// Item k of the items `count` gives each object, counted across the list: the object holding
// it, its number within that object and the vertices of the objects before it.
struct Located {
  const PatchObject* object = nullptr;
  int local = 0;
  int vertexOffset = 0;
};

template <typename Count>
std::optional<Located> locate(const ObjectList& objects, int k, const Count& count) {
  // A negative k would otherwise pass the test below at the first object.
  if (k < 0) return std::nullopt;
  int vertexOffset = 0;
  for (const auto& object : objects) {
    const int items = count(*object);
    if (k < items) return Located{object.get(), k, vertexOffset};
    k -= items;
    // Vertices are added even when faces are counted, since corners refer to vertices: after an
    // object of 100 vertices and 162 faces, face 170 is local face 8 with offset 100.
    vertexOffset += object->vertexCount();
  }
  return std::nullopt;
}

}  // namespace

std::optional<MeshVertex> vertexAtOf(const ObjectList& objects, int k) {
  const auto at = locate(objects, k, [](const PatchObject& o) { return o.vertexCount(); });
  if (!at) return std::nullopt;
  std::optional<MeshVertex> vertex = at->object->vertexAt(at->local);
  if (vertex) vertex->index += at->vertexOffset;
  return vertex;
}

std::optional<FaceCopy> faceAtOf(const ObjectList& objects, int k) {
  const auto at = locate(objects, k, [](const PatchObject& o) { return o.faceCount(); });
  if (!at) return std::nullopt;
  std::optional<FaceCopy> face = at->object->faceAt(at->local);
  if (face) {
    for (MeshVertex& corner : face->corners) corner.index += at->vertexOffset;
  }
  return face;
}
