#include "app/file_keeper.h"

#include "app/status_messages.h"
#include "app/window_picture.h"
#include "app/workspace_capture.h"
#include "geometry/exact/exact_bodies.h"
#include "geometry/meshes/mesh_snapshot.h"
#include "io/mesh_exporter.h"
#include "io/off_writer.h"
#include "io/patch_object_file.h"
#include "io/png_writer.h"
#include "io/set_aside.h"
#include "io/temporary_file.h"
#include "io/workspace_reader.h"
#include "io/workspace_writer.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>
#include <utility>

FileKeeper::FileKeeper(SceneList& scenes, Camera& camera, TabBar& tabBar, StatusLine& statusLine,
                       SceneHistories& histories, WorkPool& pool)
    : scenes_(scenes),
      camera_(camera),
      tabBar_(tabBar),
      statusLine_(statusLine),
      histories_(histories),
      reporter_(statusLine, std::cout, std::cerr),
      autosaveStart_(StatusLine::steadyMilliseconds()),
      autosaveClock_(autosaveStart_),
      autosaveJob_(pool),
      writer_(pool) {}

FileKeeper::~FileKeeper() {
  // Before any member goes: the autosave job writes into the keeper until it ends.
  autosaveJob_.wait();
}

WorkspaceSnapshot FileKeeper::captureWorkspace() const {
  return ::captureWorkspace(scenes_, tabBar_.active(), camera_);
}

void FileKeeper::applyWorkspace(const WorkspaceSnapshot& workspace) {
  ::applyWorkspace(scenes_, tabBar_, camera_, workspace);
}

// Keeping work: the session file, patch files added as objects and the command line.

void FileKeeper::saveSession(const std::string& fileName) {
  for (SceneEntry& entry : scenes_) entry.scene->applyPendingRebuild();
  // The snapshots are immutable: the writer writes them while the scenes go on.
  auto workspace = std::make_shared<const WorkspaceSnapshot>(captureWorkspace());
  reporter_.writing({fileName});
  writer_.submit([this, fileName, workspace]() -> BackgroundWriter::Report {
    const WriteResult result = saveWorkspaceFile(fileName, workspace->view, sectionWriters(scenes_, workspace->scenes));
    return [this, result] { reporter_.sessionSaved(result); };
  });
}

bool FileKeeper::openSession(const std::string& fileName, bool keepSessionFile) {
  finishWrites();  // a save of the file still running is read once it is complete
  WorkspaceSnapshot workspace;
  const WorkspaceResult read = loadWorkspaceFile(fileName, sectionReaders(scenes_, workspace.scenes));
  if (!read.ok()) {
    std::cout << read.error << std::endl;
    statusLine_.show(read.error);
    return false;
  }
  workspace.view = read.view;
  // What the file held other than as written now (a section missing, unknown or moved).
  for (const std::string& note : read.notes) std::cout << fileName << ": " << note << std::endl;
  // Changes still being made are finished first, so that undo after the open brings back
  // all of them; then the open is one step in every scene.
  histories_.recordFinished();
  applyWorkspace(workspace);
  histories_.recordEvery();
  if (!keepSessionFile) sessionFile_ = fileName;
  statusLine_.show("Opened " + fileName);
  return true;
}

bool FileKeeper::addPatchFile(const std::string& fileName) {
  // Read here, so that a bad file adds no empty object; the messages are the patch reader's.
  const PatchFileResult read = loadPatchFile(fileName);
  if (!read.ok()) {
    std::cout << read.error << std::endl;
    statusLine_.show(read.error);
    return false;
  }
  auto object = std::make_unique<PatchObject>(read.data.points, read.data.patches, camera_);
  object->name = bodyNameOfFile(fileName);
  for (SceneEntry& entry : scenes_) {
    if (entry.scene->takeObject(std::move(object))) return true;
  }
  return false;
}

void FileKeeper::startFrom(const StartOptions& options) {
  for (const std::string& problem : options.problems) std::cerr << problem << std::endl;
  // What writes killed before their rename left beside the files they were writing.
  removeLeftoverTemporaryFiles(".");
  if (!options.sessionFile.empty()) {
    const std::string directory = std::filesystem::path(options.sessionFile).parent_path().string();
    if (!directory.empty() && std::filesystem::path(directory) != ".") removeLeftoverTemporaryFiles(directory);
  }
  // Ctrl+S saves into the file named when it opened, and into one that does not exist yet
  // (said so: nothing failed); one that is there but could not be read (malformed, a FIFO, a
  // directory) is left alone.
  std::error_code error;
  const bool isNew = !options.sessionFile.empty() &&
                     !std::filesystem::exists(std::filesystem::symlink_status(options.sessionFile, error));
  const bool opened = !options.sessionFile.empty() && !isNew && openSession(options.sessionFile);
  if (isNew) {
    sessionFile_ = options.sessionFile;
    const std::string note = newSessionFileNote(sessionFile_);
    std::cout << note << std::endl;
    statusLine_.show(note);
  }
  for (const std::string& fileName : options.patchFiles) addPatchFile(fileName);
  // The patch files belong to where the program starts: after an open, to the open's step.
  if (opened) {
    histories_.foldIntoLastSteps();
  } else {
    histories_.reset();
  }
  offerAutosave();
}

// Keeping work without being asked: the autosave file on quitting and every minute after a
// change, and bringing it back.

namespace {

const char* const kOfferText = "Unsaved work from the last run: Ctrl+Shift+O brings it back";
constexpr long long kOfferMilliseconds = 8000;

// What is wrong with `fileName`, from the reader's line "Failed to read file: NAME: what"
// (or "Failed to open file: NAME: what").
std::string readProblem(const std::string& error, const std::string& fileName) {
  const std::string marker = fileName + ": ";
  const std::size_t at = error.find(marker);
  return at == std::string::npos ? error : error.substr(at + marker.size());
}

}  // namespace

void FileKeeper::offerAutosave() {
  autosaveChanges_ = changesAtOffer_ = histories_.changes();
  // A missing file offers nothing. One that is there but cannot be read (damaged, too
  // large, from a later version) is the user's work all the same: it is moved aside before
  // any autosave could write over it. A directory in its place is never written over.
  std::error_code error;
  const std::filesystem::file_status there = std::filesystem::symlink_status(kAutosaveFileName, error);
  if (!std::filesystem::exists(there)) return;
  WorkspaceSnapshot kept;
  const WorkspaceResult read = loadWorkspaceFile(kAutosaveFileName, sectionReaders(scenes_, kept.scenes));
  if (!read.ok()) {
    if (!std::filesystem::is_directory(there)) setUnreadableAutosaveAside(readProblem(read.error, kAutosaveFileName));
    return;
  }
  // Work differs when some scene's edits do; a camera or a toggle alone is no lost work.
  const WorkspaceSnapshot now = captureWorkspace();
  bool differs = false;
  for (std::size_t k = 0; k < scenes_.size(); ++k)
    differs = differs || !scenes_[k].scene->sameEdits(*kept.scenes[k], *now.scenes[k]);
  if (!differs) return;
  unrecoveredAutosave_ = true;
  statusLine_.show(kOfferText, kOfferMilliseconds);
}

void FileKeeper::setUnreadableAutosaveAside(const std::string& problem) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const SetAside aside = setUnreadableAside(kAutosaveFileName, local);
  std::string line;
  if (aside.ok) {
    line = "Moved the unreadable " + std::string(kAutosaveFileName) + " aside to " + aside.name + ": " + problem;
  } else {
    // It stays where it is, and no autosave of this run writes over it.
    autosaveHeld_ = true;
    line = "Kept the unreadable " + std::string(kAutosaveFileName) + " (" + problem +
           "), not written over: it could not be moved aside: " + aside.reason;
  }
  std::cout << line << std::endl;
  statusLine_.show(line, kOfferMilliseconds);
}

void FileKeeper::reportAutosaveFailure() {
  if (autosaveJob_.busy() || autosaveFailure_.empty()) return;
  reporter_.autosaved(WriteResult::failure(kAutosaveFileName, autosaveFailure_));
  autosaveFailure_.clear();
}

void FileKeeper::autosaveIfDue(long long nowMilliseconds) {
  reportAutosaveFailure();
  if (histories_.changes() != autosaveChanges_) {
    autosaveChanges_ = histories_.changes();
    autosaveClock_.noteChange();
  }
  if (autosaveHeld_ || !autosaveClock_.due(nowMilliseconds) || autosaveJob_.busy()) return;
  // Captured now, between two frames; the snapshots are immutable, so the worker writes them
  // while the scenes go on.
  WorkspaceSnapshot workspace = captureWorkspace();
  autosaveClock_.noteWritten(nowMilliseconds);
  unrecoveredAutosave_ = false;
  autosaveJob_.start([this, workspace = std::move(workspace)] {
    const WriteResult result = saveWorkspaceFile(kAutosaveFileName, workspace.view, sectionWriters(scenes_, workspace.scenes));
    if (!result.ok) autosaveFailure_ = result.reason;
  });
}

bool FileKeeper::autosaveOnQuit() {
  autosaveJob_.wait();
  autosaveFailure_.clear();  // superseded by the write made now
  if (autosaveHeld_ || (unrecoveredAutosave_ && histories_.changes() == changesAtOffer_)) return true;
  const WorkspaceSnapshot workspace = captureWorkspace();
  const WriteResult result = saveWorkspaceFile(kAutosaveFileName, workspace.view, sectionWriters(scenes_, workspace.scenes));
  reporter_.autosaved(result);
  return result.ok;
}

bool FileKeeper::openAutosave() {
  // No file: no work was kept, which is no failure.
  std::error_code missing;
  if (!std::filesystem::exists(std::filesystem::symlink_status(kAutosaveFileName, missing))) {
    std::cout << kNoEarlierWork << std::endl;
    statusLine_.show(kNoEarlierWork);
    return false;
  }
  if (!openSession(kAutosaveFileName, true)) return false;
  unrecoveredAutosave_ = false;
  return true;
}

// Writes: every file goes through the background writer. Each job gets its own copy of what
// it writes, taken here on the main thread; its report comes back to the main thread.

void FileKeeper::writeSceneOff(const Scene& scene, const std::string& sceneName) {
  const std::string& name = scene.offFileName();
  auto snapshot = std::make_shared<const MeshSnapshot>(snapshotOf(scene.exportMeshes()));
  reporter_.writing({name});
  writer_.submit([this, name, sceneName, snapshot]() -> BackgroundWriter::Report {
    const OffWriteReport report = OffWriter::write(name, *snapshot, sceneName);
    return [this, report] { reporter_.offWritten(report); };
  });
}

void FileKeeper::exportActiveScene() {
  Scene& scene = activeScene();
  scene.prepareWrite();
  const std::string offName = scene.offFileName();
  const std::string sceneName = scenes_[tabBar_.active()].tabLabel;
  auto objects = std::make_shared<const std::vector<ExportObject>>(scene.exportSurfaces());
  const bool empty = std::all_of(objects->begin(), objects->end(),
                                 [](const ExportObject& object) { return object.mesh.empty(); });
  if (empty) {
    reporter_.exported(ExportReport{true, {}, {}});
    return;
  }
  std::vector<std::string> names;
  for (const char* extension : MeshExporter::extensions()) {
    names.push_back(MeshExporter::fileNameFor(offName, extension));
  }
  reporter_.writing(names);
  writer_.submit([this, offName, sceneName, objects]() -> BackgroundWriter::Report {
    const ExportReport report = MeshExporter::write(offName, *objects, sceneName);
    return [this, report] { reporter_.exported(report); };
  });
}

void FileKeeper::writePicture(int width, int height, std::vector<unsigned char> rgb) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = firstFreePictureName(pictureFileName(local), [this](const std::string& n) {
    std::error_code error;
    return picturesPending_.count(n) > 0 || std::filesystem::exists(n, error) || error;
  });
  picturesPending_.insert(name);
  auto pixels = std::make_shared<const std::vector<unsigned char>>(std::move(rgb));
  reporter_.writing({name});
  writer_.submit([this, name, width, height, pixels]() -> BackgroundWriter::Report {
    const WriteResult result = PngWriter::write(name, width, height, *pixels);
    return [this, result] {
      picturesPending_.erase(result.fileName);
      reporter_.pictureWritten(result);
    };
  });
}

void FileKeeper::finishWrites() { writer_.finishAll(); }

// The STEP write: the active scene's surfaces, exactly, beside its OFF name. The surfaces are
// copied here on the main thread (plain control points); sewing and writing, which take a
// few hundred milliseconds for ten teapots, run on the background writer.

void FileKeeper::writeStepOfActiveScene() {
  Scene& scene = activeScene();
  scene.prepareWrite();
  const std::string fileName = MeshExporter::fileNameFor(scene.offFileName(), ".step");
  auto surfaces = std::make_shared<const ExactSurfaces>(scene.exactSurfaces());
  reporter_.writing({fileName});
  writer_.submit([this, fileName, surfaces]() -> BackgroundWriter::Report {
    const StepWriteReport report = writeStepFile(fileName, *surfaces);
    return [this, report] { reporter_.stepWritten(report); };
  });
}
