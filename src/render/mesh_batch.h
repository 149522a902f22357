#pragma once

#include "render/background_batch_build.h"
#include "render/mesh_draw_cache.h"
#include "geometry/meshes/triangle_mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

// Several meshes drawn as one (the patches of one object): one draw cache built from all of
// their records (MeshDrawCache::buildParts), so that each pass goes out in one draw for all of
// them instead of one per mesh. Built again whenever one of the meshes changed (a revision no
// other state of any mesh has had), the list of meshes changed, or the shading did; kept
// otherwise. A copy starts empty, since what it noted names another holder's meshes.
//
// A large batch whose meshes changed (a sample slider dragged, a point of a morphed object
// moved) while background builds are allowed draws its arrays once more and has the new ones
// built on a worker (render/background_batch_build), to take at its next draw: the frame that
// asked for them does not wait for them. The list of meshes and the shading must be the ones
// the batch was built for; anything else is built at once.
class MeshBatch {
 public:
  MeshBatch() = default;
  MeshBatch(const MeshBatch&) : MeshBatch() {}
  MeshBatch& operator=(const MeshBatch& other) {
    if (this != &other) *this = MeshBatch();
    return *this;
  }
  MeshBatch(MeshBatch&&) = default;
  MeshBatch& operator=(MeshBatch&&) = default;
  ~MeshBatch() = default;

  // The meshes of the next draw, set by the drawing code before each draw (kept between
  // draws, so that listing them allocates nothing once it has grown).
  std::vector<const TriangleMesh*> meshes;

  // Makes `combined` what the next draw sends: the meshes as they stand, shaded smooth or
  // flat, built at once or taken from a finished background build; or, while a background
  // build for them runs, the arrays of before.
  void prepare(bool smooth);
  // True when `combined` holds the meshes as they stand, shaded smooth or flat.
  bool isCurrent(bool smooth) const;
  // Builds `combined` from the meshes, every face of each (a display chooses what is sent),
  // with the given normals of each mesh when shaded smooth, and notes what it was built from.
  void rebuild(bool smooth);

  MeshDrawCache combined;

 private:
  // What one mesh stood at when the batch was built.
  struct Source {
    const TriangleMesh* mesh = nullptr;
    std::uint64_t revision = 0;
    std::size_t vertexCount = 0;
    std::size_t faceCount = 0;
    const std::vector<Vec3>* given = nullptr;
    std::uint64_t givenStamp = 0;
    bool operator==(const Source& other) const;
  };
  static Source sourceOf(const TriangleMesh& mesh, bool smooth);
  // Notes what each mesh stands at now into `into`, and its records into `parts`.
  void noteMeshes(bool smooth, std::vector<Source>& into);
  // True when the batch has arrays of the same meshes in the same shading, which it may show
  // for one more frame while their successors are built, and enough faces to be worth it.
  bool mayBuildInBackground(bool smooth) const;
  // Starts the background build of the meshes as they stand.
  void startBackgroundBuild(bool smooth);
  // Waits for the background build and takes its arrays (built from `building`).
  void takeBackgroundBuild();

  bool built = false;
  bool builtSmooth = false;
  std::vector<Source> sources;                // the meshes at the last rebuild
  std::vector<MeshDrawCache::Part> parts;     // scratch of rebuild
  // The build in the background, the sources it was started from and its shading; held on
  // (with arrays of before, whose storage its next build reuses) while the meshes keep
  // changing, let go once the batch is current.
  std::shared_ptr<BackgroundBatchBuild> background;
  std::vector<Source> building;
  bool buildingSmooth = false;
  bool backgroundRunning = false;
};
