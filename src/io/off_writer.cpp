#include "io/off_writer.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <locale>
#include <sstream>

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

bool OffWriter::write(const std::string& fileName,
                      const std::vector<const TriangleMesh*>& meshes) {
  // Step 1: the whole text into a temporary file beside the target.
  const std::string temporary = fileName + ".writing";
  bool ok = false;
  {
    std::ofstream out(temporary, std::ios::out | std::ios::trunc);
    if (out) {
      out.imbue(std::locale::classic());
      write(out, meshes);
      out.flush();
      out.close();
      ok = !out.fail();
    }
  }
  // Step 2: replace the target in one step, so it is either the old file or the new one.
  if (ok) ok = std::rename(temporary.c_str(), fileName.c_str()) == 0;
  if (!ok) {
    std::remove(temporary.c_str());
    std::cerr << "Failed to write file: " << fileName << std::endl;
  }
  return ok;
}
