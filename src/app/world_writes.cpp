/*
 * Queues OFF, export and picture writes as two nested lambdas: the submitted one does the file
 * work from captured values alone, and the one it returns touches reporter_ and picturesPending.
 * Shared pointers to const data keep each payload alive until its job is done. Both lambdas hold
 * this, so the World must outlive the queued work.
 */
#include "app/world.h"

#include "app/window_picture.h"
#include "geometry/mesh_snapshot.h"
#include "io/mesh_exporter.h"
#include "io/off_writer.h"
#include "io/png_writer.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

// Writes: every file goes through the background writer. Each job gets its own copy of what
// it writes, taken here on the main thread; its report comes back to the main thread.

void World::writeSceneOff(const Scene& scene, const std::string& sceneName) {
  // A reference here, but the lambda's capture copies the string, so the job does not depend on
  // the scene's own name.
  const std::string& name = scene.offFileName();
  auto snapshot = std::make_shared<const MeshSnapshot>(snapshotOf(scene.exportMeshes()));
  reporter_.writing({name});
  writer.submit([this, name, sceneName, snapshot]() -> BackgroundWriter::Report {
    const OffWriteReport report = OffWriter::write(name, *snapshot, sceneName);
    return [this, report] { reporter_.offWritten(report); };
  });
}

void World::exportActiveScene() {
  Scene& scene = activeScene();
  scene.prepareWrite();
  const std::string offName = scene.offFileName();
  const std::string sceneName = scenes[tabBar.active()].tabLabel;
  auto objects = std::make_shared<const std::vector<ExportObject>>(scene.exportSurfaces());
  // Also true for a list with no objects; either way the result is reported at once and no job is
  // queued.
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
  writer.submit([this, offName, sceneName, objects]() -> BackgroundWriter::Report {
    const ExportReport report = MeshExporter::write(offName, *objects, sceneName);
    return [this, report] { reporter_.exported(report); };
  });
}

void World::writePicture(int width, int height, std::vector<unsigned char> rgb) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // A queued picture may not be on disk yet, so names in picturesPending count as taken too: two
  // pictures within one second start from the same local time. A failed existence check also
  // counts as taken.
  const std::string name = firstFreePictureName(pictureFileName(local), [this](const std::string& n) {
    std::error_code error;
    return picturesPending.count(n) > 0 || std::filesystem::exists(n, error) || error;
  });
  // Reserved before the job is submitted, so the next call already sees the name.
  picturesPending.insert(name);
  auto pixels = std::make_shared<const std::vector<unsigned char>>(std::move(rgb));
  reporter_.writing({name});
  writer.submit([this, name, width, height, pixels]() -> BackgroundWriter::Report {
    const WriteResult result = PngWriter::write(name, width, height, *pixels);
    return [this, result] {
      // Released after success and failure alike; result.fileName has to match the name inserted
      // above.
      picturesPending.erase(result.fileName);
      reporter_.pictureWritten(result);
    };
  });
}

void World::finishWrites() { writer.finishAll(); }
