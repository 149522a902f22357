#pragma once

#include "app/autosave_clock.h"
#include "app/background_job.h"
#include "app/scene_histories.h"
#include "app/scene_list.h"
#include "app/start_options.h"
#include "app/tab_bar.h"
#include "app/workspace_capture.h"
#include "app/write_reporter.h"
#include "geometry/view/camera.h"
#include "geometry/base/work_pool.h"
#include "io/background_writer.h"
#include "io/workspace.h"
#include "ui/status_line.h"

#include <set>
#include <string>
#include <vector>

// The keeper of files: the session file, the autosave, every write and export (OFF, glTF,
// OBJ, STL, PNG, STEP) and the one reporter that says what each came to. It works on the
// world's scenes, camera, tab bar, status line and histories, which it is handed and which
// outlive it, and runs its writes on the world's worker pool. Makes no GL or GLUT call.
class FileKeeper {
 public:
  FileKeeper(SceneList& scenes, Camera& camera, TabBar& tabBar, StatusLine& statusLine,
             SceneHistories& histories, WorkPool& pool);
  // Waits for the autosave and the writes still running (their reports are dropped).
  ~FileKeeper();
  FileKeeper(const FileKeeper&) = delete;
  FileKeeper& operator=(const FileKeeper&) = delete;

  // The workspace file Ctrl+S saves to and Ctrl+O opens: the one named with --session or
  // opened last.
  const std::string& sessionFile() const { return sessionFile_; }
  // Each tick: the reports of the writes that finished, on the console and the status line.
  void deliverFinished() { writer_.deliverFinished(); }
  // The tab, the camera pose and every scene's state now (no GL calls).
  WorkspaceSnapshot captureWorkspace() const;
  // Replaces every scene's state, the active tab and the camera pose (applyWorkspace).
  void applyWorkspace(const WorkspaceSnapshot& workspace);

  // ---- Keeping work ---------------------------------------------------------------------
  // Saves every scene, the tab and the camera to `fileName` through a temporary file and a
  // rename, on the background writer; the status line says how it went ("Saved <name>" or
  // "Could not save <name>: <reason>").
  void saveSession(const std::string& fileName);
  // Replaces the whole state by the session in `fileName`, as one undo step in every scene;
  // sessionFile() becomes `fileName` unless `keepSessionFile`. A missing or malformed file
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

  // ---- Autosave -------------------------------------------------------------------------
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
  // The time the autosave clock counts from (the keeper's construction, with the world).
  long long autosaveStart() const { return autosaveStart_; }

  // ---- Writes ---------------------------------------------------------------------------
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
  bool writing() const { return writer_.busy(); }
  // Writes the active scene's surfaces exactly as `NAME.step` beside its OFF name, naming the
  // file on the console and the outcome on the status line ("Wrote prj2.step: 4 bodies, 32
  // faces"); a scene with nothing to show writes nothing and says so. The write runs on the
  // background writer, like every other.
  void writeStepOfActiveScene();


 private:
  // The scene behind the active tab.
  Scene& activeScene() { return *scenes_[tabBar_.active()].scene; }
  // Moves the unreadable autosave file aside (or holds every autosave back when it cannot
  // be moved), saying so; `problem` is what the reader found wrong.
  void setUnreadableAutosaveAside(const std::string& problem);
  // Once the autosave job has ended: its failure, if any, on standard error and the status line.
  void reportAutosaveFailure();

  SceneList& scenes_;
  Camera& camera_;
  TabBar& tabBar_;
  StatusLine& statusLine_;
  SceneHistories& histories_;
  WriteReporter reporter_;
  std::string sessionFile_ = kWorkspaceFileName;

  long long autosaveStart_;
  AutosaveClock autosaveClock_;
  std::size_t autosaveChanges_ = 0;     // histories_.changes() as the autosave clock knows them
  bool unrecoveredAutosave_ = false;    // the file held work from the last run, not brought back
  std::size_t changesAtOffer_ = 0;      // histories_.changes() when that work was offered
  bool autosaveHeld_ = false;           // the file could not be read nor moved aside: never written
  // Left by the worker: the reason its write failed. Declared before the job, so that it
  // outlives it (the destructor also waits for the job first).
  std::string autosaveFailure_;
  BackgroundJob autosaveJob_;
  std::set<std::string> picturesPending_;  // names of pictures handed to the writer, not yet reported
  // Last, so that it is the first to go: it waits for a running write while all else stands.
  BackgroundWriter writer_;
};
