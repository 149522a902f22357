#include "render/sky_box.h"

#include "platform/reference_drawing.h"

#include <GL/glu.h>

#include <cmath>

namespace {

constexpr float kBoxScale = 5.0f;  // half the box's edge, around the eye

void light() { glColor3f(0.4f, 0.4f, 0.6f); }
void dark() { glColor3f(0.05f, 0.05f, 0.05f); }

// One face of the cube as its own quad batch; `shades` picks light (true) or dark per corner.
void face(const float corners[4][3], const bool shades[4]) {
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    if (shades[i]) {
      light();
    } else {
      dark();
    }
    glVertex3fv(corners[i]);
  }
  glEnd();
}

// The six faces, light at the top, dark at the bottom.
void drawFaces() {
  const float top[4][3] = {{1, 1, -1}, {1, 1, 1}, {-1, 1, 1}, {-1, 1, -1}};
  const float bottom[4][3] = {{-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1}};
  const float minusX[4][3] = {{-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}, {-1, 1, -1}};
  const float plusX[4][3] = {{1, -1, 1}, {1, 1, 1}, {1, 1, -1}, {1, -1, -1}};
  const float plusZ[4][3] = {{1, 1, 1}, {1, -1, 1}, {-1, -1, 1}, {-1, 1, 1}};
  const float minusZ[4][3] = {{1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}};
  const bool allLight[4] = {true, true, true, true};
  const bool allDark[4] = {false, false, false, false};
  const bool lightFirst[4] = {true, false, false, true};
  const bool darkFirst[4] = {false, true, true, false};
  face(top, allLight);
  face(bottom, allDark);
  face(minusX, lightFirst);
  face(plusX, darkFirst);
  face(plusZ, lightFirst);
  face(minusZ, darkFirst);
}

GLuint facesList = 0;  // display list of the six faces, 0 until the first frame compiles it

// The faces from their display list, compiled at the first call. The colours are opaque, so
// blending would leave every pixel at the face's own colour: it is switched off for the box,
// which spares the rasteriser reading the whole window back.
void drawCompiledFaces() {
  if (facesList == 0) {
    facesList = glGenLists(1);
    if (facesList == 0) {
      drawFaces();
      return;
    }
    glNewList(facesList, GL_COMPILE);
    drawFaces();
    glEndList();
  }
  glDisable(GL_BLEND);
  glCallList(facesList);
  glEnable(GL_BLEND);
}

}  // namespace

void drawSkyBox(const Camera& camera) {
  // Own matrix, no depth test: everything drawn later lies in front of the box.
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);

  // Look along the camera's view direction from the origin: rotation only.
  const Vec3 d = camera.direction();
  gluLookAt(0.0, 0.0, 0.0, d.x, d.y, d.z, 0.0, 1.0, 0.0);

  // Unlit, scaled and turned so the box edges do not line up with the world axes.
  glDisable(GL_LIGHTING);
  glScalef(kBoxScale, kBoxScale, kBoxScale);
  glRotatef(75.0f, 0.0f, 1.0f, 0.0f);

  // The six faces.
  if (referenceOverlayDrawing()) {
    drawFaces();
  } else {
    drawCompiledFaces();
  }

  // Back to the caller's state.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glPopMatrix();
}

bool skyBoxFillsWindow(const Camera& camera, double aspect) {
  // Depths and angles well inside the limits, so that rounding in the projection and the
  // clipping never decides a pixel.
  constexpr double kMargin = 1.25;
  const double fov = camera.fov;
  const double nearPlane = camera.nearPlane;
  const double farPlane = camera.farPlane;
  if (!(fov > 0.0 && fov < 170.0) || !(aspect > 0.0) || !std::isfinite(aspect) ||
      !(nearPlane > 0.0) || !(farPlane > nearPlane)) {
    return false;
  }
  const double tanHalf = std::tan(fov / 2.0 * M_PI / 180.0);
  // tan of the angle between the view direction and the ray through a window corner.
  const double tanCorner = tanHalf * std::sqrt(1.0 + aspect * aspect);
  const double cosCorner = 1.0 / std::sqrt(1.0 + tanCorner * tanCorner);
  const double nearest = kBoxScale * cosCorner;          // the shallowest depth of the box
  const double farthest = kBoxScale * std::sqrt(3.0);   // the deepest: its corners
  return nearest >= kMargin * nearPlane && farthest * kMargin <= farPlane;
}
