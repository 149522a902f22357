#pragma once

#include "geometry/base/vec3.h"

#include <array>
#include <istream>
#include <string>
#include <vector>

// The contents of a patch file: the points in file order and, per patch, 16 zero-based
// indices into them (index n becomes control point n: row n / 4, column n % 4).
struct PatchFileData {
  std::vector<Vec3> points;
  std::vector<std::array<int, 16>> patches;
};

// Either the data of a whole file or, when the file is malformed, what was wrong where.
struct PatchFileResult {
  PatchFileData data;  // empty whenever error is set
  std::string error;   // e.g. "point 17: expected a number"; empty on success

  // True when the whole file was read.
  bool ok() const { return error.empty(); }
};

// Parses patch-file text: the point count, the patch count, x y z per point, then 16
// indices per patch, all separated by any whitespace. A count below 1 or beyond the model's
// bounds (kMaxPatchFilePoints points, kMaxScenePatches patches), a count or number that does
// not parse, a number beyond the float range or outside the model range (kModelRange), an
// early end, an index outside the point list, text after the last patch ("line 40: text
// after the last patch") or input beyond the TextLimits rejects the whole input. Memory grows with what is actually read, never with the announced counts.
PatchFileResult readPatchFile(std::istream& in);
// The same over a string.
PatchFileResult readPatchText(const std::string& text);
