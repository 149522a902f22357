#include "geometry/analysis/curvature_colour.h"
#include "geometry/analysis/surface_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(CurvatureColour, DivergingScaleClampedAtTheRange) {
  const struct {
    float value, range;
    Rgb colour;
  } cases[] = {{0.0f, 1.0f, {1, 1, 1}},   {-1.0f, 1.0f, {0, 0, 1}},   {1.0f, 1.0f, {1, 0, 0}},
               {-5.0f, 1.0f, {0, 0, 1}},  {7.0f, 2.0f, {1, 0, 0}},    {0.5f, 1.0f, {1, 0.5f, 0.5f}},
               {-0.25f, 1.0f, {0.75f, 0.75f, 1}}, {3.0f, 0.0f, {1, 1, 1}}};
  for (const auto& c : cases) {
    const Rgb got = curvatureColour(c.value, c.range);
    EXPECT_FLOAT_EQ(got.red, c.colour.red) << c.value << " " << c.range;
    EXPECT_FLOAT_EQ(got.green, c.colour.green) << c.value << " " << c.range;
    EXPECT_FLOAT_EQ(got.blue, c.colour.blue) << c.value << " " << c.range;
  }
}

TEST(CurvatureColour, RobustRangeIgnoresTheFewLargest) {
  // Equal weights: the nearest-rank 95th percentile of |value|, one outlier among 101.
  std::vector<WeightedValue> values;
  for (int k = 1; k <= 100; ++k) values.push_back({k % 2 ? static_cast<float>(k) : -static_cast<float>(k), 1.0f});
  values.push_back({1e9f, 1.0f});
  EXPECT_EQ(robustCurvatureRange(values), 96.0f);
  // No weight at all counts every value alike.
  for (WeightedValue& v : values) v.weight = 0.0f;
  EXPECT_EQ(robustCurvatureRange(values), 96.0f);

  // By area: a large gently curved body and a small rim of high curvature with as many
  // vertices: the range is the body's.
  std::vector<WeightedValue> body;
  for (int k = 0; k < 50; ++k) body.push_back({0.05f, 10.0f});
  for (int k = 0; k < 50; ++k) body.push_back({-2.0f, 0.1f});
  EXPECT_EQ(robustCurvatureRange(body), 0.05f);

  // A smaller share: the value below which that share of the weight lies.
  std::vector<WeightedValue> ramp;
  for (int k = 1; k <= 100; ++k) ramp.push_back({static_cast<float>(k), 1.0f});
  EXPECT_EQ(robustCurvatureRange(ramp, 0.75), 75.0f);
  EXPECT_EQ(robustCurvatureRange(ramp, 0.5), 50.0f);

  std::vector<WeightedValue> none;
  EXPECT_EQ(robustCurvatureRange(none), 0.0f);
  std::vector<WeightedValue> one{{-3.0f, 2.0f}};
  EXPECT_EQ(robustCurvatureRange(one), 3.0f);
}

// A mesh of `count` vertices in a row with one triangle per three.
void fillMesh(TriangleMesh& mesh, int count) {
  mesh.clear();
  for (int k = 0; k < count; ++k) mesh.addVertex({static_cast<float>(k), static_cast<float>(k % 2), 0.0f});
  for (int k = 0; k + 2 < count; k += 3)
    mesh.addFace(mesh.vertices[k], mesh.vertices[k + 1], mesh.vertices[k + 2]);
}

TEST(SurfaceAnalysis, SamplesOnlyChangedMeshesAndHoldsTheRangeDuringADrag) {
  TriangleMesh a, b;
  fillMesh(a, 6);
  fillMesh(b, 3);
  float scale = 1.0f;  // mean curvature of every sample: scale * (vertex + 1)
  const SurfaceAnalysis::Sampler sampler = [&](std::size_t index, std::vector<SurfaceSample>& out) {
    const TriangleMesh& mesh = index == 0 ? a : b;
    out.assign(mesh.vertices.size(), SurfaceSample{});
    for (std::size_t k = 0; k < out.size(); ++k) {
      out[k].regular = true;
      out[k].normal = {0, 0, 1};
      out[k].mean = scale * static_cast<float>(k + 1);
      out[k].gaussian = -out[k].mean;
    }
  };
  SurfaceAnalysis analysis;
  EXPECT_TRUE(analysis.refresh({&a, &b}, sampler, AnalysisView::MeanCurvature, false));
  EXPECT_EQ(analysis.samplings(), 2u);
  ASSERT_EQ(analysis.pieces().size(), 2u);
  EXPECT_EQ(analysis.pieces()[0].triangles.size(), 6u);
  EXPECT_EQ(analysis.pieces()[0].colours.size(), 18u);
  // Nine vertices of a third of a unit triangle each, values 1 1 2 2 3 3 4 5 6: the automatic
  // range covers three quarters of the area, so it is the seventh value; the two above it
  // show saturated.
  EXPECT_EQ(analysis.range(), 4.0f);
  // The largest value is clamped red.
  EXPECT_EQ(analysis.pieces()[0].colours[15], 1.0f);
  EXPECT_EQ(analysis.pieces()[0].colours[16], 0.0f);

  // Nothing changed: nothing sampled.
  EXPECT_FALSE(analysis.refresh({&a, &b}, sampler, AnalysisView::MeanCurvature, false));
  EXPECT_EQ(analysis.samplings(), 2u);

  // A drag changes one mesh: only it is sampled, the range stays while held ...
  scale = 10.0f;
  a.markChanged();
  EXPECT_TRUE(analysis.refresh({&a, &b}, sampler, AnalysisView::MeanCurvature, true));
  EXPECT_EQ(analysis.samplings(), 3u);
  EXPECT_EQ(analysis.range(), 4.0f);
  // ... and is read again when the drag ends (1 2 3 from b, 10 .. 60 from a).
  analysis.refresh({&a, &b}, sampler, AnalysisView::MeanCurvature, false);
  EXPECT_EQ(analysis.range(), 40.0f);
  EXPECT_EQ(analysis.samplings(), 3u);

  // Another view reads its own range at once, hold or not.
  analysis.refresh({&a, &b}, sampler, AnalysisView::GaussianCurvature, true);
  EXPECT_EQ(analysis.range(), 40.0f);
  EXPECT_EQ(analysis.pieces()[0].colours[17], 1.0f);  // -60: blue
  EXPECT_EQ(analysis.pieces()[0].colours[15], 0.0f);

  // A shorter list drops the pieces left over.
  EXPECT_TRUE(analysis.refresh({&b}, sampler, AnalysisView::Zebra, false));
  EXPECT_EQ(analysis.pieces().size(), 1u);
}

// A range the user set replaces the automatic one, which is still read: 0 brings it back.
TEST(SurfaceAnalysis, AFixedRangeReplacesTheAutomaticOne) {
  TriangleMesh mesh;
  fillMesh(mesh, 6);
  const auto values = [](std::size_t, std::vector<SurfaceSample>& out) {
    out.assign(6, SurfaceSample{});
    for (std::size_t k = 0; k < out.size(); ++k) {
      out[k].regular = true;
      out[k].mean = static_cast<float>(k + 1);  // 1 .. 6
    }
  };
  SurfaceAnalysis analysis;
  const struct {
    float fixed;
    float range;
    float greenOfLast;  // the colour of the value 6: red with green 1 - 6 / range, clamped
  } cases[] = {{0.0f, 5.0f, 0.0f}, {12.0f, 12.0f, 0.5f}, {24.0f, 24.0f, 0.75f}, {0.0f, 5.0f, 0.0f}};
  for (const auto& c : cases) {
    analysis.refresh({&mesh}, values, AnalysisView::MeanCurvature, false, c.fixed);
    EXPECT_EQ(analysis.range(), c.range) << c.fixed;
    EXPECT_EQ(analysis.automaticRange(), 5.0f) << c.fixed;
    EXPECT_FLOAT_EQ(analysis.pieces()[0].colours[16], c.greenOfLast) << c.fixed;
  }
}

// Many meshes at once (as the first switch to an analysis view with several teapots) are
// sampled a few at a time: each piece holds its own mesh's samples and arrays, every mesh
// sampled exactly once, with null entries skipped and a changed mesh sampled alone again.
TEST(SurfaceAnalysis, ManyMeshesAreEachSampledOnceIntoTheirOwnPieces) {
  std::vector<TriangleMesh> meshes(24);
  std::vector<const TriangleMesh*> list;
  for (std::size_t m = 0; m < meshes.size(); ++m) {
    fillMesh(meshes[m], 600 + 3 * static_cast<int>(m));  // 14 000 vertices and more in all
    list.push_back(&meshes[m]);
    if (m == 5) list.push_back(nullptr);
  }
  std::vector<int> calls(list.size(), 0);
  const SurfaceAnalysis::Sampler sampler = [&](std::size_t index, std::vector<SurfaceSample>& out) {
    ++calls[index];  // one writer per index
    out.assign(list[index]->vertices.size(), SurfaceSample{});
    for (std::size_t k = 0; k < out.size(); ++k) {
      out[k].regular = true;
      out[k].normal = {0, 0, 1};
      out[k].mean = static_cast<float>(index) + static_cast<float>(k) * 1e-3f;
    }
  };
  SurfaceAnalysis analysis;
  EXPECT_TRUE(analysis.refresh(list, sampler, AnalysisView::MeanCurvature, false));
  ASSERT_EQ(analysis.pieces().size(), meshes.size());
  EXPECT_EQ(analysis.samplings(), meshes.size());
  std::size_t piece = 0;
  for (std::size_t index = 0; index < list.size(); ++index) {
    SCOPED_TRACE(index);
    if (!list[index]) {
      EXPECT_EQ(calls[index], 0);
      continue;
    }
    EXPECT_EQ(calls[index], 1);
    const SurfaceAnalysis::Piece& p = analysis.pieces()[piece++];
    ASSERT_EQ(p.mesh, list[index]);
    ASSERT_EQ(p.samples.size(), list[index]->vertices.size());
    EXPECT_EQ(p.samples.back().mean, static_cast<float>(index) +
                                         static_cast<float>(p.samples.size() - 1) * 1e-3f);
    EXPECT_EQ(p.positions.size(), 3 * p.samples.size());
    EXPECT_EQ(p.positions[3 * 7], list[index]->vertices[7].position.x);
    EXPECT_EQ(p.triangles.size(), 3 * list[index]->faces.size());
    EXPECT_EQ(p.colours.size(), 3 * p.samples.size());
  }
  meshes[9].markChanged();
  EXPECT_TRUE(analysis.refresh(list, sampler, AnalysisView::MeanCurvature, false));
  EXPECT_EQ(analysis.samplings(), meshes.size() + 1);
  EXPECT_EQ(calls[10], 2);  // meshes[9] stands at index 10, after the null entry
}

TEST(SurfaceAnalysis, RangeNeverFallsBelowFlatAtTheSceneSize) {
  // Rounding-size values on a mesh whose box has the diagonal |(5, 1, 0)|: the range is what
  // counts as flat there, so they show (nearly) white instead of full colours.
  TriangleMesh mesh;
  fillMesh(mesh, 6);
  const auto noise = [](std::size_t, std::vector<SurfaceSample>& out) {
    out.assign(6, SurfaceSample{});
    for (std::size_t k = 0; k < out.size(); ++k) {
      out[k].regular = true;
      out[k].mean = k % 2 ? 1e-9f : -1e-9f;
      out[k].gaussian = 1e-12f;
    }
  };
  const float size = std::sqrt(26.0f);
  SurfaceAnalysis analysis;
  analysis.refresh({&mesh}, noise, AnalysisView::MeanCurvature, false);
  EXPECT_FLOAT_EQ(analysis.range(), 1e-4f / size);
  EXPECT_GT(analysis.pieces()[0].colours[1], 0.99f);
  analysis.refresh({&mesh}, noise, AnalysisView::GaussianCurvature, false);
  EXPECT_FLOAT_EQ(analysis.range(), 1e-4f / (size * size));
}

TEST(SurfaceAnalysis, WrongSampleCountDrawsNothingAndGreyIsGrey) {
  TriangleMesh mesh;
  fillMesh(mesh, 3);
  SurfaceAnalysis analysis;
  analysis.refresh({&mesh}, [](std::size_t, std::vector<SurfaceSample>& out) { out.assign(2, SurfaceSample{}); },
                   AnalysisView::MeanCurvature, false);
  ASSERT_EQ(analysis.pieces().size(), 1u);
  EXPECT_TRUE(analysis.pieces()[0].triangles.empty());
  EXPECT_TRUE(analysis.pieces()[0].positions.empty());

  mesh.markChanged();
  analysis.refresh({&mesh}, [](std::size_t, std::vector<SurfaceSample>& out) { out.assign(3, SurfaceSample{}); },
                   AnalysisView::MeanCurvature, false);
  const std::vector<float>& colours = analysis.pieces()[0].colours;
  ASSERT_EQ(colours.size(), 9u);
  for (float c : colours) EXPECT_EQ(c, kNoCurvatureColour.red);
}

}  // namespace
