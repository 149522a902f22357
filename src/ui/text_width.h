#pragma once

#include <string>

// Width in pixels of `text` in the overlay font (GLUT's Helvetica 12): the sum of the raster
// advances of its characters, as drawText steps them. Plain data, no GL or GLUT call, so
// layouts can be worked out before a window exists. Characters outside printable ASCII
// count as wide as "M".
int textWidth(const std::string& text);
// The same for the small overlay font (GLUT's Helvetica 10, drawSmallText).
int smallTextWidth(const std::string& text);
