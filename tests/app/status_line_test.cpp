#include "app/world.h"
#include "ui/status_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

long long fakeNow = 0;
long long fakeClock() { return fakeNow; }

TEST(StatusLine, ShowsTheLastTextForFourSeconds) {
  StatusLine line(fakeClock);
  fakeNow = 1000;
  EXPECT_EQ(line.visibleText(), "");
  line.show("Wrote prj2.off: 3200 vertices, 5184 faces");
  EXPECT_EQ(line.visibleText(), "Wrote prj2.off: 3200 vertices, 5184 faces");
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
  fakeNow = 7000;
  EXPECT_EQ(line.visibleText(), "");
}

// A window rectangle, x from the left and y from the bottom.
struct Rect {
  int left, bottom, width, height;
};

bool overlaps(const Rect& a, const Rect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.bottom < b.bottom + b.height &&
         b.bottom < a.bottom + a.height;
}

// Every button and slider of every scene and of the tab bar, in a 1024 x 768 window.
std::vector<Rect> allControls(World& world) {
  std::vector<const Button*> buttons = {
      &world.revolutionScene.editCurveButton, &world.revolutionScene.writeButton,
      &world.revolutionScene.facesButton, &world.revolutionScene.edgesButton,
      &world.coonsScene.editLeftButton, &world.coonsScene.editRightButton,
      &world.coonsScene.editTopButton, &world.coonsScene.editBottomButton,
      &world.coonsScene.writeButton, &world.coonsScene.showSurfaceButton,
      &world.coonsScene.facesButton, &world.coonsScene.edgesButton,
      &world.objectEditScene.moveButton, &world.objectEditScene.rotateButton,
      &world.objectEditScene.scaleButton, &world.objectEditScene.deleteButton,
      &world.objectEditScene.facesButton, &world.objectEditScene.edgesButton,
      &world.objectEditScene.controlPointsButton, &world.objectEditScene.writeButton,
      &world.objectEditScene.addTeapotButton, &world.objectEditScene.addBodyButton,
      &world.objectEditScene.addHandleButton, &world.objectEditScene.addSproutButton,
      &world.objectEditScene.addCoverButton, &world.objectEditScene.addCubeButton,
      &world.morphScene.facesButton, &world.morphScene.edgesButton,
      &world.morphScene.controlPointsButton, &world.morphScene.writeButton,
      &world.tabBar.revolutionTab, &world.tabBar.coonsTab, &world.tabBar.objectsTab,
      &world.tabBar.morphTab, &world.tabBar.helpButton};
  std::vector<const Slider*> sliders = {
      &world.revolutionScene.samplesSlider, &world.revolutionScene.rotationSlider,
      &world.revolutionScene.sliceSlider, &world.coonsScene.uSlider, &world.coonsScene.vSlider,
      &world.objectEditScene.uSlider, &world.objectEditScene.vSlider};
  std::vector<Rect> rects;
  for (const Button* b : buttons) rects.push_back({b->left, b->bottom, b->width, b->height});
  for (const Slider* s : sliders) rects.push_back({s->left, s->bottom, s->width, s->height});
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
