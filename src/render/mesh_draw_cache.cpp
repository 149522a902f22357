#include "render/mesh_draw_cache.h"

#include "geometry/meshes/clean_mesh.h"
#include "geometry/base/parallel_each.h"
#include "render/mesh_device_buffers.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

constexpr std::size_t kCornerFloats = 6;  // nx ny nz x y z

// Builds of at least this many faces in all go a few parts at a time; below it, starting
// the threads would cost more than they save.
constexpr std::size_t kParallelFaces = 16384;

std::atomic<std::uint64_t> lastStamp{0};

}  // namespace

MeshDrawCache::MeshDrawCache() = default;
MeshDrawCache::~MeshDrawCache() = default;
MeshDrawCache::MeshDrawCache(MeshDrawCache&&) noexcept = default;
MeshDrawCache& MeshDrawCache::operator=(MeshDrawCache&&) noexcept = default;

void MeshDrawCache::swapArrays(MeshDrawCache& other) {
  std::swap(device, other.device);
  std::swap(*this, other);
  std::swap(device, other.device);
}

void MeshDrawCache::noteBuilt() {
  built = true;
  ++builds;
  stamp = ++lastStamp;
}

void MeshDrawCache::addToRun(std::vector<Run>& runs, int first, int count, bool selected,
                             bool behindEdges) {
  if (!runs.empty() && runs.back().selected == selected && runs.back().behindEdges == behindEdges) {
    runs.back().count += count;
    return;
  }
  runs.push_back(Run{first, count, selected, behindEdges});
}

void MeshDrawCache::build(const std::deque<MeshVertex>& vertices,
                          const std::deque<MeshFace>& faces, std::uint64_t revision,
                          bool smooth, const std::vector<Vec3>* given,
                          std::uint64_t normalsStamp) {
  thread_local std::vector<Part> one(1);
  one[0] = Part{&vertices, &faces, given};
  buildParts(one, smooth);
  builtNormalsStamp = normalsStamp;
  builtRevision = revision;
  builtVertexCount = vertices.size();
  builtFaceCount = faces.size();
}

void MeshDrawCache::buildParts(const std::vector<Part>& parts, bool smooth) {
  // Lay the parts out one after another: where each one's positions (its own vertices, then
  // copies of the corners that are not its own), edge loops and filled faces start. At
  // unchanged counts the sizes stay as they were, so a rebuild allocates and clears nothing.
  pieces.resize(parts.size());
  std::size_t positionCount = 0, edgeFaces = 0, filledFaces = 0, faceCount = 0;
  anyComplete = false;
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const std::deque<MeshVertex>& vertices = *parts[p].vertices;
    Piece& piece = pieces[p];
    piece.firstPosition = positionCount;
    piece.firstEdgeFace = edgeFaces;
    piece.firstFilledFace = filledFaces;
    std::size_t strays = 0;
    for (const MeshFace& face : *parts[p].faces) {
      if (!face.corners[0] || !face.corners[1] || !face.corners[2]) continue;
      anyComplete = true;
      ++edgeFaces;
      ++filledFaces;
      for (const MeshVertex* v : face.corners) strays += isOwnVertex(vertices, v) ? 0 : 1;
    }
    piece.filledFaceCount = filledFaces - piece.firstFilledFace;
    positionCount += vertices.size() + strays;
    faceCount += parts[p].faces->size();
  }
  positions.resize(3 * positionCount);
  edgeIndices.resize(6 * edgeFaces);
  corners.resize(3 * kCornerFloats * filledFaces);
  backNormals.resize(9 * filledFaces);
  faceSides.resize(4 * filledFaces);

  // Each part writes only its own stretch of the arrays and its own piece: large builds go
  // a few parts at a time.
  const auto fill = [this, &parts, smooth](std::size_t p) {
    fillPiece(parts[p], pieces[p], smooth);
  };
  if (faceCount >= kParallelFaces) {
    parallelEach(parts.size(), fill);
  } else {
    for (std::size_t p = 0; p < parts.size(); ++p) fill(p);
  }

  // The parts' runs and shared edges, joined in part order.
  edgeRuns.clear();
  faceRuns.clear();
  sharedEdgeRuns.clear();
  std::size_t sharedCount = 0;
  for (const Piece& piece : pieces) sharedCount += piece.sharedEdgeIndices.size();
  sharedEdgeIndices.resize(sharedCount);
  lastNormal = Vec3();
  std::size_t shared = 0;
  for (Piece& piece : pieces) {
    const int edgeOffset = static_cast<int>(6 * piece.firstEdgeFace);
    const int cornerOffset = static_cast<int>(3 * piece.firstFilledFace);
    const int sharedOffset = static_cast<int>(shared);
    piece.firstShared = shared;
    for (const Run& run : piece.edgeRuns) {
      addToRun(edgeRuns, run.first + edgeOffset, run.count, run.selected);
    }
    for (const Run& run : piece.faceRuns) {
      addToRun(faceRuns, run.first + cornerOffset, run.count, run.selected, run.behindEdges);
    }
    for (const Run& run : piece.sharedEdgeRuns) {
      addToRun(sharedEdgeRuns, run.first + sharedOffset, run.count, run.selected);
    }
    std::copy(piece.sharedEdgeIndices.begin(), piece.sharedEdgeIndices.end(),
              sharedEdgeIndices.begin() + static_cast<std::ptrdiff_t>(shared));
    shared += piece.sharedEdgeIndices.size();
    if (!piece.faceRuns.empty()) lastNormal = piece.lastNormal;
  }

  // The box around everything the passes send, for the selection-mode test.
  boxValid = !positions.empty();
  if (boxValid) {
    boxMin = boxMax = Vec3(positions[0], positions[1], positions[2]);
    for (std::size_t i = 0; i < positions.size(); i += 3) {
      const Vec3 p(positions[i], positions[i + 1], positions[i + 2]);
      if (!isFinite(p)) {
        boxValid = false;
        break;
      }
      boxMin = Vec3(std::min(boxMin.x, p.x), std::min(boxMin.y, p.y), std::min(boxMin.z, p.z));
      boxMax = Vec3(std::max(boxMax.x, p.x), std::max(boxMax.y, p.y), std::max(boxMax.z, p.z));
    }
  }
  noteBuilt();
  builtSmooth = smooth;
  builtNormalsStamp = 0;
  builtRevision = 0;
  builtVertexCount = 0;
  builtFaceCount = 0;
}

bool MeshDrawCache::isOwnVertex(const std::deque<MeshVertex>& vertices, const MeshVertex* v) {
  const std::int32_t index = v->index;
  return index >= 0 && static_cast<std::size_t>(index) < vertices.size() &&
         &vertices[static_cast<std::size_t>(index)] == v;
}

void MeshDrawCache::fillPiece(const Part& part, Piece& piece, bool smooth) {
  const std::deque<MeshVertex>& vertices = *part.vertices;
  const std::deque<MeshFace>& faces = *part.faces;
  piece.edgeRuns.clear();
  piece.faceRuns.clear();
  piece.lastNormal = Vec3();

  // The vertex positions, which the edge loops index; the smooth normals.
  float* position = positions.data() + 3 * piece.firstPosition;
  for (const MeshVertex& v : vertices) {
    position[0] = v.position.x;
    position[1] = v.position.y;
    position[2] = v.position.z;
    position += 3;
  }
  std::vector<Vec3> vertexNormals;
  if (smooth && !faces.empty()) {
    if (part.given && part.given->size() == vertices.size()) {
      vertexNormals = *part.given;
    } else {
      vertexNormals = smoothVertexNormals(vertices, faces);
    }
  }
  auto cornerNormal = [&vertexNormals, &vertices](const MeshVertex* v, const Vec3& faceN) {
    if (vertexNormals.empty() || !isOwnVertex(vertices, v)) return faceN;
    const Vec3 n = vertexNormals[static_cast<std::size_t>(v->index)];
    if (n == Vec3()) return faceN;
    // Lit from the side the face shows: the normal turned to agree with the face's.
    return dot(n, faceN) < 0.0f ? Vec3(-n.x, -n.y, -n.z) : n;
  };

  // The faces in list order: edge loops as line index pairs, filled faces as corners.
  // A mesh's own vertex carries its list position; anything else gets a copy of its own,
  // after the mesh's vertices.
  const auto first = static_cast<std::uint32_t>(piece.firstPosition);
  std::uint32_t nextStray = first + static_cast<std::uint32_t>(vertices.size());
  auto indexOf = [&vertices, first, &nextStray, &position](const MeshVertex* v) {
    if (isOwnVertex(vertices, v)) return first + static_cast<std::uint32_t>(v->index);
    position[0] = v->position.x, position[1] = v->position.y, position[2] = v->position.z;
    position += 3;
    return nextStray++;
  };
  std::uint32_t* const edgeStart = edgeIndices.data() + 6 * piece.firstEdgeFace;
  float* const cornerStart = corners.data() + 3 * kCornerFloats * piece.firstFilledFace;
  std::uint32_t* edge = edgeStart;
  float* corner = cornerStart;
  float* back = backNormals.data() + 9 * piece.firstFilledFace;
  float* facing = faceSides.data() + 4 * piece.firstFilledFace;
  for (const MeshFace& face : faces) {
    if (!face.corners[0] || !face.corners[1] || !face.corners[2]) continue;
    const std::uint32_t a = indexOf(face.corners[0]);
    const std::uint32_t b = indexOf(face.corners[1]);
    const std::uint32_t c = indexOf(face.corners[2]);
    addToRun(piece.edgeRuns, static_cast<int>(edge - edgeStart), 6, false);
    edge[0] = a, edge[1] = b, edge[2] = b, edge[3] = c, edge[4] = c, edge[5] = a;
    edge += 6;
    // The display given at draw time decides the colour and the offset.
    addToRun(piece.faceRuns, static_cast<int>((corner - cornerStart) / kCornerFloats), 3, false);
    for (const MeshVertex* v : face.corners) {
      const Vec3 n = cornerNormal(v, face.normal);
      corner[0] = n.x, corner[1] = n.y, corner[2] = n.z;
      corner[3] = v->position.x, corner[4] = v->position.y, corner[5] = v->position.z;
      corner += kCornerFloats;
      back[0] = -n.x, back[1] = -n.y, back[2] = -n.z;
      back += 3;
    }
    piece.lastNormal = cornerNormal(face.corners[2], face.normal);
    // The side the triangle shows and its size, from its corners as they stand: twice its
    // area along its normal, and its perimeter.
    const Vec3& p0 = face.corners[0]->position;
    const Vec3& p1 = face.corners[1]->position;
    const Vec3& p2 = face.corners[2]->position;
    const Vec3 side = cross(p1 - p0, p2 - p1);
    facing[0] = side.x, facing[1] = side.y, facing[2] = side.z;
    facing[3] = length(p1 - p0) + length(p2 - p1) + length(p0 - p2);
    facing += 4;
  }
  collectSharedEdges(piece, edgeStart, nextStray - first);

  // The box around the part's positions (its own vertices and the copies after them).
  const float* const positionStart = positions.data() + 3 * piece.firstPosition;
  piece.boxValid = position != positionStart;
  for (const float* p = positionStart; p != position && piece.boxValid; p += 3) {
    const Vec3 point(p[0], p[1], p[2]);
    if (!isFinite(point)) {
      piece.boxValid = false;
    } else if (p == positionStart) {
      piece.boxMin = piece.boxMax = point;
    } else {
      piece.boxMin = Vec3(std::min(piece.boxMin.x, point.x), std::min(piece.boxMin.y, point.y),
                          std::min(piece.boxMin.z, point.z));
      piece.boxMax = Vec3(std::max(piece.boxMax.x, point.x), std::max(piece.boxMax.y, point.y),
                          std::max(piece.boxMax.z, point.z));
    }
  }
}

void MeshDrawCache::collectSharedEdges(Piece& piece, const std::uint32_t* edges,
                                       std::size_t positionCount) {
  // Segments are kept in buckets by their lower index: a grid vertex starts at most a
  // handful of edges, so each look-up scans a few entries. (A copy made for a corner that is
  // not the mesh's own serves one face only, so its segments are never shared.)
  const auto first = static_cast<std::uint32_t>(piece.firstPosition);
  std::vector<std::uint32_t>& bucketStart = piece.edgeBucketStart;
  std::vector<std::uint32_t>& bucketFill = piece.edgeBucketFill;
  std::vector<std::uint32_t>& bucket = piece.edgeBucket;
  std::size_t segments = 0;
  for (const Run& run : piece.edgeRuns) segments += static_cast<std::size_t>(run.count) / 2;
  bucketStart.assign(positionCount + 1, 0);
  for (std::size_t s = 0; s < segments; ++s) {
    const std::uint32_t a = edges[2 * s] - first, b = edges[2 * s + 1] - first;
    if (a != b) ++bucketStart[std::min(a, b) + 1];
  }
  for (std::size_t v = 0; v < positionCount; ++v) bucketStart[v + 1] += bucketStart[v];
  bucketFill.assign(positionCount, 0);
  bucket.resize(bucketStart[positionCount]);
  piece.sharedEdgeIndices.clear();
  piece.sharedEdgeIndices.reserve(2 * segments);
  piece.sharedEdgeRuns.clear();

  for (const Run& run : piece.edgeRuns) {
    for (int i = run.first; i < run.first + run.count; i += 2) {
      const std::uint32_t a = edges[static_cast<std::size_t>(i)];
      const std::uint32_t b = edges[static_cast<std::size_t>(i) + 1];
      if (a != b) {
        const std::uint32_t low = std::min(a, b) - first, high = std::max(a, b);
        const std::uint32_t* begin = bucket.data() + bucketStart[low];
        const std::uint32_t* end = begin + bucketFill[low];
        if (std::find(begin, end, high) != end) continue;
        bucket[bucketStart[low] + bucketFill[low]++] = high;
      }
      addToRun(piece.sharedEdgeRuns, static_cast<int>(piece.sharedEdgeIndices.size()), 2,
               run.selected);
      piece.sharedEdgeIndices.push_back(a);
      piece.sharedEdgeIndices.push_back(b);
    }
  }
}
