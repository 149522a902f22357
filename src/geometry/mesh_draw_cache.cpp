/*
 * Flattens a mesh's vertices and faces into plain arrays for drawing: line indices, corners with
 * normals, reversed normals and per-face side data, plus runs of consecutive entries that share a
 * state. build() fills them from one mesh, then has collectSharedEdges() read the finished edge
 * indices and runs to list a segment shared by faces once. combine() instead joins the arrays of
 * caches already built, shifting indices and run starts. Both finish through noteBuilt(), whose
 * fresh stamp lets a holder see that the contents changed.
 */
#include "geometry/mesh_draw_cache.h"

#include "geometry/clean_mesh.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr std::size_t kCornerFloats = 6;  // nx ny nz x y z

// One counter for all caches, atomic so that builds on different threads still get different
// stamps. It is incremented before use, so the first build gets 1 and no build gets 0.
std::atomic<std::uint64_t> lastStamp{0};

}  // namespace

void MeshDrawCache::noteBuilt() {
  built = true;
  ++builds;
  stamp = ++lastStamp;
}

// Extends the last run when the state matches, otherwise opens a new one. `first` is ignored when
// extending, so entries must be added in array order without gaps. One plain face followed by two
// selected ones gives edge runs {0, 6} and {6, 12}.
void MeshDrawCache::addToRun(std::vector<Run>& runs, int first, int count, bool selected,
                             bool behindEdges) {
  if (!runs.empty() && runs.back().selected == selected && runs.back().behindEdges == behindEdges) {
    runs.back().count += count;
    return;
  }
  runs.push_back(Run{first, count, selected, behindEdges});
}

// Appends behind the mesh's own vertices, so a stray's index is at least the mesh's vertex count;
// collectSharedEdges() relies on that to tell strays apart. A stray used by two faces is appended
// twice.
std::uint32_t MeshDrawCache::strayIndex(const MeshVertex* corner) {
  positions.insert(positions.end(), {corner->position.x, corner->position.y, corner->position.z});
  return static_cast<std::uint32_t>(positions.size() / 3 - 1);
}

void MeshDrawCache::build(const std::deque<MeshVertex>& vertices,
                          const std::deque<MeshFace>& faces, std::uint64_t revision,
                          bool smooth, const std::vector<Vec3>* given,
                          std::uint64_t normalsStamp, bool everyFace) {
  // With everyFace set, the faces' own flags are ignored and none counts as selected, so all
  // complete faces fall into a single run per pass.
  const auto showsEdges = [everyFace](const MeshFace& face) { return everyFace || face.showEdges; };
  const auto showsFace = [everyFace](const MeshFace& face) { return everyFace || face.showFace; };
  const auto isSelected = [everyFace](const MeshFace& face) { return !everyFace && face.selected; };
  // Count what the passes send and size the arrays once. At unchanged counts the sizes
  //    stay as they were, so a rebuild allocates and clears nothing.
  std::size_t edgeFaces = 0, filledFaces = 0;
  anyComplete = false;
  for (const MeshFace& face : faces) {
    // The filling loop below must skip the same faces and use the same lambdas: it writes through
    // raw pointers into arrays sized exactly by these counts.
    if (!face.corners[0] || !face.corners[1] || !face.corners[2]) continue;
    anyComplete = true;
    edgeFaces += showsEdges(face) ? 1 : 0;
    filledFaces += showsFace(face) ? 1 : 0;
  }
  // Cuts off strays appended by an earlier build, so that the next stray again lands right after
  // the mesh's vertices.
  positions.resize(3 * vertices.size());
  edgeIndices.resize(6 * edgeFaces);
  corners.resize(3 * kCornerFloats * filledFaces);
  backNormals.resize(9 * filledFaces);
  faceSides.resize(4 * filledFaces);
  edgeRuns.clear();
  faceRuns.clear();
  lastNormal = Vec3();

  // The vertex positions, which the edge loops index; the smooth normals.
  float* position = positions.data();
  for (const MeshVertex& v : vertices) {
    position[0] = v.position.x;
    position[1] = v.position.y;
    position[2] = v.position.z;
    position += 3;
  }
  std::vector<Vec3> vertexNormals;
  if (smooth && filledFaces > 0) {
    // Given normals are used only if there is one per vertex; otherwise they are computed here.
    // When not smooth, or with no filled face, the list stays empty and cornerNormal falls back to
    // the face normal.
    if (given && given->size() == vertices.size()) {
      vertexNormals = *given;
    } else {
      vertexNormals = smoothVertexNormals(vertices, faces);
    }
  }
  auto cornerNormal = [&vertexNormals, &vertices](const MeshVertex* v, const Vec3& faceN) {
    if (vertexNormals.empty()) return faceN;
    const std::int32_t index = v->index;
    // The address check matters as well as the range: a vertex from elsewhere may carry an index
    // that is valid here but belongs to a different vertex.
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size() ||
        &vertices[static_cast<std::size_t>(index)] != v) {
      return faceN;
    }
    const Vec3 n = vertexNormals[static_cast<std::size_t>(index)];
    if (n == Vec3()) return faceN;
    // Lit from the side the face shows: the normal turned to agree with the face's.
    return dot(n, faceN) < 0.0f ? Vec3(-n.x, -n.y, -n.z) : n;
  };

  // The faces in list order: edge loops as line index pairs, filled faces as corners.
  // A mesh's own vertex carries its list position; anything else gets a copy of its own.
  auto indexOf = [this, &vertices](const MeshVertex* v) {
    const std::int32_t index = v->index;
    if (index >= 0 && static_cast<std::size_t>(index) < vertices.size() &&
        &vertices[static_cast<std::size_t>(index)] == v) {
      return static_cast<std::uint32_t>(index);
    }
    return strayIndex(v);
  };
  std::uint32_t* edge = edgeIndices.data();
  float* corner = corners.data();
  float* back = backNormals.data();
  float* facing = faceSides.data();
  for (const MeshFace& face : faces) {
    if (!face.corners[0] || !face.corners[1] || !face.corners[2]) continue;
    if (showsEdges(face)) {
      const std::uint32_t a = indexOf(face.corners[0]);
      const std::uint32_t b = indexOf(face.corners[1]);
      const std::uint32_t c = indexOf(face.corners[2]);
      // Edge runs count in indices, six to a face, while face runs below count in corners: for the
      // second filled face the pointer has moved 18 floats, and 18 / 6 gives first = 3.
      addToRun(edgeRuns, static_cast<int>(edge - edgeIndices.data()), 6, isSelected(face));
      edge[0] = a, edge[1] = b, edge[2] = b, edge[3] = c, edge[4] = c, edge[5] = a;
      edge += 6;
    }
    if (showsFace(face)) {
      // For every face the display given at draw time decides the offset.
      addToRun(faceRuns, static_cast<int>((corner - corners.data()) / kCornerFloats), 3,
               isSelected(face), !everyFace && face.showEdges);
      for (const MeshVertex* v : face.corners) {
        const Vec3 n = cornerNormal(v, face.normal);
        corner[0] = n.x, corner[1] = n.y, corner[2] = n.z;
        corner[3] = v->position.x, corner[4] = v->position.y, corner[5] = v->position.z;
        corner += kCornerFloats;
        back[0] = -n.x, back[1] = -n.y, back[2] = -n.z;
        back += 3;
      }
      lastNormal = cornerNormal(face.corners[2], face.normal);
      // The side the triangle shows and its size, from its corners as they stand: twice its
      // area along its normal, and its perimeter.
      const Vec3& p0 = face.corners[0]->position;
      const Vec3& p1 = face.corners[1]->position;
      const Vec3& p2 = face.corners[2]->position;
      // For corners (0,0,0), (1,0,0), (0,1,0) this is (0,0,1), whose length 1 is twice the area
      // 0.5; the perimeter stored after it is about 3.41.
      const Vec3 side = cross(p1 - p0, p2 - p1);
      facing[0] = side.x, facing[1] = side.y, facing[2] = side.z;
      facing[3] = length(p1 - p0) + length(p2 - p1) + length(p0 - p2);
      facing += 4;
    }
  }

  // Has to follow the face loop, since it reads the finished edge indices and runs. It gets the
  // mesh's vertex count, not that of `positions`, which may include strays.
  collectSharedEdges(vertices.size());

  // The box around everything the passes send, for the selection-mode test.
  boxValid = !positions.empty();
  if (boxValid) {
    boxMin = boxMax = Vec3(positions[0], positions[1], positions[2]);
    for (std::size_t i = 0; i < positions.size(); i += 3) {
      const Vec3 p(positions[i], positions[i + 1], positions[i + 2]);
      // A single NaN or infinite coordinate, even of a vertex no face uses, leaves the cache
      // without a box; boxMin and boxMax then hold partial values.
      if (!isFinite(p)) {
        boxValid = false;
        break;
      }
      boxMin = Vec3(std::min(boxMin.x, p.x), std::min(boxMin.y, p.y), std::min(boxMin.z, p.z));
      boxMax = Vec3(std::max(boxMax.x, p.x), std::max(boxMax.y, p.y), std::max(boxMax.z, p.z));
    }
  }
  noteBuilt();
  // The inputs of this build are noted beside the stamp, so that a later request can be compared
  // with what the arrays hold.
  builtSmooth = smooth;
  builtEveryFace = everyFace;
  builtNormalsStamp = normalsStamp;
  builtRevision = revision;
  builtVertexCount = vertices.size();
  builtFaceCount = faces.size();
}

void MeshDrawCache::collectSharedEdges(std::size_t meshVertices) {
  // Segments between two mesh vertices are kept in buckets by their lower index: a grid
  // vertex starts at most a handful of edges, so each look-up scans a few entries.
  const std::size_t segments = edgeIndices.size() / 2;
  // Segments that fail this test, such as those touching a stray, get no bucket and are passed on
  // without a search for duplicates.
  auto shareable = [meshVertices](std::uint32_t a, std::uint32_t b) {
    return a != b && a < meshVertices && b < meshVertices;
  };
  edgeBucketStart.assign(meshVertices + 1, 0);
  for (std::size_t s = 0; s < segments; ++s) {
    const std::uint32_t a = edgeIndices[2 * s], b = edgeIndices[2 * s + 1];
    // Counts go one slot up so that the running sum turns them into starts. Triangles 0-1-2 and
    // 0-2-3 over four vertices have lower indices 0, 1, 0, 0, 2, 0: counts 4, 1, 1, 0 become
    // starts 0, 4, 5, 6, 6.
    if (shareable(a, b)) ++edgeBucketStart[std::min(a, b) + 1];
  }
  for (std::size_t v = 0; v < meshVertices; ++v) edgeBucketStart[v + 1] += edgeBucketStart[v];
  edgeBucketFill.assign(meshVertices, 0);
  // Room for every shareable segment, duplicates included, so a bucket cannot run into the next
  // one; edgeBucketFill tells how much of each is in use.
  edgeBucket.resize(edgeBucketStart[meshVertices]);
  sharedEdgeIndices.clear();
  sharedEdgeIndices.reserve(edgeIndices.size());
  sharedEdgeRuns.clear();

  for (const Run& run : edgeRuns) {
    for (int i = run.first; i < run.first + run.count; i += 2) {
      const std::uint32_t a = edgeIndices[static_cast<std::size_t>(i)];
      const std::uint32_t b = edgeIndices[static_cast<std::size_t>(i) + 1];
      if (shareable(a, b)) {
        const std::uint32_t low = std::min(a, b), high = std::max(a, b);
        const std::uint32_t* first = edgeBucket.data() + edgeBucketStart[low];
        const std::uint32_t* end = first + edgeBucketFill[low];
        // Direction does not matter, as both ends are ordered first: in the example above 0-2 is
        // dropped because 2-0 came before, leaving five segments of six. The kept segment carries
        // the selection state of the run that reached it first.
        if (std::find(first, end, high) != end) continue;
        edgeBucket[edgeBucketStart[low] + edgeBucketFill[low]++] = high;
      }
      addToRun(sharedEdgeRuns, static_cast<int>(sharedEdgeIndices.size()), 2, run.selected);
      sharedEdgeIndices.push_back(a);
      sharedEdgeIndices.push_back(b);
    }
  }
}


// Does not look at meshes, so every part must have been built beforehand. The parts' order sets
// the order of the combined arrays and runs.
void MeshDrawCache::combine(const std::vector<const MeshDrawCache*>& parts) {
  positions.clear();
  edgeIndices.clear();
  edgeRuns.clear();
  sharedEdgeIndices.clear();
  sharedEdgeRuns.clear();
  corners.clear();
  backNormals.clear();
  faceSides.clear();
  faceRuns.clear();
  lastNormal = Vec3();
  anyComplete = false;
  boxValid = true;
  bool anyBox = false;
  bool everyFace = true;
  // Moves a part's indices past the positions already gathered: after a part with 5 positions,
  // index 2 of the next becomes 7.
  const auto appendIndices = [](std::vector<std::uint32_t>& to,
                                const std::vector<std::uint32_t>& from, std::uint32_t offset) {
    to.reserve(to.size() + from.size());
    for (const std::uint32_t index : from) to.push_back(index + offset);
  };
  const auto appendRuns = [](std::vector<Run>& to, const std::vector<Run>& from, int offset) {
    for (const Run& run : from) {
      addToRun(to, run.first + offset, run.count, run.selected, run.behindEdges);
    }
  };
  for (const MeshDrawCache* part : parts) {
    // A part without a complete face adds nothing, not even its positions, so it affects neither
    // the box nor builtEveryFace.
    if (!part->anyComplete) continue;
    everyFace = everyFace && part->builtEveryFace;
    // All offsets are taken before anything of this part is appended; later they would count the
    // part itself. The vertex offset comes from `positions`, so strays of earlier parts are
    // included.
    const auto vertexOffset = static_cast<std::uint32_t>(positions.size() / 3);
    const int edgeOffset = static_cast<int>(edgeIndices.size());
    const int sharedOffset = static_cast<int>(sharedEdgeIndices.size());
    const int cornerOffset = static_cast<int>(corners.size() / kCornerFloats);
    positions.insert(positions.end(), part->positions.begin(), part->positions.end());
    appendIndices(edgeIndices, part->edgeIndices, vertexOffset);
    appendRuns(edgeRuns, part->edgeRuns, edgeOffset);
    appendIndices(sharedEdgeIndices, part->sharedEdgeIndices, vertexOffset);
    appendRuns(sharedEdgeRuns, part->sharedEdgeRuns, sharedOffset);
    corners.insert(corners.end(), part->corners.begin(), part->corners.end());
    backNormals.insert(backNormals.end(), part->backNormals.begin(), part->backNormals.end());
    faceSides.insert(faceSides.end(), part->faceSides.begin(), part->faceSides.end());
    appendRuns(faceRuns, part->faceRuns, cornerOffset);
    // Parts without filled faces are passed over, so this ends as the normal of the last corner in
    // the combined array.
    if (!part->corners.empty()) lastNormal = part->lastNormal;
    anyComplete = true;
    // The box around every part's positions; one part that has none that is finite leaves
    // the whole without a box, as a single mesh with such a position would be.
    if (!part->boxValid) {
      boxValid = false;
    } else if (!anyBox) {
      boxMin = part->boxMin;
      boxMax = part->boxMax;
      anyBox = true;
    } else {
      boxMin = Vec3(std::min(boxMin.x, part->boxMin.x), std::min(boxMin.y, part->boxMin.y),
                    std::min(boxMin.z, part->boxMin.z));
      boxMax = Vec3(std::max(boxMax.x, part->boxMax.x), std::max(boxMax.y, part->boxMax.y),
                    std::max(boxMax.z, part->boxMax.z));
    }
  }
  // With no part taken in, boxValid would still be true from the start although no box was ever
  // set.
  boxValid = boxValid && anyBox;
  noteBuilt();
  builtSmooth = false;
  builtEveryFace = everyFace;
  // These describe a build from a single mesh and have no meaning for a combination; MeshBatch
  // judges whether it is current by the parts' stamps instead.
  builtNormalsStamp = 0;
  builtRevision = 0;
  builtVertexCount = 0;
  builtFaceCount = 0;
}
