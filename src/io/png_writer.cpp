#include "io/png_writer.h"

#include "io/atomic_file.h"

#include <png.h>

#include <csetjmp>
#include <string>
#include <iostream>

namespace {

// libpng's output: appends to the std::string behind the write pointer.
void appendBytes(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

void noFlush(png_structp /*png*/) {}

// Encodes the picture into `out`; false when libpng reports an error.
bool encodePng(std::string& out, int width, int height, const std::vector<unsigned char>& rgb) {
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
  png_set_write_fn(png, &out, appendBytes, noFlush);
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
  const bool sized = width > 0 && height > 0 &&
                     rgb.size() >= 3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // The picture in memory, then through a temporary file beside the target.
  std::string bytes;
  std::string reason;
  if (sized && encodePng(bytes, width, height, rgb) && writeBytesAtomically(fileName, bytes, reason)) return true;
  std::cerr << "Failed to write file: " << fileName << std::endl;
  return false;
}
