#pragma once

#include <string>
#include <vector>

// Writes RGB pictures as PNG files through libpng.
struct PngWriter {
  // Writes the `width` x `height` picture `rgb` (3 bytes a pixel, rows from the bottom row up,
  // as OpenGL reads them) to `fileName` through a temporary file beside it renamed over it,
  // so a failure leaves an earlier file as it was. On failure prints "Failed to write file:
  // <name>" on standard error and returns false.
  static bool write(const std::string& fileName, int width, int height,
                    const std::vector<unsigned char>& rgb);
};
