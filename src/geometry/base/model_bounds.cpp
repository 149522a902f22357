/*
 * Checks counts and coordinates against the model's bounds and words the messages for counts that
 * exceed them. The budget check turns counts into estimated bytes and formats need and limit
 * through the same size helper. Coordinates are tested or clamped one axis at a time.
 */
#include "geometry/base/model_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double modelBytes(const ModelCounts& counts) {
  // Each count becomes a double before its product, so a huge count cannot wrap around in integer
  // arithmetic.
  return static_cast<double>(counts.objects) * kBytesPerObject +
         static_cast<double>(counts.patches) * kBytesPerPatch +
         static_cast<double>(counts.faces) * kBytesPerFace;
}

std::string modelBudgetProblem(const ModelCounts& counts) {
  const auto over = [](long long count, long long limit, const char* what) {
    return std::to_string(count) + " " + what + "; the limit is " + std::to_string(limit);
  };
  if (counts.objects > kMaxObjects) return over(counts.objects, kMaxObjects, "objects");
  if (counts.patches > kMaxScenePatches) return over(counts.patches, kMaxScenePatches, "patches");
  // Tested before the face limit, so a scene over both reports bytes: 1,800,000 faces alone need
  // 1.08e9, above 2^30, while 1,620,000 need 0.972e9 and get the face message.
  const double need = modelBytes(counts);
  if (need > static_cast<double>(kModelMemoryBudget))
    return "would need " + byteSizeText(need) + "; the limit is " + byteSizeText(kModelMemoryBudget);
  if (counts.faces > kMaxSceneFaces) return over(counts.faces, kMaxSceneFaces, "faces");
  return {};
}

std::string byteSizeText(double bytes) {
  static const char* const kUnits[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
  int unit = 0;
  // The unit stops at index 4, so larger sizes stay in TiB.
  while (bytes >= 1024.0 && unit < 4) {
    bytes /= 1024.0;
    ++unit;
  }
  char text[32];
  // Whole numbers without a decimal: "1 GiB"; others to one decimal: "5.4 GiB".
  if (unit == 0 || bytes == std::floor(bytes)) {
    std::snprintf(text, sizeof text, "%.0f %s", bytes, kUnits[unit]);
  } else {
    std::snprintf(text, sizeof text, "%.1f %s", bytes, kUnits[unit]);
  }
  return text;
}

std::string modelRangeText() {
  const std::string bound = std::to_string(static_cast<long long>(kModelRange));
  return "-" + bound + ".." + bound;
}

namespace {

bool inRange(float v) { return std::fabs(v) <= kModelRange; }

float clampCoordinate(float v) {
  // std::clamp would hand a NaN back unchanged, since both its comparisons are false.
  if (std::isnan(v)) return 0.0f;
  return std::clamp(v, -kModelRange, kModelRange);
}

}  // namespace

bool withinModelRange(const Vec3& p) { return inRange(p.x) && inRange(p.y) && inRange(p.z); }

Vec3 clampToModelRange(const Vec3& p) {
  return {clampCoordinate(p.x), clampCoordinate(p.y), clampCoordinate(p.z)};
}

bool axisLongEnough(const Vec3& a, const Vec3& b) {
  // The cast makes the subtraction itself run in double, not just its result.
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  return std::sqrt(dx * dx + dy * dy) >= kMinAxisLength;
}
