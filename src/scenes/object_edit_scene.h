#pragma once

#include "render/blended_normals.h"
#include "geometry/view/camera.h"
#include "geometry/meshes/mesh_vertex.h"
#include "geometry/base/model_bounds.h"
#include "geometry/objects/object_placement.h"
#include "geometry/objects/object_list.h"
#include "geometry/objects/patch_object.h"
#include "geometry/objects/surface_display.h"
#include "geometry/meshes/triangle_mesh.h"
#include "io/workspace.h"
#include "scenes/analysis_display.h"
#include "scenes/object_gesture.h"
#include "scenes/patch_point_gesture.h"
#include "scenes/saved_fields.h"
#include "scenes/scene.h"
#include "ui/button.h"
#include "ui/slider.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The "Project 2 Part A/C" scene: objects made of bicubic patches, starting with the four
// parts of the teapot assembled ten times larger, that the user moves, rotates, scales and
// deletes with the left mouse button. Buttons add teapots, teapot parts and cubes, switch
// faces, edges and control nets for all objects and write everything to "prj2.off"; two
// sliders set the sample counts of every patch.
//
// Input is settled when it arrives: a press picks at once (a selection pass under the
// camera's own matrices), each motion moves, turns or scales the held object at once; only
// deletion and re-sampling wait for the next update.
class ObjectEditScene : public Scene {
 public:
  // The object under a press at (x, y), GLUT coordinates, or none.
  using ObjectPicker = std::function<PatchObject*(int x, int y)>;

  // Every patch's 16 control points (control point order), in patch order.
  using PatchPoints = std::vector<std::array<Vec3, 16>>;
  // One saved object: its pivot, sample counts and patches. The patches are shared between
  // the states that hold the same points, so a state after a change that left an object's
  // points alone (a re-sampling, a move of another object) keeps no second copy of them.
  struct ObjectRecord {
    Vec3 center;
    std::string name;   // PatchObject::name (kept by undo; not in the workspace file)
    int uSamples = 10;  // 2..30
    int vSamples = 10;
    std::shared_ptr<const PatchPoints> patches;  // never null
  };
  // Everything the scene saves: sample counts, toggles, the editing mode, smooth shading, the
  // analysis view and the objects in list order.
  // The toggles, kept here once: the buttons show them, every object is drawn by them (no
  // object holds a copy).
  struct Settings {
    bool showFaces = true;           // "Show Faces" pressed: every object's faces drawn
    bool showEdges = false;          // "Show Edges" pressed
    bool showControlPoints = false;  // "Show Control Points" pressed
    bool pointEditing = false;       // P: a left drag moves control points (nets shown)
  };
  struct State : Settings {
    SliderSetting u{10, 0.0f};
    SliderSetting v{10, 0.0f};
    int mode = 1;  // 1 move, 2 rotate, 3 scale, 4 delete
    bool smoothShading = false;
    AnalysisView analysisView = AnalysisView::Shaded;
    CurvatureRanges curvatureRanges;
    JointRule jointRule = JointRule::Free;  // across patch seams (J)
    std::vector<ObjectRecord> objects;
  };
  // The range of both sample counts (the sliders' and every object's).
  static constexpr SettingRange kSamplesRange{kMinPatchSamples, kMaxPatchSamples, 2};
  // The fields of State the section writes before the objects, in order.
  static const SavedFields<State>& savedFields();

  ObjectList objects;  // drawn, picked and exported in order
  int uSamples = 10;  // samples along u of every patch, 2..30
  int vSamples = 10;  // samples along v of every patch, 2..30
  Slider uSlider;
  Slider vSlider;
  bool sliderDrag = false;      // the left button went down on a slider and is still held
  Slider* heldSlider = nullptr;  // that slider: the only one the drag moves
  int* heldSetting = nullptr;    // the sample count it sets
  bool samplesChanged = false;  // apply the sample counts at the next update
  Settings settings;            // the toggles
  Camera& camera;               // not owned; handed to every object the scene makes
  int pickX = 0;  // last press in the 3-D view, window pixels, y from the top
  int pickY = 0;
  PatchObject* selectedObject = nullptr;  // entry of objects found by the last pick
  ObjectGesture gesture;                  // what the held left button does to it
  EditMode mode = EditMode::Move;
  ObjectPicker picker;  // the selection pass; tests may put their own here
  Button moveButton;
  Button rotateButton;
  Button scaleButton;
  Button deleteButton;
  Button facesButton;
  Button edgesButton;
  Button controlPointsButton;
  Button writeButton;
  Button addTeapotButton;
  Button addBodyButton;
  Button addHandleButton;
  Button addSproutButton;
  Button addCoverButton;
  Button addCubeButton;
  std::string tip;  // shown after "Tip: "
  std::string fileName = "prj2.off";
  BlendedNormals blendedNormals;  // smooth shading across the patch seams
  AnalysisDisplay analysisDisplay;  // the analysis views' drawing data
  // Point editing (P): what a drag of a control point does across the patch seams (J), the
  // held points, and the points Shift+click selected (all of one object, `selectionObject`).
  JointRule jointRule = JointRule::Free;
  PatchPointGesture pointGesture;
  PatchObject* selectionObject = nullptr;
  std::vector<PatchPointRef> selectedPoints;

  // Reads the four teapot part files (findDataFile) and assembles them ten
  // times larger about the origin. Makes no OpenGL or GLUT call.
  explicit ObjectEditScene(Camera& camera);
  // The sliders point into the scene: it is neither copied nor moved.
  ObjectEditScene(const ObjectEditScene&) = delete;
  ObjectEditScene& operator=(const ObjectEditScene&) = delete;

  // One timer tick: highlights the selected object, deletes it in Delete mode, applies
  // changed sample counts.
  void update() override;
  // Carries out what the last events asked for and the tick would do: a picked object deleted
  // (Delete mode), new sample counts applied to every patch.
  void applyPendingRebuild() override;
  // Draws every object. Under the camera transform; changes nothing.
  void draw3D() override;
  // Draws every object in the analysis view, with the seams of each object's patches
  // measured and the worst one marked (draw3D's part when the view is not shaded).
  void drawAnalysis();
  // Buttons, sliders, the vertex and face totals and the tip. Window coordinates.
  void drawOverlay() override;
  std::vector<ControlRef> controls() override;
  bool buttonPressed(const Button& button) const override;
  float automaticCurvatureRange() const override;
  // Mouse button event, GLUT coordinates (y from the top).
  void onMouse(int button, int state, int x, int y) override;
  // Pointer motion with a button held, GLUT coordinates: moves, turns or scales the
  // selected object, and drags the sliders.
  void onMotion(int x, int y) override;

  // The tip shown while `mode` is active.
  static std::string tipFor(EditMode mode);
  // Makes `mode` active: its radio button the only pressed one, its tip.
  void setMode(EditMode mode);
  // The left-button press handling of the buttons and sliders, in their fixed order.
  // Returns true when a control took the press.
  bool pressControls(int x, int y);
  // Appends an object and places it as a new one at the current samples.
  // Returns the appended object.
  PatchObject& addObject(std::unique_ptr<PatchObject> object);
  // Adds `object` as addObject does while the scene then stays within the model's bounds
  // (geometry/model_bounds.h: objects, patches, faces at the current samples, memory, and
  // every point within the range once placed); otherwise drops it and says why on the status
  // line, e.g. "Did not add new_teapot: 1036800 faces; the limit is 1000000". True when added.
  bool addWithinBounds(std::unique_ptr<PatchObject> object);
  // Scene: a patch file's object is added as the Add buttons add theirs (within the bounds;
  // one beyond them is refused and said, and counts as taken).
  bool takeObject(std::unique_ptr<PatchObject>&& object) override {
    addWithinBounds(std::move(object));
    return true;
  }
  // What the objects hold now, each at its own samples, with `extraObjects` objects of
  // `extraPatches` patches more at the sliders' samples (an Add).
  ModelCounts modelCounts(long long extraObjects = 0, long long extraPatches = 0) const;
  // What the objects would hold with every patch at `u` x `v` samples (as a slider sets them).
  ModelCounts modelCountsAt(int u, int v) const;
  // The sample count a slider asks for (`wanted`, for u when `alongU`), lowered in steps of
  // the slider until every object fits the model's budget at it and the other slider's count
  // (the slider sets both counts of every patch); none when not even the smallest count fits.
  // A count held back is said on the status line: "Samples held at 10 (at 12: 1221066 faces;
  // the limit is 1000000)".
  std::optional<int> samplesWithinBudget(int wanted, bool alongU) const;
  // The held slider asks for `wanted`: its setting takes the count within the budget and the
  // next update applies it; none fitting, the objects stay as they are.
  void setHeldSamples(int wanted);
  // The sample counts that new objects take on.
  PlacementSettings placementSettings() const;
  // How `object` is drawn: the scene's toggles, highlighted while it is selected.
  SurfaceDisplay display(const PatchObject& object) const;
  // Writes every mesh of every object, in list order, to `fileName` as one OFF mesh.
  void writeOff() const;
  // Selection pass at (x, y), GLUT coordinates, under the camera's matrices: the nearest
  // object under the pointer, or none. Needs a GL context.
  PatchObject* selectionPick(int x, int y) const;
  // Ends the gesture of the left button: the held object is let go and unhighlighted.
  void endGesture();
  // Scene: point editing on or off (a held point is let go first, its drag one change).
  bool togglePointEditing() override;
  JointRule* seamJointRule() override { return &jointRule; }
  // A left press or release at (x, y) while point editing is on: Shift+press toggles the
  // point under the pointer in the selection, a press on a selected point drags the whole
  // selection, on another point that point alone, on no point clears the selection.
  void pointEditPress(int state, int x, int y);
  // Lets go of the held points; a drag that moved them counts as one finished change.
  void endPointGesture();
  // The selected points, where they are now.
  std::vector<Vec3> selectedPointPositions() const;

  // The meshes of all objects' drawn patches, object by object, in list order.
  std::vector<const TriangleMesh*> meshes() const;
  // The meshes the write action writes, in order (those of meshes()).
  std::vector<const TriangleMesh*> exportMeshes() const override { return meshes(); }
  // The meshes of each object on its own, objects in order.
  std::vector<std::vector<const TriangleMesh*>> exportObjects() const override;
  ExactSurfaces exactSurfaces() const override;
  std::vector<ExportObject> exportSurfaces() const override;
  // The objects that have patches, in order, and the name each is written under in every
  // file (bodyNames of their kinds).
  std::vector<const PatchObject*> writtenObjects(std::vector<std::string>& names) const;
  // Vertex (respectively triangle) total over all objects.
  int vertexCount() const;
  int faceCount() const;
  // Copy of vertex k over all objects, its index counted across them; empty out of range.
  std::optional<MeshVertex> vertexAt(int k) const;
  // Copy of triangle k over all objects with corner indices counted across them; empty
  // out of range.
  std::optional<FaceCopy> faceAt(int k) const;
  // Scene.
  const std::string& offFileName() const override { return fileName; }
  std::vector<Vec3> framingPoints() const override;
  bool busy() const override;
  std::optional<std::string> dragReadout() const override;

  // Scene state.
  const char* label() const override { return "Project 2 Part A/C"; }
  const char* sectionName() const override { return "objects"; }
  SnapshotPtr captureState() const override;
  void applyState(const SceneSnapshot& state, ApplyScope scope) override;
  bool sameEdits(const SceneSnapshot& a, const SceneSnapshot& b) const override;
  void writeState(SectionWriter& out, const SceneSnapshot& state) const override;
  SnapshotPtr readState(SectionReader& in) const override;
  // The typed halves of the above.
  State state() const;
  void apply(const State& state, ApplyScope scope);

 private:
  // The patches last captured or applied for each object, for sharing with the next capture.
  mutable std::unordered_map<const PatchObject*, std::shared_ptr<const PatchPoints>> sharedPatches_;
};

// The bytes of an object scene state, each block of patches counted once across the states
// measured with the same `counted`.
std::size_t stateBytes(const ObjectEditScene::State& state, CountedBlocks& counted);
