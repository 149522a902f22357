#pragma once

#include "geometry/meshes/mesh_face.h"
#include "geometry/meshes/mesh_vertex.h"
#include "geometry/base/vec3.h"
#include "render/draw_array.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

// What a TriangleMesh sends to OpenGL (render/mesh_drawing sends it), kept between frames in
// client-side vertex arrays so that an unchanged mesh costs no per-face work: the vertex positions
// with the edge loops as index pairs into them, the corners of the filled faces with the face
// normal, the reversed normals of the back sides, colour runs, and the GL state the drawing leaves
// behind. Built from the mesh's records; the mesh rebuilds it whenever its revision has moved on.
//
// The arrays hold the edge loop and the filled sides of every complete face, in one run each;
// the SurfaceDisplay given at draw time chooses what is sent and in which colours, so a change
// of it needs no rebuild. The picture is the one drawMeshFace gives face by face under that
// display. drawMeshDrawCache (render/mesh_drawing) sends it in three passes: every edge the
// loops share once (unlit), then the front sides with back faces culled and the back sides with
// front faces culled and reversed normals, each of these two sending only the faces that show
// that side from the eye (the per-face normals and perimeters below let it tell; faces too
// small or too nearly edge-on to be sure go to both, and culling decides). Under a live
// ReferenceMeshDrawing it sends the three passes of the face-by-face picture instead (all
// edge loops, all front sides with back faces culled, all back sides with front faces culled
// and reversed normals), each pass in face order. Colours are set between draw calls,
// never per vertex, as drawMeshFace sets them. Built smooth, the filled faces carry
// per-vertex normals (smoothVertexNormals, each turned to the face's side) instead of the face
// normal. Filled faces shown with their edge loops are pushed back by a polygon offset, as
// drawMeshFace does, so that no edge breaks up against the face it borders.
//
// The drawing keeps its own copy of the arrays in the renderer's memory (`device`), made again
// after each build, so that an unchanged mesh is not copied into the renderer at every draw.
// The caches of meshes live in render's draw data (render/mesh_draw_data), keyed by the mesh
// and checked against its revision, so that geometry holds only the mesh.
struct MeshDeviceBuffers;

class MeshDrawCache {
 public:
  MeshDrawCache();
  ~MeshDrawCache();
  MeshDrawCache(const MeshDrawCache&) = delete;
  MeshDrawCache& operator=(const MeshDrawCache&) = delete;
  MeshDrawCache(MeshDrawCache&&) noexcept;
  MeshDrawCache& operator=(MeshDrawCache&&) noexcept;

  // Copies the complete faces of a mesh (faces refer to `vertices`) and notes `revision`;
  // `smooth` gives the filled faces per-vertex normals: `given` (one per vertex) when set,
  // otherwise worked out from these records; `normalsStamp` names the given normals.
  void build(const std::deque<MeshVertex>& vertices, const std::deque<MeshFace>& faces,
             std::uint64_t revision, bool smooth = false,
             const std::vector<Vec3>* given = nullptr, std::uint64_t normalsStamp = 0);
  // True when the arrays were built for this revision of the mesh, these record counts
  // (records added or removed behind the mesh's back count as a change too), this shading
  // and these given normals.
  bool isBuiltFor(std::uint64_t revision, std::size_t vertexCount, std::size_t faceCount,
                  bool smooth = false, std::uint64_t normalsStamp = 0) const {
    return built && builtRevision == revision && builtVertexCount == vertexCount &&
           builtFaceCount == faceCount && builtSmooth == smooth &&
           builtNormalsStamp == normalsStamp;
  }
  // One mesh of a combined build: its records and, for smooth shading, the normals given
  // for its vertices (null: worked out from the records).
  struct Part {
    const std::deque<MeshVertex>* vertices = nullptr;
    const std::deque<MeshFace>* faces = nullptr;
    const std::vector<Vec3>* given = nullptr;
  };
  // Fills the arrays with those of `parts` one after another, as building each on its own
  // and joining the results would (positions and indices numbered on after the parts
  // before), so that one draw sends what drawing every part in turn would send pass by
  // pass: their runs, in part order, joined where they agree. Parts without complete faces
  // add nothing. isBuiltFor does not apply to the result (MeshBatch keeps track of its parts).
  void buildParts(const std::vector<Part>& parts, bool smooth);
  // Trades the arrays, with what they were built from, for `other`'s; each keeps its own copy
  // in the renderer, which its next draw fills again from the arrays it holds then.
  void swapArrays(MeshDrawCache& other);
  // Times build has run; a change of display alone leaves it where it was.
  std::uint64_t buildCount() const { return builds; }
  // A number no other build of any cache in the process has had, taken at every build
  // (0 before the first): what a copy of the arrays elsewhere notes as its source.
  std::uint64_t buildStamp() const { return stamp; }
  // Line segments drawMeshDrawCache sends for the edges: each shared edge once, or
  // (threePasses) three per edge loop.
  int edgeSegmentCount(bool threePasses) const {
    return static_cast<int>((threePasses ? edgeIndices.size() : sharedEdgeIndices.size()) / 2);
  }
  // True when the mesh has at least one complete face.
  bool hasFaces() const { return anyComplete; }

 private:
  // The GL half (render/mesh_drawing): sends these arrays.
  friend class MeshDrawCachePasses;
  friend bool meshDrawCacheOutsideClipVolume(const MeshDrawCache& cache);

  // Consecutive primitives of one colour (and, for faces, one depth offset): `count` array
  // elements from `first`.
  struct Run {
    int first = 0;
    int count = 0;
    bool selected = false;
    bool behindEdges = false;  // faces that show their edge loops, drawn with a polygon offset
  };

  // Extends the last run of `runs` by `count` elements or opens a new one.
  static void addToRun(std::vector<Run>& runs, int first, int count, bool selected,
                       bool behindEdges = false);
  // What one part adds, laid out by buildParts and filled by fillPiece: where its positions,
  // edge loops and filled faces start in the arrays, its runs (counted from those starts), its
  // shared edges, and the scratch that finds them.
  // Its box (around its positions) lets the drawing leave out a part that lies outside the
  // view while the others go out in the same draw.
  struct Piece {
    std::size_t firstPosition = 0, firstEdgeFace = 0, firstFilledFace = 0;
    std::size_t filledFaceCount = 0;  // its filled faces, from firstFilledFace
    std::size_t firstShared = 0;      // where its shared edges start in sharedEdgeIndices
    Vec3 boxMin, boxMax;              // around its positions
    bool boxValid = false;            // false when it has none or one is not finite
    std::vector<Run> edgeRuns, faceRuns, sharedEdgeRuns;
    std::vector<std::uint32_t> sharedEdgeIndices;
    std::vector<std::uint32_t> edgeBucketStart;  // per lower position, into edgeBucket
    std::vector<std::uint32_t> edgeBucketFill;   // entries used so far per lower position
    std::vector<std::uint32_t> edgeBucket;       // higher position of each edge kept
    Vec3 lastNormal;                             // of its last filled face
  };

  // True when `v` is one of `vertices`: its index names its place there.
  static bool isOwnVertex(const std::deque<MeshVertex>& vertices, const MeshVertex* v);
  // Writes the part's stretch of the arrays laid out in `piece`: its own vertices' positions,
  // then a copy of every corner that is not its own, its edge loops and filled faces; and the
  // piece's runs and shared edges. Touches nothing another part's piece touches.
  void fillPiece(const Part& part, Piece& piece, bool smooth);
  // Fills the piece's shared edges from its edge loops (`edges`, its stretch of edgeIndices,
  // over `positionCount` positions from its first): every segment the loops draw, in loop
  // order, leaving out those that join the same two positions as an earlier one.
  static void collectSharedEdges(Piece& piece, const std::uint32_t* edges,
                                 std::size_t positionCount);
  // Marks the arrays built now: the build count and a fresh stamp.
  void noteBuilt();

  // The renderer's own copy of these arrays (render/mesh_drawing), made again after each build.
  mutable std::unique_ptr<MeshDeviceBuffers> device;
  DrawArray<float> positions;            // x y z per mesh vertex, then copies of strays
  DrawArray<std::uint32_t> edgeIndices;  // two per line, three lines per edge loop
  std::vector<Run> edgeRuns;
  DrawArray<std::uint32_t> sharedEdgeIndices;    // two per line, each shared edge once
  std::vector<Run> sharedEdgeRuns;
  DrawArray<float> corners;              // nx ny nz x y z per corner of a filled face
  DrawArray<float> backNormals;          // -nx -ny -nz per corner of a filled face
  DrawArray<float> faceSides;  // (P1 - P0) x (P2 - P1) and the perimeter per filled face
  std::vector<Run> faceRuns;
  std::vector<Piece> pieces;             // one per part of the last build
  Vec3 lastNormal;                       // normal of the last filled face
  Vec3 boxMin, boxMax;                   // around all positions
  bool boxValid = false;                 // false when empty or not finite
  bool anyComplete = false;
  bool built = false;
  bool builtSmooth = false;
  std::uint64_t builds = 0;
  std::uint64_t stamp = 0;
  std::uint64_t builtNormalsStamp = 0;
  std::uint64_t builtRevision = 0;
  std::size_t builtVertexCount = 0;
  std::size_t builtFaceCount = 0;
};
