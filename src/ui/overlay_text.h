#pragma once

#include <string>

// Draws `text` in Helvetica 12 with its baseline starting at (x, y), window pixels from
// the bottom-left corner, in the current colour. On its own it leaves GL_MODELVIEW selected
// with lighting and depth testing enabled; inside an overlay pass (ui/overlay_2d.h) it leaves
// the pass's state, which the end of the pass restores the same way.
void drawText(float x, float y, const std::string& text);

// The label format of every number: the stream's default float format
// (at most six significant digits, shortest of fixed and exponent form).
std::string formatNumber(float value);

// "Tip: " followed by `text`.
std::string tipText(const std::string& text);
