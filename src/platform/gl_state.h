#pragma once

// Sets the OpenGL state the program keeps for its whole run: blending with source alpha,
// depth testing, unit normals, colour-driven front material (ambient and diffuse) and smooth
// shading. Needs a current GL context.
void setFixedGlState();
// Both sides of polygons filled, pixel rows byte-aligned when unpacked (bitmap text); the
// modelview matrix is left as it is.
void setFilledPolygonState();
// Draws into and reads from the back buffer.
void drawToBackBuffer();
// Clears the colour buffer to (r, g, b, 1) and the depth buffer.
void clearWindow(float r, float g, float b);
// Clears the depth buffer alone, for a frame whose first drawing fills every pixel of the
// window anyway (the sky box, see skyBoxFillsWindow): the colours left from the last frame
// are all drawn over, and the renderer is spared filling the window twice.
void clearDepth();
