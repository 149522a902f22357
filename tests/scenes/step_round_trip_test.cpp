// Each scene's surfaces written as STEP and read back with OpenCASCADE's reader: the faces
// read back are the workbench's own surfaces (evaluated as the workbench evaluates them) at
// sample points, the meshes it draws lie on them, and the shells are sewn as the surfaces
// meet. At the defaults and after edits of each scene.

#include "geometry/curves/curve_joint_edits.h"
#include "geometry/surfaces/coons_bezier_pieces.h"
#include "geometry/objects/cube_builder.h"
#include "geometry/surfaces/revolution_sweep.h"
#include "io/patch_object_file.h"
#include "io/step_writer.h"
#include "platform/window_system.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"

#include "scratch_directory.h"
#include "step_read_back.h"

#include <BRepTools.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A surface as the workbench evaluates it, over (u, v) in [0, 1] x [0, 1].
using Evaluation = std::function<Vec3(float u, float v)>;

double distance(const gp_Pnt& a, const Vec3& b) { return a.Distance(filePointOf(b.x, b.y, b.z)); }

// Every one of `surfaces` is exactly one of `faces`, point for point in the same parameters:
// faces are matched to surfaces by their middles, then compared on a 7 x 7 grid. Gives the
// face of each surface.
std::vector<size_t> expectFacesAre(const std::vector<TopoDS_Face>& faces, const std::vector<Evaluation>& surfaces,
                                   double tolerance) {
  std::vector<size_t> match;
  EXPECT_EQ(faces.size(), surfaces.size());
  if (faces.size() != surfaces.size()) return match;
  std::vector<bool> used(faces.size(), false);
  for (size_t k = 0; k < surfaces.size(); ++k) {
    SCOPED_TRACE("surface " + std::to_string(k));
    size_t nearest = 0;
    double best = std::numeric_limits<double>::infinity();
    for (size_t f = 0; f < faces.size(); ++f) {
      const double d = distance(surfacePoint(faces[f], 0.5, 0.5), surfaces[k](0.5f, 0.5f));
      if (!used[f] && d < best) {
        best = d;
        nearest = f;
      }
    }
    used[nearest] = true;
    match.push_back(nearest);
    double worst = 0.0;
    for (int a = 0; a <= 6; ++a)
      for (int b = 0; b <= 6; ++b) {
        const float u = a / 6.0f, v = b / 6.0f;
        worst = std::max(worst, distance(surfacePoint(faces[nearest], u, v), surfaces[k](u, v)));
      }
    EXPECT_LT(worst, tolerance);
  }
  return match;
}

// The mesh of a patch lies on its face: vertex i + j * uSamples at the face's
// (i / (uSamples - 1), j / (vSamples - 1)).
void expectPatchMeshOnFace(const BezierPatch& patch, const TopoDS_Face& face, double tolerance) {
  const int nu = std::max(patch.uSamples, 2), nv = std::max(patch.vSamples, 2);
  ASSERT_EQ(patch.mesh.vertices.size(), static_cast<size_t>(nu * nv));
  double worst = 0.0;
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      const Vec3& p = patch.mesh.vertices[static_cast<size_t>(i + j * nu)].position;
      worst = std::max(worst, distance(surfacePoint(face, i / (nu - 1.0), j / (nv - 1.0)), p));
    }
  EXPECT_LT(worst, tolerance);
}

// Every `step`-th vertex of the meshes lies on one of the faces.
void expectMeshesOnFaces(const std::vector<const TriangleMesh*>& meshes, const std::vector<TopoDS_Face>& faces,
                         double tolerance, size_t step) {
  size_t checked = 0;
  for (const TriangleMesh* mesh : meshes)
    for (size_t k = 0; k < mesh->vertices.size(); k += step, ++checked) {
      const Vec3& p = mesh->vertices[k].position;
      ASSERT_LT(distanceToFaces(faces, filePointOf(p.x, p.y, p.z)), tolerance) << "vertex " << k;
    }
  EXPECT_GT(checked, 0u);
}

// The boundary edges of the patches (as their four control points) that no other patch
// shares and that do not collapse to a point: the openings of a surface sewn from them.
int unsharedPatchEdges(const std::vector<const BezierPatch*>& patches, float tolerance) {
  struct Edge {
    std::array<Vec3, 4> points;
  };
  std::vector<Edge> edges;
  for (const BezierPatch* patch : patches) {
    auto at = [&](int r, int c) { return *patch->controlPoint(r, c); };
    for (int side = 0; side < 4; ++side) {
      Edge edge;
      for (int k = 0; k < 4; ++k) {
        const int r = side == 0 ? 0 : side == 1 ? 3 : k;
        const int c = side == 2 ? 0 : side == 3 ? 3 : k;
        edge.points[k] = at(r, c);
      }
      edges.push_back(edge);
    }
  }
  auto same = [&](const Vec3& a, const Vec3& b) { return length(a - b) < tolerance; };
  auto matches = [&](const Edge& a, const Edge& b) {
    bool forward = true, backward = true;
    for (int k = 0; k < 4; ++k) {
      forward = forward && same(a.points[k], b.points[k]);
      backward = backward && same(a.points[k], b.points[3 - k]);
    }
    return forward || backward;
  };
  int open = 0;
  for (size_t i = 0; i < edges.size(); ++i) {
    const Edge& e = edges[i];
    if (same(e.points[0], e.points[1]) && same(e.points[1], e.points[2]) && same(e.points[2], e.points[3]))
      continue;
    bool shared = false;
    for (size_t j = 0; j < edges.size() && !shared; ++j) shared = j != i && matches(e, edges[j]);
    if (!shared) ++open;
  }
  return open;
}

class StepRoundTripTest : public ::testing::Test {
 protected:
  ScratchDirectory directory{"step_round_trip_test"};
  FakeWindow window;
  Camera camera;

  void SetUp() override {
    directory.enter();
    for (const char* name : {"new_teapot.bcbpf", "new_teapot_body.bcbpf", "new_teapot_handle.bcbpf",
                             "new_teapot_cover.bcbpf", "new_teapot_sprout.bcbpf"})
      std::filesystem::copy_file(std::filesystem::path(WORKBENCH_DATA_DIR) / name, name);
    useFakeWindow(&window);
  }
  void TearDown() override { useFakeWindow(nullptr); }

  // Writes the scene's surfaces and reads the file back; `tolerance` gets 1e-5 of the model.
  StepFileRead writeAndRead(const Scene& scene, const std::string& fileName, double& tolerance) {
    const ExactSurfaces surfaces = scene.exactSurfaces();
    tolerance = 1e-5 * modelSize(surfaces);
    const StepWriteReport report = writeStepFile(fileName, surfaces);
    EXPECT_TRUE(report.result.ok) << report.result.reason;
    EXPECT_EQ(report.bodies, static_cast<int>(surfaces.bodies.size()));
    StepFileRead read = readStepFile(fileName);
    EXPECT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.bodies.size(), surfaces.bodies.size());
    return read;
  }
};

// ---- Surface of revolution -------------------------------------------------------------

void expectRevolution(const RevolutionScene& scene, const StepFileRead& read, double tolerance) {
  ASSERT_EQ(read.bodies.size(), 1u);
  EXPECT_EQ(read.bodies[0].name, "Surface of revolution");
  const std::vector<TopoDS_Face> faces = facesOf(read.bodies[0].shape);
  const std::size_t count = scene.curve->segments.size();
  ASSERT_EQ(faces.size(), count);
  EXPECT_EQ(countOf(read.bodies[0].shape, TopAbs_SHELL), 1);
  // The face's u is the angle turned, its v the segment's parameter: trimmed at the angle.
  const double turn = scene.rotationAngle * kPi / 180.0;
  const Vec3 a = scene.axisStart->position, b = scene.axisEnd->position;
  std::vector<Evaluation> segments;
  for (std::size_t k = 0; k < count; ++k) {
    const BezierSegment& segment = *scene.curve->segments[k];
    segments.push_back([&segment, a, b, &scene](float u, float v) {
      return rotateAboutAxis(segment.evaluate(v), a, b, u * static_cast<float>(scene.rotationAngle));
    });
  }
  // expectFacesAre takes the face's parameters as (u, v) in [0, 1]: scale u to the angle.
  std::vector<TopoDS_Face> scaled = faces;
  for (const TopoDS_Face& face : faces) {
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    EXPECT_NEAR(u0, 0.0, 1e-9);
    EXPECT_NEAR(u1, turn, 1e-9);
    EXPECT_NEAR(v0, 0.0, 1e-9);
    EXPECT_NEAR(v1, 1.0, 1e-9);
  }
  for (size_t k = 0; k < count; ++k) {
    SCOPED_TRACE("segment " + std::to_string(k));
    // The face whose start and middle are this segment's.
    const Vec3 start = segments[k](0.0f, 0.0f), middle = segments[k](0.0f, 0.5f);
    const auto off = [&](const TopoDS_Face& f) {
      return distance(surfacePoint(f, 0.0, 0.0), start) + distance(surfacePoint(f, 0.0, 0.5), middle);
    };
    const TopoDS_Face& face = *std::min_element(faces.begin(), faces.end(), [&](const TopoDS_Face& a, const TopoDS_Face& b) {
      return off(a) < off(b);
    });
    double worst = 0.0;
    for (int i = 0; i <= 8; ++i)
      for (int j = 0; j <= 8; ++j) {
        const float u = i / 8.0f, v = j / 8.0f;
        worst = std::max(worst, distance(surfacePoint(face, u * turn, v), segments[k](u, v)));
      }
    EXPECT_LT(worst, tolerance);
  }
  expectMeshesOnFaces({&scene.mesh}, faces, tolerance, 7);
}

TEST_F(StepRoundTripTest, RevolutionAtTheDefaultsIsAClosedTurnOfTheTwoSegments) {
  RevolutionScene scene(camera);
  double tolerance = 0.0;
  const StepFileRead read = writeAndRead(scene, "prj1_part_a.step", tolerance);
  expectRevolution(scene, read, tolerance);
  // A full turn closes on its seams: only the circles of the profile's two ends (off the
  // axis at the defaults) stay open.
  EXPECT_EQ(freeEdgeCount(read.bodies[0].shape), 2);
}

TEST_F(StepRoundTripTest, RevolutionAfterAPointDraggedAndAPartTurn) {
  RevolutionScene scene(camera);
  scene.controlPoints[2]->position += Vec3(12.0f, -7.0f, 0.0f);
  scene.axisEnd->position += Vec3(0.0f, 25.0f, 0.0f);
  scene.rotationAngle = 250;
  scene.rebuildRequested = true;
  scene.applyPendingRebuild();
  double tolerance = 0.0;
  const StepFileRead read = writeAndRead(scene, "prj1_part_a.step", tolerance);
  expectRevolution(scene, read, tolerance);
  // Open along both cut sides (one edge per segment each) and the two end circles.
  EXPECT_EQ(freeEdgeCount(read.bodies[0].shape), 6);
}

TEST_F(StepRoundTripTest, RevolutionWithBothEndsOnTheAxisTurnsIntoAClosedSolid) {
  RevolutionScene scene(camera);
  // The default axis is vertical through (1, 1, 1): the profile now starts and ends on it.
  scene.controlPoints[0]->position = Vec3(1.0f, -10.0f, 1.0f);
  scene.controlPoints[6]->position = Vec3(1.0f, 70.0f, 1.0f);
  scene.rebuildRequested = true;
  scene.applyPendingRebuild();
  double tolerance = 0.0;
  const StepFileRead read = writeAndRead(scene, "prj1_part_a.step", tolerance);
  expectRevolution(scene, read, tolerance);
  const TopoDS_Shape& solid = read.bodies[0].shape;
  EXPECT_EQ(countOf(solid, TopAbs_SOLID), 1);
  EXPECT_EQ(freeEdgeCount(solid), 0);
  // Its volume is the one the drawn mesh encloses, up to the mesh's chords (36 rings).
  double meshVolume = 0.0;
  for (const MeshFace& face : scene.mesh.faces) {
    const Vec3 a = face.corners[0]->position, b = face.corners[1]->position, c = face.corners[2]->position;
    meshVolume += dot(a, cross(b, c)) / 6.0;
  }
  EXPECT_GT(volumeOf(solid), 0.0);
  EXPECT_NEAR(volumeOf(solid), std::fabs(meshVolume), 0.02 * std::fabs(meshVolume));
}

// After a joint is inserted into the profile, the file holds one face per segment, three now,
// and the surface it held before: every point of the two-segment surface lies on the faces
// read back within 1e-6 (its points are those of the split segments, up to their rounding
// to single precision).
TEST_F(StepRoundTripTest, RevolutionAfterAJointInsertedHoldsTheSameSurface) {
  RevolutionScene scene(camera);
  RevolutionScene before(camera);
  RevolutionScene::State s = scene.state();
  s.points = splitChainSegment(scene.curvePoints(), 1, 0.5);
  s.points.push_back(scene.axisStart->position);
  s.points.push_back(scene.axisEnd->position);
  scene.apply(s, ApplyScope::Everything);
  ASSERT_EQ(scene.curve->segments.size(), 3u);
  double tolerance = 0.0;
  const StepFileRead read = writeAndRead(scene, "prj1_part_a.step", tolerance);
  expectRevolution(scene, read, tolerance);
  const std::vector<TopoDS_Face> faces = facesOf(read.bodies[0].shape);
  const RevolvedProfile old = *before.exactSurfaces().bodies[0].revolution;
  double worst = 0.0;
  for (int segment = 0; segment < 2; ++segment)
    for (int i = 0; i <= 8; ++i)
      for (int j = 0; j <= 12; ++j) {
        const ExactPoint p = revolvedPoint(old, segment, i / 8.0, j * 30.0);
        worst = std::max(worst, distanceToFaces(faces, filePointOf(p.x, p.y, p.z)));
      }
  EXPECT_LT(worst, 1e-6) << modelSize(before.exactSurfaces());
}

// ---- Coons patch -----------------------------------------------------------------------

void expectCoons(const CoonsScene& scene, const StepFileRead& read, double tolerance) {
  ASSERT_EQ(read.bodies.size(), 1u);
  EXPECT_EQ(read.bodies[0].name, "Coons surface");
  const CoonsBoundary boundary{scene.bottomCurve, scene.topCurve, scene.rightCurve, scene.leftCurve};
  const std::vector<double> us = mergedJoints(static_cast<int>(scene.rightCurve.segments.size()),
                                              static_cast<int>(scene.leftCurve.segments.size()));
  const std::vector<double> vs = mergedJoints(static_cast<int>(scene.bottomCurve.segments.size()),
                                              static_cast<int>(scene.topCurve.segments.size()));
  std::vector<Evaluation> pieces;
  for (size_t j = 0; j + 1 < vs.size(); ++j)
    for (size_t i = 0; i + 1 < us.size(); ++i)
      pieces.push_back([=](float s, float t) {
        return coonsPoint(boundary, static_cast<float>(us[i] + s * (us[i + 1] - us[i])),
                          static_cast<float>(vs[j] + t * (vs[j + 1] - vs[j])));
      });
  const std::vector<TopoDS_Face> faces = facesOf(read.bodies[0].shape);
  expectFacesAre(faces, pieces, tolerance);
  // One face set sewn along the inner joints: the outline (one edge per piece along each
  // side) stays open.
  EXPECT_EQ(countOf(read.bodies[0].shape, TopAbs_SHELL), 1);
  EXPECT_EQ(freeEdgeCount(read.bodies[0].shape), static_cast<int>(2 * (us.size() - 1) + 2 * (vs.size() - 1)));
  expectMeshesOnFaces({&scene.mesh}, faces, tolerance, 5);
}

TEST_F(StepRoundTripTest, CoonsAtTheDefaultsIsFourBicubicPieces) {
  CoonsScene scene(camera);
  double tolerance = 0.0;
  const StepFileRead read = writeAndRead(scene, "prj1_part_c.step", tolerance);
  expectCoons(scene, read, tolerance);
}

TEST_F(StepRoundTripTest, CoonsAfterACornerAndAnInnerPointDragged) {
  CoonsScene scene(camera);
  scene.points[0]->position += Vec3(-20.0f, 35.0f, 10.0f);  // the corner of the right and bottom curves
  scene.points[9]->position += Vec3(5.0f, -40.0f, 0.0f);
  scene.rebuildRequested = true;
  scene.applyPendingRebuild();
  double tolerance = 0.0;
  const StepFileRead read = writeAndRead(scene, "prj1_part_c.step", tolerance);
  expectCoons(scene, read, tolerance);
}

TEST_F(StepRoundTripTest, CoonsOverTwoAndThreeSegmentsOnOppositeSides) {
  CoonsScene scene(camera);
  // The left curve split in three, the top one in three, at thirds of its segments' own.
  CoonsScene::State s = scene.state();
  BoundarySegments counts{2, 3, 3, 2};
  std::vector<Vec3> left = splitChainSegment(scene.curvePoints(BoundaryCurve::Left), 0, 0.375);
  std::vector<Vec3> top = splitChainSegment(scene.curvePoints(BoundaryCurve::Top), 1, 0.625);
  s.segments = counts;
  s.points.assign(static_cast<std::size_t>(boundaryPointCount(counts)), Vec3{});
  for (BoundaryCurve which : {BoundaryCurve::Right, BoundaryCurve::Top, BoundaryCurve::Left, BoundaryCurve::Bottom}) {
    const std::vector<Vec3> chain = which == BoundaryCurve::Left ? left
                                    : which == BoundaryCurve::Top ? top
                                                                  : scene.curvePoints(which);
    for (std::size_t k = 0; k < chain.size(); ++k)
      s.points[static_cast<std::size_t>(boundaryPointIndex(counts, which, static_cast<int>(k)))] = chain[k];
  }
  scene.apply(s, ApplyScope::Everything);
  double tolerance = 0.0;
  const StepFileRead read = writeAndRead(scene, "prj1_part_c.step", tolerance);
  // Joints at 1/3, 1/2 and 2/3 across both directions: 16 pieces.
  EXPECT_EQ(facesOf(read.bodies[0].shape).size(), 16u);
  expectCoons(scene, read, tolerance);
}

// ---- Patch objects ---------------------------------------------------------------------

// Each object's body: its name, its patches as faces, its openings as free edges.
void expectObjects(const ObjectEditScene& scene, const StepFileRead& read, double tolerance,
                   const std::vector<std::string>& names) {
  ASSERT_EQ(read.bodies.size(), scene.objects.size());
  for (size_t k = 0; k < scene.objects.size(); ++k) {
    SCOPED_TRACE(names[k]);
    const PatchObject& object = *scene.objects[k];
    EXPECT_EQ(read.bodies[k].name, names[k]);
    std::vector<Evaluation> patches;
    for (const auto& patch : object.patches) {
      const BezierPatch* p = patch.get();
      patches.push_back([p](float u, float v) { return p->evaluate(u, v); });
    }
    const std::vector<TopoDS_Face> faces = facesOf(read.bodies[k].shape);
    const std::vector<size_t> match = expectFacesAre(faces, patches, tolerance);
    for (size_t p = 0; p < match.size(); ++p)
      expectPatchMeshOnFace(*object.patches[p], faces[match[p]], tolerance);
    std::vector<const BezierPatch*> own;
    for (const auto& patch : object.patches) own.push_back(patch.get());
    EXPECT_EQ(freeEdgeCount(read.bodies[k].shape), unsharedPatchEdges(own, static_cast<float>(tolerance)));
  }
}

TEST_F(StepRoundTripTest, ObjectsAtTheDefaultsAreTheFourNamedTeapotParts) {
  ObjectEditScene scene(camera);
  double tolerance = 0.0;
  const StepFileRead read = writeAndRead(scene, "prj2.step", tolerance);
  expectObjects(scene, read, tolerance,
                {"new_teapot_body", "new_teapot_handle", "new_teapot_cover", "new_teapot_sprout"});
}

TEST_F(StepRoundTripTest, ObjectsAfterTurnsScalingAndAddedCubesAndTeapot) {
  ObjectEditScene scene(camera);
  PatchObject& body = *scene.objects[0];
  body.rotateY(35.0f);
  body.rotateX(-20.0f);
  body.scaleBy(1.5f, 0.7f, 1.2f);
  body.retessellate();
  // A cube as the Add button places it (ten times larger: edge 30), and one turned and
  // stretched to twice its length along x.
  scene.addObject(buildCube(camera));
  PatchObject& stretched = scene.addObject(buildCube(camera));
  stretched.rotateY(30.0f);
  stretched.rotateX(15.0f);
  stretched.scaleBy(2.0f, 1.0f, 1.0f);
  stretched.retessellate();
  auto teapot = loadPatchObject("new_teapot.bcbpf", camera);
  teapot->rotateX(90.0f);
  scene.addObject(std::move(teapot));

  double tolerance = 0.0;
  const StepFileRead read = writeAndRead(scene, "prj2.step", tolerance);
  expectObjects(scene, read, tolerance,
                {"new_teapot_body", "new_teapot_handle", "new_teapot_cover", "new_teapot_sprout",
                 "Cube 1", "Cube 2", "new_teapot"});
  // The cubes close: solids of positive volume, 30^3 and twice that.
  for (const auto& [index, volume] : {std::pair<size_t, double>{4, 27000.0}, {5, 54000.0}}) {
    const TopoDS_Shape& cube = read.bodies[index].shape;
    EXPECT_EQ(countOf(cube, TopAbs_SOLID), 1);
    EXPECT_EQ(freeEdgeCount(cube), 0);
    EXPECT_NEAR(volumeOf(cube), volume, 1e-6 * volume);
  }
}

// ---- Morph -----------------------------------------------------------------------------

void expectMorph(const MorphScene& scene, const StepFileRead& read, double tolerance) {
  ASSERT_EQ(read.bodies.size(), 1u);
  EXPECT_EQ(read.bodies[0].name, "new_teapot");
  std::vector<Evaluation> patches;
  std::vector<const BezierPatch*> own;
  for (const MorphedPatch& patch : scene.morphed.patches) {
    const BezierPatch* p = &patch.patch;
    patches.push_back([p](float u, float v) { return p->evaluate(u, v); });
    own.push_back(p);
  }
  // Sewn wherever the morphed patches meet: only the teapot's own openings stay free.
  EXPECT_EQ(freeEdgeCount(read.bodies[0].shape), unsharedPatchEdges(own, static_cast<float>(tolerance)));
  const std::vector<TopoDS_Face> faces = facesOf(read.bodies[0].shape);
  const std::vector<size_t> match = expectFacesAre(faces, patches, tolerance);
  for (size_t p = 0; p < match.size(); ++p)
    expectPatchMeshOnFace(scene.morphed.patches[p].patch, faces[match[p]], tolerance);
}

TEST_F(StepRoundTripTest, MorphAtTheDefaultsIsTheTeapotsThirtyTwoPatches) {
  MorphScene scene(camera);
  double tolerance = 0.0;
  const StepFileRead read = writeAndRead(scene, "prj2_B.step", tolerance);
  expectMorph(scene, read, tolerance);
  EXPECT_EQ(facesOf(read.bodies[0].shape).size(), 32u);
}

TEST_F(StepRoundTripTest, MorphAfterACornerDragged) {
  MorphScene scene(camera);
  scene.morphPoints[7]->position += Vec3(30.0f, 20.0f, -10.0f);
  scene.morphPoints[0]->position += Vec3(0.0f, -15.0f, 5.0f);
  scene.captureMorphTargets();
  scene.rebuildMorphed();
  double tolerance = 0.0;
  const StepFileRead read = writeAndRead(scene, "prj2_B.step", tolerance);
  expectMorph(scene, read, tolerance);
}

// ---- Nothing shown ---------------------------------------------------------------------

TEST_F(StepRoundTripTest, AnEmptyObjectSceneHasNothingToWrite) {
  ObjectEditScene scene(camera);
  scene.objects.clear();
  EXPECT_TRUE(scene.exactSurfaces().bodies.empty());
  const StepWriteReport report = writeStepFile("prj2.step", scene.exactSurfaces());
  EXPECT_FALSE(report.result.ok);
  EXPECT_EQ(report.result.reason, kNothingToWrite);
  EXPECT_FALSE(std::filesystem::exists("prj2.step"));
}

}  // namespace
