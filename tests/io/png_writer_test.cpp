#include "io/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A PNG read back through libpng as RGB rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

bool readPng(const std::string& name, Picture& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, name.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

class PngWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { directory.enter(); }
  ScratchDirectory directory{"png_writer_test"};
};

// A 3 x 2 picture, rows from the bottom: pixel (x, y) = (10 x, 100 y, 7).
std::vector<unsigned char> bottomUpPicture() {
  std::vector<unsigned char> rgb;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) rgb.insert(rgb.end(), {static_cast<unsigned char>(10 * x),
                                                       static_cast<unsigned char>(100 * y), 7});
  }
  return rgb;
}

TEST_F(PngWriterTest, PixelsReadBackWithTheBottomRowLast) {
  ASSERT_TRUE(PngWriter::write("p.png", 3, 2, bottomUpPicture()).ok);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);  // no temporary file left
  Picture picture;
  ASSERT_TRUE(readPng("p.png", picture));
  ASSERT_EQ(picture.width, 3);
  ASSERT_EQ(picture.height, 2);
  for (int row = 0; row < 2; ++row) {      // PNG rows from the top
    for (int x = 0; x < 3; ++x) {
      const unsigned char* p = &picture.rgb[3 * (row * 3 + x)];
      EXPECT_EQ(p[0], 10 * x);
      EXPECT_EQ(p[1], 100 * (1 - row));  // the top row is the picture's upper row, y = 1
      EXPECT_EQ(p[2], 7);
    }
  }
}

TEST_F(PngWriterTest, FailuresAreReportedAndKeepTheEarlierFile) {
  ASSERT_TRUE(PngWriter::write("p.png", 3, 2, bottomUpPicture()).ok);
  const std::string before = readFile("p.png");
  struct Case {
    const char* name;
    int width, height;
    std::size_t bytes;
    bool diskFull;
  };
  const Case cases[] = {{"the disk takes only 10 bytes", 3, 2, 18, true},
                        {"too few pixels", 3, 2, 17, false},
                        {"no size", 0, 2, 18, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> rgb(c.bytes, 255);
    // Standard error is captured in a file, which the disk limit would cut short: its line
    // is checked with the other cases.
    if (!c.diskFull) testing::internal::CaptureStderr();
    std::string reason;
    {
      std::optional<FileSizeLimit> full;
      if (c.diskFull) full.emplace(10);
      const WriteResult result = PngWriter::write("p.png", c.width, c.height, rgb);
      EXPECT_FALSE(result.ok);
      EXPECT_EQ(result.fileName, "p.png");
      EXPECT_FALSE(result.reason.empty());
      reason = result.reason;
      EXPECT_EQ(failureLine(result), "Failed to write file: p.png: " + reason);
    }
    // The writer prints nothing: the reporter says its result.
    if (!c.diskFull) {
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    EXPECT_EQ(readFile("p.png"), before);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
  }
}

}  // namespace
