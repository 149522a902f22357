#pragma once

#include "geometry/base/vec3.h"

#include <cstddef>
#include <string>

// The bounds of every model the workbench holds, in one place: the coordinates of every point,
// the sample counts of a patch, how many objects and patches a scene keeps and the faces and
// memory they may take. The editors keep every scene within them (a drag stops at a bound, an
// Add beyond them is refused), the readers refuse a file beyond them before they allocate for
// it, and the writers' longest output follows from them, so that whatever the program can
// reach it can also write and read back.

// The largest magnitude of any coordinate or other number of a model. A million units is far
// beyond every model the scenes build (the teapot is 30 units across, the default curves
// 150), and keeps every sum, product and squared length the surfaces are built from (the
// sweep's rotations, the blends, the normals' cross products, of order 1e13) well inside the
// float range, so that nothing built from values in range can overflow to infinity or NaN.
inline constexpr float kModelRange = 1.0e6f;

// The sample counts along u and along v of a patch of an object.
inline constexpr int kMinPatchSamples = 2;
inline constexpr int kMaxPatchSamples = 30;

// The objects and the patches (of all objects together) one scene keeps, and the points a
// patch file may list (sixteen per patch, none shared).
inline constexpr long long kMaxObjects = 1000;
inline constexpr long long kMaxScenePatches = 20000;
inline constexpr long long kMaxPatchFilePoints = 16 * kMaxScenePatches;

// The segments of one profile or boundary curve of the curve scenes: an inserted joint adds
// one, a removed joint takes one away, and a file may list no more.
inline constexpr int kMaxCurveSegments = 64;

// The triangles one scene may hold at its sample counts: about nineteen whole teapots at
// 30 x 30 samples, or two hundred at the default 10 x 10. Drawn by the software renderer on
// two cores (Mesa llvmpipe with two threads) a scene of 996,000 faces still runs at about
// 8 frames a second, its longest frame under 150 ms.
inline constexpr long long kMaxSceneFaces = 1000000;

// The memory a scene's model may need, in bytes, and what each part of it needs: a face
// with its share of the vertices, normals, draw arrays and buffer copies, a patch with its
// control points, records and undo copies, an object with its own arrays. The figures are
// measured resident sizes of the program (about 430..530 bytes per face at 10 x 10 and
// 30 x 30 samples) with room to spare.
inline constexpr std::size_t kModelMemoryBudget = std::size_t{1} << 30;
inline constexpr std::size_t kBytesPerFace = 600;
inline constexpr std::size_t kBytesPerPatch = 2048;
inline constexpr std::size_t kBytesPerObject = 4096;
// A curve segment: its three control points with their records and undo copies, and its
// sampled polyline. The curve scenes' curves at their most segments need (5 curves x 64 x
// 8 KiB) 2.5 MiB, far inside the budget beside the faces their sliders allow.
inline constexpr std::size_t kBytesPerCurveSegment = 8192;
static_assert(5 * kMaxCurveSegments * kBytesPerCurveSegment + kBytesPerFace * kMaxSceneFaces < kModelMemoryBudget,
              "a curve scene's curves at their most segments and a surface at the most faces fit the memory budget");

// The shortest revolution axis: both ends closer than this (in the xy plane, where the axis
// lies) give no direction to turn about.
inline constexpr float kMinAxisLength = 0.001f;

// The smallest extent of an object along an axis that a scaling may shrink it to (an object
// flat along that axis may stay flat).
inline constexpr float kMinObjectExtent = 0.001f;

// What a scene's model holds, for the budget.
struct ModelCounts {
  long long objects = 0;
  long long patches = 0;
  long long faces = 0;
};

// The triangles of one patch sampled u x v times (each at least 2).
constexpr long long patchFaces(int uSamples, int vSamples) {
  return 2LL * (uSamples - 1) * (vSamples - 1);
}

// The bytes the program needs to hold a model of these counts (kBytesPer...).
double modelBytes(const ModelCounts& counts);

// Empty when the counts lie within every bound; otherwise the first bound passed, e.g.
// "1200 objects; the limit is 1000", "24000 patches; the limit is 20000", "would need
// 5.4 GiB; the limit is 1 GiB" or "1620000 faces; the limit is 1000000".
std::string modelBudgetProblem(const ModelCounts& counts);

// A size in bytes as people read it: "512 KiB", "5.4 GiB".
std::string byteSizeText(double bytes);

// The model range as messages name it: "-1000000..1000000".
std::string modelRangeText();
// True when every coordinate of p lies within +-kModelRange (so never for infinity or NaN).
bool withinModelRange(const Vec3& p);
// p with each coordinate held within +-kModelRange (a NaN becomes 0).
Vec3 clampToModelRange(const Vec3& p);
// True when the revolution axis from a to b is long enough to turn about (kMinAxisLength).
bool axisLongEnough(const Vec3& a, const Vec3& b);
