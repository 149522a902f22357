#include "app/world.h"

#include "io/mesh_exporter.h"

#include <memory>

// The STEP write: the active scene's surfaces, exactly, beside its OFF name. The surfaces are
// copied here on the main thread (plain control points); sewing and writing, which take a
// few hundred milliseconds for ten teapots, run on the background writer.

void World::writeStepOfActiveScene() {
  Scene& scene = activeScene();
  scene.prepareWrite();
  const std::string fileName = MeshExporter::fileNameFor(scene.offFileName(), ".step");
  auto surfaces = std::make_shared<const ExactSurfaces>(scene.exactSurfaces());
  reporter_.writing({fileName});
  writer.submit([this, fileName, surfaces]() -> BackgroundWriter::Report {
    const StepWriteReport report = writeStepFile(fileName, *surfaces);
    return [this, report] { reporter_.stepWritten(report); };
  });
}
