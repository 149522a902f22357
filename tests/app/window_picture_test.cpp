/*
 * Checks the picture file name built from a std::tm and the numbering that keeps a second picture
 * from taking an existing name.
 */
#include "app/window_picture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(WindowPicture, FileNameCarriesTheDateAndTimeWithLeadingZeros) {
  std::tm when{};
  // tm_year counts from 1900 and tm_mon from 0, so month 0 has to come out as 01.
  when.tm_year = 2026 - 1900;
  when.tm_mon = 0;  // January
  when.tm_mday = 5;
  when.tm_hour = 7;
  when.tm_min = 3;
  when.tm_sec = 9;
  EXPECT_EQ(pictureFileName(when), "workbench-20260105-070309.png");
  when.tm_mon = 11;
  when.tm_mday = 31;
  when.tm_hour = 23;
  when.tm_min = 59;
  when.tm_sec = 58;
  EXPECT_EQ(pictureFileName(when), "workbench-20261231-235958.png");
}

TEST(WindowPicture, ASecondPictureInTheSameSecondGetsTheNextFreeNumber) {
  const std::set<std::string> existing = {"workbench-20260105-070309.png",
                                          "workbench-20260105-070309-2.png"};
  // Takes the place of a look at the disk. The plain name and -2 are both taken, so -3 is the
  // next.
  const auto taken = [&existing](const std::string& name) { return existing.count(name) > 0; };
  EXPECT_EQ(firstFreePictureName("workbench-20260105-070310.png", taken),
            "workbench-20260105-070310.png");
  EXPECT_EQ(firstFreePictureName("workbench-20260105-070309.png", taken),
            "workbench-20260105-070309-3.png");
}

}  // namespace
