#include "ui/button.h"

#include <gtest/gtest.h>

namespace {

class ButtonTest : public ::testing::Test {
 protected:
  int windowHeight = 768;
  // x 40 .. 140, y 100 .. 130 from the bottom, that is GLUT y 638 .. 668 from the top.
  Button button{40, 100, 100, 30, "Test", ""};
};

TEST_F(ButtonTest, OutlinePixelsAreOutsideOnAllFourEdges) {
  struct Case {
    int x;
    int y;   // GLUT y, from the top
    bool inside;
  };
  const Case cases[] = {
      {90, 653, true},
      {40, 653, false},  {41, 653, true},    // left edge
      {140, 653, false}, {139, 653, true},   // right edge
      {90, 668, false},  {90, 667, true},    // bottom edge (y' = 100)
      {90, 638, false},  {90, 639, true},    // top edge (y' = 130)
      {41, 667, true},   {139, 639, true},   // inner corners
      {39, 700, false},  {200, 100, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(button.hitTest(c.x, c.y, windowHeight), c.inside) << c.x << ", " << c.y;
  }
}

TEST_F(ButtonTest, YIsFlippedWithTheGivenWindowHeight) {
  EXPECT_TRUE(button.hitTest(90, 653, windowHeight));
  windowHeight = 500;   // the button keeps its distance from the bottom edge
  EXPECT_FALSE(button.hitTest(90, 653, windowHeight));
  EXPECT_TRUE(button.hitTest(90, 500 - 115, windowHeight));
}

// A toggle names the action a next click takes: its pressed label while pressed, if it has one.
TEST_F(ButtonTest, TheLabelShownFollowsWhatTheOwnerSaysItShows) {
  const Button toggle = makeButton("Show Faces", 10, 10, 120, 20, "Hide Faces");
  EXPECT_EQ(toggle.shownLabel(false), "Show Faces");
  EXPECT_EQ(toggle.shownLabel(true), "Hide Faces");
  EXPECT_EQ(button.shownLabel(false), "Test");
  EXPECT_EQ(button.shownLabel(true), "Test");
}

}  // namespace
