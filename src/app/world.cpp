#include "app/world.h"

#include "app/home_framing.h"
#include "app/scene_bounds.h"
#include "app/sky_box.h"
#include "app/window_system.h"
#include "app/written_file_report.h"
#include "io/mesh_exporter.h"
#include "geometry/view_transform.h"
#include "app/workspace_capture.h"
#include "io/off_writer.h"
#include "io/patch_file_reader.h"
#include "io/workspace_reader.h"
#include "io/workspace_writer.h"
#include "scenes/camera_flight.h"
#include "ui/overlay_2d.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <fstream>
#include <iostream>

namespace {

// Undo steps kept per scene, and the snapshot memory allowed per scene.
constexpr std::size_t kHistorySteps = 256;
constexpr std::size_t kHistoryBytes = 32u << 20;

// The status line's report of one OFF write.
std::string writeReportText(const OffWriteReport& report) {
  if (!report.ok) return "Could not write " + report.fileName + ": " + report.reason;
  return "Wrote " + report.fileName + ": " + std::to_string(report.vertices) + " vertices, " +
         std::to_string(report.faces) + " faces";
}

template <typename State>
UndoHistory<State> makeHistory() {
  return UndoHistory<State>(kHistorySteps, kHistoryBytes,
                            [](const State& state) { return stateBytes(state); });
}

}  // namespace

World::World()
    : revolutionScene(camera),
      coonsScene(camera),
      objectEditScene(camera),
      morphScene(camera),
      revolutionHistory(makeHistory<RevolutionState>()),
      coonsHistory(makeHistory<CoonsState>()),
      objectHistory(makeHistory<ObjectSceneState>()),
      morphHistory(makeHistory<MorphState>()) {
  resetHistories();
  OffWriter::reportListener() = [this](const OffWriteReport& report) {
    statusLine.show(writeReportText(report));
  };
  writtenFilesListener() = [this](const std::string& text) { statusLine.show(text); };
}

World::~World() {
  OffWriter::reportListener() = nullptr;
  writtenFilesListener() = nullptr;
}

void World::draw() {
  // 1. Camera transform.
  glPushMatrix();
  camera.apply();

  // 2. Background.
  drawSkyBox(camera);

  // 3. Light directions given in world space.
  glPushMatrix();
  lights.applyPositions();
  glPopMatrix();

  // 4. World axes, 10 units long: x red, y green, z blue.
  glLineWidth(1.0f);
  glBegin(GL_LINES);
  glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(10.0f, 0.0f, 0.0f);
  glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, 10.0f, 0.0f);
  glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, 0.0f, 10.0f);
  glEnd();

  // 5-6. The active scene in 3-D, then back to the identity.
  switch (activeTab()) {
    case Tab::Project1A: revolutionScene.draw3D(); break;
    case Tab::Project1C: coonsScene.draw3D(); break;
    case Tab::Project2AC: objectEditScene.draw3D(); break;
    case Tab::Project2B: morphScene.draw3D(); break;
  }
  glPopMatrix();

  // 7. The active scene's overlay, under one 2-D set-up with the chrome that follows.
  beginOverlayPass();
  switch (activeTab()) {
    case Tab::Project1A: revolutionScene.drawOverlay(); break;
    case Tab::Project1C: coonsScene.drawOverlay(); break;
    case Tab::Project2AC: objectEditScene.drawOverlay(); break;
    case Tab::Project2B: morphScene.drawOverlay(); break;
  }

  // 8. Chrome on top, then the status line.
  drawTabBarAndHelp();
  statusLine.draw();
  endOverlayPass();
}

void World::update() {
  // 1. Turn by the motion gathered since the last tick and recentre the pointer.
  if (rotating) {
    camera.addYaw(static_cast<float>(accumDX / 5.0));
    camera.addPitch(static_cast<float>(-accumDY / 5.0));
    accumDX = 0;
    accumDY = 0;
    anchorX = windowWidth() / 2;
    anchorY = windowHeight() / 2;
    warpPointer(anchorX, anchorY);
  }

  // 2. Fly 2 units per tick while an arrow key is held.
  if (forward != 0) camera.move(static_cast<float>(forward * 2));
  if (strafe != 0) camera.strafe(static_cast<float>(strafe * 2));

  // 3. The active scene.
  switch (activeTab()) {
    case Tab::Project1A: revolutionScene.update(); break;
    case Tab::Project1C: coonsScene.update(); break;
    case Tab::Project2AC: objectEditScene.update(); break;
    case Tab::Project2B: morphScene.update(); break;
  }
  recordFinishedChanges();
}

void World::onReshape(int width, int height) {
  layoutTabBar();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  camera.setAspect(width, height);
  // The projection every pick and drag computes for itself as well.
  glLoadMatrixd(viewTransform(camera, width, height).projection.m);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glViewport(0, 0, width, height);
}

void World::onMouse(int button, int state, int x, int y) {
  bool consumed = false;
  if (button == GLUT_RIGHT_BUTTON) {
    if (state == GLUT_DOWN) {
      savedPointerX = x;
      savedPointerY = y;
      anchorX = windowWidth() / 2;
      anchorY = windowHeight() / 2;
      // Motion gathered by a drag still in progress must not jerk the camera.
      accumDX = 0;
      accumDY = 0;
      warpPointer(anchorX, anchorY);
      setCursor(GLUT_CURSOR_NONE);
      rotating = true;
    } else {
      rotating = false;
      accumDX = 0;
      accumDY = 0;
      warpPointer(savedPointerX, savedPointerY);
      setCursor(GLUT_CURSOR_INHERIT);
    }
  } else if (button == GLUT_LEFT_BUTTON) {
    if (state == GLUT_UP) {
      anchorX = x;
      anchorY = y;
      accumDX = 0;
      accumDY = 0;
    } else {
      consumed = pressTabBar(x, y);
    }
  }
  if (consumed) return;

  switch (activeTab()) {
    case Tab::Project1A: revolutionScene.onMouse(button, state, x, y); break;
    case Tab::Project1C: coonsScene.onMouse(button, state, x, y); break;
    case Tab::Project2AC: objectEditScene.onMouse(button, state, x, y); break;
    case Tab::Project2B:
      if (button == GLUT_LEFT_BUTTON) morphScene.onMouse(button, state, x, y);
      break;
  }
  recordFinishedChanges();
}

void World::onMotion(int x, int y) {
  accumDX += x - anchorX;
  accumDY += y - anchorY;
  switch (activeTab()) {
    case Tab::Project1A: revolutionScene.onMotion(x, y); break;
    case Tab::Project1C: coonsScene.onMotion(x, y); break;
    case Tab::Project2AC: objectEditScene.onMotion(x, y); break;
    case Tab::Project2B: morphScene.onMotion(x, y); break;
  }
  recordFinishedChanges();
}

void World::onPassiveMotion(int x, int y) {
  if (activeTab() == Tab::Project1C) coonsScene.onPassiveMotion(x, y);
}

void World::pressArrowKey(int key) {
  switch (key) {
    case GLUT_KEY_UP: forward = 1; break;
    case GLUT_KEY_DOWN: forward = -1; break;
    case GLUT_KEY_RIGHT: strafe = 1; break;
    case GLUT_KEY_LEFT: strafe = -1; break;
    default: break;
  }
}

void World::releaseArrowKey(int key) {
  switch (key) {
    case GLUT_KEY_UP:
    case GLUT_KEY_DOWN: forward = 0; break;
    case GLUT_KEY_LEFT:
    case GLUT_KEY_RIGHT: strafe = 0; break;
    default: break;
  }
}

void World::onKeyPressed() {
  if (activeTab() == Tab::Project1A && !revolutionScene.editing) revolutionScene.cancelCameraFlight();
}

std::vector<std::string> World::exportActiveScene() const {
  // The meshes and the OFF name of the scene's own write action.
  std::string offName;
  std::vector<const TriangleMesh*> meshes;
  switch (activeTab()) {
    case Tab::Project1A:
      offName = revolutionScene.fileName;
      meshes = revolutionScene.exportMeshes();
      break;
    case Tab::Project1C:
      offName = coonsScene.fileName;
      meshes = coonsScene.exportMeshes();
      break;
    case Tab::Project2AC:
      offName = objectEditScene.fileName;
      meshes = objectEditScene.exportMeshes();
      break;
    case Tab::Project2B:
      offName = morphScene.fileName;
      meshes = morphScene.exportMeshes();
      break;
  }
  std::vector<std::string> written = MeshExporter::write(offName, meshes);
  std::vector<std::string> failed;
  for (const MeshExporter::Format& format : MeshExporter::formats()) {
    const std::string name = MeshExporter::fileNameFor(offName, format.extension);
    if (std::find(written.begin(), written.end(), name) == written.end()) failed.push_back(name);
  }
  reportWrittenFiles(written, failed);
  return written;
}

void World::toggleSmoothShading() {
  switch (activeTab()) {
    case Tab::Project1A: revolutionScene.smoothShading = !revolutionScene.smoothShading; break;
    case Tab::Project1C: coonsScene.smoothShading = !coonsScene.smoothShading; break;
    case Tab::Project2AC: objectEditScene.smoothShading = !objectEditScene.smoothShading; break;
    case Tab::Project2B: morphScene.smoothShading = !morphScene.smoothShading; break;
  }
}

bool World::activeSceneSmooth() const {
  switch (activeTab()) {
    case Tab::Project1A: return revolutionScene.smoothShading;
    case Tab::Project1C: return coonsScene.smoothShading;
    case Tab::Project2AC: return objectEditScene.smoothShading;
    case Tab::Project2B: return morphScene.smoothShading;
  }
  return false;
}

bool World::pressTabBar(int x, int y) {
  if (!tabBar.press(x, y)) return false;
  // A scene that keeps the camera locked for an editor locks it again in its own update.
  camera.locked = false;
  return true;
}

void World::layoutTabBar() { tabBar.layout(windowHeight()); }

void World::drawTabBarAndHelp() const {
  tabBar.draw();
  if (tabBar.helpShown()) helpScreen.draw(tabBar.helpButton);
}

// ---- Keeping work ------------------------------------------------------------------------

bool World::pressCommandKey(unsigned char key) {
  if (key == 19) {  // Ctrl+S
    saveSession(kWorkspaceFileName);
    return true;
  }
  if (key == 15) {  // Ctrl+O
    openSession(kWorkspaceFileName);
    return true;
  }
  // Ctrl+Z arrives as 26 (with Shift too), Ctrl+Y as 25; some keyboards deliver the letters
  // with the Ctrl modifier instead.
  const int modifiers = keyModifiers();
  const bool ctrl = (modifiers & GLUT_ACTIVE_CTRL) != 0;
  const bool shift = (modifiers & GLUT_ACTIVE_SHIFT) != 0;
  const bool z = key == 26 || (ctrl && (key == 'z' || key == 'Z'));
  const bool y = key == 25 || (ctrl && (key == 'y' || key == 'Y'));
  if (z && !shift && key != 'Z') {
    undoActiveScene();
    return true;
  }
  if (z || y) {
    redoActiveScene();
    return true;
  }
  return false;
}

bool World::saveSession(const std::string& fileName) {
  std::string reason;
  if (!saveWorkspaceFile(fileName, captureWorkspace(*this), reason)) {
    std::cerr << "Failed to write file: " << fileName << std::endl;
    statusLine.show("Could not save " + fileName + ": " + reason);
    return false;
  }
  statusLine.show("Saved " + fileName);
  return true;
}

bool World::openSession(const std::string& fileName) {
  const WorkspaceResult read = loadWorkspaceFile(fileName);
  if (!read.ok()) {
    std::cout << read.error << std::endl;
    statusLine.show(read.error);
    return false;
  }
  applyWorkspace(*this, read.workspace);
  resetHistories();
  statusLine.show("Opened " + fileName);
  return true;
}

bool World::addPatchFile(const std::string& fileName) {
  // Checked here first, so that a bad file adds no empty object; the messages are the
  // patch reader's.
  std::ifstream file(fileName);
  if (!file) {
    std::cout << "Failed to open file: " << fileName << std::endl;
    statusLine.show("Failed to open file: " + fileName);
    return false;
  }
  const PatchFileResult read = readPatchFile(file);
  if (!read.ok()) {
    std::cout << "Failed to read file: " << fileName << ": " << read.error << std::endl;
    statusLine.show("Failed to read file: " + fileName + ": " + read.error);
    return false;
  }
  objectEditScene.addObject(std::make_unique<PatchObject>(fileName, camera));
  return true;
}

void World::startFrom(const StartOptions& options) {
  for (const std::string& problem : options.problems) std::cerr << problem << std::endl;
  if (!options.sessionFile.empty()) openSession(options.sessionFile);
  for (const std::string& fileName : options.patchFiles) addPatchFile(fileName);
  resetHistories();
}

void World::goHome() {
  // 1. In a curve editor: back to the editor's pose, still locked there.
  if (activeTab() == Tab::Project1A && revolutionScene.editing) {
    revolutionScene.cameraFlight = false;
    placeCamera(camera, revolutionEditorPose());
    camera.locked = true;
    return;
  }
  if (activeTab() == Tab::Project1C && coonsScene.editing()) {
    coonsScene.cameraFlight = false;
    placeCamera(camera, editPose(*coonsScene.editedCurve()));
    camera.locked = true;
    return;
  }

  // 2. Otherwise the whole scene from the start direction. A flight back from an editor
  //    would take the camera away again: it ends here, and with it the lock.
  std::vector<Vec3> points;
  switch (activeTab()) {
    case Tab::Project1A: points = revolutionBounds(revolutionScene); break;
    case Tab::Project1C: points = coonsBounds(coonsScene); break;
    case Tab::Project2AC: points = objectBounds(objectEditScene); break;
    case Tab::Project2B: points = morphBounds(morphScene); break;
  }
  const std::optional<Vec3> eye =
      framingPosition(points, kHomeYaw, kHomePitch, camera.fov, camera.aspect, kHomeMargin, camera.nearPlane);
  if (!eye) return;
  if (revolutionScene.cameraFlight || coonsScene.cameraFlight) camera.locked = false;
  revolutionScene.cameraFlight = false;
  coonsScene.cameraFlight = false;
  placeCamera(camera, CameraPose{*eye, kHomeYaw, kHomePitch});
}

// ---- Undo and redo -----------------------------------------------------------------------

void World::recordSceneChange(Tab tab) {
  switch (tab) {
    case Tab::Project1A: revolutionHistory.record(captureRevolution(revolutionScene)); break;
    case Tab::Project1C: coonsHistory.record(captureCoons(coonsScene)); break;
    case Tab::Project2AC: objectHistory.record(captureObjects(objectEditScene)); break;
    case Tab::Project2B: morphHistory.record(captureMorph(morphScene)); break;
  }
}

void World::resetHistories() {
  revolutionHistory.reset(captureRevolution(revolutionScene));
  coonsHistory.reset(captureCoons(coonsScene));
  objectHistory.reset(captureObjects(objectEditScene));
  morphHistory.reset(captureMorph(morphScene));
  recordedRevolutionChanges = revolutionScene.finishedChanges;
  recordedCoonsChanges = coonsScene.finishedChanges;
  recordedObjectChanges = objectEditScene.finishedChanges;
  recordedMorphChanges = morphScene.finishedChanges;
}

namespace {

// The scene's finished changes since `recorded` as one step, if the scene has settled and
// they changed its edits.
template <typename State, typename Scene, typename Capture>
void recordFinished(UndoHistory<State>& history, const Scene& scene, int& recorded, bool settled,
                    Capture capture) {
  if (scene.finishedChanges == recorded || !settled) return;
  recorded = scene.finishedChanges;
  State state = capture(scene);
  if (!sameEdits(state, history.current())) history.record(std::move(state));
}

}  // namespace

void World::recordFinishedChanges() {
  recordFinished(revolutionHistory, revolutionScene, recordedRevolutionChanges,
                 !revolutionScene.gesture.holding(), captureRevolution);
  recordFinished(coonsHistory, coonsScene, recordedCoonsChanges, !coonsScene.gesture.holding(), captureCoons);
  const ObjectEditScene& objects = objectEditScene;
  recordFinished(objectHistory, objects, recordedObjectChanges,
                 !objects.selectedObject && !objects.sliderDrag && !objects.samplesChanged, captureObjects);
  recordFinished(morphHistory, morphScene, recordedMorphChanges, !morphScene.gesture.holding(), captureMorph);
}

bool World::sceneBusy(Tab tab) const {
  // leftButtonHeld: the curve scenes' sliders follow the pointer while the button is held.
  switch (tab) {
    case Tab::Project1A:
      return revolutionScene.leftButtonHeld || revolutionScene.gesture.holding() || revolutionScene.cameraFlight;
    case Tab::Project1C:
      return coonsScene.leftButtonHeld || coonsScene.gesture.holding() || coonsScene.cameraFlight;
    case Tab::Project2AC:
      return objectEditScene.selectedObject != nullptr || objectEditScene.sliderDrag ||
             objectEditScene.samplesChanged;
    case Tab::Project2B: return morphScene.gesture.holding();
  }
  return false;
}

namespace {

// Undo or redo in one scene's history: the state to restore goes back into the scene, the
// toggles stay as they are.
template <typename State, typename Scene, typename Apply>
bool stepHistory(UndoHistory<State>& history, Scene& scene, Apply apply, bool back) {
  const std::optional<State> state = back ? history.undo() : history.redo();
  if (!state) return false;
  apply(scene, *state, Toggles::Keep);
  return true;
}

}  // namespace

bool World::undoActiveScene() {
  recordFinishedChanges();
  if (sceneBusy(activeTab())) return false;
  bool done = false;
  switch (activeTab()) {
    case Tab::Project1A: done = stepHistory(revolutionHistory, revolutionScene, applyRevolution, true); break;
    case Tab::Project1C: done = stepHistory(coonsHistory, coonsScene, applyCoons, true); break;
    case Tab::Project2AC: done = stepHistory(objectHistory, objectEditScene, applyObjects, true); break;
    case Tab::Project2B: done = stepHistory(morphHistory, morphScene, applyMorph, true); break;
  }
  statusLine.show(done ? "Undid the last change" : "Nothing to undo");
  return done;
}

bool World::redoActiveScene() {
  recordFinishedChanges();
  if (sceneBusy(activeTab())) return false;
  bool done = false;
  switch (activeTab()) {
    case Tab::Project1A: done = stepHistory(revolutionHistory, revolutionScene, applyRevolution, false); break;
    case Tab::Project1C: done = stepHistory(coonsHistory, coonsScene, applyCoons, false); break;
    case Tab::Project2AC: done = stepHistory(objectHistory, objectEditScene, applyObjects, false); break;
    case Tab::Project2B: done = stepHistory(morphHistory, morphScene, applyMorph, false); break;
  }
  statusLine.show(done ? "Redid the change" : "Nothing to redo");
  return done;
}
