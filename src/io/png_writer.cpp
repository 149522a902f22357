#include "io/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <iostream>

namespace {

// Encodes the picture into the open file `out`; false when libpng reports an error.
bool encodePng(std::FILE* out, int width, int height, const std::vector<unsigned char>& rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reports errors by jumping back here; nothing with a destructor lives in between.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // PNG rows run from the top: start at the last row of the bottom-up picture.
  const std::size_t stride = 3 * static_cast<std::size_t>(width);
  for (int y = height - 1; y >= 0; --y) {
    png_write_row(png, rgb.data() + stride * static_cast<std::size_t>(y));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool PngWriter::write(const std::string& fileName, int width, int height,
                      const std::vector<unsigned char>& rgb) {
  bool ok = width > 0 && height > 0 &&
            rgb.size() >= 3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);

  // The picture into a temporary file beside the target.
  const std::string temporary = fileName + ".writing";
  bool created = false;  // only a file this call made is removed again
  if (ok) {
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    ok = created = out != nullptr;
    if (ok) {
      ok = encodePng(out, width, height, rgb);
      ok = (std::fflush(out) == 0) && ok;
      ok = (std::fclose(out) == 0) && ok;
    }
  }
  // Replace the target in one step.
  if (ok) ok = std::rename(temporary.c_str(), fileName.c_str()) == 0;
  if (!ok) {
    if (created) std::remove(temporary.c_str());
    std::cerr << "Failed to write file: " << fileName << std::endl;
  }
  return ok;
}
