#include "geometry/view/view_transform.h"
#include "platform/window_system.h"
#include "scenes/point_gesture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Two points in the plane z = 1 seen squarely from the front, as in the curve editors.
class PointGestureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useFakeWindow(&window);
    camera.position = {40, 20, -140};
    camera.yaw = 90;
    camera.pitch = 0;
    points.push_back(std::make_unique<ControlPoint>(Vec3(30, 30, 1), 0, camera));
    points.push_back(std::make_unique<ControlPoint>(Vec3(50, 10, 1), 1, camera));
  }
  void TearDown() override { useFakeWindow(nullptr); }

  // GLUT pixel (y from the top) of point i.
  std::array<int, 2> pixel(int i) const {
    const Vec3& p = points[i]->position;
    const auto w = projectToWindow(viewTransform(camera, 1024, 768), {p.x, p.y, p.z});
    return {static_cast<int>(std::lround(w->x)), static_cast<int>(std::lround(768 - w->y))};
  }
  ControlPoint* press(int x, int y) {
    return gesture.press(points, camera, x, y, 1024, 768, PointDrag::XY);
  }

  FakeWindow window;
  Camera camera;
  ControlPointList points;
  PointGesture gesture;
};

// The machine's table, event by event: what each event leaves held, and whether point 0
// moved. A tap (press, release) and a press over nothing leave nothing for later motion.
TEST_F(PointGestureTest, EventsFollowTheTable) {
  enum Event { PressOnPoint, PressElsewhere, Motion, Release };
  struct Case {
    const char* name;
    std::vector<Event> events;
    PointGesture::State state;  // after the last event
    bool moved;                 // point 0 left its place
  };
  const Case cases[] = {
      {"press on a point", {PressOnPoint}, PointGesture::State::Pressed, false},
      {"press, motion", {PressOnPoint, Motion}, PointGesture::State::Dragging, true},
      {"press, motion, motion", {PressOnPoint, Motion, Motion}, PointGesture::State::Dragging, true},
      {"drag and release", {PressOnPoint, Motion, Release}, PointGesture::State::Idle, true},
      {"tap", {PressOnPoint, Release}, PointGesture::State::Idle, false},
      {"tap, then motion", {PressOnPoint, Release, Motion}, PointGesture::State::Idle, false},
      {"tap, then a drag elsewhere", {PressOnPoint, Release, PressElsewhere, Motion, Motion, Release},
       PointGesture::State::Idle, false},
      {"press elsewhere, motion", {PressElsewhere, Motion}, PointGesture::State::Idle, false},
      {"motion alone", {Motion}, PointGesture::State::Idle, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    points[0]->position = {30, 30, 1};
    gesture = PointGesture{};
    const auto at = pixel(0);
    int step = 0;
    for (Event e : c.events) {
      switch (e) {
        case PressOnPoint: EXPECT_EQ(press(at[0], at[1]), points[0].get()); break;
        case PressElsewhere: EXPECT_EQ(press(900, 100), nullptr); break;
        case Motion:
          ++step;
          gesture.motion(at[0] + 15 * step, at[1] + 10 * step);
          break;
        case Release: gesture.release(); break;
      }
    }
    EXPECT_EQ(gesture.state, c.state);
    EXPECT_EQ(gesture.holding(), c.state != PointGesture::State::Idle);
    EXPECT_EQ(points[0]->position != Vec3(30, 30, 1), c.moved);
    EXPECT_EQ(points[0]->selected, c.state != PointGesture::State::Idle);
    EXPECT_EQ(points[0]->channelXY.active, c.state == PointGesture::State::Dragging);
    EXPECT_EQ(points[1]->position, Vec3(50, 10, 1));
  }
}

// Each drag kind goes to its own channel of the held point, begun once from the press.
TEST_F(PointGestureTest, DragKindChoosesTheChannel) {
  const struct {
    PointDrag drag;
    DragChannel ControlPoint::*channel;
  } cases[] = {{PointDrag::XY, &ControlPoint::channelXY}, {PointDrag::ZY, &ControlPoint::channelZY},
               {PointDrag::XZ, &ControlPoint::channelXZ}, {PointDrag::Y, &ControlPoint::channelY}};
  for (const auto& c : cases) {
    const auto at = pixel(1);
    ASSERT_EQ(gesture.press(points, camera, at[0], at[1], 1024, 768, c.drag), points[1].get());
    gesture.motion(at[0] + 5, at[1] + 5);
    gesture.motion(at[0] + 9, at[1] + 7);
    for (DragChannel ControlPoint::*ch : {&ControlPoint::channelXY, &ControlPoint::channelZY,
                                          &ControlPoint::channelXZ, &ControlPoint::channelY}) {
      EXPECT_EQ(((*points[1]).*ch).active, ch == c.channel);
    }
    EXPECT_EQ(((*points[1]).*c.channel).beginMouse[0], at[0]);
    gesture.release();
  }
}

// With snapping on at the press the moved coordinates land on the grid step that fits the
// view (5 at the editor's distance of 141), the held one stays; off, they follow the pointer.
TEST_F(PointGestureTest, SnappingPutsTheMovedCoordinatesOnTheGrid) {
  const Snapping on{true};
  const auto [x, y] = pixel(0);
  ASSERT_EQ(gesture.press(points, camera, x, y, 1024, 768, PointDrag::XY, &on), points[0].get());
  EXPECT_EQ(gesture.gridStep, 5.0f);
  for (int step = 1; step <= 12; ++step) {
    gesture.motion(x + 7 * step, y - 3 * step);
    const Vec3& p = points[0]->position;
    EXPECT_EQ(std::fmod(p.x, 5.0f), 0.0f) << p.x;
    EXPECT_EQ(std::fmod(p.y, 5.0f), 0.0f) << p.y;
    EXPECT_EQ(p.z, 1.0f);
  }
  EXPECT_EQ(points[0]->position.x, 15.0f);  // looking along +z the window's right is -x
  gesture.release();
  EXPECT_EQ(gesture.gridStep, 0.0f);

  const Snapping off{false};
  const auto [x1, y1] = pixel(1);
  gesture.press(points, camera, x1, y1, 1024, 768, PointDrag::XY, &off);
  gesture.motion(x1 + 13, y1 - 9);
  EXPECT_NE(std::fmod(points[1]->position.x, 5.0f), 0.0f);
}

}  // namespace
