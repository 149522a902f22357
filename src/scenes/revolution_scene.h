#pragma once

#include "app/camera.h"

// Placeholder until the scene is built: draws nothing and ignores input.
class RevolutionScene {
 public:
  explicit RevolutionScene(Camera& camera);
  void update();
  void draw3D();
  void drawOverlay();
  void onMouse(int button, int state, int x, int y);
  void onMotion(int x, int y);
  bool editing = false;  // curve editor open
  // Stops a running camera flight where it is.
  void cancelCameraFlight() {}

 private:
  Camera* camera;
};
