/*
 * Copies the back buffer into a byte vector sized from the window, taking negative sizes as zero.
 */
#include "render/window_pixels.h"

#include "platform/window_system.h"

#include <GL/gl.h>

#include <algorithm>

std::vector<unsigned char> readWindowPixels(int& width, int& height) {
  width = std::max(0, windowWidth());
  height = std::max(0, windowHeight());
  std::vector<unsigned char> rgb(3 * static_cast<std::size_t>(width) *
                                 static_cast<std::size_t>(height));
  if (rgb.empty()) return rgb;
  // Tightly packed rows; the pack alignment is put back as it was.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  // Under GL's default alignment of 4, a 5-pixel row of 15 bytes would take 16, shifting every
  // later row.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  glPopClientAttrib();
  return rgb;
}
