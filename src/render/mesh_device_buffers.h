#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The buffer objects that hold a MeshDrawCache's arrays in the renderer's own memory
// (render/mesh_drawing makes them after each build of the cache and draws from them): the
// positions, the face corners, the back normals and the shared edges' index pairs, uploaded
// once per build; and the index lists of the two culled passes (the faces that show each side
// from the eye, of the parts in view), uploaded again only when the eye, the projection, the
// window or the parts in view differ from the last draw. A steady frame thus sends draw calls alone, with nothing to copy.
struct MeshDeviceBuffers {
  // The filled faces of one run split by the side they show: `frontCount` indices from
  // `frontFirst` of the front list, `backCount` from `backFirst` of the back list (which
  // follows the front list in `sidedIndices`).
  struct SidedRun {
    std::size_t frontFirst = 0, frontCount = 0;
    std::size_t backFirst = 0, backCount = 0;
  };
  // What the side lists were sorted for: the cache's build, the eye, the window pixels per
  // unit at unit distance, whether the side test held, and the runs they were split into.
  struct SortKey {
    std::uint64_t build = 0;
    double eye[3] = {0.0, 0.0, 0.0};
    double pixelsPerUnit = 0.0;
    bool sideTest = false;
    std::size_t runs = 0;
    std::size_t lineRuns = 0;    // runs of shared edges drawn
    bool operator==(const SortKey& other) const;
  };

  // A buffer object and the bytes it holds room for: an upload that fits (and needs at least
  // a quarter of the room) replaces the start of its contents in place, so that a rebuild at
  // the same or a few fewer faces (a slider dragged, a point dragged) makes the renderer
  // allocate and clear nothing.
  struct Buffer {
    GLuint name = 0;
    std::size_t capacity = 0;
  };
  Buffer positions;          // x y z per vertex
  Buffer corners;            // nx ny nz x y z per face corner
  Buffer backNormals;        // -nx -ny -nz per face corner
  Buffer sharedEdges;        // index pairs into positions
  GLuint sidedIndices = 0;   // the front list, then the back list
  std::size_t sidedCapacity = 0;  // indices sidedIndices holds room for
  std::uint64_t uploadedBuild = 0;
  bool uploaded = false;

  bool sorted = false;       // the side lists below are those of `sortKey`
  SortKey sortKey;
  std::vector<SidedRun> sidedRuns;
  std::size_t backListStart = 0;  // where the back list starts in sidedIndices (indices)

  // A cache built from several parts (the patches of one object) sends only the parts that
  // do not lie wholly outside the view: `partsOutside` holds, per part, whether it did at the
  // last sort (the side lists then leave its faces out); when any did, the shared edges of the
  // others go out from a third list in sidedIndices, after the back list, in `visibleLines`
  // (per run of shared edges: its stretch of that list).
  struct LineRun {
    std::size_t first = 0, count = 0;
  };
  std::vector<char> partsOutside;
  bool anyPartOutside = false;
  std::vector<LineRun> visibleLines;
  std::size_t lineListStart = 0;  // where the list of visible edges starts in sidedIndices

  MeshDeviceBuffers() = default;
  MeshDeviceBuffers(const MeshDeviceBuffers&) = delete;
  MeshDeviceBuffers& operator=(const MeshDeviceBuffers&) = delete;
  ~MeshDeviceBuffers();

  // Puts the elements of `data` at the start of `buffer` (made at the first call) bound at
  // `target`, making it again only when they do not fit or fill less than a quarter of it;
  // leaves the buffer bound.
  template <typename Array>
  static void upload(GLenum target, Buffer& buffer, const Array& data) {
    uploadBytes(target, buffer, data.data(), data.size() * sizeof(data[0]));
  }
  static void uploadBytes(GLenum target, Buffer& buffer, const void* data, std::size_t bytes);
  // Uploads the front and back lists, then the list of visible edges, into sidedIndices,
  // growing it only when they do not fit.
  void uploadSides(const std::vector<GLuint>& front, const std::vector<GLuint>& back,
                   const std::vector<GLuint>& lines);
};
