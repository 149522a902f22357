// What a composite curve sends to GL: its polylines, colour and width.
#include "geometry/curves/composite_curve.h"
#include "render/curve_drawing.h"

#include "gl_test_window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test starts from reset GL state and a cleared frame, with the camera's matrices loaded
// before anything is drawn. The camera faces the z = 0 plane, where both test segments lie, so the
// same matrices serve the drawing and the projected joint.
class CurveDrawGL : public ::testing::Test {
 protected:
  void SetUp() override {
    gltest::resetState();
    gltest::clearFrame();
    camera.position = {5.0f, 2.0f, -40.0f};
    camera.yaw = 90.0f;
    camera.pitch = 0.0f;
    gltest::loadProjection(camera);
    gltest::loadCameraModelview(camera);
  }

  // The second segment starts at (6, 0, 0), where the first ends, and leaves in the same
  // direction: both control legs at the joint are (2, -5, 0).
  static CompositeCurve twoSegments() {
    CompositeCurve curve(std::make_unique<BezierSegment>(Vec3{0, 0, 0}, Vec3{2, 5, 0},
                                                         Vec3{4, 5, 0}, Vec3{6, 0, 0}, 10));
    curve.addSegment(std::make_unique<BezierSegment>(Vec3{6, 0, 0}, Vec3{8, -5, 0},
                                                     Vec3{10, -5, 0}, Vec3{12, 0, 0}, 10));
    return curve;
  }

  Camera camera;
};

TEST_F(CurveDrawGL, ColourAndWidthFollowTheFlags) {
  // The flags meet only in the width: with both set, the highlight colour stays but thin wins,
  // giving 1 rather than 5.
  const struct {
    bool highlighted, thin;
    float r, g, b, width;
  } cases[] = {
      {false, false, 0.1f, 0.9f, 0.1f, 3.0f},
      {true, false, 1.0f, 0.64f, 0.1f, 5.0f},
      {false, true, 0.1f, 0.9f, 0.1f, 1.0f},
      {true, true, 1.0f, 0.64f, 0.1f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "highlighted " << c.highlighted << " thin " << c.thin);
    CompositeCurve curve = twoSegments();
    curve.highlighted = c.highlighted;
    curve.thin = c.thin;
    // Lighting starts off, so finding it on afterwards shows that drawCurve enabled it.
    glDisable(GL_LIGHTING);
    drawCurve(curve);
    GLfloat colour[4], width;
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(colour[0], c.r);
    EXPECT_FLOAT_EQ(colour[1], c.g);
    EXPECT_FLOAT_EQ(colour[2], c.b);
    EXPECT_FLOAT_EQ(colour[3], 1.0f);
    EXPECT_FLOAT_EQ(width, c.width);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));  // each polyline is drawn unlit, then lighting is back
  }
}

TEST_F(CurveDrawGL, EachSegmentDrawsItsOwnStripAndTheJointTwice) {
  CompositeCurve curve = twoSegments();
  curve.resampleAll(80);
  const gltest::Feedback drawn = gltest::captureFeedback([&curve] { drawCurve(curve); });
  ASSERT_FALSE(drawn.overflow);
  // 41 points per segment: 40 line pieces each.
  ASSERT_EQ(drawn.lines.size(), 80u);

  // Feedback vertices and the projected joint are both in window coordinates, so they compare
  // without flipping y.
  double x, y, depth;
  ASSERT_TRUE(gltest::projectToWindow({6, 0, 0}, x, y, depth));
  // The joint ends the 40th piece and starts the 41st.
  for (const Vec3& end : {drawn.lines[39][1], drawn.lines[40][0]}) {
    EXPECT_NEAR(end.x, x, 1e-3);
    EXPECT_NEAR(end.y, y, 1e-3);
  }
  // The pieces of one strip join up.
  for (std::size_t i = 1; i < drawn.lines.size(); ++i) {
    // Piece 40 opens the second strip, so it shares no sent vertex with piece 39; the joint was
    // checked above within a tolerance.
    if (i == 40) continue;
    EXPECT_EQ(drawn.lines[i][0].x, drawn.lines[i - 1][1].x);
    EXPECT_EQ(drawn.lines[i][0].y, drawn.lines[i - 1][1].y);
  }
}

}  // namespace
