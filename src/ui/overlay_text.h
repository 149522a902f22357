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

// Draws line k of `lines` (from 0) as drawText(window, x, top - step * (k + 1), line) would, window
// pixels, in the current colour, leaving the state drawText leaves. Lines the glyph atlas can
// draw go out together from one texture of the whole column, kept between calls while the
// texts stay the same: for text that does not change from frame to frame.
void drawTextColumn(const WindowSize& window, float x, float top, float step,
                    const std::vector<std::string>& lines);
// The same with line k drawn at top - below[k] (`below` holds one distance per line, pixels).
void drawTextColumn(const WindowSize& window, float x, float top,
                    const std::vector<float>& below, const std::vector<std::string>& lines);

// The label format of every number: the stream's default float format
// (at most six significant digits, shortest of fixed and exponent form).
std::string formatNumber(float value);

// "Tip: " followed by `text`.
std::string tipText(const std::string& text);
