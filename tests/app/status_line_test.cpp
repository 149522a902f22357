#include "app/world.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"
#include "ui/status_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Milliseconds, shared by the timing tests. Each sets it before its first show, because the value
// left by an earlier test remains.
long long fakeNow = 0;
long long fakeClock() { return fakeNow; }

TEST(StatusLine, ShowsTheLastTextForFourSeconds) {
  StatusLine line(fakeClock);
  fakeNow = 1000;
  EXPECT_EQ(line.visibleText(), "");
  line.show("Wrote prj2.off: 3200 vertices, 5184 faces");
  EXPECT_EQ(line.visibleText(), "Wrote prj2.off: 3200 vertices, 5184 faces");
  // The end is exclusive: shown at 1000, the text is still there at 4999 and gone at 5000.
  fakeNow = 1000 + 3999;
  EXPECT_EQ(line.visibleText(), "Wrote prj2.off: 3200 vertices, 5184 faces");
  fakeNow = 1000 + 4000;
  EXPECT_EQ(line.visibleText(), "");
}

TEST(StatusLine, ANewEventReplacesTheTextAndRestartsTheTime) {
  StatusLine line(fakeClock);
  fakeNow = 0;
  line.show("Saved workbench.session");
  fakeNow = 3000;
  line.show("Could not write prj2.off: Permission denied");
  fakeNow = 6000;  // 6 s after the first, 3 s after the second
  EXPECT_EQ(line.visibleText(), "Could not write prj2.off: Permission denied");
  // 4000 ms after the second show. Had the time still counted from the first, the text would have
  // gone at 4000 already.
  fakeNow = 7000;
  EXPECT_EQ(line.visibleText(), "");
}

// A window rectangle, x from the left and y from the bottom.
struct Rect {
  int left, bottom, width, height;
};

// The comparisons are strict, so rectangles that only share an edge do not overlap: one spanning x
// 10 to 30 and one starting at x 30 count as separate.
bool overlaps(const Rect& a, const Rect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.bottom < b.bottom + b.height &&
         b.bottom < a.bottom + a.height;
}

// Every button and slider of every scene and of the tab bar, in a 1024 x 768 window.
std::vector<Rect> allControls(World& world) {
  // Each scene's own list of its controls, as its layout places them.
  std::vector<Rect> rects;
  for (const SceneEntry& entry : world.scenes()) {
    for (const Scene::ControlRef& control : entry.scene->controls())
      rects.push_back({*control.left, *control.bottom, control.width, control.height});
  }
  for (const Button& b : world.tabBar().tabs) rects.push_back({b.left, b.bottom, b.width, b.height});
  const Button& help = world.tabBar().helpButton;
  rects.push_back({help.left, help.bottom, help.width, help.height});
  // The bottom text lines: FPS, counts (y 10) and the object scene's tip (y 30), 12 px font
  // with descenders.
  rects.push_back({0, 6, 1024, 40});
  return rects;
}

TEST(StatusLine, CoversNoControlOfAnyScene) {
  World world;
  // The line's text box: from its start to the right edge, descenders to ascenders.
  const Rect line{static_cast<int>(StatusLine::kLeft), static_cast<int>(StatusLine::kBottom) - 4,
                  1024 - static_cast<int>(StatusLine::kLeft), 16};
  for (const Rect& control : allControls(world)) {
    EXPECT_FALSE(overlaps(line, control))
        << "control at " << control.left << ", " << control.bottom << " size " << control.width << " x " << control.height;
  }
}

}  // namespace
