#include "app/world.h"

#include "app/step_write_text.h"
#include "app/written_file_report.h"
#include "io/mesh_exporter.h"

#include <iostream>
#include <memory>

// The STEP write: the active scene's surfaces, exactly, beside its OFF name. The surfaces are
// copied here on the main thread (plain control points); sewing and writing, which take a
// few hundred milliseconds for ten teapots, run on the background writer.

void World::writeStepOfActiveScene() {
  Scene& scene = activeScene();
  scene.prepareWrite();
  const std::string fileName = MeshExporter::fileNameFor(scene.offFileName(), ".step");
  auto surfaces = std::make_shared<const ExactSurfaces>(scene.exactSurfaces());
  statusLine.showHeld(writingText({fileName}));
  writer.submit([this, fileName, surfaces]() -> BackgroundWriter::Report {
    const StepWriteReport report = writeStepFile(fileName, *surfaces);
    return [this, report] {
      if (report.ok) {
        std::cout << "Wrote " << report.fileName << std::endl;
      } else if (report.reason != kNothingToWrite) {
        // As every other write: the reason on standard error and on standard output.
        const WriteResult failed = WriteResult::failure(report.fileName, report.reason);
        std::cerr << failureLine(failed) << std::endl;
        std::cout << failureText(failed) << std::endl;
      }
      statusLine.show(stepWriteText(report));
    };
  });
}
