#pragma once

#include "geometry/view/camera.h"
#include "geometry/base/model_bounds.h"
#include "geometry/view/camera_flight.h"
#include "geometry/curves/composite_curve.h"
#include "geometry/editing/control_point.h"
#include "geometry/surfaces/revolution_sweep.h"
#include "geometry/meshes/triangle_mesh.h"
#include "geometry/objects/surface_display.h"
#include "io/workspace.h"
#include "scenes/analysis_display.h"
#include "scenes/curve_editor_scene.h"
#include "scenes/point_gesture.h"
#include "scenes/saved_fields.h"
#include "ui/button.h"
#include "ui/slider.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The pose of the curve editor: in front of the curve plane, looking along +z.
CameraPose revolutionEditorPose();

// The offset from each axis end to where the drawn axis line stops: 500 units in x along the
// axis's xy slope, or 500 in y for an axis with (nearly) equal x at both ends. The line runs
// start + offset, start, end, end - offset.
Vec3 axisLineExtension(const Vec3& start, const Vec3& end);

// The "Project 1 Part A" scene: a two-segment Bezier profile swept about an axis given by
// two draggable points. Sliders set the samples, rotation and slice angle; "Edit Curve"
// flies the camera to a front view, locks it there (already during the flight in) and lets
// the user drag the points in their planes of constant z; the flight back runs unlocked and
// any press or key outside the editor stops it. A press picks at once and each motion moves
// the point at once (the shared point gesture); rebuilds and the camera flight run in update.
class RevolutionScene : public CurveEditorScene {
 public:
  // Everything the scene saves: the curve points (3 n + 1 for n segments) and the two axis ends, the three
  // settings, the faces/edges toggles, smooth shading, the analysis view, the joint rule and the
  // curve editor.
  // The toggles, kept here once: the buttons show them, the surface is drawn by them.
  struct Settings {
    bool showFaces = true;   // the surface's faces are drawn ("Hide Faces" pressed)
    bool showEdges = false;  // its edges are drawn ("Hide Edges" pressed)
  };
  struct State : Settings {
    std::vector<Vec3> points = std::vector<Vec3>(9);  // the curve's, then axis start and end
    std::vector<double> breaks;  // the curve's inner joint parameters (CompositeCurve::breaks)
    SliderSetting samples{40, 0.0f};
    SliderSetting rotation{360, 0.0f};
    SliderSetting slice{10, 0.0f};
    bool smoothShading = false;
    AnalysisView analysisView = AnalysisView::Shaded;
    CurvatureRanges curvatureRanges;
    JointRule jointRule = JointRule::Free;
    bool comb = false;  // the curvature comb shown (K)
    int combScale = 0;  // its scale step (, and .)
    EditorState editor;  // open: 1 while the curve editor is open
  };
  // The ranges of the three settings, for their sliders and for reading them back.
  static constexpr SettingRange kSamplesRange{6, 80, 2};
  static constexpr SettingRange kRotationRange{10, 360, 10};
  static constexpr SettingRange kSliceRange{5, 60, 5};
  // The fields of State the section writes after the points, in order.
  static const SavedFields<State>& savedFields();
  static_assert(2LL * (kSamplesRange.maxValue - 1) * (360 / kSliceRange.minValue) <= kMaxSceneFaces,
                "the surface at its most samples and rings stays within the faces a scene may hold");

  ControlPointList controlPoints;  // the curve points (0..6 at two segments), axisStart, axisEnd
  std::unique_ptr<CompositeCurve> curve;
  ControlPoint* axisStart = nullptr;
  ControlPoint* axisEnd = nullptr;
  TriangleMesh mesh;
  bool rebuildRequested = false;
  bool editing = false;  // curve editor open
  Settings settings;     // the toggles
  Button editCurveButton;
  Button writeButton;
  Button facesButton;
  Button edgesButton;
  // The settings come before the sliders: each slider places its marker at its setting.
  int rotationAngle = 360;  // degrees swept, 10..360
  int sliceAngle = 10;      // degrees between rings, 5..60
  int curveSamples = 40;    // samples per ring, 6..80
  Slider samplesSlider;
  Slider rotationSlider;
  Slider sliceSlider;
  std::string fileName = "prj1_part_a.off";
  SweepSettings sweptWith;          // the settings `mesh` was last swept with
  Vec3 sweptAxis[2];                // and the axis ends
  AnalysisDisplay analysisDisplay;  // the analysis views' drawing data

  // Builds the points, the curve and the first surface. Makes no OpenGL or GLUT call.
  explicit RevolutionScene(Camera& camera);

  // One timer tick: rebuild if requested, step the camera flight, keep the camera locked
  // while the editor is open.
  void update() override;
  // Rebuilds the curve and the surface now when a change of the points or settings asked for
  // it (update does it at the next tick; a write must not wait for that).
  void applyPendingRebuild() override;
  // Draws the points, control polygon, surface (unless editing), curve and the axis line.
  // Under the camera transform; changes nothing.
  void draw3D() override;
  // Sliders, buttons and the vertex and face counts.
  void drawOverlay() override;
  std::vector<ControlRef> controls() override;
  bool buttonPressed(const Button& button) const override;
  float automaticCurvatureRange() const override;
  // Mouse button event, GLUT coordinates (y from the top).
  void onMouse(int button, int state, int x, int y) override;
  // Pointer motion with a button held: slider drags and point drags.
  void onMotion(int x, int y) override;

  // Copies the point positions into the curve's segments (as many as the points make) and
  // resamples the drawn curve.
  void rebuildCurve();
  // The curve's segments, its control points (without the axis ends) and both with the
  // curve's shares of the parameter.
  int curveSegments() const;
  std::vector<Vec3> curvePoints() const;
  CurveChain curveChain() const { return {curvePoints(), curve->breaks}; }
  // Curve editor, I: a joint at the point of the curve that shows nearest to (x, y), GLUT
  // coordinates, splitting its segment there exactly; Delete: the joint within a pick radius
  // of (x, y) taken out, its two segments refitted into one, while the curve keeps at least
  // two segments. Each is one finished change; false (with a status line) when nothing
  // changed.
  bool insertJointAt(int x, int y) override;
  bool removeJointAt(int x, int y) override;
  // Makes the curve `chain` (the axis kept), as one finished change; false for an empty chain.
  bool takeCurvePoints(const CurveChain& chain);
  // Makes the point list `count` long (3 n + 3 for n segments), the points made anew at the
  // origin when the count changes; shorter than one segment and the axis, it stays.
  void setPointCount(std::size_t count);
  // Rebuilds the surface from the curve, axis and settings.
  void sweep();
  // Sets the faces (respectively edges) toggle; the surface is drawn as it says.
  void setShowFaces(bool shown);
  void setShowEdges(bool shown);
  // How the surface is drawn: the faces and edges toggles.
  SurfaceDisplay display() const;
  // The analysis view of the surface and the profile joint's continuity, under the camera
  // transform (draw3D's part when the view is not shaded).
  void drawAnalysis();
  // Writes the surface to `fileName`.
  void writeMesh() const;
  // The meshes the write action writes, in order: the surface.
  std::vector<const TriangleMesh*> exportMeshes() const override { return {&mesh}; }
  ExactSurfaces exactSurfaces() const override;
  std::vector<ExportObject> exportSurfaces() const override;
  // Stops a running camera flight where it is.
  void cancelCameraFlight() { stopCameraFlight(); }
  // Scene: the editor pose while the editor is open; a key press outside the editor ends a
  // camera flight.
  const std::string& offFileName() const override { return fileName; }
  std::vector<Vec3> framingPoints() const override;
  std::optional<CameraPose> editorPose() const override;
  bool busy() const override;
  // Scene: typed coordinates for the points a drag could move now.
  bool openCoordinateEntry(int x, int y) override;
  std::string applyCoordinateEntry(const Vec3& p) override;
  // CurveEditorScene: the comb's curves.
  std::vector<CombCurve> combCurves() const override;
  void onAnyKey() override;

  // Scene state.
  const char* label() const override { return "Project 1 Part A"; }
  const char* sectionName() const override { return "revolution"; }
  SnapshotPtr captureState() const override;
  void applyState(const SceneSnapshot& state, ApplyScope scope) override;
  bool sameEdits(const SceneSnapshot& a, const SceneSnapshot& b) const override;
  void writeState(SectionWriter& out, const SceneSnapshot& state) const override;
  SnapshotPtr readState(SectionReader& in) const override;
  // The typed halves of the above.
  State state() const;
  void apply(const State& state, ApplyScope scope);
};
