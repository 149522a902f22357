#include "app/window_picture.h"

#include "app/window_system.h"
#include "io/png_writer.h"

#include <GL/gl.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

std::string pictureFileName(const std::tm& when) {
  char stamp[32];
  if (std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &when) == 0) return "workbench.png";
  return std::string("workbench-") + stamp + ".png";
}

std::string firstFreePictureName(const std::string& name,
                                 const std::function<bool(const std::string&)>& taken) {
  if (!taken(name)) return name;
  const std::string::size_type dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
  for (int n = 2;; ++n) {
    std::string candidate = stem;
    candidate += "-";
    candidate += std::to_string(n);
    candidate += extension;
    if (!taken(candidate)) return candidate;
  }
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
  const std::string name = firstFreePictureName(pictureFileName(local), [](const std::string& n) {
    std::error_code error;
    return std::filesystem::exists(n, error) || error;
  });
  return PngWriter::write(name, width, height, rgb) ? name : std::string();
}
