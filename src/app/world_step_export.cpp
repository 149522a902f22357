#include "app/world.h"

#include "app/step_write_text.h"
#include "io/mesh_exporter.h"

#include <iostream>

// The STEP write: the active scene's surfaces, exactly, beside its OFF name.

StepWriteReport World::writeStepOfActiveScene() {
  activeScene().applyPendingRebuild();
  const Scene& scene = activeScene();
  const std::string fileName = MeshExporter::fileNameFor(scene.offFileName(), ".step");
  StepWriteReport report = writeStepFile(fileName, scene.exactSurfaces());
  if (report.ok) {
    std::cout << "Wrote " << fileName << std::endl;
  } else if (report.reason != kNothingToWrite) {
    std::cerr << "Failed to write file: " << fileName << ": " << report.reason << std::endl;
  }
  statusLine.show(stepWriteText(report));
  return report;
}
