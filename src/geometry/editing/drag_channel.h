#pragma once

// State of one pointer drag of a PatchObject. Every request is settled when it arrives,
// with the camera's matrices computed on the CPU:
//
//   request | state before | what happens now                                  | state after
//   begin   | any          | startCenter <- center; grab <- world spot under    | grabbed, or
//           |              | startPointer if the ray reaches it                 | refused
//   step    | refused      | the grab is tried again from startPointer, then as | grabbed
//           |              | below                                              |
//   step    | grabbed      | the object moves so the grab follows the pointer;  | grabbed
//           |              | a ray that misses the plane moves nothing          |
//   end     | any          | nothing is kept                                    | idle
//   step    | idle         | nothing                                            | idle
//
// Pointer positions are whole window pixels, x from the left, y from the bottom edge.

// Drag in the horizontal plane through the object's center.
struct DragChannelXZ {
  bool active = false;   // begun and not ended
  bool grabbed = false;  // the grab was found
  int startPointer[2] = {0, 0};         // x, y from the bottom
  float grab[2] = {0.0f, 0.0f};         // world x, z under startPointer
  float startCenter[2] = {0.0f, 0.0f};  // center x, z when the drag began
};

// Vertical drag: the object moves straight up and down.
struct DragChannelY {
  bool active = false;
  bool grabbed = false;
  int startPointer[2] = {0, 0};         // x, y from the bottom
  float grab = 0.0f;                    // world height under startPointer
  float startCenter[2] = {0.0f, 0.0f};  // center x, y when the drag began
};
