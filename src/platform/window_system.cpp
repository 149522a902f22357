/*
 * Sends window queries and requests to GLUT or, while one is installed, to a FakeWindow. The fake
 * is tested first, so a size noted from a reshape has no effect on its answers.
 */
#include "platform/window_system.h"

#include <GL/freeglut.h>

namespace {
FakeWindow* fakeWindow = nullptr;
int knownWidth = -1;   // from the last reshape, -1 before the first
int knownHeight = -1;
}

int windowWidth() {
  if (fakeWindow) return fakeWindow->width;
  return knownWidth >= 0 ? knownWidth : glutGet(GLUT_WINDOW_WIDTH);
}

int windowHeight() {
  if (fakeWindow) return fakeWindow->height;
  return knownHeight >= 0 ? knownHeight : glutGet(GLUT_WINDOW_HEIGHT);
}

void noteWindowSize(int width, int height) {
  knownWidth = width;
  knownHeight = height;
}

int keyModifiers() { return fakeWindow ? fakeWindow->modifiers : glutGetModifiers(); }

void setCursor(int cursor) {
  if (fakeWindow) {
    fakeWindow->cursor = cursor;
    return;
  }
  glutSetCursor(cursor);
}

void warpPointer(int x, int y) {
  if (fakeWindow) {
    fakeWindow->warpX = x;
    fakeWindow->warpY = y;
    ++fakeWindow->warpCount;
    return;
  }
  glutWarpPointer(x, y);
}

// Only the pointer is kept, so the fake must outlive its use here; install nullptr before
// destroying it.
void useFakeWindow(FakeWindow* fake) { fakeWindow = fake; }
