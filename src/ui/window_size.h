#pragma once

// The size of the window the overlay is drawn into, in pixels. The ui code never asks the
// window for it: whoever draws or hit-tests a control hands it in.
struct WindowSize {
  int width = 0;
  int height = 0;
};
