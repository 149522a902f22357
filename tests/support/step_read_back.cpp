/*
 * Loads a STEP file into an XCAF document, copies its top-level shapes and their names into plain
 * structs, and measures such shapes. The measuring functions keep no state and accept shapes from
 * elsewhere too. OpenCASCADE's sequences and maps count from 1, hence the loop bounds. Callers
 * check `ok` before using the bodies, since a failed read or transfer returns early with only
 * `error` filled.
 */
#include "step_read_back.h"

#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Surface.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include <algorithm>
#include <limits>

StepFileRead readStepFile(const std::string& path) {
  // The reader's progress lines would fill the test logs.
  Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
  StepFileRead read;
  Handle(TDocStd_Document) document = new TDocStd_Document("MDTV-XCAF");
  STEPCAFControl_Reader reader;
  // Names are attached to the labels during Transfer, so the mode is set before it.
  reader.SetNameMode(Standard_True);
  if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) {
    read.error = "the reader did not accept " + path;
    return read;
  }
  if (!reader.Transfer(document)) {
    read.error = "the reader could not transfer " + path;
    return read;
  }
  const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
  TDF_LabelSequence labels;
  // Free shapes are those no assembly refers to, so components are not listed again as bodies.
  shapes->GetFreeShapes(labels);
  for (int k = 1; k <= labels.Length(); ++k) {
    StepBody body;
    Handle(TDataStd_Name) name;
    // A label without a name attribute still yields a body, with an empty name.
    if (labels.Value(k).FindAttribute(TDataStd_Name::GetID(), name)) {
      const TCollection_ExtendedString& text = name->Get();
      // The length is that of the UTF-8 form without its terminator, hence the extra byte.
      char* bytes = new char[static_cast<size_t>(text.LengthOfCString()) + 1];
      text.ToUTF8CString(bytes);
      body.name = bytes;
      delete[] bytes;
    }
    body.shape = XCAFDoc_ShapeTool::GetShape(labels.Value(k));
    read.bodies.push_back(body);
  }
  read.ok = true;
  return read;
}

// The map drops repeats, so a face shared by two solids is listed once.
std::vector<TopoDS_Face> facesOf(const TopoDS_Shape& shape) {
  TopTools_IndexedMapOfShape map;
  TopExp::MapShapes(shape, TopAbs_FACE, map);
  std::vector<TopoDS_Face> faces;
  for (int k = 1; k <= map.Extent(); ++k) faces.push_back(TopoDS::Face(map(k)));
  return faces;
}

gp_Pnt surfacePoint(const TopoDS_Face& face, double u, double v) {
  return BRep_Tool::Surface(face)->Value(u, v);
}

// Maps each edge to the faces using it and counts those with a single face: a closed box gives 0,
// a lone square face 4. An edge in no face has an empty list and is not counted.
int freeEdgeCount(const TopoDS_Shape& shape) {
  TopTools_IndexedDataMapOfShapeListOfShape facesOfEdge;
  TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, facesOfEdge);
  int free = 0;
  for (int k = 1; k <= facesOfEdge.Extent(); ++k) {
    const TopoDS_Edge& edge = TopoDS::Edge(facesOfEdge.FindKey(k));
    // The pole of a sphere is such an edge; it has one face but leaves no gap.
    if (BRep_Tool::Degenerated(edge)) continue;
    // A seam edge appears twice in its one face: it is no opening.
    if (facesOfEdge(k).Extent() == 1 && !BRep_Tool::IsClosed(edge, TopoDS::Face(facesOfEdge(k).First())))
      ++free;
  }
  return free;
}

int countOf(const TopoDS_Shape& shape, int kind) {
  TopTools_IndexedMapOfShape map;
  TopExp::MapShapes(shape, static_cast<TopAbs_ShapeEnum>(kind), map);
  return map.Extent();
}

// With the default density of 1 the mass equals the volume.
double volumeOf(const TopoDS_Shape& shape) {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(shape, properties);
  return properties.Mass();
}

// Stays infinite when `faces` is empty or no projection is found. The bounds are those of the
// underlying surface, so parts trimmed away from a face still count.
double distanceToFaces(const std::vector<TopoDS_Face>& faces, const gp_Pnt& p) {
  double nearest = std::numeric_limits<double>::infinity();
  for (const TopoDS_Face& face : faces) {
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    surface->Bounds(u0, u1, v0, v1);
    GeomAPI_ProjectPointOnSurf projection(p, surface, u0, u1, v0, v1);
    if (projection.NbPoints() > 0) nearest = std::min(nearest, projection.LowerDistance());
  }
  return nearest;
}
