#pragma once

// The one place that asks GLUT about the window: its size, the keyboard modifiers,
// the cursor shape and pointer warping. Logic that needs these goes through here so
// that unit tests can run it without a window by installing a FakeWindow.

// Window width in pixels (glutGet(GLUT_WINDOW_WIDTH)).
int windowWidth();
// Window height in pixels (glutGet(GLUT_WINDOW_HEIGHT)).
int windowHeight();
// Modifier bits of the current input event (glutGetModifiers: GLUT_ACTIVE_SHIFT 1, CTRL 2, ALT 4).
int keyModifiers();
// Sets the cursor shape (GLUT_CURSOR_NONE, GLUT_CURSOR_INHERIT, ...).
void setCursor(int cursor);
// Moves the pointer to (x, y), window pixels with y from the top.
void warpPointer(int x, int y);

// Remembers the window size the reshape callback reported, so the size queries above answer
// without a round trip to the X server (dozens of times a frame). Until the first call they
// ask GLUT.
void noteWindowSize(int width, int height);

// What the queries answer while a FakeWindow is installed; records what was asked of it.
struct FakeWindow {
  int width = 1024;
  int height = 768;
  int modifiers = 0;
  int cursor = -1;      // last cursor set, -1 before any
  int warpX = -1;       // last warp target
  int warpY = -1;
  int warpCount = 0;    // number of warps so far
};

// Installs a fake window for tests (nullptr restores the real GLUT queries).
void useFakeWindow(FakeWindow* fake);
