#pragma once

#include "geometry/curves/composite_curve.h"
#include "geometry/meshes/triangle_mesh.h"
#include "geometry/base/vec3.h"

// Cosine and sine of one angle, so a rotation used many times is set up once.
struct Turn {
  float c = 1.0f;
  float s = 0.0f;
};

// The turn of `degrees` (radians taken as degrees * 3.1415926 / 180).
Turn turnOf(float degrees);

// p turned about the z axis: x' = x cos - y sin, y' = y cos + x sin, z unchanged.
Vec3 rotateAboutZ(const Vec3& p, const Turn& turn);
Vec3 rotateAboutZ(const Vec3& p, float degrees);
// p turned about the x axis: y' = y cos + z sin, z' = z cos - y sin; a positive angle
// carries +z towards +y and +y towards -z.
Vec3 rotateAboutX(const Vec3& p, const Turn& turn);
Vec3 rotateAboutX(const Vec3& p, float degrees);

// Direction of b - a in the xy plane, in degrees. Ends closer than 0.0001 in x count as
// vertical: 90 when b is above a, else -90. Otherwise atan(dy / dx) moved into the quadrant
// of b - a (as -270..-180, 180..270 or -450..-360); a horizontal axis gets 0 either way.
float axisAngle(const Vec3& a, const Vec3& b);

// A rotation axis made ready for turning many points: the line through `start` running in
// the direction (cos a, sin a, 0), a = axisAngle(start, end). The z of `end` plays no part.
struct AxisFrame {
  Vec3 start;
  Turn toAxis;    // turn by -a: the axis direction onto +x
  Turn fromAxis;  // turn by +a: back again
};

// The frame of the axis from `start` towards `end`.
AxisFrame axisFrame(const Vec3& start, const Vec3& end);
// p in axis coordinates: (p - start) turned by -a, so the axis runs along +x through 0.
Vec3 toAxisSpace(const AxisFrame& axis, const Vec3& p);
// q (in axis coordinates) turned by `ring` about the axis and brought back to the world.
Vec3 fromAxisSpace(const AxisFrame& axis, const Vec3& q, const Turn& ring);

// p turned by `degrees` about the axis through `axisStart` towards `axisEnd` (in xy).
Vec3 rotateAboutAxis(const Vec3& p, const Vec3& axisStart, const Vec3& axisEnd, float degrees);

// What a sweep is built from besides the curve and the axis.
struct SweepSettings {
  int curveSamples = 40;   // samples per ring, t = i / (curveSamples - 1)
  int rotationAngle = 360; // degrees swept
  int sliceAngle = 10;     // degrees between neighbouring rings
};

// Refills `mesh` with the surface swept by turning `curve` about the axis: ring j holds the
// curve samples turned by j * sliceAngle (vertex j * m + i is sample i of ring j), neighbouring
// rings are joined by two triangles per pair of samples, and when the rings reach exactly 360
// degrees the last ring is joined to the first. Leaves the mesh empty when the rotation angle
// is not positive, the slice angle is not in 1..90, there are fewer than 5 samples or the
// axis ends lie closer than kMinAxisLength in the xy plane. The faces keep their own display
// flags at their defaults: the scene's display, given at draw time, says what is shown.
void sweepRevolution(const CompositeCurve& curve, const Vec3& axisStart, const Vec3& axisEnd,
                     const SweepSettings& settings, TriangleMesh& mesh);
