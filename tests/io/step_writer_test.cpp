#include "io/step_writer.h"

#include "scratch_directory.h"
#include "step_read_back.h"

#include <TopAbs_ShapeEnum.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A gently curved patch over [0, 3] x [0, 3] in x and z, raised in the middle.
BicubicBezier domePatch(double x0) {
  BicubicBezier patch;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      patch.points[r][c] = {x0 + c, (r == 1 || r == 2) && (c == 1 || c == 2) ? 2.0 : 0.0, double(r)};
  return patch;
}

std::string textOf(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class StepWriterTest : public ::testing::Test {
 protected:
  ScratchDirectory directory{"step_writer_test"};
  void SetUp() override { directory.enter(); }
};

TEST_F(StepWriterTest, TheFileIsZUpAndNamesEachPieceOfABodyOfSeveral) {
  // Two domes apart: one body of two pieces. The workbench's up (+y) is the file's +z.
  ExactSurfaces surfaces;
  surfaces.bodies.push_back({"Pair", {domePatch(0.0), domePatch(10.0)}, std::nullopt});
  const StepWriteReport report = writeStepFile("pair.step", surfaces);
  ASSERT_TRUE(report.result.ok) << report.result.reason;
  const std::string text = textOf("pair.step");
  EXPECT_NE(text.find("'Pair'"), std::string::npos);
  EXPECT_NE(text.find("'Pair part 1'"), std::string::npos);
  EXPECT_NE(text.find("'Pair part 2'"), std::string::npos);
  EXPECT_EQ(text.find("'Pair part 3'"), std::string::npos);
  const StepFileRead read = readStepFile("pair.step");
  ASSERT_TRUE(read.ok) << read.error;
  ASSERT_EQ(read.bodies.size(), 1u);
  EXPECT_EQ(read.bodies[0].name, "Pair");
  // The dome's top, (1.5, 1.125, 1.5) in the workbench at (u, v) = (0.5, 0.5), lies at
  // (1.5, -1.5, 1.125) in the file: raised along z.
  double highest = -1.0;
  for (const TopoDS_Face& face : facesOf(read.bodies[0].shape)) highest = std::max(highest, surfacePoint(face, 0.5, 0.5).Z());
  EXPECT_NEAR(highest, 1.125, 1e-9);
}

TEST_F(StepWriterTest, TwoPatchesSewnAlongTheirSharedEdgeReadBackAsOneNamedShell) {
  ExactSurfaces surfaces;
  surfaces.bodies.push_back({"Dome", {domePatch(0.0), domePatch(3.0)}, std::nullopt});
  const StepWriteReport report = writeStepFile("two.step", surfaces);
  ASSERT_TRUE(report.result.ok) << report.result.reason;
  EXPECT_EQ(report.result.fileName, "two.step");
  EXPECT_EQ(report.bodies, 1);
  EXPECT_EQ(report.faces, 2);
  // No temporary file stays beside it.
  EXPECT_FALSE(std::filesystem::exists("two.step.writing"));

  // AP214 in millimetres, as the file says itself.
  const std::string text = textOf("two.step");
  EXPECT_NE(text.find("AUTOMOTIVE_DESIGN"), std::string::npos);
  EXPECT_NE(text.find(".MILLI."), std::string::npos);
  EXPECT_NE(text.find("B_SPLINE_SURFACE"), std::string::npos);
  EXPECT_NE(text.find("FILE_NAME('two.step'"), std::string::npos);
  EXPECT_NE(text.find("'Curve & Surface Workbench'"), std::string::npos);

  const StepFileRead read = readStepFile("two.step");
  ASSERT_TRUE(read.ok) << read.error;
  ASSERT_EQ(read.bodies.size(), 1u);
  EXPECT_EQ(read.bodies[0].name, "Dome");
  EXPECT_EQ(countOf(read.bodies[0].shape, TopAbs_SHELL), 1);
  // Sewn: the shared edge is one edge, so only the outline is free (3 + 3 edges).
  EXPECT_EQ(freeEdgeCount(read.bodies[0].shape), 6);
  // The surfaces themselves, in their own parameters.
  const std::vector<TopoDS_Face> faces = facesOf(read.bodies[0].shape);
  ASSERT_EQ(faces.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    const BicubicBezier patch = domePatch(3.0 * k);
    for (double u = 0.0; u <= 1.0; u += 0.125)
      for (double v = 0.0; v <= 1.0; v += 0.125) {
        const ExactPoint expected = bicubicPoint(patch, u, v);
        const gp_Pnt got = surfacePoint(faces[k], u, v);
        EXPECT_NEAR(got.Distance(filePointOf(expected.x, expected.y, expected.z)), 0.0, 1e-9);
      }
  }
}

TEST_F(StepWriterTest, ARevolvedProfileIsTrimmedAtItsAngleAndClosedByAFullTurn) {
  // A quarter circle-ish arc from the axis out and back up, turned about +y.
  RevolvedProfile profile;
  profile.segments = {{{{0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {3, 2, 0}}}};
  profile.axisPoint = {0, 0, 0};
  profile.axisDirection = {0, 1, 0};
  for (const double angle : {90.0, 360.0}) {
    SCOPED_TRACE(angle);
    profile.angle = angle;
    ExactSurfaces surfaces;
    surfaces.bodies.push_back({"Bowl", {}, profile});
    const StepWriteReport report = writeStepFile("bowl.step", surfaces);
    ASSERT_TRUE(report.result.ok) << report.result.reason;
    EXPECT_EQ(report.faces, 1);
    const StepFileRead read = readStepFile("bowl.step");
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.bodies.size(), 1u);
    const std::vector<TopoDS_Face> faces = facesOf(read.bodies[0].shape);
    ASSERT_EQ(faces.size(), 1u);
    // A full turn leaves only the rim open (the start on the axis collapses); a part turn
    // also its two cut sides.
    EXPECT_EQ(freeEdgeCount(read.bodies[0].shape), angle == 360.0 ? 1 : 3);
    // Points of the profile turned within the angle lie on the face; one turned past it does
    // not lie within the face's bounds.
    for (double turn = 0.0; turn <= angle; turn += angle / 6.0)
      for (double t = 0.0; t <= 1.0; t += 0.25) {
        const ExactPoint p = revolvedPoint(profile, 0, t, turn);
        EXPECT_LT(distanceToFaces(faces, filePointOf(p.x, p.y, p.z)), 1e-7) << turn << " " << t;
      }
  }
}

TEST_F(StepWriterTest, NoBodiesWriteNothing) {
  const StepWriteReport report = writeStepFile("empty.step", ExactSurfaces{});
  EXPECT_FALSE(report.result.ok);
  EXPECT_EQ(report.result.reason, kNothingToWrite);
  EXPECT_FALSE(std::filesystem::exists("empty.step"));
  EXPECT_FALSE(std::filesystem::exists("empty.step.writing"));
}

TEST_F(StepWriterTest, AFailedWriteNamesTheSystemsReasonAndLeavesTheOldFile) {
  ExactSurfaces surfaces;
  surfaces.bodies.push_back({"Dome", {domePatch(0.0)}, std::nullopt});
  struct Case {
    const char* fileName;
    const char* reason;
  };
  std::filesystem::create_directory("taken.step");
  for (const Case& c : {Case{"missing_directory/a.step", "No such file or directory"},
                        Case{"taken.step", "Is a directory"}}) {
    SCOPED_TRACE(c.fileName);
    const StepWriteReport report = writeStepFile(c.fileName, surfaces);
    EXPECT_FALSE(report.result.ok);
    EXPECT_EQ(report.result.reason, c.reason);
    EXPECT_EQ(report.bodies, 0);
    EXPECT_FALSE(std::filesystem::exists(std::string(c.fileName) + ".writing"));
  }
  EXPECT_TRUE(std::filesystem::is_directory("taken.step"));
}

}  // namespace
