#include "io/png_writer.h"

#include "io/atomic_file.h"

#include <png.h>

#include <csetjmp>
#include <string>

namespace {

// Appends what libpng writes to the string behind the write struct.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp /*png*/) {}

}  // namespace

bool PngWriter::encode(int width, int height, const std::vector<unsigned char>& rgb,
                       std::string& bytes) {
  bytes.clear();
  if (width <= 0 || height <= 0 ||
      rgb.size() < 3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return false;
  }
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
  png_set_write_fn(png, &bytes, appendBytes, noFlush);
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

WriteResult PngWriter::write(const std::string& fileName, int width, int height,
                             const std::vector<unsigned char>& rgb) {
  std::string bytes;
  WriteResult result;
  if (!encode(width, height, rgb, bytes)) {
    result = WriteResult::failure(fileName, "the picture could not be encoded");
  } else {
    result = writeBytesAtomically(fileName, bytes);
  }
  return result;
}
