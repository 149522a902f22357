#pragma once

// The 2-D set-up shared by the overlay controls and the help panel.

// Disables depth testing, pushes the projection and loads an orthographic projection of the
// window in pixels (origin bottom-left), disables lighting.
void begin2D();
// Pops the projection, enables lighting, selects GL_MODELVIEW, enables depth testing.
void end2D();
