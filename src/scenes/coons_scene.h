#pragma once

#include "geometry/view/camera.h"
#include "geometry/base/model_bounds.h"
#include "geometry/view/camera_flight.h"
#include "geometry/curves/composite_curve.h"
#include "geometry/editing/control_point.h"
#include "geometry/meshes/triangle_mesh.h"
#include "geometry/objects/surface_display.h"
#include "geometry/base/vec3.h"
#include "io/workspace.h"
#include "scenes/analysis_display.h"
#include "scenes/curve_editor_scene.h"
#include "scenes/point_gesture.h"
#include "scenes/saved_fields.h"
#include "ui/button.h"
#include "ui/slider.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The four boundary curves, in the order the curve tables are kept.
enum class BoundaryCurve { Right = 0, Top = 1, Left = 2, Bottom = 3 };

// The pose the camera flies to for editing `curve`: facing that curve from outside.
CameraPose editPose(BoundaryCurve curve);


// The segments of the four boundary curves, by BoundaryCurve.
using BoundarySegments = std::array<int, 4>;

// The list position of control point k (0 .. 3 n along the curve from its start) of `curve`
// when the curves have `segments`: the points run once round the boundary, right and top
// forwards, left and bottom backwards (at two segments each, right 0..6, top 6..12, left
// 18..12 and bottom 0, 23..18).
int boundaryPointIndex(const BoundarySegments& segments, BoundaryCurve curve, int k);
// The number of points round the boundary: 3 times all the segments.
int boundaryPointCount(const BoundarySegments& segments);
// True when the point with this list position belongs to `curve` of these segments and so may
// be dragged while that curve is edited (the four corners belong to two curves each; at two
// segments a curve, points 0, 6, 12 and 18).
bool movableWhileEditing(const BoundarySegments& segments, BoundaryCurve curve, int index);

// The "Project 1 Part C" scene: a Coons surface spanned by four two-segment Bezier curves
// through 24 control points. Each curve can be edited from a fixed view facing it: the camera
// flies there, is locked once it has arrived and stays locked until the flight back arrives.
// Sliders set the surface's sample counts. The constructor makes no OpenGL or GLUT calls.
class CoonsScene : public CurveEditorScene {
 public:
  // Everything the scene saves: the 24 boundary points, the sample counts, the three
  // toggles, smooth shading, the analysis view, the joint rule and the curve editor.
  // The toggles, kept here once: the buttons show them, the drawing reads them.
  struct Settings {
    bool showFaces = true;                // "Hide Faces" pressed
    bool showEdges = false;               // "Hide Edges" pressed
    bool showSurfaceWhenEditing = false;  // "Show Surface When Editing" pressed
  };
  struct State : Settings {
    BoundarySegments segments{2, 2, 2, 2};
    std::vector<Vec3> points = std::vector<Vec3>(24);  // boundaryPointCount(segments)
    std::array<std::vector<double>, 4> breaks;  // each curve's inner joint parameters
    SliderSetting u{30, 0.0f};
    SliderSetting v{30, 0.0f};
    bool smoothShading = false;
    AnalysisView analysisView = AnalysisView::Shaded;
    CurvatureRanges curvatureRanges;
    JointRule jointRule = JointRule::Free;
    bool comb = false;  // the curvature comb shown (K)
    int combScale = 0;  // its scale step (, and .)
    EditorState editor;  // open: 0 none, else the edited BoundaryCurve + 1
  };
  // The range of both sample counts, for their sliders and for reading them back.
  static constexpr SettingRange kSamplesRange{5, 100, 5};
  // The fields of State the section writes after the points, in order.
  static const SavedFields<State>& savedFields();
  static_assert(2LL * (kSamplesRange.maxValue - 1) * (kSamplesRange.maxValue - 1) <= kMaxSceneFaces,
                "the surface at its most samples stays within the faces a scene may hold");

  ControlPointList points;  // round the boundary (boundaryPointIndex); list position i has index i
  BoundarySegments segments{2, 2, 2, 2};  // of each curve
  CompositeCurve rightCurve;   // points 0 .. 6
  CompositeCurve topCurve;     // points 6 .. 12
  CompositeCurve leftCurve;    // points 18 .. 12
  CompositeCurve bottomCurve;  // points 0, 23 .. 18
  TriangleMesh mesh;

  int uSamples = 30;
  int vSamples = 30;
  Settings settings;                     // the toggles
  std::optional<BoundaryCurve> edited;   // the curve being edited, if any
  std::string fileName = "prj1_part_c.off";

  Button editLeftButton, editRightButton, editTopButton, editBottomButton;
  Button writeButton, showSurfaceButton, facesButton, edgesButton;
  Slider uSlider, vSlider;

  bool rebuildRequested = false;
  bool surfaceStale = false;  // the curves moved on while the hidden surface was not rebuilt
  // What `mesh` was last built from: the sample counts and each curve's control points
  // (by BoundaryCurve), which the analysis views sample even while the curves have moved on
  // (editing with the surface hidden leaves the mesh as it was).
  int builtUSamples = 30;
  int builtVSamples = 30;
  std::array<std::vector<Vec3>, 4> builtCurves{};
  std::array<std::vector<double>, 4> builtBreaks{};  // and their shares of the parameter
  // The boundary curve `which` as `mesh` was last built from it (builtCurves).
  CompositeCurve builtCurve(BoundaryCurve which) const;
  AnalysisDisplay analysisDisplay;  // the analysis views' drawing data

  // Builds the points, curves, controls and the 30 x 30 surface; no OpenGL or GLUT calls.
  explicit CoonsScene(Camera& camera);

  // Timer tick: selection highlight, deferred rebuild, flight step, camera lock.
  void update() override;
  // Rebuilds the curves (and the surface where it follows the points) now when a change asked
  // for it (update does it at the next tick; a write must not wait for that).
  void applyPendingRebuild() override;
  // Also builds the surface a curve edit left behind while it was hidden, so that a write
  // holds what the curves now say.
  void prepareWrite() override;
  // Under the camera transform: curves, points, control polygon and, unless a curve is
  // edited with the surface hidden, the surface. Changes nothing.
  void draw3D() override;
  // Buttons, sliders and the vertex and face counts.
  void drawOverlay() override;
  std::vector<ControlRef> controls() override;
  bool buttonPressed(const Button& button) const override;
  float automaticCurvatureRange() const override;
  // Mouse button event, GLUT coordinates (y from the top).
  void onMouse(int button, int state, int x, int y) override;
  // Pointer motion with a button held, GLUT coordinates: sliders and point drags.
  void onMotion(int x, int y) override;
  // Passive pointer motion (no button held), GLUT coordinates: hover highlight of curves.
  void onPassiveMotion(int x, int y) override;

  // Copies the point positions into the curve segments (as many as `segments` says) and
  // resamples every curve.
  void syncCurves();
  // The control points of `which`, from its start, and the list positions they come from.
  std::vector<Vec3> curvePoints(BoundaryCurve which) const;
  // The same with the curve's shares of the parameter.
  CurveChain curveChain(BoundaryCurve which) const;
  // Curve editor, I and Delete on the edited curve (CurveEditorScene).
  bool insertJointAt(int x, int y) override;
  bool removeJointAt(int x, int y) override;
  // Makes `chain` the control points of `which` (its ends, corners of the surface, kept), as
  // one finished change; false for an empty chain.
  bool takeCurvePoints(BoundaryCurve which, const CurveChain& chain);
  // Makes the point list `count` long, the points made anew when the count changes.
  void setPointCount(std::size_t count);
  // Refills `mesh` from the curves and the sample counts.
  void buildCoonsMesh();
  // The analysis view of the surface (when shown) and the continuity of the four curves'
  // joints, under the camera transform (draw3D's part when the view is not shaded).
  void drawAnalysis(bool surfaceShown);
  // Writes `mesh` to `fileName` as OFF (requestOffWrite).
  void writeMesh() const;
  // The meshes the write action writes, in order: the blended surface.
  std::vector<const TriangleMesh*> exportMeshes() const override { return {&mesh}; }
  ExactSurfaces exactSurfaces() const override;
  std::vector<ExportObject> exportSurfaces() const override;

  // The curve being edited, or nothing while viewing.
  std::optional<BoundaryCurve> editedCurve() const { return edited; }
  // True while a curve is edited (its edit button pressed).
  bool editing() const { return edited.has_value(); }
  // Sets the toggles: their buttons show them, the surface is drawn as faces and edges say.
  void setShowFaces(bool shown);
  void setShowEdges(bool shown);
  void setShowSurfaceWhenEditing(bool shown);
  // How the surface is drawn: the faces and edges toggles.
  SurfaceDisplay display() const;
  // The curve and the edit button for a boundary id.
  CompositeCurve& curve(BoundaryCurve which);
  const CompositeCurve& curve(BoundaryCurve which) const;
  Button& editButton(BoundaryCurve which);
  const Button& editButton(BoundaryCurve which) const;
  // Opens the editor on `which`, switches straight to it from another curve, or closes it.
  void toggleEdit(BoundaryCurve which);
  // Makes `which` the edited curve (or none) at once, without a flight: the edit buttons
  // and the curves' line widths show it.
  void showEdited(std::optional<BoundaryCurve> which);
  // Scene: the editor pose of the curve being edited.
  const std::string& offFileName() const override { return fileName; }
  std::vector<Vec3> framingPoints() const override;
  std::optional<CameraPose> editorPose() const override;
  bool busy() const override;
  // Scene: typed coordinates for the points a drag could move now.
  bool openCoordinateEntry(int x, int y) override;
  std::string applyCoordinateEntry(const Vec3& p) override;
  // CurveEditorScene: the comb's curves.
  std::vector<CombCurve> combCurves() const override;
  // While a curve is edited, the line describes that curve alone.
  std::vector<CombCurve> describedCombCurves() const override;

  // Scene state.
  const char* label() const override { return "Project 1 Part C"; }
  const char* sectionName() const override { return "coons"; }
  SnapshotPtr captureState() const override;
  void applyState(const SceneSnapshot& state, ApplyScope scope) override;
  bool sameEdits(const SceneSnapshot& a, const SceneSnapshot& b) const override;
  void writeState(SectionWriter& out, const SceneSnapshot& state) const override;
  SnapshotPtr readState(SectionReader& in) const override;
  // The typed halves of the above.
  State state() const;
  void apply(const State& state, ApplyScope scope);
};
