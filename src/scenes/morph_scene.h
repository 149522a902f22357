#pragma once

#include "render/blended_normals.h"
#include "geometry/view/camera.h"
#include "geometry/editing/control_point.h"
#include "geometry/objects/morphed_copy.h"
#include "geometry/objects/surface_display.h"
#include "geometry/objects/patch_object.h"
#include "geometry/base/vec3.h"
#include "scenes/analysis_display.h"
#include "scenes/point_gesture.h"
#include "scenes/saved_fields.h"
#include "scenes/scene.h"
#include "ui/button.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Corner k (0..7) of the axis-aligned box from `min` to `max`: x from `max` when k has the
// bit 4, y when it has the bit 2, z when it has the bit 1, otherwise from `min`.
Vec3 boxCorner(const Vec3& min, const Vec3& max, int k);

// The twelve lattice edges between box corners that differ in one coordinate, in the
// order they are drawn.
inline constexpr int kLatticeEdges[12][2] = {{0, 1}, {0, 2}, {0, 4}, {1, 3}, {1, 5}, {2, 3},
                                             {2, 6}, {3, 7}, {4, 5}, {4, 6}, {5, 7}, {6, 7}};

// The "Project 2 Part B" scene: the teapot, stood upright and enlarged ten times, inside a
// white lattice whose eight corners are morph points. Dragging a corner with the left
// button (in the horizontal plane, or vertically with Ctrl alone) deforms the teapot by the
// trilinear morph at every motion. Buttons switch faces, edges and control nets and write
// the deformed teapot to "prj2_B.off".
//
// A press picks a corner at once and each motion moves it and re-runs the morph at once
// (the shared point gesture), so the teapot always matches the lattice.
class MorphScene : public Scene {
 public:
  // The toggles, kept here once: the buttons show them, the drawing reads them.
  struct Settings {
    bool showFaces = true;          // "Show Faces" pressed
    bool showEdges = false;         // "Show Edges" pressed
    bool showControlPoints = false; // "Show Control Points" pressed
  };
  // Everything the scene saves: the eight lattice corners, the morph targets last applied
  // (they trail the corners by one drag step), the toggles, smooth shading and the analysis
  // view.
  struct State : Settings {
    std::array<Vec3, 8> corners{};
    bool hasTargets = false;
    std::array<Vec3, 8> targets{};
    bool smoothShading = false;
    AnalysisView analysisView = AnalysisView::Shaded;
    CurvatureRanges curvatureRanges;
  };
  // The fields of State the section writes after the corners and targets, in order.
  static const SavedFields<State>& savedFields();

  std::unique_ptr<PatchObject> teapot;  // the undeformed teapot; drawn and exported through `morphed`
  MorphedCopy morphed;                  // the teapot reshaped by the morph points
  Camera& camera;                       // not owned
  ControlPointList morphPoints;         // entry k is box corner k
  ControlPoint* lastDragged = nullptr;  // the corner the last drag moved, until another press
  PointGesture gesture;                 // the corner held by the left button, if any
  Settings settings;                    // the toggles
  Button facesButton{10, 80, 120, 20, "Show Faces", ""};
  Button edgesButton{10, 110, 120, 20, "Show Edges", ""};
  Button controlPointsButton{10, 140, 120, 20, "Show Control Points", ""};
  Button writeButton{10, 50, 120, 20, "Write to prj2_B.off", ""};
  std::string fileName = "prj2_B.off";
  BlendedNormals blendedNormals;  // smooth shading across the patch seams
  AnalysisDisplay analysisDisplay;  // the analysis views' drawing data

  // Reads "new_teapot.bcbpf" (findDataFile), stands it up, enlarges it, puts
  // the morph points on the corners of its bounds and sets up the morph (6 by 6 samples
  // per patch). Makes no OpenGL or GLUT call.
  explicit MorphScene(Camera& camera);
  MorphScene(const MorphScene&) = delete;
  MorphScene& operator=(const MorphScene&) = delete;

  // One timer tick: keeps the dragged corner highlighted.
  void update() override;
  // Teapot, morph points and the lattice. Under the camera transform; changes nothing.
  void draw3D() override;
  // The morphed teapot in the analysis view, its patch seams measured and the worst one
  // marked (draw3D's part when the view is not shaded).
  void drawAnalysis();
  // The four buttons. Window coordinates.
  void drawOverlay() override;
  std::vector<ControlRef> controls() override;
  bool buttonPressed(const Button& button) const override;
  float automaticCurvatureRange() const override;
  // Left-button event, GLUT coordinates (y from the top); `button` is not read.
  void onMouse(int button, int state, int x, int y) override;
  // Pointer motion with the button held: drags the selected corner and re-runs the morph.
  void onMotion(int x, int y) override;

  // Copies the eight morph point positions into the morph targets.
  void captureMorphTargets();
  // Rebuilds the morphed copy from the undeformed teapot and reshapes it by the current
  // targets.
  void rebuildMorphed();
  // How the morphed teapot is shown: the three toggle buttons.
  SurfaceDisplay display() const;
  // Writes the morphed teapot's meshes to `fileName` as one OFF mesh.
  void writeOff() const;
  // The meshes the write action writes, in order: the morphed copy's patches.
  std::vector<const TriangleMesh*> exportMeshes() const override { return morphed.meshes(); }
  ExactSurfaces exactSurfaces() const override;
  std::vector<ExportObject> exportSurfaces() const override;
  // Scene.
  const std::string& offFileName() const override { return fileName; }
  std::vector<Vec3> framingPoints() const override;
  bool busy() const override;
  // Scene: typed coordinates for any corner; the teapot follows at once, as with a drag.
  bool openCoordinateEntry(int x, int y) override;
  std::string applyCoordinateEntry(const Vec3& p) override;
  std::optional<std::string> dragReadout() const override;

  // Scene state.
  const char* label() const override { return "Project 2 Part B"; }
  const char* sectionName() const override { return "morph"; }
  SnapshotPtr captureState() const override;
  void applyState(const SceneSnapshot& state, ApplyScope scope) override;
  bool sameEdits(const SceneSnapshot& a, const SceneSnapshot& b) const override;
  void writeState(SectionWriter& out, const SceneSnapshot& state) const override;
  SnapshotPtr readState(SectionReader& in) const override;
  // The typed halves of the above.
  State state() const;
  void apply(const State& state, ApplyScope scope);
};
