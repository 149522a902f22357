#include "scenes/scene.h"

#include "io/off_writer.h"

void Scene::requestOffWrite(const std::string& sceneName) const {
  if (writeRequested) {
    writeRequested(*this, sceneName);
  } else {
    OffWriter::write(offFileName(), exportMeshes(), sceneName);
  }
}
