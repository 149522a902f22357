// The curve scenes' curves of any number of segments: saved and reopened as they were, the
// Coons surface over curves of different counts on opposite sides, and joints inserted at the
// pointer and removed again in both editors, each one undo step.
#include "app/workspace_capture.h"
#include "app/world.h"
#include "geometry/curves/curve_joint_edits.h"
#include "geometry/exact/exact_surfaces.h"
#include "geometry/surfaces/coons_bezier_pieces.h"
#include "geometry/view/view_transform.h"
#include "io/off_writer.h"
#include "platform/window_system.h"
#include "scenes/coons_scene.h"
#include "scenes/revolution_scene.h"

#include "data_files_fixture.h"
#include "world_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

class CurveSegmentsTest : public DataFilesFixture {
 protected:
  CurveSegmentsTest() : DataFilesFixture("curve_segments_test") {}
};

std::string sessionText(const World& world) { return workspaceText(world.scenes(), world.captureWorkspace()); }

std::string offText(const Scene& scene) {
  std::ostringstream out;
  OffWriter::write(out, scene.exportMeshes());
  return out.str();
}

// `chain` made `segments` long: joints inserted into its last segment at 0.3 of it, or removed
// from its end, one at a time, the shares of the parameter kept.
CurveChain withSegments(CurveChain chain, int segments) {
  while (chainSegments(chain.points.size()) > segments) chain = removeChainJoint(chain, chainSegments(chain.points.size()) - 1);
  while (chainSegments(chain.points.size()) < segments) chain = insertChainJoint(chain, chainSegments(chain.points.size()) - 1, 0.3);
  return chain;
}

// The Coons scene's state with each curve made `counts` segments long from its own chain.
CoonsScene::State coonsWithSegments(const CoonsScene& scene, const BoundarySegments& counts) {
  CoonsScene::State s = scene.state();
  s.segments = counts;
  s.points.assign(static_cast<std::size_t>(boundaryPointCount(counts)), Vec3{});
  for (int slot = 0; slot < 4; ++slot) {
    const auto which = static_cast<BoundaryCurve>(slot);
    const CurveChain chain = withSegments(scene.curveChain(which), counts[static_cast<std::size_t>(slot)]);
    for (std::size_t k = 0; k < chain.points.size(); ++k)
      s.points[static_cast<std::size_t>(boundaryPointIndex(counts, which, static_cast<int>(k)))] = chain.points[k];
    s.breaks[static_cast<std::size_t>(slot)] = chain.breaks;
  }
  return s;
}

RevolutionScene::State revolutionWithSegments(const RevolutionScene& scene, int segments) {
  RevolutionScene::State s = scene.state();
  const CurveChain chain = withSegments(scene.curveChain(), segments);
  s.points = chain.points;
  s.breaks = chain.breaks;
  s.points.push_back(scene.axisStart->position);
  s.points.push_back(scene.axisEnd->position);
  return s;
}

TEST_F(CurveSegmentsTest, SessionsWithOneTwoAndSevenSegmentsPerCurveReopenAsSaved) {
  const struct {
    int revolution;
    BoundarySegments coons;
  } cases[] = {{1, {1, 1, 1, 1}}, {2, {2, 2, 2, 2}}, {7, {7, 7, 7, 7}}, {7, {1, 7, 2, 3}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.revolution) + " segments");
    World world;
    RevolutionScene& revolution = world.scene<RevolutionScene>();
    CoonsScene& coons = world.scene<CoonsScene>();
    revolution.apply(revolutionWithSegments(revolution, c.revolution), ApplyScope::Everything);
    coons.apply(coonsWithSegments(coons, c.coons), ApplyScope::Everything);
    ASSERT_EQ(revolution.curveSegments(), c.revolution);
    ASSERT_EQ(static_cast<int>(revolution.curve->segments.size()), c.revolution);
    ASSERT_EQ(coons.segments, c.coons);
    ASSERT_EQ(static_cast<int>(coons.topCurve.segments.size()), c.coons[1]);

    const std::string saved = sessionText(world);
    // Two segments each, as every earlier file had, write no counts, and equal shares none.
    const bool defaults = c.revolution == 2 && c.coons == BoundarySegments{2, 2, 2, 2};
    EXPECT_EQ(saved.find("\nsegments ") == std::string::npos, defaults);
    // Joints inserted (beyond two segments) divide their segment's share: those are written.
    const bool inserted = c.revolution > 2 || *std::max_element(c.coons.begin(), c.coons.end()) > 2;
    EXPECT_EQ(saved.find("\nbreaks ") != std::string::npos, inserted);
    EXPECT_EQ(revolution.curve->breaks.empty(), c.revolution <= 2);
    world.saveSession("curves.session");
    world.finishWrites();
    World reopened;
    ASSERT_TRUE(reopened.openSession("curves.session")) << reopened.statusLine().visibleText();
    EXPECT_EQ(sessionText(reopened), saved);
    EXPECT_EQ(reopened.scene<RevolutionScene>().state().points, revolution.state().points);
    EXPECT_EQ(reopened.scene<CoonsScene>().state().points, coons.state().points);
    EXPECT_EQ(offText(reopened.scene<RevolutionScene>()), offText(revolution));
    EXPECT_EQ(offText(reopened.scene<CoonsScene>()), offText(coons));
  }
}

TEST_F(CurveSegmentsTest, CountsOutOfRangeAreRefusedWithTheirLine) {
  World world;
  const std::string good = sessionText(world);
  const auto with = [&good](const std::string& section, const std::string& item) {
    std::string text = good;
    text.insert(text.find("\n" + section + "\n") + section.size() + 2, item);
    return text;
  };
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {with("revolution", "segments 0\n"), "line 5: revolution segments: out of range 1..64"},
      {with("revolution", "segments 65\n"), "line 5: revolution segments: out of range 1..64"},
      {with("coons", "segments 2 2 65 2\n"), "coons segments: out of range 1..64"},
      // Three segments need 3 * 3 + 1 curve points and the axis: the two-segment list is short.
      {with("revolution", "segments 3\n"), "revolution point 9: expected \"point\""},
      {with("revolution", "segments 3\nbreaks 0.5 0.25\n"), "line 6: revolution breaks: not rising within 0..1"},
      {with("revolution", "segments 3\nbreaks 0.5 1\n"), "line 6: revolution breaks: not rising within 0..1"},
      {with("revolution", "segments 3\nbreaks 0.5\n"), "line 7: revolution breaks: expected a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    {
      std::ofstream out("counts.session", std::ios::binary);
      out << c.text;
    }
    EXPECT_FALSE(world.openSession("counts.session"));
    EXPECT_NE(world.statusLine().visibleText().find(c.error), std::string::npos) << world.statusLine().visibleText();
    EXPECT_EQ(sessionText(world), good);
  }
}

// Curves of two and three segments on opposite sides (and one and seven on the others): the
// surface builds, and its exact pieces, split at the union of the opposite sides' joints,
// pass through every vertex of the mesh.
TEST_F(CurveSegmentsTest, CoonsOverDifferentCountsOnOppositeSidesMatchesItsExactPieces) {
  World world;
  CoonsScene& scene = world.scene<CoonsScene>();
  for (const BoundarySegments counts : {BoundarySegments{2, 2, 3, 2}, BoundarySegments{2, 1, 3, 7}}) {
    scene.apply(World().scene<CoonsScene>().state(), ApplyScope::Everything);
    SCOPED_TRACE(std::to_string(counts[2]) + " " + std::to_string(counts[3]));
    scene.apply(coonsWithSegments(scene, counts), ApplyScope::Everything);
    // Right and left cut u, bottom and top cut v, each at its own shares.
    ASSERT_FALSE(scene.leftCurve.breaks.empty());
    const std::vector<double> us = mergedJoints(scene.rightCurve, scene.leftCurve);
    const std::vector<double> vs = mergedJoints(scene.bottomCurve, scene.topCurve);
    EXPECT_EQ(us.size(), static_cast<std::size_t>(counts[2] + 1));  // the right curve's 1/2 is the left's
    const std::vector<BicubicBezier> pieces = scene.exactSurfaces().bodies.at(0).patches;
    ASSERT_EQ(pieces.size(), (us.size() - 1) * (vs.size() - 1));
    const int nu = scene.uSamples, nv = scene.vSamples;
    ASSERT_EQ(scene.mesh.vertices.size(), static_cast<std::size_t>(nu * nv));
    double worst = 0.0;
    for (int j = 0; j < nv; ++j)
      for (int i = 0; i < nu; ++i) {
        const double u = static_cast<double>(i) / (nu - 1), v = static_cast<double>(j) / (nv - 1);
        const std::size_t a = static_cast<std::size_t>(std::upper_bound(us.begin(), us.end() - 1, u) - us.begin()) - 1;
        const std::size_t b = static_cast<std::size_t>(std::upper_bound(vs.begin(), vs.end() - 1, v) - vs.begin()) - 1;
        const BicubicBezier& piece = pieces[b * (us.size() - 1) + a];
        const ExactPoint p = bicubicPoint(piece, (u - us[a]) / (us[a + 1] - us[a]), (v - vs[b]) / (vs[b + 1] - vs[b]));
        const Vec3& q = scene.mesh.vertices[static_cast<std::size_t>(j * nu + i)].position;
        worst = std::max(worst, std::hypot(p.x - q.x, p.y - q.y, p.z - q.z));
      }
    // Single-precision evaluation of curves 150 across.
    EXPECT_LT(worst, 1e-3);
  }
}

// The window pixel (GLUT coordinates, y from the top) where a model point shows.
std::pair<int, int> pixelOf(const Camera& camera, const Vec3& p) {
  const auto w = projectToWindow(viewTransform(camera, 1024, 768), {p.x, p.y, p.z});
  return {static_cast<int>(std::lround(w->x)), static_cast<int>(std::lround(768 - w->y))};
}

// The largest distance between the first segment of `before` and the first two of `after`,
// split from it at t, at 101 places along it; and between the later segments, point for point.
double largestGapAfterSplit(const std::vector<Vec3>& before, const std::vector<Vec3>& after, double t) {
  const BezierSegment old(before[0], before[1], before[2], before[3], 0);
  const BezierSegment left(after[0], after[1], after[2], after[3], 0), right(after[3], after[4], after[5], after[6], 0);
  double worst = 0.0;
  for (int i = 0; i <= 100; ++i) {
    const double s = i / 100.0;
    const Vec3 now = s <= t ? left.evaluate(static_cast<float>(s / t)) : right.evaluate(static_cast<float>((s - t) / (1.0 - t)));
    worst = std::max(worst, static_cast<double>(length(old.evaluate(static_cast<float>(s)) - now)));
  }
  for (std::size_t k = 4; k < before.size(); ++k) worst = std::max(worst, static_cast<double>(length(before[k] - after[k + 3])));
  return worst;
}

// In each editor: I with the pointer on the curve adds a joint there without moving the curve,
// Delete on that joint takes it out again, and each is one undo step back to the state before.
TEST_F(CurveSegmentsTest, IInsertsAJointAtThePointerAndDeleteRemovesItEachOneUndoStep) {
  World world;
  WorldDriver drive(world, window);
  const auto settle = [&world] {
    for (int tick = 0; tick < 2000 && world.activeScene().cameraFlying(); ++tick) world.update();
    world.update();
  };
  struct Editor {
    const char* name;
    std::function<void()> open;
    std::function<std::vector<Vec3>()> chain;
  };
  const Editor editors[] = {
      {"revolution",
       [&] { drive.click(&RevolutionScene::editCurveButton); },
       [&] { return drive.read<RevolutionScene>().curvePoints(); }},
      {"coons top",
       [&] { drive.click(&CoonsScene::editTopButton); },
       [&] { return drive.read<CoonsScene>().curvePoints(BoundaryCurve::Top); }},
  };
  for (const Editor& editor : editors) {
    SCOPED_TRACE(editor.name);
    // Outside the editor, nothing happens.
    if (std::string(editor.name) == "revolution") drive.show<RevolutionScene>();
    else drive.show<CoonsScene>();
    const std::string closed = sessionText(world);
    world.insertJointAtPointer();
    EXPECT_EQ(sessionText(world), closed);

    editor.open();
    settle();
    const std::vector<Vec3> before = editor.chain();
    const std::string start = sessionText(world);
    // The pointer where the first segment shows at its parameter 0.3.
    const BezierSegment first(before[0], before[1], before[2], before[3], 10);
    const auto [x, y] = pixelOf(world.camera(), first.samples[3]);
    world.onPassiveMotion(x, y);
    world.insertJointAtPointer();
    const std::vector<Vec3> inserted = editor.chain();
    ASSERT_EQ(inserted.size(), before.size() + 3);
    EXPECT_EQ(world.statusLine().visibleText(), "Joint inserted");
    // The same curve (single-precision points and evaluation, 150 units across), its new
    // joint near the pointer; t read back from where the split put the first inner point.
    const double t = length(inserted[1] - before[0]) / length(before[1] - before[0]);
    EXPECT_NEAR(t, 0.3, 0.01);
    EXPECT_LT(largestGapAfterSplit(before, inserted, t), 1e-4);
    EXPECT_LT(length(inserted[3] - first.samples[3]), 0.5f);

    // Delete on the new joint: back to the curve as it was, up to the single-precision
    // rounding of the points in between (1e-4 on coordinates up to 141).
    const auto [jx, jy] = pixelOf(world.camera(), inserted[3]);
    world.onPassiveMotion(jx, jy);
    world.removeJointAtPointer();
    const std::vector<Vec3> removed = editor.chain();
    ASSERT_EQ(removed.size(), before.size());
    EXPECT_EQ(world.statusLine().visibleText(), "Joint removed");
    for (std::size_t k = 0; k < before.size(); ++k) EXPECT_LT(length(removed[k] - before[k]), 1e-4f) << k;

    // Each was one undo step.
    ASSERT_TRUE(world.undoActiveScene());
    EXPECT_EQ(editor.chain(), inserted);
    ASSERT_TRUE(world.undoActiveScene());
    EXPECT_EQ(sessionText(world), start);
    ASSERT_TRUE(world.redoActiveScene());
    EXPECT_EQ(editor.chain(), inserted);

    // A two-segment curve keeps its joints: Delete on one of them changes nothing.
    world.undoActiveScene();
    const auto [ox, oy] = pixelOf(world.camera(), before[3]);
    world.onPassiveMotion(ox, oy);
    world.removeJointAtPointer();
    EXPECT_EQ(sessionText(world), start);
    EXPECT_EQ(world.statusLine().visibleText(), "Joint kept: the curve keeps at least two segments");
    editor.open();  // closes the editor again
    settle();
  }
}

}  // namespace
