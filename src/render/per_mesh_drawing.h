#pragma once

// How the patches of one object are drawn while one of these is alive. Normally all patches
// of an object go out together, each pass in one draw for all of them (MeshBatch), and the
// control nets after all the patches; with PerMeshDrawing(true) each patch's mesh is drawn on
// its own, its net right after it, as the patches were drawn one by one. The two pictures
// differ only where two patches reach exactly the same depth (their seams) or a translucent
// net lies over a patch drawn after it; the picture tests hold them to each other. The
// previous setting comes back when it goes out of scope.
class PerMeshDrawing {
 public:
  explicit PerMeshDrawing(bool onePatchAtATime);
  ~PerMeshDrawing();
  PerMeshDrawing(const PerMeshDrawing&) = delete;
  PerMeshDrawing& operator=(const PerMeshDrawing&) = delete;

  // True while patches are to be drawn one at a time.
  static bool active();

 private:
  bool previous;
};
