#pragma once

#include "geometry/objects/surface_display.h"
#include "geometry/meshes/triangle_mesh.h"
#include "geometry/base/vec3.h"

#include <GL/gl.h>

#include <vector>

// Everything a scene frame draws, copied once into client-side vertex arrays and sent with as
// few draw calls as colours and widths allow: the fastest way this renderer offers to send
// the picture, and so the yardstick for the scenes' own drawing.
//
// Content is drawn in the order it was added. Meshes: the triangles and edge loops of a list
// of meshes in three passes (edges unlit, front sides with back faces culled, back sides
// with front faces culled and reversed normals), the colours, normals and culling of
// TriangleMesh. Spheres: the triangles of a solid sphere of given radius, slices and stacks,
// generated once and drawn per centre. Lines: strips, loops or pairs of points at a width.
class ReferenceArrays {
 public:
  // An RGBA colour, components 0..1.
  struct Colour {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  };
  // One sphere to draw: where, in which colour.
  struct Sphere {
    Vec3 centre;
    Colour colour;
  };

  ReferenceArrays() = default;
  // Adds the complete faces of `meshes` in list order, shown as `display` says (its defaults
  // when not given).
  explicit ReferenceArrays(const std::vector<const TriangleMesh*>& meshes,
                           const SurfaceDisplay* display = nullptr) {
    addMeshes(meshes, display);
  }

  // Adds the complete faces of `meshes` in list order, as one block, shown as `display` says
  // (the surfaces of patches, whose owner says how they show), or as its defaults say.
  void addMeshes(const std::vector<const TriangleMesh*>& meshes,
                 const SurfaceDisplay* display = nullptr);
  // Adds lit solid spheres of `radius` with `slices` around and `stacks` along the axis, one
  // per entry of `spheres`.
  void addSpheres(const std::vector<Sphere>& spheres, float radius, int slices, int stacks);
  // Adds one line primitive (GL_LINE_STRIP, GL_LINE_LOOP or GL_LINES) through `points`,
  // `width` pixels wide, lit or unlit. Fewer than two points add nothing.
  void addLines(GLenum mode, const std::vector<Vec3>& points, float width, Colour colour, bool lit);

  // Draws everything in the order added. Leaves lighting on, culling off, arrays disabled.
  void draw() const;
  // Mesh faces added.
  int faceCount() const { return faces; }
  // Triangles the spheres add, all spheres together.
  int sphereTriangleCount() const;

 private:
  // Consecutive primitives sharing one colour: `count` vertices from `first`.
  struct Run {
    int first = 0;
    int count = 0;
    bool selected = false;
  };
  // A block of mesh faces.
  struct Meshes {
    std::vector<float> edgeVertices;      // x y z per line end
    std::vector<Run> edgeRuns;
    std::vector<float> triangleVertices;  // nx ny nz x y z per corner
    std::vector<float> backNormals;       // -nx -ny -nz per corner
    std::vector<Run> triangleRuns;
  };
  // A block of spheres of one shape.
  struct Spheres {
    std::vector<float> triangles;  // nx ny nz x y z per corner, about the origin
    std::vector<Sphere> instances;
  };
  // One line primitive.
  struct Lines {
    GLenum mode = GL_LINE_STRIP;
    std::vector<float> points;  // x y z per point
    float width = 1.0f;
    Colour colour;
    bool lit = false;
  };
  enum class Kind { Meshes, Spheres, Lines };

  void drawMeshes(const Meshes& block) const;
  void drawSpheres(const Spheres& block) const;
  void drawLines(const Lines& block) const;

  std::vector<std::pair<Kind, int>> order;  // kind and index into its list
  std::vector<Meshes> meshBlocks;
  std::vector<Spheres> sphereBlocks;
  std::vector<Lines> lineBlocks;
  int faces = 0;
};

// The corners of a solid sphere of `radius` about the origin as GL_TRIANGLES, nx ny nz x y z
// per corner: `stacks` bands from the +z pole to the -z pole, each cut into `slices` pieces
// around the z axis; the two polar bands are fans, the others quads split in two. Normals
// point outwards. Empty for fewer than 2 stacks or 3 slices.
std::vector<float> sphereTriangles(float radius, int slices, int stacks);
