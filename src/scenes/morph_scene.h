#pragma once

#include "app/camera.h"

// Placeholder until the scene is built: draws nothing and ignores input.
class MorphScene {
 public:
  explicit MorphScene(Camera& camera);
  void update();
  void draw3D();
  void drawOverlay();
  void onMouse(int button, int state, int x, int y);
  void onMotion(int x, int y);

 private:
  Camera* camera;
};
