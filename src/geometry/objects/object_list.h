#pragma once

#include "geometry/meshes/mesh_vertex.h"
#include "geometry/objects/patch_object.h"
#include "geometry/meshes/triangle_mesh.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

// An ordered list of patch objects, taken as one mesh by the functions below: the vertices
// and triangles of the objects one after the other, indices counted across them.
using ObjectList = std::deque<std::unique_ptr<PatchObject>>;

// The meshes of every object's patches, object by object, in list order.
std::vector<const TriangleMesh*> meshesOf(const ObjectList& objects);
// Vertex (respectively triangle) total over all objects.
int vertexCountOf(const ObjectList& objects);
int faceCountOf(const ObjectList& objects);
// Copy of vertex k over all objects, its index counted across them; empty out of range.
std::optional<MeshVertex> vertexAtOf(const ObjectList& objects, int k);
// Copy of triangle k over all objects with corner indices counted across them and its
// object's highlight; empty out of range.
std::optional<FaceCopy> faceAtOf(const ObjectList& objects, int k);
