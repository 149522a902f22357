#pragma once

#include "app/camera.h"
#include "app/help_screen.h"
#include "app/light_rig.h"
#include "app/tab_bar.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"

// Everything that is shown: the camera, the lights, the four scenes and the tab bar. Takes
// the window events from the Application, handles what belongs to the camera (right-button
// turning, arrow-key flying) and the tab bar, and passes the rest to the active scene.
// Built before the window exists: the constructor makes no OpenGL or GLUT calls.
//
// Camera turning with the right button:
//   idle      --right down-->  rotating: pointer remembered, warped to the window centre,
//                              cursor hidden; motion adds its offset from the centre
//   rotating  --each tick-->   camera turned by the totals (5 px per degree), pointer warped
//                              back to the centre
//   rotating  --right up-->    idle: pointer put back where it was pressed, cursor shown
class World {
 public:
  Camera camera;
  LightRig lights;
  bool rotating = false;
  int savedPointerX = 0;   // pointer at right-button press, GLUT coordinates
  int savedPointerY = 0;
  int anchorX = 0;         // point from which motion is counted, GLUT coordinates
  int anchorY = 0;
  int forward = 0;         // -1, 0, +1: arrow keys up/down
  int strafe = 0;          // -1, 0, +1: arrow keys left/right
  int accumDX = 0;         // motion since the last tick, pixels
  int accumDY = 0;
  RevolutionScene revolutionScene;
  CoonsScene coonsScene;
  ObjectEditScene objectEditScene;
  MorphScene morphScene;
  TabBar tabBar;
  HelpScreen helpScreen;

  World();

  // Draws the frame content: sky box, lights, axes, the active scene, its overlay, the tab bar
  // and the help page, the last three under one overlay pass (one 2-D set-up). Expects the
  // identity modelview matrix and leaves it so.
  void draw();
  // One 16 ms tick: camera turn from the accumulated motion, camera movement, scene update.
  void update();
  // New window size in pixels: tab bar layout, projection, viewport. A height of 0 (a
  // minimised window) keeps the previous aspect ratio.
  void onReshape(int width, int height);
  // Mouse button event, GLUT coordinates (y from the top).
  void onMouse(int button, int state, int x, int y);
  // Pointer motion with a button held, GLUT coordinates.
  void onMotion(int x, int y);
  // Pointer motion with no button held, GLUT coordinates; only the Coons scene wants it.
  void onPassiveMotion(int x, int y);
  // Arrow key pressed (GLUT_KEY_*): sets the forward or strafe direction.
  void pressArrowKey(int key);
  // Arrow key released (GLUT_KEY_*): clears the matching direction.
  void releaseArrowKey(int key);
  // Any key press: stops a camera flight of the revolution scene unless its editor is open.
  void onKeyPressed();

  // The active scene's tab.
  Tab activeTab() const { return tabBar.active(); }
  // Left-button press on the tab bar; true when it switched tabs (the camera is then
  // unlocked and the press goes no further).
  bool pressTabBar(int x, int y);
  // Hangs the tab bar from the top-left corner of the current window.
  void layoutTabBar();
  // Draws the tab bar and, while switched on, the help page.
  void drawTabBarAndHelp() const;
};
