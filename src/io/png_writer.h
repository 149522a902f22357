#pragma once

#include "io/write_result.h"

#include <string>
#include <vector>

// Writes RGB pictures as PNG files through libpng.
struct PngWriter {
  // The PNG bytes of the picture (laid out as for write); false for a size the pixels do
  // not fill or when libpng fails.
  static bool encode(int width, int height, const std::vector<unsigned char>& rgb, std::string& bytes);
  // Writes the `width` x `height` picture `rgb` (3 bytes a pixel, rows from the bottom row up,
  // as OpenGL reads them) to `fileName` through a temporary file beside it renamed over it,
  // so a failure leaves an earlier file as it was. Prints nothing: the caller says what came
  // of it.
  static WriteResult write(const std::string& fileName, int width, int height,
                    const std::vector<unsigned char>& rgb);
};
