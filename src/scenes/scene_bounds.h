#pragma once

#include "geometry/vec3.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"

#include <vector>

// The points that bound what each scene shows, for framing the view with Home: surfaces
// (mesh vertices, while drawn), curve and axis points, object meshes and shown control
// nets, the morph lattice and the morphed teapot. The axis line's 500-unit extensions are
// left out: they only hint at the axis direction.
std::vector<Vec3> revolutionBounds(const RevolutionScene& scene);
std::vector<Vec3> coonsBounds(const CoonsScene& scene);
std::vector<Vec3> objectBounds(const ObjectEditScene& scene);
std::vector<Vec3> morphBounds(const MorphScene& scene);
