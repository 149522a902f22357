// The analysis views as drawn: zebra stripes that run on across a smooth seam and break at a
// crease, curvature colours of a cylinder, the legend.
#include "geometry/surfaces/bezier_patch.h"
#include "geometry/curves/composite_curve.h"
#include "geometry/surfaces/revolution_sweep.h"
#include "geometry/analysis/surface_analysis.h"
#include "geometry/surfaces/surface_samples.h"
#include "render/analysis_drawing.h"
#include "ui/curvature_legend.h"
#include "ui/overlay_2d.h"

#include "gl_test_window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The cubic Bezier ordinates of z = c x^2 + d x over [a, b]: the polar form with k copies of
// b and 3 - k of a.
double ordinate(double c, double d, double a, double b, int k) {
  const double x[3] = {k > 0 ? b : a, k > 1 ? b : a, k > 2 ? b : a};
  return c * (x[0] * x[1] + x[0] * x[2] + x[1] * x[2]) / 3.0 + d * (x[0] + x[1] + x[2]) / 3.0;
}

// A patch of z = c x^2 + d x over x in [a, b], y in [-1.5, 1.5] (rows along y), owning its
// points.
struct Sheet {
  std::array<Vec3, 16> points;
  std::unique_ptr<BezierPatch> patch;
  SurfaceAnalysis analysis;

  Sheet(double c, double d, double a, double b) {
    std::array<Vec3*, 16> refs{};
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 4; ++k) {
        const std::size_t n = static_cast<std::size_t>(4 * r + k);
        points[n] = {static_cast<float>(a + (b - a) * k / 3.0), -1.5f + static_cast<float>(r),
                     static_cast<float>(ordinate(c, d, a, b, k))};
        refs[n] = &points[n];
      }
    patch = std::make_unique<BezierPatch>(refs);
    patch->uSamples = 12;
    patch->vSamples = 12;
    patch->tessellate();
    analysis.refresh({&patch->mesh},
                     [this](std::size_t, std::vector<SurfaceSample>& s) { patchSurfaceSamples(*patch, s); },
                     AnalysisView::Zebra, false);
  }
};

// The stripe coordinate s (after the texture matrix) of every vertex drawn, by its window
// position rounded to a hundredth of a pixel, captured in feedback mode.
std::map<std::pair<long, long>, float> stripeCoordinates(const SurfaceAnalysis& analysis) {
  std::vector<GLfloat> buffer(1 << 20);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  drawAnalysedSurface(analysis, AnalysisView::Zebra);
  const GLint used = glRenderMode(GL_RENDER);
  std::map<std::pair<long, long>, float> out;
  EXPECT_GT(used, 0);
  constexpr int kVertexFloats = 3 + 4 + 4;  // window x y z, RGBA, s t r q
  for (GLint at = 0; at < used;) {
    const GLint token = static_cast<GLint>(buffer[static_cast<std::size_t>(at++)]);
    if (token != GL_POLYGON_TOKEN) {
      ADD_FAILURE() << "unexpected feedback token " << token;
      break;
    }
    const GLint count = static_cast<GLint>(buffer[static_cast<std::size_t>(at++)]);
    for (GLint v = 0; v < count; ++v, at += kVertexFloats) {
      const GLfloat* p = &buffer[static_cast<std::size_t>(at)];
      out[{std::lround(p[0] * 100.0f), std::lround(p[1] * 100.0f)}] = p[7] / p[10];
    }
  }
  return out;
}

class AnalysisDrawGL : public ::testing::Test {
 protected:
  void SetUp() override {
    gltest::resetState();
    gltest::clearFrame();
    // In front of the sheets at z = 0, looking along +z.
    camera.position = {0.0f, 0.0f, -8.0f};
    camera.yaw = 90.0f;
    camera.pitch = 0.0f;
    gltest::loadProjection(camera);
    gltest::loadCameraModelview(camera);
  }

  // The largest difference of the stripe coordinate between vertices of `a` and `b` drawn at
  // the same window position (the seam), and how many there are.
  std::pair<float, int> seamJump(const Sheet& a, const Sheet& b) {
    const auto left = stripeCoordinates(a.analysis);
    const auto right = stripeCoordinates(b.analysis);
    float jump = 0.0f;
    int shared = 0;
    for (const auto& [where, s] : left) {
      const auto other = right.find(where);
      if (other == right.end()) continue;
      ++shared;
      jump = std::max(jump, std::fabs(s - other->second));
    }
    return {jump, shared};
  }

  Camera camera;
};

TEST_F(AnalysisDrawGL, ZebraStripesRunOnAcrossASmoothSeamAndBreakAtACrease) {
  const Sheet left(0.4, 0.0, -2.0, 0.0);
  const Sheet smooth(0.4, 0.0, 0.0, 2.0);   // the same parabola on: the normals agree
  const Sheet creased(0.4, 0.6, 0.0, 2.0);  // the slope jumps by 0.6 at x = 0
  const auto [smoothJump, smoothShared] = seamJump(left, smooth);
  const auto [creaseJump, creaseShared] = seamJump(left, creased);
  EXPECT_EQ(smoothShared, 12);  // the seam's vertices
  EXPECT_EQ(creaseShared, 12);
  EXPECT_LT(smoothJump, 1e-3f);
  EXPECT_GT(creaseJump, 0.2f);  // a fifth of a stripe pair and more

  // Drawn, the stripes show: dark and light pixels over the sheets.
  drawAnalysedSurface(left.analysis, AnalysisView::Zebra);
  drawAnalysedSurface(creased.analysis, AnalysisView::Zebra);
  const gltest::Image image = gltest::readBackBuffer();
  int dark = 0, light = 0;
  for (int y = 0; y < image.height; y += 2)
    for (int x = 0; x < image.width; x += 2) {
      const unsigned char* p = image.at(x, y);
      if (p[0] == p[1] && p[1] == p[2] && p[0] < 40) ++dark;
      if (p[0] == p[1] && p[1] == p[2] && p[0] > 220) ++light;
    }
  EXPECT_GT(dark, 1000);
  EXPECT_GT(light, 1000);
}

// A cylinder about the vertical axis x = 0, z = 0 from a straight profile at radius 2.
struct Cylinder {
  std::unique_ptr<CompositeCurve> profile;
  TriangleMesh mesh;
  SurfaceAnalysis analysis;
  const Vec3 axisStart{0, -3, 0}, axisEnd{0, 3, 0};
  SweepSettings settings;

  Cylinder() {
    std::vector<Vec3> p;
    for (int k = 0; k <= 6; ++k) p.push_back({2.0f, -3.0f + static_cast<float>(k), 0.0f});
    profile = std::make_unique<CompositeCurve>(std::make_unique<BezierSegment>(p[0], p[1], p[2], p[3], 4));
    profile->addSegment(std::make_unique<BezierSegment>(p[3], p[4], p[5], p[6], 4));
    settings.curveSamples = 20;
    sweepRevolution(*profile, axisStart, axisEnd, settings, mesh);
  }
  void refresh(AnalysisView view) {
    analysis.refresh({&mesh},
                     [this](std::size_t, std::vector<SurfaceSample>& s) {
                       revolutionSurfaceSamples(*profile, axisStart, axisEnd, settings, s);
                     },
                     view, false);
  }
};

TEST_F(AnalysisDrawGL, CylinderIsOneCurvatureColourAlongItsLength) {
  camera.position = {0.0f, 0.0f, -16.0f};  // the whole cylinder in view
  gltest::loadCameraModelview(camera);
  Cylinder cylinder;
  cylinder.refresh(AnalysisView::MeanCurvature);
  EXPECT_NEAR(cylinder.analysis.range(), 0.25f, 1e-5f);  // 1 / (2 r)
  drawAnalysedSurface(cylinder.analysis, AnalysisView::MeanCurvature);
  const gltest::Image mean = gltest::readBackBuffer();

  // Down the middle of the cylinder's picture: one saturated colour from end to end (every
  // value is the range: red or blue, as the sweep's front side faces out or in).
  double x = 0.0, yTop = 0.0, yBottom = 0.0, depth = 0.0;
  ASSERT_TRUE(gltest::projectToWindow({0.0f, 2.8f, -2.0f}, x, yTop, depth));
  ASSERT_TRUE(gltest::projectToWindow({0.0f, -2.8f, -2.0f}, x, yBottom, depth));
  const int column = static_cast<int>(std::lround(x));
  ASSERT_TRUE(column >= 0 && column < mean.width && yBottom >= 0.0 && yTop < mean.height);
  const unsigned char* first = mean.at(column, static_cast<int>(yBottom));

  EXPECT_TRUE((first[0] > 240 && first[1] < 15 && first[2] < 15) ||
              (first[2] > 240 && first[0] < 15 && first[1] < 15))
      << int(first[0]) << " " << int(first[1]) << " " << int(first[2]);
  int rows = 0;
  for (int y = static_cast<int>(yBottom); y <= static_cast<int>(yTop); ++y, ++rows) {
    const unsigned char* p = mean.at(column, y);
    for (int channel = 0; channel < 3; ++channel) ASSERT_NEAR(p[channel], first[channel], 2) << y;
  }
  EXPECT_GT(rows, 100);

  // K = 0 everywhere: the scale's white.
  gltest::clearFrame();
  cylinder.refresh(AnalysisView::GaussianCurvature);
  drawAnalysedSurface(cylinder.analysis, AnalysisView::GaussianCurvature);
  const gltest::Image gaussian = gltest::readBackBuffer();
  for (int y = static_cast<int>(yBottom); y <= static_cast<int>(yTop); y += 7) {
    const unsigned char* p = gaussian.at(column, y);
    EXPECT_GT(p[0], 250);
    EXPECT_GT(p[1], 250);
    EXPECT_GT(p[2], 250);
  }
}

TEST_F(AnalysisDrawGL, ViewsLeaveTheStateAsTheyFoundIt) {
  Cylinder cylinder;
  cylinder.refresh(AnalysisView::MeanCurvature);
  for (AnalysisView view : {AnalysisView::Zebra, AnalysisView::MeanCurvature}) {
    drawAnalysedSurface(cylinder.analysis, view);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_1D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLfloat texture[16];
    glGetFloatv(GL_TEXTURE_MATRIX, texture);
    EXPECT_EQ(texture[0], 1.0f);
  }
  ContinuityReport report;
  report.seams = 1;
  report.worst = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  drawContinuityMarker(report);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  GLfloat width = 0.0f;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 1.0f);
}

TEST_F(AnalysisDrawGL, LegendRunsFromBlueThroughWhiteToRedWithItsNumbers) {
  const WindowSize window{gltest::kWindowWidth, gltest::kWindowHeight};
  glLoadIdentity();  // 2-D drawing under the identity modelview, as in every frame
  gltest::clearFrame();
  const gltest::Image empty = gltest::readBackBuffer();
  CurvatureLegend::draw(window, 200, 95, 0.25f);
  const gltest::Image image = gltest::readBackBuffer();
  const int barLeft = 200 + CurvatureLegend::kBarOffset;
  const int y = 95 + 3;
  const unsigned char* blue = image.at(barLeft + 2, y);
  const unsigned char* white = image.at(barLeft + CurvatureLegend::kBarWidth / 2, y);
  const unsigned char* red = image.at(barLeft + CurvatureLegend::kBarWidth - 2, y);
  EXPECT_LT(blue[0], 20);
  EXPECT_GT(blue[2], 240);
  EXPECT_GT(white[0], 240);
  EXPECT_GT(white[1], 240);
  EXPECT_GT(white[2], 240);
  EXPECT_GT(red[0], 240);
  EXPECT_LT(red[2], 20);
  // The end values are drawn left and right of the bar: text pixels there.
  int leftText = 0, rightText = 0;
  for (int yy = 93; yy < 110; ++yy) {
    for (int x = 200; x < barLeft - 4; ++x) leftText += image.at(x, yy)[0] != empty.at(x, yy)[0];
    for (int x = barLeft + CurvatureLegend::kBarWidth + 6; x < barLeft + CurvatureLegend::kBarWidth + 60; ++x)
      rightText += image.at(x, yy)[0] != empty.at(x, yy)[0];
  }
  EXPECT_GT(leftText, 20);
  EXPECT_GT(rightText, 20);
  const auto labels = CurvatureLegend::labels(0.25f);
  EXPECT_EQ(labels[0], "-0.25");
  EXPECT_EQ(labels[1], "0.25");
}

}  // namespace
