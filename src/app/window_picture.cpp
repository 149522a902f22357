#include "app/window_picture.h"

#include "app/window_system.h"
#include "io/png_writer.h"

#include <GL/gl.h>

#include <algorithm>

std::string pictureFileName(const std::tm& when) {
  char stamp[32];
  if (std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &when) == 0) return "workbench.png";
  return std::string("workbench-") + stamp + ".png";
}

std::vector<unsigned char> readWindowPixels(int& width, int& height) {
  width = std::max(0, windowWidth());
  height = std::max(0, windowHeight());
  std::vector<unsigned char> rgb(3 * static_cast<std::size_t>(width) *
                                 static_cast<std::size_t>(height));
  if (rgb.empty()) return rgb;
  // Tightly packed rows; the pack alignment is put back as it was.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  glPopClientAttrib();
  return rgb;
}

std::string saveWindowPicture() {
  int width = 0, height = 0;
  const std::vector<unsigned char> rgb = readWindowPixels(width, height);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = pictureFileName(local);
  return PngWriter::write(name, width, height, rgb) ? name : std::string();
}
