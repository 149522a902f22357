// Reads a STEP file with OpenCASCADE's reader and prints what it holds, for the end-to-end
// tests: "bodies N", then per body "body <faces> <solids> <free edges> <volume> <name>".
// Exits with 1 when the reader does not accept the file.

#include "step_read_back.h"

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
  return 0;
}
