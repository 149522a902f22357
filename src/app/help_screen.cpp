#include "app/help_screen.h"

#include "ui/overlay_2d.h"
#include "ui/overlay_batch.h"
#include "ui/overlay_text.h"

#include <GL/gl.h>

#include <cmath>

const std::vector<std::string>& HelpScreen::lines() {
  static const std::vector<std::string> text = {
      "                                           HELP / ABOUT",
      "Use Arrow Keys to move/strafe view. Click and hold Right Mouse Button to rotate view",
      "Press F to Toggle Fullscreen",
      "Project 1 A  : Rotation of a composite bezier curve around an arbitrary axis",
      "Project 1 C  : Blended surface/coons patch of 4 composite bezier curves",
      "  In Project 1 to edit the curves, click on the appropriate button, and then click+drag the control points",
      "Project 2 A/C: Affine transformations of bezier patch objects",
      "Select the appropriate mode you want: Move, Scale, Rotate or Delete",
      "  To Move on the horizontal plane, click and drag an object. To move on the vertical, CTRL+Click and drag",
      "  Scaling: Click and drag scales vertically, CTRL+Click and Alt+Click to scale on the two horizontal axis",
      "  Rotation: Click and drag rotates around vertical axis, CTRL+Click and drag rotates around horizontal",
      "Project 2 B  : Trilinear morph of a bezier object (in this case the Utah Teapot)",
      "  Click and drag morph points to move them on the horizontal plane, CTRL+Click and drag to move them vertically",
      "                      Made by the Workbench team",
      "                      Curve & Surface Workbench, last edited 2026-12-20",
      "                      Built with C++17, OpenGL 1.x, GLU and freeglut",
  };
  return text;
}

const std::vector<std::string>& HelpScreen::addedLines() {
  static const std::vector<std::string> text = {
      "Ctrl+Z: undo; Ctrl+Y or Ctrl+Shift+Z: redo; Ctrl+S: save workbench.session (or the file opened); Ctrl+O: open it",
      "Ctrl+E: write the mesh as .glb, .obj and .stl; F12: save a picture (PNG); G: smooth shading",
      "Home: show the whole scene (in a curve editor: the editor's view)",
      "Start: workbench --session FILE opens a session; workbench FILE.bcbpf ... adds objects",
      "Ctrl+Shift+E: write the surfaces exactly (not as triangles) as a STEP file, in millimetres",
      "C: zebra, mean or Gaussian curvature view (legend, largest seam gap and crease marked cyan)",
      "J: curve joints in Project 1 free, aligned (G1) or mirrored (C1) while dragging",
      "Kept on quit and each minute after a change: workbench.autosave.session; Ctrl+Shift+O brings it back",
  };
  return text;
}

namespace {

// The sixteen lines and the added ones, in the order drawn.
const std::vector<std::string>& shownLines() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> text = HelpScreen::lines();
    text.insert(text.end(), HelpScreen::addedLines().begin(), HelpScreen::addedLines().end());
    return text;
  }();
  return all;
}

// How far below the panel's top each line's baseline sits, in pixels.
const std::vector<float>& lineOffsets() {
  static const std::vector<float> below = [] {
    std::vector<float> offsets(shownLines().size());
    for (std::size_t k = 1; k <= offsets.size(); ++k) {
      offsets[k - 1] = k <= 16 ? 30.0f * static_cast<float>(k)
                               : 480.0f + HelpScreen::kAddedLineSpacing * static_cast<float>(k - 16);
    }
    return offsets;
  }();
  return below;
}

}  // namespace

float HelpScreen::panelHeight() {
  const std::size_t count = shownLines().size();
  return 500.0f + kAddedLineSpacing * static_cast<float>(count > 16 ? count - 16 : 0);
}

void HelpScreen::draw(const WindowSize& window, const Button& helpButton) const {
  const float top = static_cast<float>(helpButton.bottom + helpButton.height);
  const float textLeft = static_cast<float>(helpButton.left + helpButton.width + 50);
  const std::vector<std::string>& text = shownLines();
  const std::vector<float>& below = lineOffsets();
  // The panel, from (90, top) down to x = 800, tall enough for every line.
  const float bottom = top - panelHeight();
  const float panelColour[4] = {0.1f, 0.1f, 0.1f, 0.7f};
  const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};

  // Inside an overlay pass, panel and text together as one quad where the glyphs allow.
  if (top == std::floor(top) && bottom == std::floor(bottom)) {
    glColor4fv(white);
    if (drawTextOnPanel(window, 90, static_cast<int>(bottom), 800, static_cast<int>(top),
                        panelColour, textLeft, top, below, text)) {
      return;
    }
  }

  // Otherwise the panel, then the text on it.
  const float corners[4][2] = {{90.0f, top}, {800.0f, top}, {800.0f, bottom}, {90.0f, bottom}};
  if (OverlayBatch* batch = overlayBatch()) {
    batch->addQuad(corners, OverlayBatch::Colour{panelColour[0], panelColour[1], panelColour[2],
                                                 panelColour[3]});
  } else {
    begin2D(window);
    glColor4fv(panelColour);
    glBegin(GL_QUADS);
    for (const auto& corner : corners) glVertex2f(corner[0], corner[1]);
    glEnd();
    end2D();
  }

  glColor4fv(white);
  drawTextColumn(window, textLeft, top, below, text);
}
