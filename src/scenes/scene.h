#pragma once

#include "geometry/analysis/analysis_view.h"
#include "geometry/curves/joint_rule.h"
#include "geometry/view/camera_flight.h"
#include "geometry/exact/exact_surfaces.h"
#include "geometry/meshes/export_object.h"
#include "geometry/objects/patch_object.h"
#include "geometry/editing/snapping.h"
#include "geometry/meshes/triangle_mesh.h"
#include "geometry/base/vec3.h"
#include "io/section_reader.h"
#include "io/section_writer.h"
#include "scenes/coordinate_entry.h"
#include "scenes/scene_state.h"
#include "ui/button.h"
#include "ui/control_column.h"
#include "ui/slider.h"

#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the World asks of the scene behind the active tab. Mouse positions are GLUT window
// coordinates (y from the top). Scenes are built before the window exists: their
// constructors make no OpenGL or GLUT call.
//
// State: each scene keeps one plain `State` struct of everything it saves (what its write
// button depends on and its view state) and alone captures it, applies it, compares two of
// them and reads and writes its section of the workspace file; the World and the file know
// only snapshots and sections.
class Scene {
 public:
  bool smoothShading = false;  // draw the surfaces with per-vertex normals (G key)
  int finishedChanges = 0;     // finished changes so far (ended drags, adds, deletes)
  const Snapping* snapping = nullptr;  // the World's snapping, read by the drags; none: off
  AnalysisView analysisView = AnalysisView::Shaded;  // zebra or curvature view (C key)
  CurvatureRanges curvatureRanges;  // colour ranges set with [ and ] (0: automatic)
  // The automatic colour range of the curvature view shown last (0 before one was drawn).
  virtual float automaticCurvatureRange() const { return 0.0f; }
  // Takes the write button's OFF file of the scene named (e.g. "Project 1 Part A"): the World
  // hands it to its background writer. Unset, the file is written at once.
  std::function<void(const Scene&, const std::string& sceneName)> writeRequested;
  // Shows one line on the status line and the console (the World sets it), e.g. why an Add
  // was refused. Unset, the line goes nowhere.
  std::function<void(const std::string& text)> statusRequested;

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
  // Brings the meshes up to date with what the scene shows before they are written, pending
  // rebuilds included; most scenes need no more than applyPendingRebuild.
  virtual void prepareWrite() { applyPendingRebuild(); }
  // The meshes the write button writes, in order.
  virtual std::vector<const TriangleMesh*> exportMeshes() const = 0;
  // The same meshes grouped by object (each group welded on its own when exported), in the
  // same order; one object by default.
  virtual std::vector<std::vector<const TriangleMesh*>> exportObjects() const { return {exportMeshes()}; }
  // What the mesh exports write (Ctrl+E): each object named as its STEP body is, with the
  // exact normal at every vertex; a full-turn revolution closed. By default exportObjects,
  // unnamed and without normals (the four scenes' own are in scene_export_surfaces.cpp).
  virtual std::vector<ExportObject> exportSurfaces() const;
  // The surfaces the scene shows, exactly, body by body, for the STEP write; empty when it
  // shows none (the four scenes' own are in scene_exact_surfaces.cpp).
  virtual ExactSurfaces exactSurfaces() const = 0;
  // The points the Home view frames: what the scene shows now (surfaces while drawn, curve
  // and lattice points, shown control nets).
  virtual std::vector<Vec3> framingPoints() const = 0;
  // The camera pose of the open curve editor, if one is open.
  virtual std::optional<CameraPose> editorPose() const { return std::nullopt; }
  // Whether the scene is flying the camera; stopCameraFlight ends such a flight where it is.
  virtual bool cameraFlying() const { return false; }
  virtual void stopCameraFlight() {}
  // Takes a patch object read from a file named on the command line, placed as the scene
  // places new objects; false, and `object` left to the caller, in a scene without them.
  virtual bool takeObject(std::unique_ptr<PatchObject>&& /*object*/) { return false; }
  // While a point, corner or object is dragged: one line on where it is (three numbers) and,
  // for objects, the step (moved, turned or scaled by); otherwise nothing.
  virtual std::optional<std::string> dragReadout() const { return std::nullopt; }
  // Switches point editing (P) on or off; false in a scene without it.
  virtual bool togglePointEditing() { return false; }
  // The joint rule the J key cycles in a scene whose point drags keep one across patch
  // seams; none in the others.
  virtual JointRule* seamJointRule() { return nullptr; }
  // True while a drag, a pending rebuild of its settings or a camera flight is in progress
  // (undo and redo wait for it, and a finished change is recorded only once it is over).
  virtual bool busy() const = 0;

  // ---- Typed coordinates ---------------------------------------------------------------
  // The "x y z" entry on the overlay (Enter on a point), while open: keys go to it.
  CoordinateEntry coordinateEntry;
  // Enter with the pointer at (x, y), GLUT coordinates: opens the entry on the control point
  // under the pointer that a drag could move now or, failing that, on the one dragged last.
  // False when there is none (the scenes without typed points).
  virtual bool openCoordinateEntry(int /*x*/, int /*y*/) { return false; }
  // Moves the entry's point to `p` (within the model's range), as a drag to there would,
  // as one finished change. Empty, or why the point cannot go there.
  virtual std::string applyCoordinateEntry(const Vec3& /*p*/) { return "no point takes typed coordinates here"; }

  // ---- Controls ------------------------------------------------------------------------
  // One of the scene's buttons or sliders, as the layout moves it: where its rectangle's
  // left and bottom edges are kept, and its size.
  struct ControlRef {
    int* left;
    int* bottom;
    int width;
    int height;
  };
  static ControlRef controlOf(Button& button) {
    return {&button.left, &button.bottom, button.width, button.height};
  }
  static ControlRef controlOf(Slider& slider) {
    return {&slider.left, &slider.bottom, slider.width, slider.height};
  }
  // Whether `button`, one of the scene's own, shows pressed: the state it stands for, which
  // the scene keeps (a button keeps none). False for a push button.
  virtual bool buttonPressed(const Button& /*button*/) const { return false; }
  // The label `button` shows now.
  const std::string& buttonText(const Button& button) const { return button.shownLabel(buttonPressed(button)); }
  // Every button and slider of the scene, in its column from the bottom up.
  virtual std::vector<ControlRef> controls() = 0;
  // Moves the controls so that none reaches above `topLimit` (window pixels from the bottom):
  // the column as built while it fits, else wrapped into further columns (wrapControlColumn).
  // Allocates nothing when the limit is the one laid out for last (it runs every frame).
  void layoutControls(int topLimit);
  // The right edge of the rightmost control as laid out last (window pixels).
  int controlsRight() const { return controlsRight_; }
  // The controls' rectangles as they are laid out now.
  std::vector<ControlBox> controlBoxes();

  // The scene's label, on its tab and in what its writes report (e.g. "Project 1 Part A").
  virtual const char* label() const = 0;

  // ---- State ---------------------------------------------------------------------------
  // The keyword of the scene's section in the workspace file.
  virtual const char* sectionName() const = 0;
  // The scene's state now. No GL calls.
  virtual SnapshotPtr captureState() const = 0;
  // Puts a state this scene captured or read back into the scene and rebuilds what depends
  // on it, as the edits that led to it would have. Any pick, drag or camera flight in
  // progress ends. No GL calls.
  virtual void applyState(const SceneSnapshot& state, ApplyScope scope) = 0;
  // True when two of this scene's states differ at most in view state: going from one to
  // the other would change nothing the write button writes.
  virtual bool sameEdits(const SceneSnapshot& a, const SceneSnapshot& b) const = 0;
  // Writes the items of the scene's section (after its keyword).
  virtual void writeState(SectionWriter& out, const SceneSnapshot& state) const = 0;
  // Reads the items of the scene's section (after its keyword), each setting checked against
  // the scene's own ranges; null when the reader failed (its error says where).
  virtual SnapshotPtr readState(SectionReader& in) const = 0;
 protected:
  // The write button of the scene named `sceneName`: the OFF file of exportMeshes, through
  // writeRequested when set.
  void requestOffWrite(const std::string& sceneName) const;
  // Says `text` through statusRequested, when set.
  void requestStatus(const std::string& text) const {
    if (statusRequested) statusRequested(text);
  }
  // "analysis N", N the AnalysisView's number (0 shaded .. 3 Gaussian curvature), and after
  // it "ranges H K" when a colour range was set (none at the defaults, so their files stay
  // as they were).
  static void writeAnalysisView(SectionWriter& out, AnalysisView view, const CurvatureRanges& ranges);
  // The items writeAnalysisView writes, when they come next; a file without them (of an
  // earlier program) leaves `view` and `ranges` as they are. False when one came with a
  // number out of range (a range is 0 or a positive finite number).
  static bool readAnalysisView(SectionReader& in, AnalysisView& view, CurvatureRanges& ranges,
                               const std::string& section);

 private:
  std::vector<ControlBox> builtControls_;  // the column as the constructor placed it
  int laidOutLimit_ = -1;                  // the limit the controls stand for; -1: as built
  int controlsRight_ = 0;
};
