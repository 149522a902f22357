#include "io/step_writer.h"

#include "io/atomic_file.h"

#include <APIHeaderSection_MakeHeader.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Controller.hxx>
#include <Standard_Failure.hxx>
#include <StepData_Protocol.hxx>
#include <StepData_StepModel.hxx>
#include <StepData_StepWriter.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <XSControl_WorkSession.hxx>
#include <gp_Ax1.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include <algorithm>
#include <string>
#include <mutex>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The file is Z-up, as CAD programs and the STL export are: the workbench's (x, y, z) becomes
// (x, -z, y), a quarter turn about x (no mirror, so every face keeps its side).
gp_Pnt pointOf(const ExactPoint& p) { return {p.x, -p.z, p.y}; }
gp_Dir directionOf(const ExactPoint& d) { return {d.x, -d.z, d.y}; }

// The face of one bicubic patch: u along its rows, v along its columns; none when the patch
// spans no surface.
std::optional<TopoDS_Face> patchFace(const BicubicBezier& patch, double tolerance) {
  TColgp_Array2OfPnt poles(1, 4, 1, 4);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) poles.SetValue(r + 1, c + 1, pointOf(patch.points[r][c]));
  BRepBuilderAPI_MakeFace face(new Geom_BezierSurface(poles), tolerance);
  if (!face.IsDone()) return std::nullopt;
  return face.Face();
}

// The faces of a revolved profile: each segment turned from 0 to the profile's angle.
std::vector<TopoDS_Face> revolvedFaces(const RevolvedProfile& profile, double tolerance) {
  std::vector<TopoDS_Face> faces;
  const gp_Ax1 axis(pointOf(profile.axisPoint), directionOf(profile.axisDirection));
  // A full turn is exactly 2 pi, so that the face closes on its seam.
  const double turn = profile.angle >= 360.0 ? 2.0 * kPi : profile.angle * kPi / 180.0;
  for (const CubicControlPoints& segment : profile.segments) {
    TColgp_Array1OfPnt poles(1, 4);
    for (int k = 0; k < 4; ++k) poles.SetValue(k + 1, pointOf(segment[k]));
    // The surface's u is the angle turned, its v the segment's parameter.
    BRepBuilderAPI_MakeFace face(new Geom_SurfaceOfRevolution(new Geom_BezierCurve(poles), axis), 0.0,
                                 turn, 0.0, 1.0, tolerance);
    if (face.IsDone()) faces.push_back(face.Face());
  }
  return faces;
}

// The faces sewn along the edges they share; each shell that closes made a solid pointing
// outward. One shape (the face, shell or solid) or a compound of several.
TopoDS_Shape sewnBody(const std::vector<TopoDS_Face>& faces, double tolerance) {
  BRepBuilderAPI_Sewing sewing(tolerance);
  for (const TopoDS_Face& face : faces) sewing.Add(face);
  sewing.Perform();
  const TopoDS_Shape sewn = sewing.SewedShape();

  std::vector<TopoDS_Shape> parts;
  for (TopExp_Explorer shells(sewn, TopAbs_SHELL); shells.More(); shells.Next()) {
    const TopoDS_Shell& shell = TopoDS::Shell(shells.Current());
    if (BRep_Tool::IsClosed(shell)) {
      BRepBuilderAPI_MakeSolid solid(shell);
      if (solid.IsDone()) {
        TopoDS_Solid made = solid.Solid();
        BRepLib::OrientClosedSolid(made);
        parts.push_back(made);
        continue;
      }
    }
    parts.push_back(shell);
  }
  // Faces sewn to nothing stay faces.
  for (TopExp_Explorer loose(sewn, TopAbs_FACE, TopAbs_SHELL); loose.More(); loose.Next())
    parts.push_back(loose.Current());

  if (parts.size() == 1) return parts.front();
  TopoDS_Compound compound;
  BRep_Builder builder;
  builder.MakeCompound(compound);
  for (const TopoDS_Shape& part : parts) builder.Add(compound, part);
  return compound;
}

// The shape of one body; a null shape when it has no face.
TopoDS_Shape bodyShape(const ExactBody& body, double tolerance) {
  std::vector<TopoDS_Face> faces;
  for (const BicubicBezier& patch : body.patches)
    if (std::optional<TopoDS_Face> face = patchFace(patch, tolerance)) faces.push_back(*face);
  if (body.revolution) {
    const std::vector<TopoDS_Face> turned = revolvedFaces(*body.revolution, tolerance);
    faces.insert(faces.end(), turned.begin(), turned.end());
  }
  if (faces.empty()) return {};
  return sewnBody(faces, tolerance);
}

int faceCountOf(const TopoDS_Shape& shape) {
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(shape, TopAbs_FACE, faces);
  return faces.Extent();
}

// OpenCASCADE prints its progress and statistics on standard output, where they would mix
// with the program's own lines: its printers go, once. Failures reach the report instead.
void silenceOpenCascade() {
  static std::once_flag once;
  std::call_once(once, [] {
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
  });
}

// The STEP settings are process-wide in OpenCASCADE: one write at a time sets and uses them.
std::mutex& stepSettingsMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

StepWriteReport writeStepFile(const std::string& fileName, const ExactSurfaces& surfaces) {
  StepWriteReport report;
  report.result = WriteResult::failure(fileName, kNothingToWrite);
  if (surfaces.bodies.empty()) return report;
  // Edges closer than a millionth of the model are one edge.
  const double tolerance = std::max(1e-6 * modelSize(surfaces), 1e-7);

  const std::lock_guard<std::mutex> lock(stepSettingsMutex());
  silenceOpenCascade();
  try {
    // The bodies as named shapes of a document, so that the file names them.
    Handle(TDocStd_Document) document = new TDocStd_Document("MDTV-XCAF");
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    for (const ExactBody& body : surfaces.bodies) {
      const TopoDS_Shape shape = bodyShape(body, tolerance);
      if (shape.IsNull()) continue;
      const TDF_Label label = shapes->AddShape(shape, Standard_False);
      TDataStd_Name::Set(label, TCollection_ExtendedString(body.name.c_str(), Standard_True));
      // A body of several pieces (the teapot's four shells) names each: "<body> part N".
      if (shape.ShapeType() == TopAbs_COMPOUND) {
        int part = 0;
        for (TopoDS_Iterator piece(shape); piece.More(); piece.Next()) {
          const TDF_Label sub = shapes->AddSubShape(label, piece.Value());
          if (sub.IsNull()) continue;
          const std::string name = body.name + " part " + std::to_string(++part);
          TDataStd_Name::Set(sub, TCollection_ExtendedString(name.c_str(), Standard_True));
        }
      }
      ++report.bodies;
      report.faces += faceCountOf(shape);
    }
    if (report.bodies == 0) return report;

    // AP214 in millimetres, then the model written through the temporary file.
    STEPControl_Controller::Init();
    STEPCAFControl_Controller::Init();  // defines the document settings, the parts' names among them
    Interface_Static::SetCVal("write.step.schema", "AP214IS");
    Interface_Static::SetCVal("write.step.unit", "MM");
    Interface_Static::SetCVal("xstep.cascade.unit", "MM");
    Interface_Static::SetIVal("write.stepcaf.subshapes.name", 1);  // the parts' names too
    STEPCAFControl_Writer writer;
    writer.SetNameMode(Standard_True);
    if (!writer.Transfer(document, STEPControl_AsIs)) {
      report.result.reason = "the shapes could not be converted";
      return report;
    }
    const Handle(StepData_StepModel) model = writer.ChangeWriter().Model();
    const Handle(StepData_Protocol) protocol =
        Handle(StepData_Protocol)::DownCast(writer.ChangeWriter().WS()->Protocol());
    if (model.IsNull() || protocol.IsNull()) {
      report.result.reason = "the shapes could not be converted";
      return report;
    }
    // The header names the file and the program rather than the library's defaults.
    APIHeaderSection_MakeHeader header(model);
    header.SetName(new TCollection_HAsciiString(fileName.substr(fileName.find_last_of('/') + 1).c_str()));
    header.SetDescriptionValue(1, new TCollection_HAsciiString("Exact surfaces of a workbench scene"));
    header.SetAuthorValue(1, new TCollection_HAsciiString(""));
    header.SetOrganizationValue(1, new TCollection_HAsciiString(""));
    header.SetOriginatingSystem(new TCollection_HAsciiString("Curve & Surface Workbench"));
    header.Apply(model);

    StepData_StepWriter text(model);
    text.SendModel(protocol);
    const WriteResult written = writeFileAtomically(fileName, [&text](std::ostream& out) {
      if (!text.Print(out)) out.setstate(std::ios::badbit);
    });
    report.result = written;
  } catch (const Standard_Failure& failure) {
    report.result = WriteResult::failure(fileName, std::string("the shapes could not be built: ") +
                                                       failure.GetMessageString());
  }
  if (!report.result.ok) report.bodies = report.faces = 0;
  return report;
}
