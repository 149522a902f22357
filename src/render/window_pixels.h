#pragma once

#include <vector>

// The colour buffer being drawn (the back buffer), windowWidth() x windowHeight() pixels, as
// RGB rows from the bottom row up. Needs a current GL context.
std::vector<unsigned char> readWindowPixels(int& width, int& height);
