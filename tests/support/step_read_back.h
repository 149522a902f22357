#pragma once

// Reading a written STEP file back with OpenCASCADE's own reader, for the tests that check
// the writer: the named bodies, their faces and the measures of their shapes.

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include <string>
#include <vector>

// One top-level shape of the file with the name the file gives it.
struct StepBody {
  std::string name;
  TopoDS_Shape shape;
};

// What the reader made of a file: ok and the bodies in file order, or the reader's complaint.
struct StepFileRead {
  bool ok = false;
  std::string error;
  std::vector<StepBody> bodies;
};

// Reads `path` (names and shapes, in millimetres).
StepFileRead readStepFile(const std::string& path);

// The faces of `shape`, each once, in the order the shape holds them.
std::vector<TopoDS_Face> facesOf(const TopoDS_Shape& shape);
// The point of the face's surface (as placed in the file) at the surface parameters (u, v).
gp_Pnt surfacePoint(const TopoDS_Face& face, double u, double v);
// Where the file holds the workbench point (x, y, z): Z-up, at (x, -z, y).
inline gp_Pnt filePointOf(double x, double y, double z) { return {x, -z, y}; }
// Edges of `shape` that bound only one face and do not collapse to a point.
int freeEdgeCount(const TopoDS_Shape& shape);
// Count of sub-shapes of a kind (TopAbs_SOLID, TopAbs_SHELL, ...).
int countOf(const TopoDS_Shape& shape, int kind);
// The volume the shape encloses (positive when its faces point outward).
double volumeOf(const TopoDS_Shape& shape);
// The distance from `p` to the nearest of `faces` (projection onto their surfaces, within
// their parameter bounds).
double distanceToFaces(const std::vector<TopoDS_Face>& faces, const gp_Pnt& p);
