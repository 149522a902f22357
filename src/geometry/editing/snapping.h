#pragma once

// Snapping of drags: whether it is on, and the steps it snaps to. Held by the World and read
// by every scene's drags; a value of its own, so that it can be saved with the rest of the
// state.
struct Snapping {
  bool on = false;
};

// The grid steps a dragged point or a moved object lands on, world units, smallest first.
inline constexpr float kGridSteps[3] = {1.0f, 5.0f, 10.0f};
// A step of the grid is chosen so that it spans at least this many pixels on the screen.
inline constexpr float kGridPixels = 12.0f;
// Rotations snap to this many degrees, scale factors to multiples of this.
inline constexpr float kSnapDegrees = 15.0f;
inline constexpr float kSnapScale = 0.1f;

// The grid step that fits the view at `distance` units in front of the eye (vertical field
// of view in degrees, window height in pixels): the smallest of kGridSteps that spans at
// least kGridPixels there, else the largest.
float gridStepFor(float distance, float fovDegrees, int windowHeight);
// `value` moved to the nearest multiple of `step` (> 0); halves go away from zero.
float snapToStep(float value, float step);
// A scale factor moved to the nearest multiple of kSnapScale, never below kSnapScale.
float snapScale(float factor);
