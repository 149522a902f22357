/*
 * Sends window queries and pointer requests to a FakeWindow while one is set, and to GLUT
 * otherwise.
 */
#include "app/window_system.h"

#include <GL/freeglut.h>

namespace {
// Not owned: it must outlive its use here, and passing null to useFakeWindow brings GLUT back.
FakeWindow* fakeWindow = nullptr;
}

int windowWidth() { return fakeWindow ? fakeWindow->width : glutGet(GLUT_WINDOW_WIDTH); }

int windowHeight() { return fakeWindow ? fakeWindow->height : glutGet(GLUT_WINDOW_HEIGHT); }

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

void useFakeWindow(FakeWindow* fake) { fakeWindow = fake; }
