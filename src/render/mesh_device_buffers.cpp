// Keeps mesh arrays and sorted index lists in OpenGL buffer objects, making each object at its
// first upload and reusing its storage while the size suits. The context that owns the buffers
// must be current for the uploads and for the destructor alike.
#define GL_GLEXT_PROTOTYPES 1  // buffer objects (OpenGL 1.5)

#include "render/mesh_device_buffers.h"

#include <GL/glext.h>

#include <initializer_list>

bool MeshDeviceBuffers::SortKey::operator==(const SortKey& other) const {
  return build == other.build && eye[0] == other.eye[0] && eye[1] == other.eye[1] &&
         eye[2] == other.eye[2] && pixelsPerUnit == other.pixelsPerUnit &&
         sideTest == other.sideTest &&
         runs == other.runs && lineRuns == other.lineRuns;
}

MeshDeviceBuffers::~MeshDeviceBuffers() {
  const GLuint buffers[] = {positions.name, corners.name, backNormals.name, sharedEdges.name,
                            sidedIndices};
  for (const GLuint buffer : buffers) {
    if (buffer != 0) glDeleteBuffers(1, &buffer);
  }
}

void MeshDeviceBuffers::uploadBytes(GLenum target, Buffer& buffer, const void* data,
                                    std::size_t bytes) {
  if (buffer.name == 0) glGenBuffers(1, &buffer.name);
  glBindBuffer(target, buffer.name);
  // Made again when it does not fit, or when it would hold four times what it needs (a
  // model made much smaller keeps no room it no longer uses).
  if (bytes > buffer.capacity || buffer.capacity == 0 || bytes < buffer.capacity / 4) {
    // With room for 1200 bytes, 300 to 1200 bytes are replaced in place, while 299 or 1201
    // allocate anew. A capacity of 0 also leads here, so a new buffer gets its storage before any
    // partial update.
    glBufferData(target, static_cast<GLsizeiptr>(bytes), bytes > 0 ? data : nullptr,
                 GL_STATIC_DRAW);
    buffer.capacity = bytes;
  } else if (bytes > 0) {
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
  }
}

void MeshDeviceBuffers::uploadSides(const std::vector<GLuint>& front,
                                    const std::vector<GLuint>& back,
                                    const std::vector<GLuint>& lines) {
  const std::size_t needed = front.size() + back.size() + lines.size();
  if (sidedIndices == 0) glGenBuffers(1, &sidedIndices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sidedIndices);
  if (needed > sidedCapacity || sidedCapacity == 0) {
    // At least one index of room is kept, so that 0 can only mean that no storage was allocated
    // yet.
    sidedCapacity = needed > 0 ? needed : 1;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sidedCapacity * sizeof(GLuint)),
                 nullptr, GL_DYNAMIC_DRAW);
  }
  std::size_t at = 0;
  for (const std::vector<GLuint>* list : {&front, &back, &lines}) {
    // Starts are noted even for empty lists. With 6 front, 3 back and 4 line indices, the back
    // list starts at 6 and the lines at 9.
    if (list == &back) backListStart = at;
    if (list == &lines) lineListStart = at;
    if (!list->empty()) {
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(at * sizeof(GLuint)),
                      static_cast<GLsizeiptr>(list->size() * sizeof(GLuint)), list->data());
    }
    at += list->size();
  }
}
