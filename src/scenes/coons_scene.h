#pragma once

#include "app/camera.h"

// Placeholder until the scene is built: draws nothing and ignores input.
class CoonsScene {
 public:
  explicit CoonsScene(Camera& camera);
  void update();
  void draw3D();
  void drawOverlay();
  void onMouse(int button, int state, int x, int y);
  void onMotion(int x, int y);
  // Passive pointer motion (no button held), GLUT coordinates.
  void onPassiveMotion(int x, int y);

 private:
  Camera* camera;
};
