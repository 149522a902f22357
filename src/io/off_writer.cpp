#include "io/off_writer.h"

#include "io/atomic_file.h"


void OffWriter::write(std::ostream& out, const MeshSnapshot& mesh) {
  // Header: totals; the edge count is always 0.
  out << "OFF\n" << mesh.positions.size() << '\t' << mesh.triangles.size() << "\t0\n";
  // Vertices in the stream's default float format.
  for (const Vec3& p : mesh.positions) out << p.x << '\t' << p.y << '\t' << p.z << '\n';
  // Faces.
  for (const auto& t : mesh.triangles) out << "3 " << t[0] << "\t\t" << t[1] << "\t\t" << t[2] << '\n';
}

void OffWriter::write(std::ostream& out, const std::vector<const TriangleMesh*>& meshes) {
  write(out, snapshotOf(meshes));
}

std::string OffWriter::nonFiniteReason(const std::string& sceneName) {
  return "the surface of " + sceneName + " has a vertex that is not a finite number";
}

OffWriteReport OffWriter::write(const std::string& fileName, const MeshSnapshot& mesh,
                                const std::string& sceneName) {
  OffWriteReport report;
  report.vertices = static_cast<long long>(mesh.positions.size());
  report.faces = static_cast<long long>(mesh.triangles.size());
  // A surface with an infinite or NaN vertex is refused whole, and the file left as it was.
  if (!allFinite(mesh)) {
    report.result = WriteResult::failure(fileName, nonFiniteReason(sceneName));
    return report;
  }
  report.result = writeFileAtomically(fileName, [&mesh](std::ostream& out) { write(out, mesh); });
  return report;
}

OffWriteReport OffWriter::write(const std::string& fileName,
                                const std::vector<const TriangleMesh*>& meshes,
                                const std::string& sceneName) {
  return write(fileName, snapshotOf(meshes), sceneName);
}
