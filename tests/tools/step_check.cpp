// Reads a STEP file with OpenCASCADE's reader and prints what it holds, for the end-to-end
// tests: "bodies N", then per body "body <faces> <solids> <free edges> <volume> <name>", then
// "box XMIN YMIN ZMIN XMAX YMAX ZMAX", the tight box around every body in the file's axes.
// Exits with 1 when the reader does not accept the file.

#include "step_read_back.h"

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <TopAbs_ShapeEnum.hxx>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: step_check FILE.step\n");
    return 2;
  }
  const StepFileRead read = readStepFile(argv[1]);
  if (!read.ok) {
    std::fprintf(stderr, "%s\n", read.error.c_str());
    return 1;
  }
  std::printf("bodies %zu\n", read.bodies.size());
  for (const StepBody& body : read.bodies) {
    const int solids = countOf(body.shape, TopAbs_SOLID);
    std::printf("body %zu %d %d %.3f %s\n", facesOf(body.shape).size(), solids, freeEdgeCount(body.shape),
                solids > 0 ? volumeOf(body.shape) : 0.0, body.name.c_str());
  }
  Bnd_Box box;
  for (const StepBody& body : read.bodies) BRepBndLib::AddOptimal(body.shape, box, Standard_False, Standard_False);
  if (!box.IsVoid()) {
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    box.Get(x0, y0, z0, x1, y1, z1);
    std::printf("box %.6f %.6f %.6f %.6f %.6f %.6f\n", x0, y0, z0, x1, y1, z1);
  }
  return 0;
}
