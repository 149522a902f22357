#include "app/application.h"

#include "app/frame_log.h"
#include "platform/gl_state.h"
#include "platform/reference_drawing.h"
#include "platform/window_system.h"
#include "render/background_batch_build.h"
#include "render/camera_apply.h"
#include "render/mesh_draw_data.h"
#include "render/sky_box.h"
#include "render/window_pixels.h"
#include "ui/overlay_text.h"

#include <GL/freeglut.h>

#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <thread>
#include <utility>
#include <vector>

namespace {

Application* app = nullptr;  // the one instance, for the callbacks

const char* const windowCaption = "Curve & Surface Workbench";

// Window size and place after full screen or before exit.
void restoreWindow() {
  glutPositionWindow(40, 40);
  glutReshapeWindow(1024, 768);
}

}  // namespace

bool isModifierKey(int key) {
  return key == GLUT_KEY_SHIFT_L || key == GLUT_KEY_SHIFT_R || key == GLUT_KEY_CTRL_L ||
         key == GLUT_KEY_CTRL_R || key == GLUT_KEY_ALT_L || key == GLUT_KEY_ALT_R;
}

long long processClockTicks() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Application::Application() {
  // Members, the callbacks' pointer, the clock.
  app = this;
  fpsCounter.lastSampleTicks = processClockTicks();

  // Everything that is shown, before the window exists.
  world = new World();

  // The window.
  // Its size and place were set before glutInit (main), which let -geometry override them.
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutCreateWindow(windowCaption);

  // Callbacks; the frame is drawn both on display and when idle.
  glutDisplayFunc(onDisplay);
  glutIdleFunc(onDisplay);
  glutReshapeFunc(onReshape);
  glutMouseFunc(onMouse);
  glutPassiveMotionFunc(onPassiveMotion);
  glutMotionFunc(onMotion);
  glutKeyboardFunc(onKeyboard);
  glutKeyboardUpFunc(onKeyboardUp);
  glutSpecialFunc(onSpecial);
  glutSpecialUpFunc(onSpecialUp);
  glutCloseFunc(onClose);

  // Fixed state: translucency, depth, unit normals, colour-driven materials.
  setFixedGlState();

  // Projection, reported on the console.
  const Camera& camera = world->camera();
  loadCameraProjection(camera);
  std::cout << "world fov: " << camera.fov << std::endl;
  std::cout << "world aspect: " << camera.aspect << std::endl;
  std::cout << "world nearPlane: " << camera.nearPlane << std::endl;
  std::cout << "world farPlane: " << camera.farPlane << std::endl;

  // Modelview, filled polygons, byte-aligned pixel rows (bitmap text).
  setFilledPolygonState();

  // Lights, buffers.
  world->configureLights();
  drawToBackBuffer();
}

void Application::drawFrame() {
  // Clear and draw the world. Where the sky box fills the whole window it draws over every
  // colour the clear would give, so only the depth buffer is cleared.
  const int width = windowWidth();
  const int height = windowHeight();
  const bool backgroundFills =
      !referenceOverlayDrawing() && height > 0 &&
      skyBoxFillsWindow(world->camera(), static_cast<double>(width) / height);
  if (backgroundFills) {
    clearDepth();
  } else {
    clearWindow(0.1f, 0.1f, 0.1f);
  }
  // Large batches whose meshes changed are built beside this frame's drawing and shown from
  // the next frame on (the callbacks below finish those builds before anything changes); a
  // frame that is written as a picture shows everything as it stands.
  allowBackgroundBatchBuilds(!pictureRequested);
  world->draw();
  allowBackgroundBatchBuilds(false);
  // What drawing kept for meshes and objects that have gone.
  forgetUnusedDrawData(static_cast<std::size_t>(world->activeTab()));

  // 2a. A requested picture: everything but the FPS line, written in the background.
  if (pictureRequested) {
    pictureRequested = false;
    int width = 0, height = 0;
    std::vector<unsigned char> rgb = readWindowPixels(width, height);
    world->writePicture(width, height, std::move(rgb));
  }

  // FPS sample and line.
  fpsCounter.countFrame(processClockTicks());
  drawFpsLine();

  // Yield the processor, show the frame.
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  glutSwapBuffers();
  if (FrameLog* log = FrameLog::fromEnvironment()) log->noteSwap();
}

void Application::drawFpsLine() {
  setTextColour(1.0f, 1.0f, 1.0f);
  fpsText = fpsLineText(fpsCounter.fps);
  drawText(WindowSize{windowWidth(), windowHeight()}, 10.0f, 10.0f, fpsText);
}

void Application::pressKey(unsigned char key) {
  // An open coordinate entry takes every key, Escape included (it cancels the entry).
  if (world->typeIntoScene(key)) {
    world->onKeyPressed();
    return;
  }
  if (world->pressCommandKey(key)) {
    world->onKeyPressed();
    return;
  }
  const int lower = std::tolower(key);
  if (lower == 27) {
    quit();
  }
  if (lower == 'f') {
    if (fullScreen) {
      restoreWindow();
      fullScreen = false;
    } else {
      // Without a window manager, GLUT's fallback offsets the screen-sized window by its
      // current place (it takes that for a frame border): start from the origin.
      glutPositionWindow(0, 0);
      glutFullScreen();
      fullScreen = true;
    }
  }
  // Ctrl+E arrives as the control character 5; some keyboards deliver the letter with the
  // Ctrl modifier instead.
  const bool ctrl = (keyModifiers() & GLUT_ACTIVE_CTRL) != 0;
  // Ctrl+Shift+E arrives as the same 5 with Shift held: the exact surfaces as STEP.
  const bool shift = (keyModifiers() & GLUT_ACTIVE_SHIFT) != 0;
  if (key == 5 || (lower == 'e' && ctrl)) {
    if (shift) {
      world->writeStepOfActiveScene();
    } else {
      world->exportActiveScene();
    }
  }
  if (lower == 'g' && !ctrl) world->toggleSmoothShading();
  if (lower == 'c' && !ctrl) world->cycleAnalysisView();
  if (lower == 'j' && !ctrl) world->cycleJointRule();
  if (lower == 'p' && !ctrl) world->togglePointEditing();
  if (lower == 's' && !ctrl) world->toggleSnapping();
  if (lower == 'i' && !ctrl) world->insertJointAtPointer();
  if (key == 127) world->removeJointAtPointer();  // Delete
  if (key == '[') world->scaleCurvatureRange(0.5f);
  if (key == ']') world->scaleCurvatureRange(2.0f);
  if (key == '\\') world->automaticCurvatureRange();
  if (lower == 'k' && !ctrl) world->toggleCurvatureComb();
  if (key == ',') world->scaleCurvatureComb(-1);
  if (key == '.') world->scaleCurvatureComb(1);
  world->onKeyPressed();
}

void Application::pressSpecialKey(int key) {
  if (key == GLUT_KEY_F12) pictureRequested = true;
  // While coordinates are typed the camera stays where it is.
  if (world->coordinateEntryOpen()) return;
  if (key == GLUT_KEY_HOME) world->goHome();
  world->pressArrowKey(key);
  // Shift, Ctrl and Alt alone are the start of a combination: the key they come with is the
  // press (so Ctrl+Z during a flight is one press, which stops the flight and does not undo).
  if (!isModifierKey(key)) world->onKeyPressed();
}

void Application::quit() {
  // A write still running is finished first, so that no temporary file is left behind; then
  // the workspace is kept.
  finishBackgroundBatchBuilds();
  world->finishWrites();
  world->autosaveOnQuit();
  glutCloseFunc(nullptr);  // the window goes at exit: its workspace is kept already
  restoreWindow();
  std::exit(0);
}

void Application::onDisplay() { app->drawFrame(); }

void Application::onClose() {
  finishBackgroundBatchBuilds();
  app->world->finishWrites();
  app->world->autosaveOnQuit();
}

void Application::onReshape(int width, int height) {
  finishBackgroundBatchBuilds();
  noteWindowSize(width, height);
  app->world->onReshape(width, height);
  app->drawFrame();
}

void Application::onTimer(int) {
  // Re-arm first, so exactly one timer is pending whatever the update does.
  glutTimerFunc(16, onTimer, 0);
  finishBackgroundBatchBuilds();
  app->world->update();
  app->world->autosaveIfDue(processClockTicks());
}

// Every input callback first finishes the batch builds in the background: they read the
// meshes that the input may change.
void Application::onMouse(int button, int state, int x, int y) {
  finishBackgroundBatchBuilds();
  app->world->onMouse(button, state, x, y);
}

void Application::onMotion(int x, int y) {
  finishBackgroundBatchBuilds();
  app->world->onMotion(x, y);
}

void Application::onPassiveMotion(int x, int y) {
  finishBackgroundBatchBuilds();
  app->world->onPassiveMotion(x, y);
}

void Application::onKeyboard(unsigned char key, int, int) {
  finishBackgroundBatchBuilds();
  app->pressKey(key);
}

void Application::onKeyboardUp(unsigned char, int, int) {}

void Application::onSpecial(int key, int, int) {
  finishBackgroundBatchBuilds();
  app->pressSpecialKey(key);
}

void Application::onSpecialUp(int key, int, int) {
  finishBackgroundBatchBuilds();
  app->world->releaseArrowKey(key);
}
