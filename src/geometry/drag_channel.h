#pragma once

// State of one pointer drag of a PatchObject. The handlers only record pointers; the
// object's draw resolves them under the frame's matrices:
//
//   state          | grabPending | applyPending | next draw
//   ---------------+-------------+--------------+-------------------------------------------
//   idle           | false       | false        | nothing
//   begin pending  | true        | any          | finds the world position under startPointer
//   grabbed        | false       | false        | nothing (the grab is kept)
//   step pending   | false       | true         | moves the object so the grab follows currentPointer
//
// Pointer positions are whole window pixels, x from the left, y from the bottom edge.

// Drag in the horizontal plane through the object's center.
struct DragChannelXZ {
  bool applyPending = false;
  int currentPointer[2] = {0, 0};  // x, y from the bottom
  int startPointer[2] = {0, 0};    // x, y from the bottom
  float grab[2] = {0.0f, 0.0f};    // world x, z under startPointer
  float startCenter[2] = {0.0f, 0.0f};  // center x, z when the drag began
  bool grabPending = false;
};

// Vertical drag: the object moves straight up and down.
struct DragChannelY {
  bool applyPending = false;
  int currentPointer[2] = {0, 0};  // x, y from the bottom
  int startPointer[2] = {0, 0};    // x, y from the bottom
  float grab = 0.0f;               // world height under startPointer
  float startCenter[2] = {0.0f, 0.0f};  // center x, y when the drag began
  bool grabPending = false;
};
