#include "scenes/scene.h"

#include "io/off_writer.h"

void Scene::requestOffWrite() const {
  if (writeRequested) {
    writeRequested(*this);
  } else {
    OffWriter::write(offFileName(), exportMeshes());
  }
}
