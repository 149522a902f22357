#include "app/world.h"

#include "app/workspace_capture.h"
#include "app/written_file_report.h"
#include "geometry/camera_flight.h"
#include "geometry/home_framing.h"
#include "geometry/view_transform.h"
#include "io/mesh_exporter.h"
#include "io/off_writer.h"
#include "io/patch_file_reader.h"
#include "io/patch_object_file.h"
#include "io/workspace_reader.h"
#include "io/workspace_writer.h"
#include "platform/window_system.h"
#include "render/camera_apply.h"
#include "render/sky_box.h"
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
      morphHistory(makeHistory<MorphState>()),
      scenes{&revolutionScene, &coonsScene, &objectEditScene, &morphScene},
      revolutionSteps(revolutionHistory, revolutionScene, captureRevolution, applyRevolution),
      coonsSteps(coonsHistory, coonsScene, captureCoons, applyCoons),
      objectSteps(objectHistory, objectEditScene, captureObjects, applyObjects),
      morphSteps(morphHistory, morphScene, captureMorph, applyMorph),
      histories{&revolutionSteps, &coonsSteps, &objectSteps, &morphSteps} {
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

Scene& World::sceneOf(Tab tab) { return *scenes[static_cast<std::size_t>(tab)]; }

const Scene& World::sceneOf(Tab tab) const { return *scenes[static_cast<std::size_t>(tab)]; }

SceneHistory& World::historyOf(Tab tab) { return *histories[static_cast<std::size_t>(tab)]; }

const SceneHistory& World::historyOf(Tab tab) const {
  return *histories[static_cast<std::size_t>(tab)];
}

void World::draw() {
  // Camera transform.
  glPushMatrix();
  applyCamera(camera);

  // Background.
  drawSkyBox(camera);

  // Light directions given in world space.
  glPushMatrix();
  lights.applyPositions();
  glPopMatrix();

  // World axes, 10 units long: x red, y green, z blue.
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

  // The active scene in 3-D, then back to the identity.
  activeScene().draw3D();
  glPopMatrix();

  // The active scene's overlay, under one 2-D set-up with the chrome that follows.
  const WindowSize window{windowWidth(), windowHeight()};
  beginOverlayPass(window);
  activeScene().drawOverlay();

  // Chrome on top, then the status line.
  drawTabBarAndHelp(window);
  statusLine.draw(window);
  endOverlayPass();
}

void World::update() {
  // Turn by the motion gathered since the last tick and recentre the pointer.
  if (rotating) {
    camera.addYaw(static_cast<float>(accumDX / 5.0));
    camera.addPitch(static_cast<float>(-accumDY / 5.0));
    accumDX = 0;
    accumDY = 0;
    anchorX = windowWidth() / 2;
    anchorY = windowHeight() / 2;
    warpPointer(anchorX, anchorY);
  }

  // Fly 2 units per tick while an arrow key is held.
  if (forward != 0) camera.move(static_cast<float>(forward * 2));
  if (strafe != 0) camera.strafe(static_cast<float>(strafe * 2));

  // The active scene.
  activeScene().update();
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

  activeScene().onMouse(button, state, x, y);
  recordFinishedChanges();
}

void World::onMotion(int x, int y) {
  accumDX += x - anchorX;
  accumDY += y - anchorY;
  activeScene().onMotion(x, y);
  recordFinishedChanges();
}

void World::onPassiveMotion(int x, int y) {
  activeScene().onPassiveMotion(x, y);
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
  activeScene().onAnyKey();
}

std::vector<std::string> World::exportActiveScene() {
  activeScene().applyPendingRebuild();
  // The meshes and the OFF name of the scene's own write action.
  const Scene& scene = activeScene();
  const std::string& offName = scene.offFileName();
  std::vector<std::string> written = MeshExporter::write(offName, scene.exportMeshes());
  std::vector<std::string> failed;
  for (const MeshExporter::Format& format : MeshExporter::formats()) {
    const std::string name = MeshExporter::fileNameFor(offName, format.extension);
    if (std::find(written.begin(), written.end(), name) == written.end()) failed.push_back(name);
  }
  reportWrittenFiles(written, failed);
  return written;
}

void World::toggleSmoothShading() {
  Scene& scene = activeScene();
  scene.smoothShading = !scene.smoothShading;
}

bool World::activeSceneSmooth() const {
  return activeScene().smoothShading;
}

bool World::pressTabBar(int x, int y) {
  if (!tabBar.press(x, y)) return false;
  // A scene that keeps the camera locked for an editor locks it again in its own update.
  camera.locked = false;
  return true;
}

void World::layoutTabBar() { tabBar.layout(windowHeight()); }

void World::drawTabBarAndHelp(const WindowSize& window) const {
  tabBar.draw(window);
  if (tabBar.helpShown()) helpScreen.draw(window, tabBar.helpButton);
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
  objectEditScene.addObject(loadPatchObject(fileName, camera));
  return true;
}

void World::startFrom(const StartOptions& options) {
  for (const std::string& problem : options.problems) std::cerr << problem << std::endl;
  if (!options.sessionFile.empty()) openSession(options.sessionFile);
  for (const std::string& fileName : options.patchFiles) addPatchFile(fileName);
  resetHistories();
}

void World::goHome() {
  // In a curve editor: back to the editor's pose, still locked there.
  Scene& scene = activeScene();
  if (const std::optional<CameraPose> pose = scene.editorPose()) {
    scene.stopCameraFlight();
    placeCamera(camera, *pose);
    camera.locked = true;
    return;
  }

  // Otherwise the whole scene from the start direction. A flight back from an editor
  //    would take the camera away again: it ends here, and with it the lock.
  const std::vector<Vec3> points = scene.framingPoints();
  const std::optional<Vec3> eye =
      framingPosition(points, kHomeYaw, kHomePitch, camera.fov, camera.aspect, kHomeMargin, camera.nearPlane);
  if (!eye) return;
  bool flying = false;
  for (const Scene* each : scenes) flying = flying || each->cameraFlying();
  if (flying) camera.locked = false;
  for (Scene* each : scenes) each->stopCameraFlight();
  placeCamera(camera, CameraPose{*eye, kHomeYaw, kHomePitch});
}

// ---- Undo and redo -----------------------------------------------------------------------

void World::recordSceneChange(Tab tab) {
  historyOf(tab).record();
}

void World::resetHistories() {
  for (SceneHistory* history : histories) history->reset();
}

bool World::sceneBusy(Tab tab) const { return sceneOf(tab).busy() || historyOf(tab).inGesture(); }

void World::recordFinishedChanges() {
  for (SceneHistory* history : histories) history->recordFinished();
}

bool World::undoActiveScene() {
  recordFinishedChanges();
  if (sceneBusy(activeTab())) return false;
  const bool done = historyOf(activeTab()).step(true);
  statusLine.show(done ? "Undid the last change" : "Nothing to undo");
  return done;
}

bool World::redoActiveScene() {
  recordFinishedChanges();
  if (sceneBusy(activeTab())) return false;
  const bool done = historyOf(activeTab()).step(false);
  statusLine.show(done ? "Redid the change" : "Nothing to redo");
  return done;
}
