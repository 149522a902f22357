#pragma once

#include "platform/reference_drawing.h"  // the plain way of drawing the overlay
#include "ui/window_size.h"

class OverlayBatch;

// The 2-D set-up shared by the overlay controls, the overlay text and the help panel.
//
// Drawn on its own, every 2-D routine (text, buttons, sliders, the help panel) sets up its
// own projection and leaves GL_MODELVIEW selected with lighting and depth testing enabled.
// Between beginOverlayPass() and endOverlayPass() the set-up is made once for all of them:
// they then hand their quads, lines and glyphs to the pass's batch (ui/overlay_batch.h),
// which endOverlayPass() sends in a few vertex-array draws before it restores the same state
// each of them would have left.

// Disables depth testing, pushes the projection and loads an orthographic projection of the
// window (of the given size) in pixels (origin bottom-left), disables lighting. Inside an
// overlay pass: sends what the pass has gathered, so that what is drawn next lands on top.
void begin2D(const WindowSize& window);
// Pops the projection, enables lighting, selects GL_MODELVIEW, enables depth testing. Inside
// an overlay pass: nothing.
void end2D();

// Opens an overlay pass: depth testing and lighting off, the projection pushed and replaced by
// the window (of the given size) in pixels (origin bottom-left), GL_MODELVIEW selected.
// Expects the identity modelview matrix. A pass does not nest: a second call while one is
// open does nothing.
void beginOverlayPass(const WindowSize& window);
// Closes the open pass: sends what it gathered, pops the projection, enables lighting and
// depth testing, leaves GL_MODELVIEW selected. Nothing when no pass is open.
void endOverlayPass();
// Fills the quad through `corners` (window pixels, in order) in `colour` (RGBA, blended):
// inside an overlay pass through its batch, otherwise at once in its own 2-D set-up.
void drawOverlayQuad(const WindowSize& window, const float corners[4][2], const float colour[4]);
// True between beginOverlayPass() and endOverlayPass().
bool overlayPassOpen();
// The open pass's batch, which the 2-D routines add their primitives to; null when no pass
// is open (then they draw at once, each in its own set-up).
OverlayBatch* overlayBatch();
