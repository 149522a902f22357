#pragma once

#include "geometry/analysis_view.h"
#include "geometry/camera_flight.h"
#include "geometry/exact_surfaces.h"
#include "geometry/snapping.h"
#include "geometry/triangle_mesh.h"
#include "geometry/vec3.h"

#include <optional>
#include <string>
#include <vector>

// What the World asks of the scene behind the active tab. Mouse positions are GLUT window
// coordinates (y from the top). Scenes are built before the window exists: their
// constructors make no OpenGL or GLUT call.
class Scene {
 public:
  bool smoothShading = false;  // draw the surfaces with per-vertex normals (G key)
  const Snapping* snapping = nullptr;  // the World's snapping, read by the drags; none: off
  AnalysisView analysisView = AnalysisView::Shaded;  // zebra or curvature view (C key)

  Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  virtual ~Scene() = default;

  // One 16 ms timer tick: rebuilds, camera flights, locks.
  virtual void update() = 0;
  // Draws the scene under the camera transform.
  virtual void draw3D() = 0;
  // Draws the scene's controls and counts inside the overlay pass.
  virtual void drawOverlay() = 0;
  // Mouse button event that the camera and the tab bar left to the scene.
  virtual void onMouse(int button, int state, int x, int y) = 0;
  // Pointer motion with a button held.
  virtual void onMotion(int x, int y) = 0;
  // Pointer motion with no button held; most scenes ignore it.
  virtual void onPassiveMotion(int /*x*/, int /*y*/) {}
  // Any key press reaches the scene through here as well; most scenes ignore it.
  virtual void onAnyKey() {}

  // Carries out a rebuild that a change asked for and the next tick would do, so that what is
  // written now holds the change; most scenes rebuild at once and need nothing here.
  virtual void applyPendingRebuild() {}
  // The OFF file the scene's write button writes (relative to the working directory).
  virtual const std::string& offFileName() const = 0;
  // The meshes the write button writes, in order.
  virtual std::vector<const TriangleMesh*> exportMeshes() const = 0;
  // The surfaces the scene shows, exactly, body by body, for the STEP write; empty when it
  // shows none (the four scenes' own are in scene_exact_surfaces.cpp).
  virtual ExactSurfaces exactSurfaces() const = 0;
  // The points the Home view frames: what the scene shows now.
  virtual std::vector<Vec3> framingPoints() const = 0;
  // The camera pose of the open curve editor, if one is open.
  virtual std::optional<CameraPose> editorPose() const { return std::nullopt; }
  // Whether the scene is flying the camera; stopCameraFlight ends such a flight where it is.
  virtual bool cameraFlying() const { return false; }
  virtual void stopCameraFlight() {}
  // While a point, corner or object is dragged: one line on where it is (three numbers) and,
  // for objects, the step (moved, turned or scaled by); otherwise nothing.
  virtual std::optional<std::string> dragReadout() const { return std::nullopt; }
  // True while a drag, a pending rebuild of its settings or a camera flight is in progress
  // (undo and redo wait for it, and a finished change is recorded only once it is over).
  virtual bool busy() const = 0;
};
