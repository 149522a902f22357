#pragma once

#include "app/camera.h"
#include "geometry/blended_normals.h"
#include "geometry/mesh_vertex.h"
#include "geometry/patch_object.h"
#include "geometry/triangle_mesh.h"
#include "scenes/object_placement.h"
#include "ui/button.h"
#include "ui/slider.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The "Project 2 Part A/C" scene: objects made of bicubic patches, starting with the four
// parts of the teapot assembled ten times larger, that the user moves, rotates, scales and
// deletes with the left mouse button. Buttons add teapots, teapot parts and cubes, switch
// faces, edges and control nets for all objects and write everything to "prj2.off"; two
// sliders set the sample counts of every patch.
//
// Input handlers only record pointers and raise flags: the pick runs at the next draw3D
// (it needs the frame's matrices), drag moves at the objects' next draw, deletion and
// re-sampling at the next update.
class ObjectEditScene {
 public:
  // Editing modes: which of the four radio buttons is pressed.
  static constexpr int kMove = 1;
  static constexpr int kRotate = 2;
  static constexpr int kScale = 3;
  static constexpr int kDelete = 4;
  // Move kinds while the button is held in Move mode.
  static constexpr int kNoMove = 0;
  static constexpr int kMoveHorizontal = 1;
  static constexpr int kMoveVertical = 2;

  std::deque<std::unique_ptr<PatchObject>> objects;  // drawn, picked and exported in order
  int uSamples = 10;  // samples along u of every patch, 2..30
  int vSamples = 10;  // samples along v of every patch, 2..30
  Slider uSlider;
  Slider vSlider;
  bool sliderDrag = false;      // the left button went down on a slider and is still held
  bool samplesChanged = false;  // apply the sample counts at the next update
  Camera& camera;               // not owned; handed to every object the scene makes
  bool pickRequested = false;
  int pickX = 0;  // last press in the 3-D view, window pixels, y from the top
  int pickY = 0;
  PatchObject* selectedObject = nullptr;  // entry of objects found by the last pick
  bool dragStartPending = false;  // the next motion starts a horizontal drag
  bool liftStartPending = false;  // the next motion starts a vertical drag
  int moveKind = kNoMove;
  bool rotatingX = false;  // Ctrl in Rotate mode: vertical motion turns about x
  int rotatingXLastPointer = 0;
  bool rotatingY = false;  // Rotate mode: horizontal motion turns about y
  int rotatingYLastPointer = 0;
  bool scalingX = false;  // Ctrl in Scale mode: horizontal motion scales along x
  int scalingXLastPointer = 0;
  bool scalingY = false;  // Scale mode: vertical motion scales along y
  int scalingYLastPointer = 0;
  bool scalingZ = false;  // Alt in Scale mode: horizontal motion scales along z
  int scalingZLastPointer = 0;
  int mode = kMove;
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
  bool smoothShading = false;  // draw the surface with per-vertex normals (G key)
  BlendedNormals blendedNormals;  // smooth shading across the patch seams

  // Reads the four teapot part files from the working directory and assembles them ten
  // times larger about the origin. Makes no OpenGL or GLUT call.
  explicit ObjectEditScene(Camera& camera);
  // The sliders point into the scene: it is neither copied nor moved.
  ObjectEditScene(const ObjectEditScene&) = delete;
  ObjectEditScene& operator=(const ObjectEditScene&) = delete;

  // One timer tick: highlights the selected object, deletes it in Delete mode, applies
  // changed sample counts.
  void update();
  // Runs a requested pick, then draws every object (which carries out pending drag moves).
  // Under the camera transform.
  void draw3D();
  // Buttons, sliders, the vertex and face totals and the tip. Window coordinates.
  void drawOverlay();
  // Mouse button event, GLUT coordinates (y from the top).
  void onMouse(int button, int state, int x, int y);
  // Pointer motion with a button held, GLUT coordinates: moves, turns or scales the
  // selected object, and drags the sliders.
  void onMotion(int x, int y);

  // The tip shown while `mode` (kMove..kDelete) is active; empty for other values.
  static std::string tipFor(int mode);
  // Makes `mode` (kMove..kDelete) active: its radio button the only pressed one, its tip.
  void setMode(int mode);
  // The left-button press handling of the buttons and sliders, in their fixed order.
  // Returns true when a control took the press.
  bool pressControls(int x, int y);
  // Appends an object and places it as a new one with the current toggles and samples.
  // Returns the appended object.
  PatchObject& addObject(std::unique_ptr<PatchObject> object);
  // The toggles and sample counts that new objects take on.
  PlacementSettings placementSettings() const;
  // Writes every mesh of every object, in list order, to `fileName` as one OFF mesh.
  void writeOff() const;
  // Selection pass at (pickX, pickY): the nearest object under the pointer becomes
  // `selectedObject`; without a hit the selection is kept. Needs the frame's matrices.
  void pick();

  // The meshes of all objects' drawn patches, object by object, in list order.
  std::vector<const TriangleMesh*> meshes() const;
  // The meshes the write action writes, in order (those of meshes()).
  std::vector<const TriangleMesh*> exportMeshes() const { return meshes(); }
  // Vertex (respectively triangle) total over all objects.
  int vertexCount() const;
  int faceCount() const;
  // Copy of vertex k over all objects, its index counted across them; empty out of range.
  std::optional<MeshVertex> vertexAt(int k) const;
  // Copy of triangle k over all objects with corner indices counted across them; empty
  // out of range.
  std::optional<FaceCopy> faceAt(int k) const;
};
