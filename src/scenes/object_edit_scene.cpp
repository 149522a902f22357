#include "scenes/object_edit_scene.h"

#include "geometry/cube_builder.h"
#include "geometry/object_list.h"
#include "geometry/surface_samples.h"
#include "io/patch_object_file.h"
#include "platform/window_system.h"
#include "render/mesh_shading.h"
#include "render/patch_drawing.h"
#include "render/selection_pass.h"
#include "scenes/drag_readout.h"
#include "scenes/mesh_counts.h"
#include "scenes/scene_bounds.h"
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
    object->setShowEdges(false);
    object->setShowFaces(true);
    const Vec3 c = object->center;
    object->translate(-c.x, -c.y, -c.z);
    object->translate(10.0f * c.x, 10.0f * c.y, 10.0f * c.z);
    object->retessellate();
  }

  uSlider = makeSlider("#U Samples", 10, 470, 120, 20, 2, 30, 2, &uSamples);
  vSlider = makeSlider("#V Samples", 10, 500, 120, 20, 2, 30, 2, &vSamples);

  moveButton = makeButton("Move Objects", 15, 80, 120, 20, true);
  rotateButton = makeButton("Rotate Objects", 15, 110, 120, 20, false);
  scaleButton = makeButton("Scale Objects", 15, 140, 120, 20, false);
  deleteButton = makeButton("Delete Objects", 15, 170, 120, 20, false);
  facesButton = makeButton("Show Faces", 10, 200, 120, 20, true);
  edgesButton = makeButton("Show Edges", 10, 230, 120, 20, false);
  controlPointsButton = makeButton("Show Control Points", 10, 260, 120, 20, false);
  writeButton = makeButton("Write to prj2.off", 10, 50, 120, 20, false);
  addTeapotButton = makeButton("Add Whole Teapot", 10, 290, 120, 20, false);
  addBodyButton = makeButton("Add Teapot Body", 10, 320, 120, 20, false);
  addHandleButton = makeButton("Add Teapot Handle", 10, 350, 120, 20, false);
  addSproutButton = makeButton("Add Teapot Sprout", 10, 380, 120, 20, false);
  addCoverButton = makeButton("Add Teapot Cover", 10, 410, 120, 20, false);
  addCubeButton = makeButton("Add Cube", 10, 440, 120, 20, false);

  mode = EditMode::Move;
  tip = tipFor(EditMode::Move);
  picker = [this](int x, int y) { return selectionPick(x, y); };
}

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
  return "";
}

void ObjectEditScene::setMode(EditMode newMode) {
  mode = newMode;
  moveButton.pressed = newMode == EditMode::Move;
  rotateButton.pressed = newMode == EditMode::Rotate;
  scaleButton.pressed = newMode == EditMode::Scale;
  deleteButton.pressed = newMode == EditMode::Delete;
  tip = tipFor(newMode);
}

PlacementSettings ObjectEditScene::placementSettings() const {
  PlacementSettings settings;
  settings.showEdges = edgesButton.pressed;
  settings.showFaces = facesButton.pressed;
  settings.showControlPoints = controlPointsButton.pressed;
  settings.uSamples = uSamples;
  settings.vSamples = vSamples;
  return settings;
}

PatchObject& ObjectEditScene::addObject(std::unique_ptr<PatchObject> object) {
  objects.push_back(std::move(object));
  PatchObject& added = *objects.back();
  placeNewObject(added, placementSettings());
  ++finishedChanges;
  return added;
}

bool ObjectEditScene::pressControls(int x, int y) {
  // Mode radios: only a button that is not already pressed takes the press.
  const struct {
    Button* button;
    EditMode mode;
  } radios[] = {{&moveButton, EditMode::Move}, {&rotateButton, EditMode::Rotate},
                {&scaleButton, EditMode::Scale}, {&deleteButton, EditMode::Delete}};
  for (const auto& radio : radios) {
    if (!radio.button->pressed && radio.button->hitTest(x, y, windowHeight())) {
      setMode(radio.mode);
      return true;
    }
  }

  // Display toggles, applied to every object.
  if (facesButton.hitTest(x, y, windowHeight())) {
    facesButton.pressed = !facesButton.pressed;
    for (auto& object : objects) object->setShowFaces(facesButton.pressed);
    return true;
  }
  if (edgesButton.hitTest(x, y, windowHeight())) {
    edgesButton.pressed = !edgesButton.pressed;
    for (auto& object : objects) object->setShowEdges(edgesButton.pressed);
    return true;
  }
  if (controlPointsButton.hitTest(x, y, windowHeight())) {
    controlPointsButton.pressed = !controlPointsButton.pressed;
    for (auto& object : objects) object->setShowControlPoints(controlPointsButton.pressed);
    return true;
  }

  // Add buttons. The whole teapot file lies on its side and is stood up first.
  if (addTeapotButton.hitTest(x, y, windowHeight())) {
    auto teapot = loadPatchObject("new_teapot.bcbpf", camera);
    teapot->rotateX(90.0f);
    addObject(std::move(teapot));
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
      addObject(loadPatchObject(part.file, camera));
      return true;
    }
  }
  if (addCubeButton.hitTest(x, y, windowHeight())) {
    addObject(buildCube(camera));
    return true;
  }

  // Sliders: a hit starts a slider drag and re-samples at the next tick.
  for (Slider* slider : {&uSlider, &vSlider}) {
    if (slider->dragTo(x, y, windowHeight())) {
      sliderDrag = true;
      heldSlider = slider;
      samplesChanged = true;
      return true;
    }
  }

  // Export.
  if (writeButton.hitTest(x, y, windowHeight())) {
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
    ++finishedChanges;
  }
  if (state == GLUT_DOWN && pressControls(x, y)) return;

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
  if (selectedObject) gesture.start(*selectedObject, snapping, camera, windowHeight());
}

void ObjectEditScene::endGesture() {
  if (selectedObject) {
    selectedObject->endDrags();
    selectedObject->setHighlighted(false);
    selectedObject = nullptr;
  }
  gesture = ObjectGesture{};
}

void ObjectEditScene::onMotion(int x, int y) {
  if (selectedObject && gesture.kind != GestureKind::None) {
    // The object moves now, so the mesh rebuilt here already shows it in place.
    gesture.follow(*selectedObject, x, y, pickX, pickY, windowWidth(), windowHeight());
    selectedObject->retessellate();
  }
  // Only the slider the press landed on follows the pointer.
  if (sliderDrag && heldSlider && heldSlider->dragTo(x, y, windowHeight())) samplesChanged = true;
}

void ObjectEditScene::update() {
  if (selectedObject) selectedObject->setHighlighted(true);
  if (mode == EditMode::Delete && selectedObject) {
    auto found = std::find_if(objects.begin(), objects.end(),
                              [this](const auto& object) { return object.get() == selectedObject; });
    if (found != objects.end()) {
      objects.erase(found);
      ++finishedChanges;
    }
    selectedObject = nullptr;
  }
  if (samplesChanged) {
    // Both counts first, then one tessellation per patch: setUSamples and setVSamples each
    // tessellate on their own, which would build every mesh three times per tick (once at
    // the mixed counts) for the same final records.
    for (auto& object : objects) {
      for (auto& patch : object->patches) {
        patch->uSamples = std::max(uSamples, 2);
        patch->vSamples = std::max(vSamples, 2);
      }
      object->retessellate();
    }
    samplesChanged = false;
  }
}

PatchObject* ObjectEditScene::selectionPick(int x, int y) const {
  const std::optional<unsigned> name = selectNearest(camera, objects.size(), x, y, [this] {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      glLoadName(static_cast<GLuint>(i));
      drawPatchObject(*objects[i]);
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
  for (const auto& object : objects) drawPatchObject(*object);
}

void ObjectEditScene::drawAnalysis() {
  // The surfaces of the objects that show their faces, patch by patch.
  AnalysisDisplay& shown = analysisDisplay;
  shown.shownPatches.clear();
  shown.shownMeshes.clear();
  shown.measuredMeshes.clear();
  for (const auto& object : objects)
    for (const auto& patch : object->patches) {
      shown.measuredMeshes.push_back(&patch->mesh);
      if (!object->showFaces) continue;
      shown.shownPatches.push_back(patch.get());
      shown.shownMeshes.push_back(&patch->mesh);
    }
  const auto sampler = [&shown](std::size_t index, std::vector<SurfaceSample>& samples) {
    patchSurfaceSamples(*shown.shownPatches[index], samples);
  };
  shown.drawSurface(analysisView, shown.shownMeshes, sampler, busy());
  // Edges and control nets over them, as the objects show them.
  for (const auto& object : objects) {
    SurfaceDisplay display = object->display();
    display.showFaces = false;
    if (!display.showEdges && !display.showControlPoints) continue;
    for (const auto& patch : object->patches) drawPatch(*patch, display);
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
}

void ObjectEditScene::drawOverlay() {
  const WindowSize window{windowWidth(), windowHeight()};
  for (const Button* button :
       {&moveButton, &rotateButton, &scaleButton, &deleteButton, &facesButton, &edgesButton,
        &controlPointsButton, &writeButton, &addTeapotButton, &addBodyButton, &addHandleButton,
        &addSproutButton, &addCoverButton, &addCubeButton}) {
    button->draw(window);
  }
  uSlider.draw(window);
  vSlider.draw(window);
  drawMeshCounts(window, vertexCount(), faceCount());
  static TipLine tipLine;  // the one GLUT thread draws; an unchanged tip allocates nothing
  drawText(window, 100.0f, 30.0f, tipLine.text(tip));
  analysisDisplay.drawOverlay(window, analysisView, std::nullopt);
}

void ObjectEditScene::writeOff() const { requestOffWrite("Project 2 Part A/C"); }

std::vector<const TriangleMesh*> ObjectEditScene::meshes() const { return meshesOf(objects); }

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

std::vector<Vec3> ObjectEditScene::framingPoints() const { return objectBounds(*this); }

bool ObjectEditScene::busy() const {
  return selectedObject != nullptr || sliderDrag || samplesChanged;
}

std::optional<std::string> ObjectEditScene::dragReadout() const {
  if (!selectedObject || gesture.kind == GestureKind::None) return std::nullopt;
  return objectDragText(gesture, *selectedObject);
}
