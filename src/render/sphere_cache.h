#pragma once

// Solid spheres as glutSolidSphere draws them, compiled once per shape into a display list
// and replayed from there: the same triangles, normals and picture at a fraction of the
// cost, since glutSolidSphere works out every vertex afresh on each call. The first draw of
// a shape compiles its list (a GL context must be current then); nothing happens before.

// Draws a solid sphere of `radius` (world units) about the origin of the current modelview,
// with `slices` around and `stacks` along its axis, in the current colour. Works in render,
// selection and feedback mode alike.
void drawSolidSphere(double radius, int slices, int stacks);
