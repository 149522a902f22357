#pragma once

#include "app/autosave_clock.h"
#include "app/background_job.h"
#include "app/help_screen.h"
#include "app/scene_history.h"
#include "app/scene_list.h"
#include "app/start_options.h"
#include "app/tab_bar.h"
#include "geometry/camera.h"
#include "geometry/snapping.h"
#include "io/background_writer.h"
#include "io/step_writer.h"
#include "io/workspace.h"
#include "render/light_rig.h"
#include "scenes/scene.h"
#include "ui/status_line.h"
#include "ui/window_size.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// Everything that is shown: the camera, the lights, the scenes and the tab bar. Takes
// the window events from the Application, handles what belongs to the camera (right-button
// turning, arrow-key flying) and the tab bar, and passes the rest to the active scene.
// Built before the window exists: the constructor makes no OpenGL or GLUT calls.
// The member functions are defined by concern, in the files named by the sections below.
//
// Camera turning with the right button:
//   idle      --right down-->  rotating: pointer remembered, warped to the window centre,
//                              cursor hidden; motion adds its offset from the centre
//   rotating  --each tick-->   camera turned by the totals (5 px per degree), pointer warped
//                              back to the centre
//   rotating  --right up-->    idle: pointer put back where it was pressed, cursor shown
class World {
 public:
  Camera camera;
  LightRig lights;
  bool rotating = false;
  int savedPointerX = 0;   // pointer at right-button press, GLUT coordinates
  int savedPointerY = 0;
  int anchorX = 0;         // point from which motion is counted, GLUT coordinates
  int anchorY = 0;
  int forward = 0;         // -1, 0, +1: arrow keys up/down
  int strafe = 0;          // -1, 0, +1: arrow keys left/right
  // A press released before the next tick still flies that tick's step.
  int tapForward = 0;
  int tapStrafe = 0;
  float flyStep = 2.0f;    // units per tick, set at each arrow press from the active scene's size
  int accumDX = 0;         // motion since the last tick, pixels
  int accumDY = 0;
  bool chromeHoldsLeft = false;  // the left button went down on the tab bar or help panel
  int mouseButtonsHeld = 0;      // bit (1 << GLUT button) for each mouse button held down
  // Middle-button navigation (world_navigation.cpp): none, an orbit about `navigationPoint`
  // (the pointer hidden and held at the press), or a pan carrying it under the pointer.
  enum class Navigation { None, Orbit, Pan };
  Navigation navigation = Navigation::None;
  Vec3 navigationPoint;
  int navigationPressX = 0;  // GLUT coordinates of the middle press
  int navigationPressY = 0;
  // The wheel's zoom, kept while the pointer and the camera stay as the last step left them:
  // the eye it started from, the point it zooms at and the steps taken (in minus out). Steps in
  // that could not move (the eye at its closest) still count, so that as many steps out come
  // back exactly where the zoom began.
  struct WheelZoom {
    bool active = false;
    Vec3 start;      // the eye before the first step
    Vec3 target;     // the point the steps move towards
    Vec3 placed;     // the eye the last step left
    int pointerX = 0;
    int pointerY = 0;
    int steps = 0;
  };
  WheelZoom wheelZoom;
  Snapping snapping;   // read by every scene's drags (S switches it)
  int pointerX = 0;    // the pointer's last position, GLUT coordinates
  int pointerY = 0;
  SceneList scenes;  // in tab order
  TabBar tabBar;     // one tab per scene
  HelpScreen helpScreen;
  StatusLine statusLine;  // what the last write, save or open came to
  // The workspace file Ctrl+S saves to and Ctrl+O opens: the one named with --session or
  // opened last.
  std::string sessionFile = kWorkspaceFileName;

  // ---- Construction, frame, window and scenes (world.cpp) ---------------------------------
  World();
  // Waits for the autosave and the writes still running (their reports are dropped).
  ~World();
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

  // The active scene's tab.
  std::size_t activeTab() const { return tabBar.active(); }
  // Makes `tab` the active one, as pressing it would (without unlocking the camera).
  void selectTab(std::size_t tab) { tabBar.select(tab); }
  // The scene behind `tab`, and the one behind the active tab.
  Scene& sceneOf(std::size_t tab);
  const Scene& sceneOf(std::size_t tab) const;
  // The scene of the list that is a `SceneType` (for tests and benchmarks that reach into
  // one scene); throws std::logic_error when the list holds none.
  template <typename SceneType>
  SceneType& scene() {
    for (SceneEntry& entry : scenes) {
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
  int helpPanelLeft() const { return helpPanelLeft_; }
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

  // ---- Orbit, pan and zoom (world_navigation.cpp) -----------------------------------------
  //   middle press          -> orbit about the point under the pointer (or the middle of the
  //                            scene); Shift held: pan, the point under the pointer following it
  //   motion while orbiting -> turned 0.4 degrees per pixel, the pointer put back at the press
  //   motion while panning  -> the camera slides so the grabbed point stays under the pointer
  //   wheel up / down       -> a fifth of the way towards the point under the pointer, or back
  //   middle release        -> navigation ends, the pointer shown where it was pressed
  // None of it moves a locked camera, except the wheel inside an open curve editor (its drags
  // follow the pointer ray, so they stay exact); a running camera flight ends at the press.
  // Mouse button event (GLUT button and state, GLUT coordinates); true when it was the middle
  // button or the wheel, which go no further.
  bool navigateMouse(int button, int state, int x, int y);
  // Pointer motion with a button held; true while a navigation takes the motion.
  bool navigateMotion(int x, int y);
  // The nearest point of the active scene's surfaces under the pointer (GLUT coordinates).
  std::optional<Vec3> pointUnderPointer(int x, int y) const;
  // The middle of what the active scene shows: the centre of its framing points' box.
  Vec3 sceneCentre() const;

  // ---- Snapping and the drag line (world_snapping.cpp) -----------------------------------
  // S: switches snapping on or off, said on the status line.
  void toggleSnapping();
  // The grid step drags snap to at the middle of the active scene, as the view shows it now.
  float viewGridStep() const;
  // Inside the overlay pass: while snapping is on, the line saying so at the top right (the
  // steps it snaps to; the grid step itself is named at the switch and by each drag's line);
  // while something is dragged, the active scene's line on it beside the pointer.
  void drawInputLines(const WindowSize& window) const;

  // ---- Keeping work (world_sessions.cpp) ---------------------------------------------------
  // Saves every scene, the tab and the camera to `fileName` through a temporary file and a
  // rename, on the background writer; the status line says how it went ("Saved <name>" or
  // "Could not save <name>: <reason>").
  void saveSession(const std::string& fileName);
  // Replaces the whole state by the session in `fileName`, as one undo step in every scene;
  // sessionFile becomes `fileName` unless `keepSessionFile`. A missing or malformed file
  // changes nothing; its one-line report goes to standard output and the status line. Waits
  // for the writes still running first.
  bool openSession(const std::string& fileName, bool keepSessionFile = false);
  // Appends the objects of a patch file to the scene that takes patch objects, placed as
  // its Add buttons place theirs. A missing or malformed file adds nothing and is reported
  // as the patch reader reports it. False when nothing was added.
  bool addPatchFile(const std::string& fileName);
  // Applies the command line: the session first (one undo step, as any open; sessionFile
  // becomes its name when it opened or does not exist yet), then one object per patch file,
  // which belong to the state the program starts from.
  void startFrom(const StartOptions& options);

  // ---- Autosave (world_autosave.cpp) -------------------------------------------------------
  // The workspace file kept on quitting and every minute after a change, in the working
  // directory.
  static constexpr const char* kAutosaveFileName = "workbench.autosave.session";
  // After the start: when the autosave file holds work that differs from what the program
  // starts with, the status line offers it for eight seconds.
  // An autosave file that is there but cannot be read is moved aside at that point
  // (NAME.unreadable-YYYYMMDD-HHMMSS, local time), said in one line on standard output and on
  // the status line; when it cannot be moved, no autosave of this run writes over it.
  void offerAutosave();
  // Each tick: once a change has been made and a minute has passed since the last autosave
  // (AutosaveClock), the workspace is captured now and written on a worker thread. A failed
  // write is reported on standard error and the status line at the first tick after it.
  void autosaveIfDue(long long nowMilliseconds);
  // On quitting: waits for a write still running, then writes the workspace at once. Keeps
  // the file as it is when it held work from the last run that was neither brought back nor
  // followed by any change, or could not be read and stayed in place. A failure prints one
  // line on standard error. False when the file could not be written.
  bool autosaveOnQuit();
  // Ctrl+Shift+O: opens the autosave file as Ctrl+O opens a session (one undo step), without
  // making it the file Ctrl+S saves to.
  bool openAutosave();
  // The time the autosave clock counts from (the world's construction).
  long long autosaveStart() const { return autosaveStart_; }

  // ---- Writes (world_writes.cpp) -----------------------------------------------------------
  // Every file is written on the background writer: what it holds is copied here, the status
  // line says "Writing <names> ..." at once and what came of it when the write is over
  // (reported at the next tick, or by finishWrites).
  //
  // The OFF file of `scene`'s write button (its exportMeshes, as the scene has them now);
  // `sceneName` names the scene in the reason a surface that is not finite is refused with.
  void writeSceneOff(const Scene& scene, const std::string& sceneName);
  // Ctrl+E: the objects of the active scene (its exportSurfaces, named, with what their exact
  // normals come from), brought up to date first, as .glb, .obj and .stl beside its OFF name
  // (MeshExporter::write); each file written is named on the console
  // ("Wrote <name>"), every failure with its reason. An empty scene writes nothing and says
  // "Nothing to export: the scene is empty".
  void exportActiveScene();
  // F12: the `width` x `height` picture `rgb` (bottom row first) as a PNG named after the
  // local time now (firstFreePictureName, also past the pictures still being written).
  void writePicture(int width, int height, std::vector<unsigned char> rgb);
  // Blocks until every write handed in has finished and reported (for quitting, for reading
  // a file that may still be written, and for tests).
  void finishWrites();
  // True while a write is queued or running.
  bool writing() const { return writer.busy(); }
  // Writes the active scene's surfaces exactly as `NAME.step` beside its OFF name, naming the
  // file on the console and the outcome on the status line ("Wrote prj2.step: 4 bodies, 32
  // faces"); a scene with nothing to show writes nothing and says so. The write runs on the
  // background writer, like every other (world_step_export.cpp).
  void writeStepOfActiveScene();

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
  // J: the next joint rule (free, aligned, mirrored) of the active curve scene, named on the
  // status line; the other scenes have no curve joints and say so.
  void cycleJointRule();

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
  // Each tick: turns the camera by the right-button motion gathered since the last tick
  // (5 px per degree) and recentres the pointer, then flies flyStep along the held (or just
  // tapped) arrow keys.
  void steerCamera();
  // One step back (`back`) or forward in the active scene, said on the status line; false
  // when there was none or the scene is busy.
  bool stepActiveScene(bool back);
  // The first time a history has dropped its oldest steps, the status line says so.
  void noteDroppedSteps();

  int helpPanelLeft_ = HelpScreen::kPanelLeft;
  std::vector<SceneHistory> histories;  // one per scene, in tab order
  std::vector<bool> dropNoticeShown;    // per history: its dropped steps have been reported

  // Changes taken in by all histories together.
  std::size_t changesSoFar() const;
  // Moves the unreadable autosave file aside (or holds every autosave back when it cannot
  // be moved), saying so; `problem` is what the reader found wrong.
  void setUnreadableAutosaveAside(const std::string& problem);
  // Once the autosave job has ended: its failure, if any, on standard error and the status line.
  void reportAutosaveFailure();

  long long autosaveStart_;
  AutosaveClock autosaveClock_;
  std::size_t autosaveChanges_ = 0;     // changesSoFar() as the autosave clock knows them
  bool unrecoveredAutosave_ = false;    // the file held work from the last run, not brought back
  std::size_t changesAtOffer_ = 0;      // changesSoFar() when that work was offered
  bool autosaveHeld_ = false;           // the file could not be read nor moved aside: never written
  // Left by the worker: the reason its write failed. Declared before the job, so that it
  // outlives it (the destructor also waits for the job first).
  std::string autosaveFailure_;
  BackgroundJob autosaveJob_;
  std::set<std::string> picturesPending;  // names of pictures handed to the writer, not yet reported
  // Last, so that it is the first to go: it waits for a running write while all else stands.
  BackgroundWriter writer;
};
