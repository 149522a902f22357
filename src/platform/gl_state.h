#pragma once

// Sets the OpenGL state the program keeps for its whole run: blending with source alpha,
// depth testing, unit normals, colour-driven front material (ambient and diffuse) and smooth
// shading. Needs a current GL context.
void setFixedGlState();
