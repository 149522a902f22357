#pragma once

#include "app/camera_controller.h"
#include "app/chrome.h"
#include "app/file_keeper.h"
#include "app/scene_histories.h"
#include "app/scene_list.h"
#include "app/start_options.h"
#include "app/worker_threads.h"
#include "geometry/view/camera.h"
#include "geometry/editing/snapping.h"
#include "render/light_rig.h"
#include "scenes/scene.h"
#include "ui/window_size.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Everything that is shown: the camera, the lights, the scenes and the chrome. Takes the
// window events from the Application, hands what belongs to the camera to the camera
// controller and what lands on the tab bar or the help panel to the chrome, and passes the
// rest to the active scene.
// Built before the window exists: the constructor makes no OpenGL or GLUT calls.
// The member functions are defined by concern, in the files named by the sections below.
// The parts it owns keep their own state: the camera controller (turning, flying, orbit, pan
// and zoom), the chrome (tab bar, help page, status line), the undo histories, the keeper of
// files and the worker threads.
class World {
  // First, so that it is the last to go: every job on it has ended before any other member
  // goes (the writer and the autosave job wait for theirs when they go).
  WorkerThreads threads_;

 public:
  using Navigation = CameraController::Navigation;

  // ---- Construction, frame, window and scenes (world.cpp) ---------------------------------
  World();
  // Waits for the autosave and the writes still running (their reports are dropped).
  ~World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Draws the frame content: sky box, lights, axes, the active scene, its overlay, the tab bar
  // and the help page, the last three under one overlay pass (one 2-D set-up). Expects the
  // identity modelview matrix and leaves it so.
  void draw();
  // One 16 ms tick: the reports of finished writes, camera turn from the accumulated motion,
  // camera movement, scene update.
  void update();
  // New window size in pixels: tab bar layout, projection, viewport. A height of 0 (a
  // minimised window) keeps the previous aspect ratio.
  void onReshape(int width, int height);
  // Switches smooth shading of the active scene's surfaces on or off.
  void toggleSmoothShading();
  // Whether the active scene draws its surfaces smoothly shaded.
  bool activeSceneSmooth() const;

  // The camera the frame is seen through; tests and benchmarks place it.
  Camera& camera() { return camera_; }
  const Camera& camera() const { return camera_; }
  // Sets up the lights once the GL context exists.
  void configureLights() const { lights_.configure(); }
  // Gives the lights their directions in world space (under the camera transform).
  void applyLightPositions() const { lights_.applyPositions(); }
  // The scenes, in tab order.
  const SceneList& scenes() const { return scenes_; }
  // Snapping, read by every scene's drags (S switches it: toggleSnapping).
  const Snapping& snapping() const { return snapping_; }
  // The chrome's tab bar, help page and status line.
  const TabBar& tabBar() const { return chrome_.tabBar(); }
  const HelpScreen& helpScreen() const { return chrome_.helpScreen(); }
  const StatusLine& statusLine() const { return chrome_.statusLine(); }
  // Puts `text` on the status line, as the parts do when they say what came of their work.
  void showStatus(const std::string& text) { chrome_.statusLine().show(text); }
  // Switches the help page on or off, as its button does.
  void showHelp(bool shown) { chrome_.showHelp(shown); }

  // The active scene's tab.
  std::size_t activeTab() const { return chrome_.activeTab(); }
  // Makes `tab` the active one, as pressing it would (without unlocking the camera).
  void selectTab(std::size_t tab) { chrome_.selectTab(tab); }
  // The scene behind `tab`, and the one behind the active tab.
  Scene& sceneOf(std::size_t tab);
  const Scene& sceneOf(std::size_t tab) const;
  // The scene of the list that is a `SceneType` (for tests and benchmarks that reach into
  // one scene); throws std::logic_error when the list holds none.
  template <typename SceneType>
  SceneType& scene() {
    for (SceneEntry& entry : scenes_) {
      if (auto* found = dynamic_cast<SceneType*>(entry.scene.get())) return *found;
    }
    throw std::logic_error("no such scene in the scene list");
  }
  template <typename SceneType>
  const SceneType& scene() const {
    return const_cast<World*>(this)->scene<SceneType>();
  }
  Scene& activeScene() { return sceneOf(activeTab()); }
  const Scene& activeScene() const { return sceneOf(activeTab()); }
  // Left-button press on the tab bar; true when it switched tabs (the camera is then
  // unlocked).
  bool pressTabBar(int x, int y);
  // Left-button press at (x, y), GLUT coordinates, offered to the chrome first: the tab bar
  // and, while it is shown, the help panel. True when the press landed on them: it then goes
  // no further, and neither do the motion and the release that follow it.
  bool pressChrome(int x, int y);
  // Hangs the tab bar from the top-left corner of the current window.
  void layoutTabBar();
  // Fits the chrome and the active scene's controls to the current window: the tab bar hung
  // from the top-left corner, the scene's column kept under it (Scene::layoutControls), and
  // the help panel right of both. Runs before every mouse event reaches the chrome or the
  // scene and before the overlay is drawn, so a press meets the controls where they are shown.
  void layoutForWindow();
  // Where the help panel starts: right of the tab bar and of the active scene's controls.
  int helpPanelLeft() const { return chrome_.helpPanelLeft(); }
  // Draws the tab bar and, while switched on, the help page, into a window of the given size.
  void drawTabBarAndHelp(const WindowSize& window) const;

  // ---- Input and the camera (world_input.cpp) ---------------------------------------------
  // Mouse button event, GLUT coordinates (y from the top).
  void onMouse(int button, int state, int x, int y);
  // Pointer motion with a button held, GLUT coordinates.
  void onMotion(int x, int y);
  // Pointer motion with no button held, GLUT coordinates; only the Coons scene wants it.
  void onPassiveMotion(int x, int y);
  // Arrow key pressed (GLUT_KEY_*): sets the forward or strafe direction, and the step from
  // the size of what the active scene shows (flyStepPerTick): the next tick flies one step
  // even when the key is released before it.
  void pressArrowKey(int key);
  // Arrow key released (GLUT_KEY_*): clears the matching direction.
  void releaseArrowKey(int key);
  // Any key press reaches the active scene (the revolution scene stops a flight back from
  // its editor).
  void onKeyPressed();
  // Ctrl+S (19) saves, Ctrl+O (15) opens sessionFile; Ctrl+Z (26) undoes the active
  // scene's last change, Ctrl+Y (25) and Ctrl+Shift+Z redo it (also as the letters with Ctrl
  // held). True when the key was one of them.
  bool pressCommandKey(unsigned char key);
  // Home: in a curve editor back to the editor's pose, else the start direction (yaw 80,
  // pitch -15) from where the active scene fits the window. No flight.
  void goHome();

  // ---- The camera's controls: the controller's (app/camera_controller.h) -----------------
  // What the camera controller holds (turning, flying, navigation, the wheel's zoom).
  const CameraController& cameraControl() const { return cameraControl_; }
  // The nearest point of the active scene's surfaces under the pointer (GLUT coordinates).
  std::optional<Vec3> pointUnderPointer(int x, int y) const {
    return ::pointUnderPointer(camera_, activeScene(), x, y);
  }
  // The middle of what the active scene shows: the centre of its framing points' box.
  Vec3 sceneCentre() const { return ::sceneCentre(activeScene()); }

  // ---- Snapping and the drag line (world_snapping.cpp) -----------------------------------
  // S: switches snapping on or off, said on the status line.
  void toggleSnapping();
  // The grid step drags snap to at the middle of the active scene, as the view shows it now.
  float viewGridStep() const;
  // Inside the overlay pass: while snapping is on, the line saying so at the top right (the
  // steps it snaps to; the grid step itself is named at the switch and by each drag's line);
  // while something is dragged, the active scene's line on it beside the pointer.
  void drawInputLines(const WindowSize& window) const;

  // ---- Keeping work, the autosave and the writes: the keeper's (app/file_keeper.h) --------
  static constexpr const char* kAutosaveFileName = FileKeeper::kAutosaveFileName;
  // The workspace file Ctrl+S saves to and Ctrl+O opens: the one named with --session or
  // opened last.
  const std::string& sessionFile() const { return keeper_.sessionFile(); }
  void saveSession(const std::string& fileName) { keeper_.saveSession(fileName); }
  bool openSession(const std::string& fileName, bool keepSessionFile = false) {
    return keeper_.openSession(fileName, keepSessionFile);
  }
  bool addPatchFile(const std::string& fileName) { return keeper_.addPatchFile(fileName); }
  void startFrom(const StartOptions& options) { keeper_.startFrom(options); }
  void offerAutosave() { keeper_.offerAutosave(); }
  void autosaveIfDue(long long nowMilliseconds) { keeper_.autosaveIfDue(nowMilliseconds); }
  bool autosaveOnQuit() { return keeper_.autosaveOnQuit(); }
  bool openAutosave() { return keeper_.openAutosave(); }
  long long autosaveStart() const { return keeper_.autosaveStart(); }
  void writeSceneOff(const Scene& scene, const std::string& sceneName) { keeper_.writeSceneOff(scene, sceneName); }
  void exportActiveScene() { keeper_.exportActiveScene(); }
  void writePicture(int width, int height, std::vector<unsigned char> rgb) {
    keeper_.writePicture(width, height, std::move(rgb));
  }
  void finishWrites() { keeper_.finishWrites(); }
  bool writing() const { return keeper_.writing(); }
  void writeStepOfActiveScene() { keeper_.writeStepOfActiveScene(); }
  // The tab, the camera pose and every scene's state now, and back (app/workspace_capture.h).
  WorkspaceSnapshot captureWorkspace() const { return keeper_.captureWorkspace(); }
  void applyWorkspace(const WorkspaceSnapshot& workspace) { keeper_.applyWorkspace(workspace); }

  // ---- Analysis views and joint rules (world_analysis.cpp) -------------------------------
  // C: the active scene's next analysis view (shaded, zebra, mean curvature, Gaussian
  // curvature), named on the status line.
  void cycleAnalysisView();
  // [ and ]: halves or doubles the colour range of the active scene's curvature view (from
  // the range shown; the range then stays until \ or another [ ]), said on the status line;
  // the other views have no colour range and say so.
  void scaleCurvatureRange(float factor);
  // \: the active scene's curvature view back on its automatic range.
  void automaticCurvatureRange();
  // J: the next joint rule (free, aligned, mirrored, curvature) of the active curve scene, named on the
  // status line; the other scenes have no curve joints and say so.
  void cycleJointRule();
  // P: point editing on or off in the objects scene (named on its overlay line); the other
  // scenes say that it is the objects'.
  void togglePointEditing();
  // K: the active curve scene's curvature comb on or off, said on the status line; the other
  // scenes have no curves and say so.
  void toggleCurvatureComb();
  // , and .: the comb's quills half or twice as long (`steps` -1 or 1), within the scale's
  // bounds; said on the status line, as is a comb that is off.
  void scaleCurvatureComb(int steps);

  // ---- Typed coordinates (world_entry.cpp) -------------------------------------------------
  // A key for the active scene's coordinate entry: while it is open every key goes to it
  // (Enter applies, a bad entry says why on the status line and stays open; Escape cancels;
  // Backspace, digits, '-', '.', 'e' and spaces edit), and Enter opens it on the point under
  // the pointer or the one dragged last. True when the key was the entry's.
  bool typeIntoScene(unsigned char key);
  // True while the active scene's entry is open (keys and camera moves go nowhere else).
  bool coordinateEntryOpen() const { return activeScene().coordinateEntry.isOpen(); }
  // Inside the overlay pass: the open entry's line.
  void drawCoordinateEntry(const WindowSize& window) const;
  // I and Delete: in an open curve editor, a joint inserted into the curve where it shows
  // nearest to the pointer, or the joint under the pointer removed (one undo step each);
  // elsewhere a status line says where they apply.
  void insertJointAtPointer();
  void removeJointAtPointer();

  // ---- Undo and redo (world_history.cpp) ---------------------------------------------------
  // Records the current state of `tab`'s scene as one finished change.
  void recordSceneChange(std::size_t tab);
  // One undo step for each scene whose finishedChanges moved on since the last call, once
  // the scene has settled (no drag held, no re-sampling pending) and only when its edits
  // differ from the history's current state. Runs after every event and tick. The first
  // time a history drops its oldest steps, the status line says so.
  void recordFinishedChanges();
  // Every history starts afresh from the scenes as they are now.
  void resetHistories();
  // True while `tab`'s scene is in a drag (left button held, a point or object held, a slider
  // dragged or its re-sampling pending) or a camera flight: undo and redo wait.
  bool sceneBusy(std::size_t tab) const;
  // True while any scene flies the camera.
  bool cameraFlying() const;
  // One step back (respectively forward) in the active scene; false when there was none,
  // the scene is busy or a camera flight runs ("Finish the flight first").
  bool undoActiveScene();
  bool redoActiveScene();
  // The undo history of the scene behind `tab`.
  SceneHistory& historyOf(std::size_t tab);
  const SceneHistory& historyOf(std::size_t tab) const;

 private:
  // One step back (`back`) or forward in the active scene, said on the status line; false
  // when there was none or the scene is busy.
  bool stepActiveScene(bool back);
  // I (`insert`) or Delete at the pointer in an open curve editor, said on the status line.
  void editJointAtPointer(bool insert);

  Camera camera_;
  LightRig lights_;
  bool chromeHoldsLeft_ = false;  // the left button went down on the tab bar or help panel
  int mouseButtonsHeld_ = 0;      // bit (1 << GLUT button) for each mouse button held down
  Snapping snapping_;             // read by every scene's drags (S switches it)
  int pointerX_ = 0;              // the pointer's last position, GLUT coordinates
  int pointerY_ = 0;
  SceneList scenes_;              // in tab order
  Chrome chrome_;                 // one tab per scene, the help page and the status line
  CameraController cameraControl_{camera_};
  SceneHistories histories_;  // one per scene, in tab order
  // Last, so that it is the first to go: it waits for the writes and the autosave still
  // running while all it works on stands.
  FileKeeper keeper_;
};
