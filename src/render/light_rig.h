#pragma once

// The two directional lights of the view: a bright key light from above and a dim,
// slightly blue fill light from below and behind. Colours are (r, g, b, a), positions
// (x, y, z, 0): w = 0 makes both lights directional.
struct LightRig {
  float ambient[4] = {0.1f, 0.1f, 0.1f, 1.0f};
  float diffuse0[4] = {0.9f, 0.9f, 0.9f, 1.0f};
  float diffuse1[4] = {0.3f, 0.3f, 0.33f, 1.0f};
  float specular0[4] = {0.8f, 0.8f, 0.8f, 1.0f};
  float specular1[4] = {0.1f, 0.1f, 0.1f, 1.0f};
  float position0[4] = {50.0f, 190.0f, 100.0f, 0.0f};
  float position1[4] = {-50.0f, 50.0f, -100.0f, 0.0f};

  // Enables lighting, loads the colours and positions of GL_LIGHT0 and GL_LIGHT1, enables both.
  void configure() const;
  // Reloads only the two positions under the current modelview matrix (call it right after
  // the camera transform so the light directions stay fixed in world space).
  void applyPositions() const;
};
