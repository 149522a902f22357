#pragma once

// How drawMesh lights its faces while one of these is alive: with one normal per
// face (flat, the default) or with smooth per-vertex normals. A scene sets it around its own
// drawing; the previous setting comes back when it goes out of scope.
class MeshShading {
 public:
  // Makes meshes drawn from now on shade smoothly (true) or flat (false).
  explicit MeshShading(bool smooth);
  ~MeshShading();
  MeshShading(const MeshShading&) = delete;
  MeshShading& operator=(const MeshShading&) = delete;

  // True while meshes are to be drawn with per-vertex normals.
  static bool smooth();

 private:
  bool previous;
};
