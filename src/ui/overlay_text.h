#pragma once

#include "ui/window_size.h"

#include <string>
#include <vector>

// Draws `text` in Helvetica 12 with its baseline starting at (x, y), pixels from the
// bottom-left corner of a window of size `window`, in the current colour. On its own it
// leaves GL_MODELVIEW selected with lighting and depth testing enabled; inside an overlay
// pass (ui/overlay_2d.h) it leaves the pass's state, which the end of the pass restores the
// same way.
void drawText(const WindowSize& window, float x, float y, const std::string& text);
// Makes (r, g, b, a) the current colour, which the text drawn next takes.
void setTextColour(float r, float g, float b, float a = 1.0f);

// Draws `text` as drawText does, in the small overlay font (Helvetica 10), straight to the
// window: inside an overlay pass, after everything the pass has gathered so far.
void drawSmallText(const WindowSize& window, float x, float y, const std::string& text);

// Draws line k of `lines` (from 0) as drawText(window, x, top - step * (k + 1), line) would, window
// pixels, in the current colour, leaving the state drawText leaves. Lines the glyph atlas can
// draw go out together from one texture of the whole column, kept between calls while the
// texts stay the same: for text that does not change from frame to frame.
void drawTextColumn(const WindowSize& window, float x, float top, float step,
                    const std::vector<std::string>& lines);
// The same with line k drawn at top - below[k] (`below` holds one distance per line, pixels).
void drawTextColumn(const WindowSize& window, float x, float top,
                    const std::vector<float>& below, const std::vector<std::string>& lines);

// Inside an overlay pass, draws the rectangle from (left, bottom) to (right, top) (whole window
// pixels) in `panelColour` (RGBA, blended) and on it the lines as drawTextColumn(window, x,
// top - below[k]...) draws them in the current colour, as one textured quad from a texture
// kept while the layout stays. False, having drawn nothing, outside a pass, where the glyph
// atlas would refuse the column, or when a line's pixels reach off the rectangle.
bool drawTextOnPanel(const WindowSize& window, int left, int bottom, int right, int top,
                     const float panelColour[4], float x, float textTop,
                     const std::vector<float>& below, const std::vector<std::string>& lines);

// The label format of every number: the stream's default float format
// (at most six significant digits, shortest of fixed and exponent form).
std::string formatNumber(float value);

// A number read off the screen (positions, steps, gaps, angles), rounded to `decimals`
// places with the trailing zeros dropped: 45.00012 -> "45", -0.0004 -> "0" (never "-0"),
// 2.25887e-06 -> "0", 12.3456 -> "12.346". Not finite: as formatNumber.
std::string readoutNumber(double value, int decimals = 3);
// A number rounded to `digits` significant digits, in the shorter of fixed and exponent form
// (0.0660132 -> "0.066" for 2, 1.234e-05 -> "1.2e-05"); zero, also negative, is "0".
std::string significantNumber(double value, int digits);

// "Tip: " followed by `text`.
std::string tipText(const std::string& text);
