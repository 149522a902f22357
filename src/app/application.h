#pragma once

#include "app/fps_counter.h"
#include "app/world.h"

#include <string>

// The glue between GLUT and the World: creates the window, sets the fixed GL state and the
// lights, runs the frame loop with its FPS line, handles full screen and the keys, and
// forwards everything else to the World. Exactly one exists; GLUT callbacks carry no user
// data, so they reach it through a process-wide pointer.
class Application {
 public:
  World* world = nullptr;     // owned; lives until the process exits
  FpsCounter fpsCounter;      // frames drawn, last rate, time of the last sample
  std::string fpsText;        // the FPS line, rebuilt every frame
  bool fullScreen = false;
  bool pictureRequested = false;  // F12: save the next frame's picture, before the FPS line

  // Builds the World, then the window, callbacks, GL state and lights; prints the projection.
  Application();

  // Draws one frame: clear, World, FPS sample and line, 1 ms pause, buffer swap.
  void drawFrame();
  // Draws "FPS: <rate>" in white 10 pixels from the left and bottom edges.
  void drawFpsLine();
  // Handles an ordinary key press (Escape quits, F toggles full screen, Ctrl+E exports the
  // active scene's mesh, G toggles its smooth shading, S snapping).
  void pressKey(unsigned char key);
  // Escape: waits for a running write, puts the window back and ends the process.
  void quit();
  // Handles a special key press (arrow keys fly, F12 asks for a picture of the window).
  void pressSpecialKey(int key);

  // GLUT callbacks (pointer coordinates in window pixels, y from the top).
  static void onDisplay();
  static void onReshape(int width, int height);
  static void onTimer(int value);
  static void onMouse(int button, int state, int x, int y);
  static void onMotion(int x, int y);
  static void onPassiveMotion(int x, int y);
  static void onKeyboard(unsigned char key, int x, int y);
  static void onKeyboardUp(unsigned char key, int x, int y);
  static void onSpecial(int key, int x, int y);
  static void onSpecialUp(int key, int x, int y);
  // The window is being closed: a running write is finished and the workspace kept (the
  // process then ends).
  static void onClose();
};

// Milliseconds on a steady clock (1000 ticks per second).
long long processClockTicks();

// True for a special key that GLUT reports for Shift, Ctrl or Alt pressed alone.
bool isModifierKey(int key);
