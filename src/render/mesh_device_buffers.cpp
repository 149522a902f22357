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
  const GLuint buffers[] = {positions, corners, backNormals, sharedEdges, sidedIndices};
  for (const GLuint buffer : buffers) {
    if (buffer != 0) glDeleteBuffers(1, &buffer);
  }
}

void MeshDeviceBuffers::uploadBytes(GLenum target, GLuint& buffer, const void* data,
                                    std::size_t bytes) {
  if (buffer == 0) glGenBuffers(1, &buffer);
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(bytes), bytes > 0 ? data : nullptr, GL_STATIC_DRAW);
}

void MeshDeviceBuffers::uploadSides(const std::vector<GLuint>& front,
                                    const std::vector<GLuint>& back,
                                    const std::vector<GLuint>& lines) {
  const std::size_t needed = front.size() + back.size() + lines.size();
  if (sidedIndices == 0) glGenBuffers(1, &sidedIndices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sidedIndices);
  if (needed > sidedCapacity || sidedCapacity == 0) {
    sidedCapacity = needed > 0 ? needed : 1;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sidedCapacity * sizeof(GLuint)),
                 nullptr, GL_DYNAMIC_DRAW);
  }
  std::size_t at = 0;
  for (const std::vector<GLuint>* list : {&front, &back, &lines}) {
    if (list == &back) backListStart = at;
    if (list == &lines) lineListStart = at;
    if (!list->empty()) {
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(at * sizeof(GLuint)),
                      static_cast<GLsizeiptr>(list->size() * sizeof(GLuint)), list->data());
    }
    at += list->size();
  }
}
