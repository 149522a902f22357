#include "app/help_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::size_t leadingSpaces(const std::string& s) { return s.find_first_not_of(' '); }

TEST(HelpScreen, SixteenLinesWithTheHeadingAndCreditsIndented) {
  const auto& lines = HelpScreen::lines();
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], std::string(43, ' ') + "HELP / ABOUT");
  for (int k = 13; k < 16; ++k) {
    EXPECT_EQ(leadingSpaces(lines[k]), 22u) << "line " << k + 1;
  }
  for (int k = 1; k < 13; ++k) {
    EXPECT_LE(leadingSpaces(lines[k]), 2u) << "line " << k + 1;
  }
  EXPECT_EQ(lines[2], "Press F to Toggle Fullscreen");
}

TEST(HelpScreen, TheLinesAfterTheSixteenNameTheNewKeysAndOptions) {
  std::string all;
  for (const std::string& line : HelpScreen::addedLines()) all += line + "\n";
  for (const char* name : {"Ctrl+S", "Ctrl+O", "workbench.session", "Home", "--session FILE", ".bcbpf",
                           "Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z", "Ctrl+Shift+E", "STEP"}) {
    EXPECT_NE(all.find(name), std::string::npos) << name;
  }
  // They follow the credits rather than replacing any of the sixteen.
  for (const std::string& line : HelpScreen::addedLines()) {
    for (const std::string& fixed : HelpScreen::lines()) EXPECT_NE(line, fixed);
  }
}

}  // namespace
