/*
 * Draws the analysis views of a surface and the marker for its worst seam, in fixed-function
 * OpenGL. drawAnalysedSurface sets up either the reflected stripe texture or the colour array,
 * then lets drawPieces submit the triangles from client memory. Attribute stacks bring back most
 * of the changed state; the texture matrix is saved separately.
 */
#include "render/analysis_drawing.h"

#include <GL/gl.h>

#include <array>

namespace {

constexpr int kStripeTexels = 64;
constexpr float kStripePairs = 8.0f;  // black and white pairs over the reflection's x in [-1, 1]

// The stripe texture: one dark and one light half, edges kept sharp by nearest filtering.
// Made once per context and looked up again if the context lost it.
GLuint stripeTexture() {
  static GLuint texture = 0;
  // This path does not bind the texture, whereas creating it does, so the caller binds the
  // returned name in either case.
  if (texture != 0 && glIsTexture(texture)) return texture;
  std::array<GLubyte, kStripeTexels> texels{};
  // Texels 0 to 31 are dark (20) and 32 to 63 light (235), so one repeat of the texture is one
  // stripe pair.
  for (int k = 0; k < kStripeTexels; ++k) texels[static_cast<std::size_t>(k)] = k < kStripeTexels / 2 ? 20 : 235;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_1D, texture);
  // The default minifying filter expects mipmaps; with only level 0 loaded, the texture would be
  // incomplete and not applied.
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // The scaled coordinate runs well outside [0, 1], so the stripes have to repeat.
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage1D(GL_TEXTURE_1D, 0, GL_LUMINANCE, kStripeTexels, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, texels.data());
  return texture;
}

// The caller must have enabled the matching client arrays, and no array or element buffer may be
// bound, or these pointers would be taken as buffer offsets.
void drawPieces(const SurfaceAnalysis& analysis, bool colours) {
  for (const SurfaceAnalysis::Piece& piece : analysis.pieces()) {
    if (piece.triangles.empty()) continue;
    glVertexPointer(3, GL_FLOAT, 0, piece.positions.data());
    glNormalPointer(GL_FLOAT, 0, piece.normals.data());
    if (colours) glColorPointer(3, GL_FLOAT, 0, piece.colours.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(piece.triangles.size()), GL_UNSIGNED_INT,
                   piece.triangles.data());
  }
}

}  // namespace

void drawAnalysedSurface(const SurfaceAnalysis& analysis, AnalysisView view) {
  if (view == AnalysisView::Shaded) return;
  const bool zebra = view == AnalysisView::Zebra;
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT | GL_TEXTURE_BIT | GL_LIGHTING_BIT);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.0f, 1.0f);
  glShadeModel(GL_SMOOTH);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  if (zebra) {
    // s = the x of the eye-space reflection vector, in [-1, 1]; the texture matrix lays
    // kStripePairs stripe pairs over it.
    glDisableClientState(GL_COLOR_ARRAY);
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_1D);
    glBindTexture(GL_TEXTURE_1D, stripeTexture());
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
    glEnable(GL_TEXTURE_GEN_S);
    // Attribute groups do not include the texture matrix, so it is pushed and popped by hand.
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    // 8 / 2 = 4 stretches s from [-1, 1] to [-4, 4]: eight repeats, hence eight pairs.
    glScalef(kStripePairs / 2.0f, 1.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    drawPieces(analysis, false);
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
  } else {
    // Colours come from the array alone, as lighting is off, and smooth shading blends them across
    // each triangle.
    glEnableClientState(GL_COLOR_ARRAY);
    drawPieces(analysis, true);
  }
  glPopClientAttrib();
  glPopAttrib();
}

void drawContinuityMarker(const ContinuityReport& report) {
  if (report.worst.empty()) return;
  // These groups cover the switches, colour, line width and point size changed below, so the
  // single pop restores them.
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_1D);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);  // seen wherever it lies
  glColor3f(0.0f, 0.9f, 1.0f);
  glLineWidth(4.0f);
  glBegin(GL_LINE_STRIP);
  for (const Vec3& p : report.worst) glVertex3f(p.x, p.y, p.z);
  glEnd();
  if (report.worst.size() == 3) {
    glPointSize(9.0f);
    glBegin(GL_POINTS);
    for (const Vec3& p : report.worst) glVertex3f(p.x, p.y, p.z);
    glEnd();
  }
  glPopAttrib();
}
