#include "app/help_screen.h"

#include "ui/overlay_2d.h"
#include "ui/overlay_text.h"

#include <GL/gl.h>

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

const std::vector<std::string>& HelpScreen::extraLines() {
  static const std::vector<std::string> text = {
      "Ctrl+S saves all scenes, the tab and the view to workbench.session; Ctrl+O opens it again",
      "Home shows the whole scene (in a curve editor: the editor's view)",
      "Start options: --session FILE starts from a saved session; FILE.bcbpf ... adds patch objects",
  };
  return text;
}

void HelpScreen::draw(const Button& helpButton) const {
  const float top = static_cast<float>(helpButton.bottom + helpButton.height);
  const float textLeft = static_cast<float>(helpButton.left + helpButton.width + 50);

  // 1-3. The panel, from (90, top) down 500 pixels to x = 800.
  begin2D();
  glColor4f(0.1f, 0.1f, 0.1f, 0.7f);
  glBegin(GL_QUADS);
  glVertex2f(90.0f, top);
  glVertex2f(800.0f, top);
  glVertex2f(800.0f, top - 500.0f);
  glVertex2f(90.0f, top - 500.0f);
  glEnd();
  end2D();

  // 4. The text, one line every 30 pixels below the top.
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  const std::vector<std::string>& text = lines();
  for (std::size_t k = 1; k <= text.size(); ++k) {
    drawText(textLeft, top - 30.0f * static_cast<float>(k), text[k - 1]);
  }
  const std::vector<std::string>& more = extraLines();
  for (std::size_t k = 1; k <= more.size(); ++k) {
    drawText(textLeft, top - 30.0f * static_cast<float>(text.size() + k), more[k - 1]);
  }
}
