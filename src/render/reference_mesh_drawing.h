#pragma once

// How TriangleMesh::draw sends its faces while one of these is alive. Normally a mesh sends
// each shared edge once and, in each of its two culled passes, only the faces that show that
// pass's side from the eye; with ReferenceMeshDrawing(true) it sends every face's own edge
// loop and every face in both culled passes, the picture face-by-face drawing gives. The picture tests hold the
// normal drawing against this one; the previous setting comes back when it goes out of scope.
class ReferenceMeshDrawing {
 public:
  // Makes meshes drawn from now on use the three-pass drawing (true) or the normal one.
  explicit ReferenceMeshDrawing(bool threePasses);
  ~ReferenceMeshDrawing();
  ReferenceMeshDrawing(const ReferenceMeshDrawing&) = delete;
  ReferenceMeshDrawing& operator=(const ReferenceMeshDrawing&) = delete;

  // True while meshes are to be drawn in the three passes.
  static bool active();

 private:
  bool previous;
};
