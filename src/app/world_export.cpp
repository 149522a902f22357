#include "app/world.h"

#include "app/written_file_report.h"
#include "io/mesh_exporter.h"

#include <algorithm>

// Exports: the active scene's mesh in the formats besides OFF.

std::vector<std::string> World::exportActiveScene() {
  activeScene().applyPendingRebuild();
  // The meshes and the OFF name of the scene's own write action.
  const Scene& scene = activeScene();
  const std::string& offName = scene.offFileName();
  std::vector<std::string> written =
      MeshExporter::write(offName, scene.exportMeshes(), scenes[tabBar.active()].tabLabel);
  std::vector<std::string> failed;
  for (const MeshExporter::Format& format : MeshExporter::formats()) {
    const std::string name = MeshExporter::fileNameFor(offName, format.extension);
    if (std::find(written.begin(), written.end(), name) == written.end()) failed.push_back(name);
  }
  reportWrittenFiles(written, failed);
  return written;
}
