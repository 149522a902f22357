/*
 * Finds the item under the mouse by drawing the items in OpenGL's selection mode and reading back
 * the hit records. selectNearest prepares the buffer, matrices and name stack, runs the caller's
 * drawing, then hands the records to nearestHitName, which makes no GL call.
 */
#include "render/selection_pass.h"

#include "geometry/view/view_transform.h"
#include "platform/window_system.h"

#include <GL/glu.h>

std::optional<unsigned> nearestHitName(const std::vector<unsigned>& buffer, int hitCount) {
  std::optional<unsigned> best;
  unsigned bestMin = 0;
  unsigned bestMax = 0;
  std::size_t at = 0;
  for (int hit = 0; hit < hitCount; ++hit) {
    // A record is its name count, two depths and that many names.
    if (buffer.size() - at < 3) break;
    const std::size_t names = buffer[at];
    // Compared by subtraction, so a huge name count cannot wrap the sum; `at` never passes the
    // buffer's end.
    if (buffer.size() - at - 3 < names) break;
    const unsigned minDepth = buffer[at + 1];
    const unsigned maxDepth = buffer[at + 2];
    if (names > 0) {
      // Depths (5, 9) then (5, 7): the second wins, and a later (5, 7) does not replace it.
      const bool nearer = !best || minDepth < bestMin || (minDepth == bestMin && maxDepth < bestMax);
      if (nearer) {
        best = buffer[at + 3];
        bestMin = minDepth;
        bestMax = maxDepth;
      }
    }
    at += 3 + names;
  }
  return best;
}

void nameNextItem(unsigned name) { glLoadName(name); }

std::optional<unsigned> selectNearest(const Camera& camera, std::size_t itemCount, int mx, int my,
                                      const std::function<void()>& drawNamedItems) {
  const int width = windowWidth();
  const int height = windowHeight();
  if (itemCount == 0 || width <= 0 || height <= 0) return std::nullopt;

  // One hit record of four words (name count, two depths, one name) per item at most.
  std::vector<GLuint> buffer(4 * itemCount);
  glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glRenderMode(GL_SELECT);
  const ViewTransform transform = viewTransform(camera, width, height);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Goes before the projection, so that it narrows the clip volume to the picked pixel; GL counts
  // y from the bottom.
  gluPickMatrix(mx, height - my, 1.0, 1.0, viewport);
  glMultMatrixd(transform.projection.m);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadMatrixd(transform.view.m);
  glInitNames();
  // glLoadName replaces the top name and is an error on an empty stack.
  glPushName(0);
  drawNamedItems();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glFlush();
  // Gives -1 on overflow, which nearestHitName turns into no hit.
  const GLint hits = glRenderMode(GL_RENDER);
  return nearestHitName(std::vector<unsigned>(buffer.begin(), buffer.end()), hits);
}
