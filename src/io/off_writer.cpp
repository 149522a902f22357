#include "io/off_writer.h"

#include "geometry/finite_meshes.h"
#include "io/atomic_file.h"

#include <iostream>

namespace {

bool isComplete(const MeshFace& face) {
  return face.corners[0] && face.corners[1] && face.corners[2];
}

}  // namespace

void OffWriter::write(std::ostream& out, const std::vector<const TriangleMesh*>& meshes) {
  // Header: totals over all meshes; the edge count is always 0.
  long long vertexTotal = 0;
  long long faceTotal = 0;
  for (const TriangleMesh* mesh : meshes) {
    if (!mesh) continue;
    vertexTotal += mesh->vertexCount();
    for (const MeshFace& face : mesh->faces) faceTotal += isComplete(face) ? 1 : 0;
  }
  out << "OFF\n" << vertexTotal << '\t' << faceTotal << "\t0\n";

  // Vertices in the stream's default float format, mesh after mesh.
  for (const TriangleMesh* mesh : meshes) {
    if (!mesh) continue;
    for (const MeshVertex& v : mesh->vertices)
      out << v.position.x << '\t' << v.position.y << '\t' << v.position.z << '\n';
  }

  // Faces: each mesh's vertex indices shifted by the vertex count of the meshes before it.
  long long offset = 0;
  for (const TriangleMesh* mesh : meshes) {
    if (!mesh) continue;
    for (const MeshFace& face : mesh->faces) {
      if (!isComplete(face)) continue;
      out << "3 " << offset + face.corners[0]->index << "\t\t" << offset + face.corners[1]->index
          << "\t\t" << offset + face.corners[2]->index << '\n';
    }
    offset += mesh->vertexCount();
  }
}

std::function<void(const OffWriteReport&)>& OffWriter::reportListener() {
  static std::function<void(const OffWriteReport&)> listener;
  return listener;
}

std::string OffWriter::nonFiniteReason(const std::string& sceneName) {
  return "the surface of " + sceneName + " has a vertex that is not a finite number";
}

bool OffWriter::write(const std::string& fileName, const std::vector<const TriangleMesh*>& meshes,
                      const std::string& sceneName) {
  OffWriteReport report;
  report.fileName = fileName;
  // A surface with an infinite or NaN vertex is refused whole, and the file left as it was.
  if (!meshesAreFinite(meshes)) {
    report.reason = nonFiniteReason(sceneName);
    std::cerr << "Failed to write file: " << fileName << ": " << report.reason << std::endl;
  } else {
    report.ok = writeFileAtomically(
        fileName, [&meshes](std::ostream& out) { write(out, meshes); }, report.reason);
    if (!report.ok) std::cerr << "Failed to write file: " << fileName << std::endl;
  }
  for (const TriangleMesh* mesh : meshes) {
    if (!mesh) continue;
    report.vertices += mesh->vertexCount();
    for (const MeshFace& face : mesh->faces) report.faces += isComplete(face) ? 1 : 0;
  }
  if (reportListener()) reportListener()(report);
  return report.ok;
}
