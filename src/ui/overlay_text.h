#pragma once

#include <string>

// Draws `text` in Helvetica 12 with its baseline starting at (x, y), window pixels from
// the bottom-left corner, in the current colour. Leaves GL_MODELVIEW selected with
// lighting and depth testing enabled.
void drawText(float x, float y, std::string text);

// The label format of every number: the stream's default float format
// (at most six significant digits, shortest of fixed and exponent form).
std::string formatNumber(float value);

// "Tip: " followed by `text`.
std::string tipText(const std::string& text);
