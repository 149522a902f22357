#include "scenes/object_edit_scene.h"

#include "geometry/objects/cube_builder.h"
#include "geometry/base/model_bounds.h"
#include "geometry/objects/object_list.h"
#include "geometry/surfaces/surface_samples.h"
#include "io/patch_object_file.h"
#include "platform/window_system.h"
#include "render/mesh_shading.h"
#include "render/patch_drawing.h"
#include "render/selection_pass.h"
#include "scenes/drag_readout.h"
#include "scenes/mesh_counts.h"
#include "scenes/framing_points.h"
#include "ui/overlay_text.h"
#include "ui/tip_line.h"

#include <GL/freeglut.h>

#include <algorithm>

ObjectEditScene::ObjectEditScene(Camera& camera_) : camera(camera_) {
  // The four teapot parts, enlarged ten times about the origin so that they stay
  // assembled: each grows about its own center, which then moves ten times as far out.
  for (const char* name : {"new_teapot_body.bcbpf", "new_teapot_handle.bcbpf",
                           "new_teapot_cover.bcbpf", "new_teapot_sprout.bcbpf"}) {
    objects.push_back(loadPatchObject(name, camera));
  }
  for (auto& object : objects) {
    object->scaleBy(10.0f, 10.0f, 10.0f);
    const Vec3 c = object->center;
    object->translate(-c.x, -c.y, -c.z);
    object->translate(10.0f * c.x, 10.0f * c.y, 10.0f * c.z);
    object->retessellate();
  }

  uSlider = makeSlider("#U Samples", 10, 470, 120, 20, kSamplesRange.minValue,
                       kSamplesRange.maxValue, kSamplesRange.step, uSamples);
  vSlider = makeSlider("#V Samples", 10, 500, 120, 20, kSamplesRange.minValue,
                       kSamplesRange.maxValue, kSamplesRange.step, vSamples);

  moveButton = makeButton("Move Objects", 15, 80, 120, 20);
  rotateButton = makeButton("Rotate Objects", 15, 110, 120, 20);
  scaleButton = makeButton("Scale Objects", 15, 140, 120, 20);
  deleteButton = makeButton("Delete Objects", 15, 170, 120, 20);
  facesButton = makeButton("Show Faces", 10, 200, 120, 20);
  edgesButton = makeButton("Show Edges", 10, 230, 120, 20);
  controlPointsButton = makeButton("Show Control Points", 10, 260, 120, 20);
  writeButton = makeButton("Write to prj2.off", 10, 50, 120, 20);
  addTeapotButton = makeButton("Add Whole Teapot", 10, 290, 120, 20);
  addBodyButton = makeButton("Add Teapot Body", 10, 320, 120, 20);
  addHandleButton = makeButton("Add Teapot Handle", 10, 350, 120, 20);
  addSproutButton = makeButton("Add Teapot Sprout", 10, 380, 120, 20);
  addCoverButton = makeButton("Add Teapot Cover", 10, 410, 120, 20);
  addCubeButton = makeButton("Add Cube", 10, 440, 120, 20);

  mode = EditMode::Move;
  tip = tipFor(EditMode::Move);
  picker = [this](int x, int y) { return selectionPick(x, y); };
}

namespace {

const char* const kPointEditingTip =
    "Drag a control point (Ctrl: vertically); Shift+Click selects points to drag together; P: objects";

}  // namespace

std::string ObjectEditScene::tipFor(EditMode mode) {
  switch (mode) {
    case EditMode::Move:
      return "Click+Drag to move on the horiztal plane; Ctrl+Click+Drag to move vertically";
    case EditMode::Rotate:
      return "Click+Drag to rotate around vertical axis; Ctrl+Click+Drag to rotate around "
             "horizontal axis";
    case EditMode::Scale:
      return "Click+Drag to scale vertically, Cltr+Click+Drag to scale along horizontal; "
             "Alt+Click+Drag to scale along other horizontal";
    case EditMode::Delete:
      return "Click on an object to delete it";
  }
  // Reached only by a value that has no case above. That matters because apply makes an EditMode
  // from a stored integer.
  return "";
}

void ObjectEditScene::setMode(EditMode newMode) {
  mode = newMode;
  tip = settings.pointEditing ? kPointEditingTip : tipFor(newMode);
}

PlacementSettings ObjectEditScene::placementSettings() const {
  PlacementSettings placed;
  placed.uSamples = uSamples;
  placed.vSamples = vSamples;
  return placed;
}

SurfaceDisplay ObjectEditScene::display(const PatchObject& object) const {
  SurfaceDisplay shown;
  shown.showFaces = settings.showFaces;
  shown.showEdges = settings.showEdges;
  shown.showControlPoints = settings.showControlPoints || settings.pointEditing;
  shown.selected = object.highlighted;
  return shown;
}

// Takes ownership of the object. The returned reference survives later growth of the list, because
// the list holds pointers and the object itself does not move; it ends when the object is deleted
// or apply replaces it. An addition is complete at once, so it is counted here.
PatchObject& ObjectEditScene::addObject(std::unique_ptr<PatchObject> object) {
  objects.push_back(std::move(object));
  PatchObject& added = *objects.back();
  placeNewObject(added, placementSettings());
  ++finishedChanges;
  return added;
}

ModelCounts ObjectEditScene::modelCounts(long long extraObjects, long long extraPatches) const {
  // Each object at its own samples (an opened one may differ from the sliders), a new one at
  // the sliders'.
  ModelCounts counts;
  counts.objects = static_cast<long long>(objects.size()) + extraObjects;
  counts.patches = extraPatches;
  counts.faces = extraPatches * patchFaces(uSamples, vSamples);
  for (const auto& object : objects) {
    if (object->patches.empty()) continue;
    const auto patches = static_cast<long long>(object->patches.size());
    counts.patches += patches;
    counts.faces += patches * patchFaces(object->patches.front()->uSamples, object->patches.front()->vSamples);
  }
  return counts;
}

ModelCounts ObjectEditScene::modelCountsAt(int u, int v) const {
  ModelCounts counts = modelCounts();
  counts.faces = counts.patches * patchFaces(u, v);
  return counts;
}

bool ObjectEditScene::addWithinBounds(std::unique_ptr<PatchObject> object) {
  const std::string name = object->name.empty() ? "the object" : object->name;
  // 1. The counts, before anything is tessellated.
  std::string problem =
      modelBudgetProblem(modelCounts(1, static_cast<long long>(object->patches.size())));
  if (problem.empty()) {
    // 2. Placed, the object must lie within the model's range (its enlargement was held back
    //    at the bound, or its points lie too far out).
    placeNewObject(*object, placementSettings());
    bool within = !object->heldAtBound && withinModelRange(object->center);
    for (const Vec3& p : object->controlPointStore()) within = within && withinModelRange(p);
    if (!within) problem = "it would reach beyond " + modelRangeText();
  }
  if (!problem.empty()) {
    requestStatus("Did not add " + name + ": " + problem);
    return false;
  }
  objects.push_back(std::move(object));
  ++finishedChanges;
  return true;
}

std::optional<int> ObjectEditScene::samplesWithinBudget(int wanted, bool alongU) const {
  // The slider sets both counts of every patch: lowered a step at a time from the count
  // asked for until the objects fit at it and the other slider's count.
  const auto problemAt = [this, alongU](int samples) {
    return modelBudgetProblem(alongU ? modelCountsAt(samples, vSamples) : modelCountsAt(uSamples, samples));
  };
  int samples = wanted;
  int over = wanted;  // the fewest samples found beyond the budget
  std::string problem = problemAt(samples);
  const std::string first = problem;
  while (!problem.empty() && samples > kSamplesRange.minValue) {
    over = samples;
    samples = std::max(kSamplesRange.minValue, samples - kSamplesRange.step);
    const std::string atSamples = problemAt(samples);
    if (atSamples.empty()) break;
    problem = atSamples;
  }
  if (!problemAt(samples).empty()) {
    requestStatus("Samples left as they are: " + first);
    return std::nullopt;
  }
  if (samples != wanted)
    requestStatus("Samples held at " + std::to_string(samples) + " (at " + std::to_string(over) + ": " + problem + ")");
  return samples;
}

void ObjectEditScene::setHeldSamples(int wanted) {
  const std::optional<int> samples = samplesWithinBudget(wanted, heldSetting == &uSamples);
  if (samples) {
    *heldSetting = *samples;
    samplesChanged = true;
  }
  // The marker where the count stopped (or stays).
  if (*heldSetting != wanted) heldSlider->placeAt(*heldSetting);
}

bool ObjectEditScene::pressControls(int x, int y) {
  // Mode radios: only a button that is not already pressed takes the press.
  const struct {
    Button* button;
    EditMode mode;
  } radios[] = {{&moveButton, EditMode::Move}, {&rotateButton, EditMode::Rotate},
                {&scaleButton, EditMode::Scale}, {&deleteButton, EditMode::Delete}};
  for (const auto& radio : radios) {
    if (mode != radio.mode && radio.button->hitTest(x, y, windowHeight())) {
      setMode(radio.mode);
      return true;
    }
  }

  // Display toggles: every object is drawn by them.
  if (facesButton.hitTest(x, y, windowHeight())) {
    settings.showFaces = !settings.showFaces;
    return true;
  }
  if (edgesButton.hitTest(x, y, windowHeight())) {
    settings.showEdges = !settings.showEdges;
    return true;
  }
  if (controlPointsButton.hitTest(x, y, windowHeight())) {
    settings.showControlPoints = !settings.showControlPoints;
    return true;
  }

  // Add buttons. The whole teapot file lies on its side and is stood up first.
  if (addTeapotButton.hitTest(x, y, windowHeight())) {
    auto teapot = loadPatchObject("new_teapot.bcbpf", camera);
    teapot->rotateX(90.0f);
    addWithinBounds(std::move(teapot));
    return true;
  }
  const struct {
    Button* button;
    const char* file;
  } parts[] = {{&addBodyButton, "new_teapot_body.bcbpf"},
               {&addHandleButton, "new_teapot_handle.bcbpf"},
               {&addSproutButton, "new_teapot_sprout.bcbpf"},
               {&addCoverButton, "new_teapot_cover.bcbpf"}};
  for (const auto& part : parts) {
    if (part.button->hitTest(x, y, windowHeight())) {
      addWithinBounds(loadPatchObject(part.file, camera));
      return true;
    }
  }
  if (addCubeButton.hitTest(x, y, windowHeight())) {
    addWithinBounds(buildCube(camera));
    return true;
  }

  // Sliders: a hit starts a slider drag and re-samples at the next tick.
  const struct {
    Slider* slider;
    int* setting;
  } sliders[] = {{&uSlider, &uSamples}, {&vSlider, &vSamples}};
  for (const auto& each : sliders) {
    if (const std::optional<int> value = each.slider->dragTo(x, y, windowHeight())) {
      sliderDrag = true;
      heldSlider = each.slider;
      heldSetting = each.setting;
      setHeldSamples(*value);
      return true;
    }
  }

  // Export.
  if (writeButton.hitTest(x, y, windowHeight())) {
    applyPendingRebuild();  // a press right after a delete or a slider step writes its result
    writeOff();
    return true;
  }
  return false;
}

void ObjectEditScene::onMouse(int button, int state, int x, int y) {
  if (button != GLUT_LEFT_BUTTON) return;
  if (state == GLUT_UP && sliderDrag) {
    sliderDrag = false;
    heldSlider = nullptr;
    heldSetting = nullptr;
    ++finishedChanges;
  }
  if (state == GLUT_DOWN && pressControls(x, y)) return;
  // Point editing takes the presses in the view; a release ends the points' drag it began.
  if (pointGesture.holding() || (settings.pointEditing && state == GLUT_DOWN && !selectedObject)) {
    pointEditPress(state, x, y);
    return;
  }

  if (mode == EditMode::Delete) {
    // The pick runs now; the object goes at the next tick.
    if (state == GLUT_DOWN) {
      pickX = x;
      pickY = y;
      if (PatchObject* hit = picker(x, y)) selectedObject = hit;
    }
    return;
  }

  if (state == GLUT_UP) {
    if (selectedObject && gesture.kind != GestureKind::None) ++finishedChanges;
    endGesture();
    setCursor(GLUT_CURSOR_INHERIT);
    return;
  }
  if (state != GLUT_DOWN) return;

  // The pick runs now, under the camera's own matrices; the gesture is fixed by the mode
  // and the modifiers held at the press.
  pickX = x;
  pickY = y;
  setCursor(GLUT_CURSOR_NONE);
  if (PatchObject* hit = picker(x, y)) selectedObject = hit;
  gesture = gestureForPress(mode, keyModifiers(), x, y);
  if (selectedObject) {
    selectedObject->heldAtBound = false;
    gesture.start(*selectedObject, snapping, camera, windowHeight());
  }
}

// Closes the drag while the object still exists, so it must run before anything destroys the
// selected object. apply calls it first for that reason.
void ObjectEditScene::endGesture() {
  if (selectedObject) {
    selectedObject->endDrags();
    selectedObject->setHighlighted(false);
    selectedObject = nullptr;
  }
  // Outside the test above, because a press on empty space sets a gesture too.
  gesture = ObjectGesture{};
}

bool ObjectEditScene::togglePointEditing() {
  endPointGesture();
  settings.pointEditing = !settings.pointEditing;
  setMode(mode);  // its tip, or point editing's
  return true;
}

void ObjectEditScene::endPointGesture() {
  if (pointGesture.release()) ++finishedChanges;
}

void ObjectEditScene::pointEditPress(int state, int x, int y) {
  if (state == GLUT_UP) {
    endPointGesture();
    return;
  }
  if (state != GLUT_DOWN) return;
  const std::optional<PatchPointPick> hit = pickPatchPoint(objects, camera, x, y, windowWidth(), windowHeight());
  if (!hit) {
    // A click on no point clears the selection.
    selectionObject = nullptr;
    selectedPoints.clear();
    return;
  }
  // Whether the point under the pointer is selected: itself, or a point at its place.
  const Vec3* at = patchPoint(*hit->object, hit->ref);
  const float tolerance = coincidenceTolerance(*hit->object);
  auto selected = selectedPoints.end();
  if (selectionObject == hit->object) {
    selected = std::find_if(selectedPoints.begin(), selectedPoints.end(), [&](const PatchPointRef& ref) {
      const Vec3* p = patchPoint(*hit->object, ref);
      return p && at && length(*p - *at) <= tolerance;
    });
  }
  const int modifiers = keyModifiers();
  if (modifiers == GLUT_ACTIVE_SHIFT) {
    // Shift+click: in or out of the selection, which holds points of one object.
    if (selectionObject != hit->object) {
      selectedPoints.clear();
      selectionObject = hit->object;
      selected = selectedPoints.end();
    }
    if (selected != selectedPoints.end()) {
      selectedPoints.erase(selected);
    } else {
      selectedPoints.push_back(hit->ref);
    }
    if (selectedPoints.empty()) selectionObject = nullptr;
    return;
  }
  // A selected point drags the whole selection, another point itself alone.
  const std::vector<PatchPointRef> moved =
      selected != selectedPoints.end() ? selectedPoints : std::vector<PatchPointRef>{hit->ref};
  pointGesture.press(*hit->object, moved, hit->ref, camera, x, y, windowWidth(), windowHeight(),
                     modifiers == GLUT_ACTIVE_CTRL, snapping, jointRule);
}

std::vector<Vec3> ObjectEditScene::selectedPointPositions() const {
  std::vector<Vec3> out;
  if (!selectionObject) return out;
  for (const PatchPointRef& ref : selectedPoints)
    if (const Vec3* p = patchPoint(*selectionObject, ref)) out.push_back(*p);
  return out;
}

void ObjectEditScene::onMotion(int x, int y) {
  // The held points move now; only the patches they belong to are tessellated again.
  if (pointGesture.holding()) pointGesture.motion(x, y, windowWidth(), windowHeight());
  if (selectedObject && gesture.kind != GestureKind::None) {
    // The object moves now, so the mesh rebuilt here already shows it in place.
    gesture.follow(*selectedObject, x, y, pickX, pickY, windowWidth(), windowHeight());
    selectedObject->retessellate();
  }
  // Only the slider the press landed on follows the pointer.
  if (sliderDrag && heldSlider) {
    if (const std::optional<int> value = heldSlider->dragTo(x, y, windowHeight())) setHeldSamples(*value);
  }
}

void ObjectEditScene::update() {
  // The press does not highlight the object; the first tick after it does, and endGesture takes
  // the highlight off. It comes before the rebuild, which may destroy the object.
  if (selectedObject) selectedObject->setHighlighted(true);
  applyPendingRebuild();
}

void ObjectEditScene::applyPendingRebuild() {
  if (mode == EditMode::Delete && selectedObject) {
    auto found = std::find_if(objects.begin(), objects.end(),
                              [this](const auto& object) { return object.get() == selectedObject; });
    if (found != objects.end()) {
      if (selectionObject == selectedObject) {
        selectionObject = nullptr;
        selectedPoints.clear();
      }
      objects.erase(found);
      ++finishedChanges;
    }
    selectedObject = nullptr;
  }
  if (samplesChanged) {
    // Both counts, then one tessellation per patch (setUSamples and setVSamples would each
    // tessellate, once at the mixed counts).
    for (auto& object : objects) {
      object->setSamples(uSamples, vSamples);
      object->computeBounds();
    }
    samplesChanged = false;
  }
}

PatchObject* ObjectEditScene::selectionPick(int x, int y) const {
  const std::optional<unsigned> name = selectNearest(camera, objects.size(), x, y, [this] {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      nameNextItem(static_cast<unsigned>(i));
      drawPatchObject(*objects[i], display(*objects[i]));
    }
  });
  if (!name || *name >= objects.size()) return nullptr;
  return objects[*name].get();
}

void ObjectEditScene::draw3D() {
  if (analysisView != AnalysisView::Shaded) {
    drawAnalysis();
    return;
  }
  const MeshShading shading(smoothShading);
  if (smoothShading) blendedNormals.refresh(meshes());
  for (const auto& object : objects) drawPatchObject(*object, display(*object));
  drawSelectedNetPoints(selectedPointPositions());
}

void ObjectEditScene::drawAnalysis() {
  // The surfaces of the objects while their faces are shown, patch by patch.
  AnalysisDisplay& shown = analysisDisplay;
  shown.shownPatches.clear();
  shown.shownMeshes.clear();
  shown.measuredMeshes.clear();
  for (const auto& object : objects)
    for (const auto& patch : object->patches) {
      shown.measuredMeshes.push_back(&patch->mesh);
      if (!settings.showFaces) continue;
      shown.shownPatches.push_back(patch.get());
      shown.shownMeshes.push_back(&patch->mesh);
    }
  const auto sampler = [&shown](std::size_t index, std::vector<SurfaceSample>& samples) {
    patchSurfaceSamples(*shown.shownPatches[index], samples);
  };
  shown.drawSurface(analysisView, shown.shownMeshes, sampler, busy(), curvatureRanges.of(analysisView));
  // Edges and control nets over them, as the scene shows them, from the batch the shaded
  // view draws (so that switching views builds no arrays for the edges).
  if (settings.showEdges || settings.showControlPoints || settings.pointEditing) {
    for (const auto& object : objects) {
      SurfaceDisplay over = display(*object);
      over.showFaces = false;
      drawPatchObject(*object, over);
    }
  }
  // The seams within each object (objects are separate solids: none between them).
  if (analysisDisplay.seamsOutOfDate(analysisDisplay.measuredMeshes)) {
    ContinuityReport all;
    for (const auto& object : objects) {
      std::vector<const BezierPatch*> own;
      for (const auto& patch : object->patches) own.push_back(patch.get());
      mergeContinuity(all, patchSeamContinuity(own));
    }
    analysisDisplay.continuity = all;
  }
  analysisDisplay.drawMarker(analysisView);
  drawSelectedNetPoints(selectedPointPositions());
}

float ObjectEditScene::automaticCurvatureRange() const { return analysisDisplay.surface.automaticRange(); }

bool ObjectEditScene::buttonPressed(const Button& button) const {
  if (&button == &moveButton) return mode == EditMode::Move;
  if (&button == &rotateButton) return mode == EditMode::Rotate;
  if (&button == &scaleButton) return mode == EditMode::Scale;
  if (&button == &deleteButton) return mode == EditMode::Delete;
  if (&button == &facesButton) return settings.showFaces;
  if (&button == &edgesButton) return settings.showEdges;
  return &button == &controlPointsButton && settings.showControlPoints;
}

std::vector<Scene::ControlRef> ObjectEditScene::controls() {
  return {controlOf(writeButton),
          controlOf(moveButton),
          controlOf(rotateButton),
          controlOf(scaleButton),
          controlOf(deleteButton),
          controlOf(facesButton),
          controlOf(edgesButton),
          controlOf(controlPointsButton),
          controlOf(addTeapotButton),
          controlOf(addBodyButton),
          controlOf(addHandleButton),
          controlOf(addSproutButton),
          controlOf(addCoverButton),
          controlOf(addCubeButton),
          controlOf(uSlider),
          controlOf(vSlider)};
}

void ObjectEditScene::drawOverlay() {
  const WindowSize window{windowWidth(), windowHeight()};
  for (const Button* button :
       {&moveButton, &rotateButton, &scaleButton, &deleteButton, &facesButton, &edgesButton,
        &controlPointsButton, &writeButton, &addTeapotButton, &addBodyButton, &addHandleButton,
        &addSproutButton, &addCoverButton, &addCubeButton}) {
    button->draw(window, buttonPressed(*button));
  }
  uSlider.draw(window, uSamples);
  vSlider.draw(window, vSamples);
  drawMeshCounts(window, vertexCount(), faceCount());
  static TipLine tipLine;  // the one GLUT thread draws; an unchanged tip allocates nothing
  drawText(window, 100.0f, 30.0f, tipLine.text(tip));
  analysisDisplay.drawOverlay(window, analysisView, jointRule,
                             settings.pointEditing ? "Point editing (P)" : "");
}

void ObjectEditScene::writeOff() const { requestOffWrite(label()); }

std::vector<const TriangleMesh*> ObjectEditScene::meshes() const { return meshesOf(objects); }

// Gives one inner list per object, in list order, so an object without meshes still has its place.
// The pointers belong to the objects and must not outlive them.
std::vector<std::vector<const TriangleMesh*>> ObjectEditScene::exportObjects() const {
  std::vector<std::vector<const TriangleMesh*>> out;
  out.reserve(objects.size());
  for (const auto& object : objects) out.push_back(object->drawnMeshes());
  return out;
}

int ObjectEditScene::vertexCount() const { return vertexCountOf(objects); }

int ObjectEditScene::faceCount() const { return faceCountOf(objects); }

std::optional<MeshVertex> ObjectEditScene::vertexAt(int k) const { return vertexAtOf(objects, k); }

std::optional<FaceCopy> ObjectEditScene::faceAt(int k) const { return faceAtOf(objects, k); }

// ---- Scene -------------------------------------------------------------------------------

std::vector<Vec3> ObjectEditScene::framingPoints() const {
  // The drawn meshes of every object and, while its control nets are shown (point editing
  // shows them too), their points.
  std::vector<Vec3> out;
  for (const auto& object : objects) {
    for (const TriangleMesh* mesh : object->drawnMeshes()) addMeshVertices(out, *mesh);
    if (!settings.showControlPoints && !settings.pointEditing) continue;
    for (const auto& patch : object->patches) {
      for (int k = 0; k < 16; ++k) {
        if (const Vec3* p = patch->controlPoint(k / 4, k % 4)) out.push_back(*p);
      }
    }
  }
  return out;
}

bool ObjectEditScene::busy() const {
  return selectedObject != nullptr || sliderDrag || samplesChanged || pointGesture.holding();
}

std::optional<std::string> ObjectEditScene::dragReadout() const {
  if (pointGesture.holding()) return pointGesture.readout();
  if (!selectedObject || gesture.kind == GestureKind::None) return std::nullopt;
  return objectDragText(gesture, *selectedObject);
}

// ---- State -------------------------------------------------------------------------------

namespace {

ObjectEditScene::PatchPoints patchPointsOf(const PatchObject& object) {
  ObjectEditScene::PatchPoints out;
  out.reserve(object.patches.size());
  for (const auto& patch : object.patches) {
    std::array<Vec3, 16> points;
    for (int k = 0; k < 16; ++k) {
      const Vec3* point = patch->controlPoint(k / 4, k % 4);
      // A missing point is stored as a default Vec3 and not skipped, so that entry k still means
      // row k / 4, column k % 4.
      points[k] = point ? *point : Vec3();
    }
    out.push_back(points);
  }
  return out;
}

// A new object of the stored patches, pivot and samples.
std::unique_ptr<PatchObject> buildObject(const ObjectEditScene::ObjectRecord& record, Camera& camera) {
  // An object whose patch file was missing keeps no patches and its bounds at their start
  // values; any other gets its bounds when retessellated below.
  auto object = std::make_unique<PatchObject>(camera);
  for (const std::array<Vec3, 16>& points : *record.patches) object->addPatch(points);
  object->center = record.center;
  object->name = record.name;
  // One tessellation at the stored counts; the bounds of the stored points.
  object->setSamples(record.uSamples, record.vSamples);
  if (!record.patches->empty()) object->computeBounds();
  return object;
}

// Comparing the pointers first is a shortcut: successive captures share the block of an unchanged
// object, so its points are compared only when the blocks differ. The name takes no part.
bool sameObject(const ObjectEditScene::ObjectRecord& a, const ObjectEditScene::ObjectRecord& b) {
  return a.center == b.center && a.uSamples == b.uSamples && a.vSamples == b.vSamples &&
         (a.patches == b.patches || *a.patches == *b.patches);
}

}  // namespace

const SavedFields<ObjectEditScene::State>& ObjectEditScene::savedFields() {
  static const SavedFields<State> fields = {
      settingField<State>("u", &State::u, kSamplesRange),
      settingField<State>("v", &State::v, kSamplesRange),
      flagField<State>("faces", &State::showFaces, FieldKind::View),
      flagField<State>("edges", &State::showEdges, FieldKind::View),
      flagField<State>("controlpoints", &State::showControlPoints, FieldKind::View),
      integerField<State>("mode", &State::mode, SettingRange{1, 4, 1}, FieldKind::View),
      flagField<State>("points", &State::pointEditing, FieldKind::View, true, FieldPresence::AwayFromStart),
  };
  return fields;
}

ObjectEditScene::State ObjectEditScene::state() const {
  State s;
  static_cast<Settings&>(s) = settings;
  s.u = {uSamples, uSlider.fraction};
  s.v = {vSamples, vSlider.fraction};
  s.mode = static_cast<int>(mode);
  s.smoothShading = smoothShading;
  s.analysisView = analysisView;
  s.curvatureRanges = curvatureRanges;
  s.jointRule = jointRule;
  std::unordered_map<const PatchObject*, std::shared_ptr<const PatchPoints>> shared;
  for (const auto& object : objects) {
    ObjectRecord record;
    record.center = object->center;
    record.name = object->name;
    record.uSamples = object->patches.empty() ? uSamples : object->patches.front()->uSamples;
    record.vSamples = object->patches.empty() ? vSamples : object->patches.front()->vSamples;
    PatchPoints points = patchPointsOf(*object);
    // The points of the last capture when they are still the same.
    const auto last = sharedPatches_.find(object.get());
    if (last != sharedPatches_.end() && *last->second == points) {
      record.patches = last->second;
    } else {
      record.patches = std::make_shared<const PatchPoints>(std::move(points));
    }
    shared[object.get()] = record.patches;
    s.objects.push_back(std::move(record));
  }
  sharedPatches_ = std::move(shared);
  return s;
}

void ObjectEditScene::apply(const State& stored, ApplyScope scope) {
  State s = stored;
  if (scope == ApplyScope::EditsOnly) {
    // The view fields as they are now (no capture of the objects: this runs on every undo).
    State now;
    static_cast<Settings&>(now) = settings;
    now.mode = static_cast<int>(mode);
    copyFields(savedFields(), now, s, FieldKind::View);
    s.smoothShading = smoothShading;
    s.analysisView = analysisView;
    s.curvatureRanges = curvatureRanges;
    s.jointRule = jointRule;
  }
  // No pick, drag, turn or scaling survives: the objects they refer to go.
  endGesture();
  pointGesture.release();
  selectionObject = nullptr;
  selectedPoints.clear();
  sliderDrag = false;
  heldSlider = nullptr;
  heldSetting = nullptr;
  samplesChanged = false;

  // Settings and toggles.
  uSamples = s.u.value;
  uSlider.fraction = s.u.fraction;
  vSamples = s.v.value;
  vSlider.fraction = s.v.fraction;
  settings = s;
  setMode(static_cast<EditMode>(s.mode));
  smoothShading = s.smoothShading;
  analysisView = s.analysisView;
  curvatureRanges = s.curvatureRanges;
  jointRule = s.jointRule;

  // The objects in list order. A live object that holds exactly a record's patches, pivot
  // and samples is kept as it is (an undo of one object's move rebuilds that object only);
  // every other one is rebuilt. Their points are shared with the state.
  std::unordered_map<const PatchPoints*, std::vector<std::unique_ptr<PatchObject>>> unchanged;
  for (auto& object : objects) {
    const auto shared = sharedPatches_.find(object.get());
    if (shared != sharedPatches_.end()) unchanged[shared->second.get()].push_back(std::move(object));
  }
  objects.clear();
  sharedPatches_.clear();
  for (const ObjectRecord& record : s.objects) {
    std::unique_ptr<PatchObject> object;
    const auto live = unchanged.find(record.patches.get());
    if (live != unchanged.end() && !live->second.empty()) {
      PatchObject& candidate = *live->second.back();
      const bool same = candidate.center == record.center && candidate.name == record.name &&
                        !candidate.patches.empty() &&
                        candidate.patches.front()->uSamples == record.uSamples &&
                        candidate.patches.front()->vSamples == record.vSamples &&
                        patchPointsOf(candidate) == *record.patches;
      if (same) {
        object = std::move(live->second.back());
        live->second.pop_back();
      }
    }
    if (!object) object = buildObject(record, camera);
    sharedPatches_[object.get()] = record.patches;
    objects.push_back(std::move(object));
  }
}

SnapshotPtr ObjectEditScene::captureState() const { return makeSnapshot(state()); }

void ObjectEditScene::applyState(const SceneSnapshot& s, ApplyScope scope) { apply(stateOf<State>(s), scope); }

bool ObjectEditScene::sameEdits(const SceneSnapshot& a, const SceneSnapshot& b) const {
  const State& x = stateOf<State>(a);
  const State& y = stateOf<State>(b);
  return sameFields(savedFields(), x, y, FieldKind::Edit) &&
         std::equal(x.objects.begin(), x.objects.end(), y.objects.begin(), y.objects.end(), sameObject);
}

void ObjectEditScene::writeState(SectionWriter& out, const SceneSnapshot& snapshot) const {
  const State& s = stateOf<State>(snapshot);
  writeFields(out, savedFields(), s);
  out.integer("count", static_cast<long long>(s.objects.size()));
  for (const ObjectRecord& object : s.objects) {
    out.keyword("object");
    out.point("center", object.center);
    out.integers("samples", object.uSamples, object.vSamples);
    out.integer("patches", static_cast<long long>(object.patches->size()));
    for (const auto& patch : *object.patches) out.patch(patch);
  }
  out.flag("smooth", s.smoothShading);
  writeAnalysisView(out, s.analysisView, s.curvatureRanges);
  // Only a rule other than free: a file at the start values stays as it was.
  if (s.jointRule != JointRule::Free) out.integer("joints", static_cast<long long>(s.jointRule));
}

namespace {

// Reads one object. `counts` holds the objects the section declares and the patches and faces
// of the objects read before this one; the object's own are added, and checked against the
// model's budget before its patches are read, so that no declared count is allocated for
// beyond the budget.
bool readObject(SectionReader& in, ObjectEditScene::ObjectRecord& object, ModelCounts& counts,
                const std::string& item) {
  const SettingRange& samples = ObjectEditScene::kSamplesRange;
  in.keyword("object", item);
  in.point("center", object.center, item + " center");
  in.keyword("samples", item + " samples");
  in.integer(object.uSamples, samples.minValue, samples.maxValue, item + " samples");
  in.integer(object.vSamples, samples.minValue, samples.maxValue, item + " samples");
  long long patchCount = 0;
  in.keyword("patches", item + " patches");
  in.integer(patchCount, 0, kMaxScenePatches, item + " patches");
  if (in.failed()) return false;
  counts.patches += patchCount;
  counts.faces += patchCount * patchFaces(object.uSamples, object.vSamples);
  const std::string problem = modelBudgetProblem(counts);
  if (!in.require(problem.empty(), item + " patches", problem)) return false;
  // No reserve from the count: a count the file does not hold fails at its end instead.
  auto patches = std::make_shared<ObjectEditScene::PatchPoints>();
  for (long long k = 0; k < patchCount && !in.failed(); ++k) {
    const std::string patchItem = item + " patch " + std::to_string(k);
    std::array<Vec3, 16> points;
    in.keyword("patch", patchItem);
    for (Vec3& point : points) {
      in.number(point.x, patchItem);
      in.number(point.y, patchItem);
      in.number(point.z, patchItem);
    }
    patches->push_back(points);
  }
  object.patches = std::move(patches);
  return !in.failed();
}

}  // namespace

SnapshotPtr ObjectEditScene::readState(SectionReader& in) const {
  State s;
  readFields(in, savedFields(), s, sectionName());
  long long count = 0;
  in.keyword("count", "objects count");
  in.integer(count, 0, kMaxObjects, "objects count");
  ModelCounts counts;
  counts.objects = count;
  for (long long k = 0; k < count && !in.failed(); ++k) {
    ObjectRecord object;
    if (readObject(in, object, counts, "object " + std::to_string(k))) s.objects.push_back(std::move(object));
  }
  in.optionalFlag("smooth", s.smoothShading, "objects smooth");
  readAnalysisView(in, s.analysisView, s.curvatureRanges, "objects");
  // The seams' joint rule: a file of an earlier program has none (free).
  if (in.optionalKeyword("joints")) {
    int rule = 0;  // up to curvature, the last rule of the J key's cycle
    if (in.integer(rule, 0, static_cast<int>(JointRule::Curvature), "objects joints"))
      s.jointRule = static_cast<JointRule>(rule);
  }
  if (in.failed()) return nullptr;
  return makeSnapshot(std::move(s));
}

// Uses capacities and not sizes, because spare room in a vector takes memory too. `counted` is
// shared between calls, so the total over several states depends on passing the same set to each.
std::size_t stateBytes(const ObjectEditScene::State& state, CountedBlocks& counted) {
  std::size_t bytes = sizeof state + state.objects.capacity() * sizeof(ObjectEditScene::ObjectRecord);
  for (const ObjectEditScene::ObjectRecord& object : state.objects) {
    // insert reports false for a block already in the set. If two states share one object's
    // points, the first call adds their bytes and the second adds only its own record.
    if (!counted.insert(object.patches.get()).second) continue;
    // The points, the vector holding them and the shared pointer's control block.
    bytes += sizeof(ObjectEditScene::PatchPoints) + 2 * sizeof(void*) +
             object.patches->capacity() * sizeof(std::array<Vec3, 16>);
  }
  return bytes;
}
