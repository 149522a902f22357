#pragma once

// The base of the scene tests: a scene on a fake 1024 x 768 window, driven with left-button
// presses, releases, clicks and drags as GLUT would deliver them.

#include "platform/window_system.h"
#include "ui/button.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <initializer_list>

// `Scene` is any scene type (onMouse, onMotion); the derived fixture owns it, builds it
// when it likes (after writing the files it reads, say) and hands it out through driven().
// The fake window is installed for each test by SetUp and removed by TearDown.
template <typename Scene>
class SceneFixture : public ::testing::Test {
 protected:
  FakeWindow window;

  void SetUp() override { useFakeWindow(&window); }
  void TearDown() override { useFakeWindow(nullptr); }

  // The scene that the input goes to.
  virtual Scene& driven() = 0;

  // GLUT y (from the top) of a window row given from the bottom edge.
  int glutY(int yFromBottom) const { return window.height - yFromBottom; }
  // GLUT position of a control's middle.
  int middleX(const Button& b) const { return b.left + b.width / 2; }
  int middleY(const Button& b) const { return glutY(b.bottom + b.height / 2); }

  // A left press or release at (x, y), GLUT coordinates, with `modifiers` held (GLUT bits).
  void press(int x, int y, int modifiers = 0) {
    window.modifiers = modifiers;
    driven().onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
  }
  void release(int x, int y, int modifiers = 0) {
    window.modifiers = modifiers;
    driven().onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
  }
  // Press and release of `button` (GLUT_LEFT_BUTTON, ...) at (x, y) with no modifier.
  void click(int x, int y, int button = GLUT_LEFT_BUTTON) {
    window.modifiers = 0;
    driven().onMouse(button, GLUT_DOWN, x, y);
    driven().onMouse(button, GLUT_UP, x, y);
  }
  // A left click in the middle of a control.
  void click(const Button& b) {
    press(middleX(b), middleY(b));
    release(middleX(b), middleY(b));
  }
  // Left press at (x0, y), motion to each x in turn along the row, release at the last.
  void drag(int x0, int y, std::initializer_list<int> xs) {
    press(x0, y);
    for (int x : xs) driven().onMotion(x, y);
    release(xs.size() ? *(xs.end() - 1) : x0, y);
  }
};
