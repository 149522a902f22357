// The 2-D chrome over every frame (sky box, overlay controls and texts, tab bar, help page,
// FPS line): the GL state each drawing routine leaves behind, and the picture of the faster
// drawing (one 2-D set-up for the whole overlay, a GLUT call per line of text, the sky box
// from a display list) against the plain way kept as the reference.
#include "app/fps_counter.h"
#include "app/help_screen.h"
#include "app/world.h"
#include "platform/gl_state.h"
#include "platform/window_system.h"
#include "render/sky_box.h"
#include "ui/button.h"
#include "ui/overlay_2d.h"
#include "ui/overlay_batch.h"
#include "ui/overlay_text.h"
#include "ui/slider.h"
#include "ui/text_width.h"
#include "ui/window_size.h"

#include "patch_scene_fixture.h"
#include "scratch_directory.h"
#include "gl_test_window.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The text widths the help page is laid out with are GLUT's own for the overlay font.
TEST(TextWidth, EveryPrintableCharacterAdvancesAsGlutDrawsIt) {
  gltest::resetState();
  for (int c = 32; c <= 126; ++c) {
    const std::string one(1, static_cast<char>(c));
    EXPECT_EQ(textWidth(one), glutBitmapWidth(GLUT_BITMAP_HELVETICA_12, c)) << "'" << one << "'";
    EXPECT_EQ(smallTextWidth(one), glutBitmapWidth(GLUT_BITMAP_HELVETICA_10, c)) << "'" << one << "'";
  }
  const std::string line = HelpScreen::lines()[12];
  EXPECT_EQ(textWidth(line),
            glutBitmapLength(GLUT_BITMAP_HELVETICA_12,
                             reinterpret_cast<const unsigned char*>(line.c_str())));
}


using Matrix = std::array<GLdouble, 16>;

// The test window, as the overlay routines are told it.
constexpr WindowSize kWindow{gltest::kWindowWidth, gltest::kWindowHeight};

Matrix matrixOf(GLenum which) {
  Matrix m{};
  glGetDoublev(which, m.data());
  return m;
}

GLint integerOf(GLenum which) {
  GLint value = 0;
  glGetIntegerv(which, &value);
  return value;
}

// The state a 2-D routine must leave, and what it must not disturb.
struct GlState {
  bool depthTest = false;
  bool lighting = false;
  bool blend = false;
  GLint matrixMode = 0;
  GLint projectionDepth = 0;
  GLint modelviewDepth = 0;
  Matrix projection{};
  Matrix modelview{};

  static GlState current() {
    GlState s;
    s.depthTest = glIsEnabled(GL_DEPTH_TEST);
    s.lighting = glIsEnabled(GL_LIGHTING);
    s.blend = glIsEnabled(GL_BLEND);
    s.matrixMode = integerOf(GL_MATRIX_MODE);
    s.projectionDepth = integerOf(GL_PROJECTION_STACK_DEPTH);
    s.modelviewDepth = integerOf(GL_MODELVIEW_STACK_DEPTH);
    s.projection = matrixOf(GL_PROJECTION_MATRIX);
    s.modelview = matrixOf(GL_MODELVIEW_MATRIX);
    return s;
  }
};

// Both ways of drawing the chrome, the faster one and the reference.
class OverlayDrawGL : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    noteWindowSize(gltest::kWindowWidth, gltest::kWindowHeight);
    useReferenceOverlayDrawing(GetParam());
    gltest::resetState();
    gltest::clearFrame();
  }
  void TearDown() override {
    useReferenceOverlayDrawing(false);
    gltest::resetState();
  }
};

struct Routine {
  const char* name;
  std::function<void()> draw;
};

// Every 2-D routine, each in a state that the routine must not take for granted.
TEST_P(OverlayDrawGL, EveryTwoDRoutineLeavesDepthLightingAndModelviewAsItsContractSays) {
  int setting = 20;
  const Button button = makeButton("Show Faces", 50, 300, 120, 20);
  const Slider slider = makeSlider("Curve Samples: ", 50, 200, 150, 20, 6, 80, 2, setting);
  const Camera camera;
  const Routine routines[] = {
      {"empty text", [] { drawText(kWindow, 10.0f, 10.0f, ""); }},
      {"text", [] { drawText(kWindow, 10.0f, 10.0f, "FPS: 59.5238"); }},
      {"button", [&] { button.draw(kWindow, true); }},
      {"slider", [&] { slider.draw(kWindow, setting); }},
      {"help page", [&] { HelpScreen().draw(kWindow); }},
      {"overlay pass", [&] {
         beginOverlayPass(kWindow);
         button.draw(kWindow, true);
         slider.draw(kWindow, setting);
         endOverlayPass();
       }},
  };
  struct Before {
    const char* name;
    bool depthTest;
    bool lighting;
    GLenum matrixMode;
  };
  const Before befores[] = {{"program state", true, true, GL_MODELVIEW},
                            {"depth and lighting off", false, false, GL_MODELVIEW},
                            {"projection selected", true, false, GL_PROJECTION}};
  for (const Routine& routine : routines) {
    for (const Before& before : befores) {
      SCOPED_TRACE(std::string(routine.name) + ", " + before.name);
      gltest::resetState();
      if (!before.depthTest) glDisable(GL_DEPTH_TEST);
      if (!before.lighting) glDisable(GL_LIGHTING);
      glMatrixMode(before.matrixMode);
      const GlState start = GlState::current();
      routine.draw();
      const GlState end = GlState::current();
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
      EXPECT_TRUE(end.depthTest);
      EXPECT_TRUE(end.lighting);
      EXPECT_TRUE(end.blend);
      EXPECT_EQ(end.matrixMode, GL_MODELVIEW);
      EXPECT_EQ(end.projectionDepth, start.projectionDepth);
      EXPECT_EQ(end.modelviewDepth, start.modelviewDepth);
      EXPECT_EQ(end.projection, start.projection);
      EXPECT_EQ(end.modelview, start.modelview);
      EXPECT_FALSE(overlayPassOpen());
    }
  }
}

TEST_P(OverlayDrawGL, SkyBoxLeavesDepthLightingBlendingAndTheModelviewMatrixAsItFoundThem) {
  Camera camera;
  camera.addYaw(30.0f);
  gltest::loadCameraModelview(camera);
  const GlState start = GlState::current();
  for (int frame = 0; frame < 2; ++frame) {  // the first call builds what the second reuses
    SCOPED_TRACE(frame);
    drawSkyBox(camera);
    const GlState end = GlState::current();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(end.depthTest);
    EXPECT_TRUE(end.lighting);
    EXPECT_TRUE(end.blend);
    EXPECT_EQ(end.matrixMode, GL_MODELVIEW);
    EXPECT_EQ(end.modelviewDepth, start.modelviewDepth);
    EXPECT_EQ(end.modelview, start.modelview);
    EXPECT_EQ(end.projection, start.projection);
  }
}

// The frame clears only the depth buffer where the sky box fills the window (the program's
// window at its camera): then the box must leave no pixel of the colour before it, whichever
// way the camera looks, the box's edges and its faces cut by the near plane included.
TEST(SkyBoxGL, FillsEveryPixelWhereTheFrameLeavesTheColourUncleared) {
  gltest::resetState();
  Camera camera;
  const double aspect = static_cast<double>(gltest::kWindowWidth) / gltest::kWindowHeight;
  ASSERT_TRUE(skyBoxFillsWindow(camera, aspect));
  int views = 0;
  for (const float pitch : {-85.0f, -50.0f, -20.0f, 0.0f, 20.0f, 50.0f, 85.0f}) {
    for (float yaw = 0.0f; yaw < 360.0f; yaw += 22.5f) {
      Camera turned = camera;
      turned.addYaw(yaw);
      turned.addPitch(pitch);
      SCOPED_TRACE("yaw " + std::to_string(yaw) + ", pitch " + std::to_string(pitch));
      // Leftover colours no background has: magenta, then only the depth cleared.
      glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      clearDepth();
      gltest::loadCameraModelview(turned);
      drawSkyBox(turned);
      const gltest::Image image = gltest::readBackBuffer();
      int leftover = 0;
      for (std::size_t k = 0; k + 2 < image.rgb.size(); k += 3) {
        if (image.rgb[k] == 255 && image.rgb[k + 1] == 0 && image.rgb[k + 2] == 255) ++leftover;
      }
      EXPECT_EQ(leftover, 0);
      ++views;
    }
  }
  EXPECT_EQ(views, 7 * 16);
  gltest::resetState();
}

INSTANTIATE_TEST_SUITE_P(BothWays, OverlayDrawGL, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Reference" : "Batched";
                         });

TEST(OverlayPassGL, InsideThePassControlsDrawInItsStateAndTheEndRestoresTheContract) {
  noteWindowSize(gltest::kWindowWidth, gltest::kWindowHeight);
  gltest::resetState();
  const GlState start = GlState::current();
  beginOverlayPass(kWindow);
  beginOverlayPass(kWindow);  // does not nest: one pop closes it
  ASSERT_TRUE(overlayPassOpen());
  const GlState inside = GlState::current();
  EXPECT_FALSE(inside.depthTest);
  EXPECT_FALSE(inside.lighting);
  EXPECT_EQ(inside.matrixMode, GL_MODELVIEW);
  EXPECT_EQ(inside.projectionDepth, start.projectionDepth + 1);
  // The window in pixels: x = 0 and x = width land on the clip volume's left and right.
  EXPECT_NEAR(inside.projection[0], 2.0 / gltest::kWindowWidth, 1e-7);
  EXPECT_NEAR(inside.projection[5], 2.0 / gltest::kWindowHeight, 1e-7);
  EXPECT_NEAR(inside.projection[12], -1.0, 1e-7);

  const Button button = makeButton("Move", 10, 10, 80, 20);
  button.draw(kWindow, false);
  drawText(kWindow, 20.0f, 40.0f, "Tip: inside the pass");
  const GlState still = GlState::current();
  EXPECT_FALSE(still.depthTest);
  EXPECT_FALSE(still.lighting);
  EXPECT_EQ(still.projection, inside.projection);
  EXPECT_EQ(still.projectionDepth, inside.projectionDepth);

  endOverlayPass();
  endOverlayPass();  // nothing open: nothing popped
  const GlState end = GlState::current();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_TRUE(end.depthTest);
  EXPECT_TRUE(end.lighting);
  EXPECT_EQ(end.matrixMode, GL_MODELVIEW);
  EXPECT_EQ(end.projectionDepth, start.projectionDepth);
  EXPECT_EQ(end.projection, start.projection);
}

// Inside a pass the controls' quads, lines and glyphs are gathered and sent a few draws at a
// time: controls apart from each other share draws, whatever their number, while anything
// drawn over what came before stays on top of it. Either way the pixels are those of the
// reference way, which draws each control at once.
TEST(OverlayBatchGL, ControlsShareDrawsAndWhatOverlapsKeepsItsOrder) {
  noteWindowSize(gltest::kWindowWidth, gltest::kWindowHeight);
  int first = 20;
  int second = 75;
  std::vector<Button> column;
  for (int k = 0; k < 10; ++k) {
    column.push_back(makeButton("Button " + std::to_string(k), 10, 700 - 30 * k, 180, 20));
  }
  const std::vector<Slider> sliders = {
      makeSlider("Curve Samples: ", 10, 330, 150, 20, 6, 80, 2, first),
      makeSlider("Rotation: ", 10, 300, 150, 20, 0, 360, 5, second)};
  // A button over another one's label, and a text over the button on top.
  const Button under = makeButton("Underneath", 400, 500, 200, 20);
  const Button over = makeButton("On top", 430, 505, 120, 20);
  struct Case {
    const char* name;
    std::function<void()> draw;
    std::size_t draws;  // what the pass sends
  };
  const Case cases[] = {
      {"ten buttons and two sliders apart",
       [&] {
         for (std::size_t k = 0; k < column.size(); ++k) column[k].draw(kWindow, k % 3 == 0);
         sliders[0].draw(kWindow, first);
         sliders[1].draw(kWindow, second);
       },
       // the rectangles, the button labels, the markers, the slider labels over the markers
       4},
      {"a button over a label, a text over the button",
       [&] {
         under.draw(kWindow, false);
         over.draw(kWindow, true);
         glColor3f(1.0f, 1.0f, 0.0f);
         drawText(kWindow, 440.0f, 508.0f, "Over both");
       },
       // each rectangle over the label before it: the rectangles cannot share a draw, nor
       // the labels; the text joins the label it lies on, drawn after it
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto picture = [&](bool reference) {
      useReferenceOverlayDrawing(reference);
      gltest::resetState();
      gltest::clearFrame();
      beginOverlayPass(kWindow);
      c.draw();
      if (!reference) {
        const OverlayBatch* batch = overlayBatch();
        EXPECT_NE(batch, nullptr);
        if (batch) {
          EXPECT_EQ(batch->pendingDraws(), c.draws);
        }
      }
      endOverlayPass();
      useReferenceOverlayDrawing(false);
      return gltest::readBackBuffer();
    };
    const gltest::Image reference = picture(true);
    const gltest::Image batched = picture(false);
    EXPECT_EQ(batched.countDifferences(reference), 0);
    EXPECT_GT(reference.countNonBackground(), 2000);
  }
  gltest::resetState();
}

// Each line drawn is composed once into the line texture and goes out as one rectangle; many
// new lines fill the texture, which starts over in the middle of a pass (after what the pass
// has gathered from it went out). Lines that come back, lines new after a start-over and a
// line wider than the texture look as the bitmaps draw them, frame after frame.
TEST(OverlayTextGL, ManyChangingLinesLookAsTheReferenceDrawsThemThroughTheLineTexture) {
  noteWindowSize(gltest::kWindowWidth, gltest::kWindowHeight);
  std::string wide;
  while (wide.size() < 400) wide += "Wider than the line texture ";
  int frames = 0;
  for (int frame = 0; frame < 24; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const auto picture = [&](bool reference) {
      useReferenceOverlayDrawing(reference);
      gltest::resetState();
      gltest::clearFrame();
      beginOverlayPass(kWindow);
      setTextColour(1.0f, 1.0f, 1.0f);
      drawText(kWindow, 10.0f, 740.0f, "The same line in every frame: gjpqy");
      for (int k = 0; k < 40; ++k) {
        // Forty new lines a frame, some ending in a glyph that covers nothing.
        const std::string text = "FPS: " + std::to_string(frame * 1000 + k * 7) + " Hg|" +
                                 (k % 5 == 0 ? " " : "");
        drawText(kWindow, 10.0f + 250.0f * static_cast<float>(k % 4),
                 700.0f - 16.0f * static_cast<float>(k / 4), text);
      }
      drawText(kWindow, 10.0f, 20.0f, wide);
      drawText(kWindow, 10.0f, 40.0f, " ");  // no glyph covers a pixel
      endOverlayPass();
      useReferenceOverlayDrawing(false);
      return gltest::readBackBuffer();
    };
    const gltest::Image reference = picture(true);
    const gltest::Image batched = picture(false);
    EXPECT_EQ(batched.countDifferences(reference), 0);
    EXPECT_GT(reference.countNonBackground(), 3000);
    ++frames;
  }
  EXPECT_EQ(frames, 24);
  gltest::resetState();
}

// Texts the glyph atlas draws and those it leaves to the bitmaps (fractional positions, a
// translucent colour), over a background that shows any stray or missing pixel, and texts
// cut by the window edges or starting outside it: the same pixels in both ways.
TEST(OverlayTextGL, TextsOfEveryKindLookAsTheReferenceDrawsThem) {
  noteWindowSize(gltest::kWindowWidth, gltest::kWindowHeight);
  struct Text {
    float x;
    float y;
    float colour[4];
    const char* text;
  };
  const Text texts[] = {
      {100.0f, 300.0f, {1.0f, 1.0f, 1.0f, 1.0f}, "Number of Faces: 5184 !\"#$%&'()*+,-./09:;<=>?@AZ[]^_`az{|}~"},
      {100.5f, 330.25f, {1.0f, 1.0f, 1.0f, 1.0f}, "Half a pixel off: gjpqy"},
      {100.0f, 360.0f, {0.2f, 0.9f, 0.2f, 0.5f}, "Translucent: Tip: Hg"},
      {100.0f, 390.0f, {0.0f, 0.0f, 0.0f, 1.0f}, "\xe9\xfc\xc5 bytes above 127"},
      {1000.0f, 420.0f, {1.0f, 0.5f, 0.0f, 1.0f}, "Runs past the right edge"},
      {5.0f, 762.0f, {1.0f, 1.0f, 1.0f, 1.0f}, "Cut by the top edge"},
      {40.0f, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, "On the bottom edge: gjpqy"},
      {-3.0f, 450.0f, {1.0f, 1.0f, 1.0f, 1.0f}, "Starts left of the window"},
      {300.0f, -2.0f, {1.0f, 1.0f, 1.0f, 1.0f}, "Starts below the window"},
  };
  const auto draw = [&](bool reference) {
    useReferenceOverlayDrawing(reference);
    gltest::resetState();
    gltest::clearFrame();
    beginOverlayPass(kWindow);
    begin2D(kWindow);  // the reference way has no pass: the panel makes its own 2-D set-up
    glColor4f(0.6f, 0.3f, 0.3f, 1.0f);  // a panel under the texts
    glBegin(GL_QUADS);
    glVertex2f(0.0f, 280.0f);
    glVertex2f(1024.0f, 280.0f);
    glVertex2f(1024.0f, 480.0f);
    glVertex2f(0.0f, 480.0f);
    glEnd();
    end2D();
    for (const Text& t : texts) {
      glColor4fv(t.colour);
      drawText(kWindow, t.x, t.y, t.text);
    }
    endOverlayPass();
    useReferenceOverlayDrawing(false);
    return gltest::readBackBuffer();
  };
  const gltest::Image reference = draw(true);
  const gltest::Image batched = draw(false);
  EXPECT_EQ(batched.countDifferences(reference), 0);
  // The texts are there: white pixels inside the panel.
  int white = 0;
  for (int y = 290; y < 470; ++y) {
    for (int x = 0; x < 1024; ++x) white += reference.at(x, y)[0] == 255 && reference.at(x, y)[2] == 255;
  }
  EXPECT_GT(white, 500);
  gltest::resetState();
}

// Columns of text drawn from one texture of the whole column: the pixels of drawing the lines
// one by one, including lines cut by the window edges or starting outside it, empty lines,
// bytes above 127, a column whose texts change from one call to the next (and back), and the
// cases the atlas leaves to the bitmaps (a translucent colour, positions off whole pixels).
TEST(OverlayTextGL, TextColumnsLookAsTheirLinesDrawnOneByOne) {
  noteWindowSize(gltest::kWindowWidth, gltest::kWindowHeight);
  struct Column {
    float x;
    float top;
    float step;
    float colour[4];
    std::vector<std::string> lines;
    bool shown = true;  // false: every line starts outside the window
  };
  const std::vector<std::string> page = {"Use Arrow Keys: gjpqy |{}[]", "", "  Indented line, Tip: Hg",
                                         "\xe9\xfc\xc5 bytes above 127 ~`^_",
                                         "A line long enough to run past the right edge of the window "
                                         "when it starts far to the right"};
  std::vector<std::string> changed = page;
  changed[2] = "  Another text in the third line";
  const Column columns[] = {
      {120.0f, 700.0f, 30.0f, {1.0f, 1.0f, 1.0f, 1.0f}, page},
      {120.0f, 700.0f, 30.0f, {0.0f, 0.0f, 0.0f, 1.0f}, changed},
      {120.0f, 700.0f, 30.0f, {1.0f, 0.5f, 0.0f, 1.0f}, page},
      {700.0f, 400.0f, 14.0f, {1.0f, 1.0f, 1.0f, 1.0f}, page},
      {-4.0f, 300.0f, 20.0f, {1.0f, 1.0f, 1.0f, 1.0f}, page, false},
      {300.0f, 815.0f, 25.0f, {1.0f, 1.0f, 1.0f, 1.0f}, page},
      {300.0f, 60.0f, 20.0f, {1.0f, 1.0f, 1.0f, 1.0f}, page},
      {300.0f, 250.0f, 30.0f, {0.2f, 0.9f, 0.2f, 0.5f}, page},
      {300.5f, 250.25f, 30.0f, {1.0f, 1.0f, 1.0f, 1.0f}, page},
  };
  for (const Column& column : columns) {
    SCOPED_TRACE("column at " + std::to_string(column.x) + ", " + std::to_string(column.top));
    const auto draw = [&](bool wholeColumn) {
      gltest::resetState();
      gltest::clearFrame();
      beginOverlayPass(kWindow);
      glColor4f(0.3f, 0.3f, 0.6f, 1.0f);  // a panel under the texts
      glBegin(GL_QUADS);
      glVertex2f(0.0f, 0.0f);
      glVertex2f(1024.0f, 0.0f);
      glVertex2f(1024.0f, 768.0f);
      glVertex2f(0.0f, 768.0f);
      glEnd();
      glColor4fv(column.colour);
      if (wholeColumn) {
        drawTextColumn(kWindow, column.x, column.top, column.step, column.lines);
      } else {
        for (std::size_t k = 0; k < column.lines.size(); ++k) {
          drawText(kWindow, column.x, column.top - column.step * static_cast<float>(k + 1),
                   column.lines[k]);
        }
      }
      endOverlayPass();
      return gltest::readBackBuffer();
    };
    const gltest::Image lineByLine = draw(false);
    const gltest::Image whole = draw(true);
    EXPECT_EQ(whole.countDifferences(lineByLine), 0);
    // The texts are there: pixels other than the panel's.
    int text = 0;
    for (int y = 0; y < gltest::kWindowHeight; ++y) {
      for (int x = 0; x < gltest::kWindowWidth; ++x) text += lineByLine.at(x, y)[2] != lineByLine.at(0, 0)[2];
    }
    if (column.shown) {
      EXPECT_GT(text, 300);
    } else {
      EXPECT_EQ(text, 0);
    }
  }
  gltest::resetState();
}

// The world as the program draws it, on small patch files of its own.
class ChromePictureGL : public ::testing::Test {
 protected:
  ScratchDirectory directory{"chrome_picture_gl"};
  std::unique_ptr<World> world;

  void SetUp() override {
    directory.enter();
    for (const char* name : {"new_teapot.bcbpf", "new_teapot_body.bcbpf",
                             "new_teapot_handle.bcbpf", "new_teapot_cover.bcbpf",
                             "new_teapot_sprout.bcbpf"}) {
      writePatchFile(name, {bumpPatch(Vec3(-4.0f, 0.0f, -4.0f), 2.0f),
                            bumpPatch(Vec3(0.0f, 0.0f, -4.0f), -1.0f)});
    }
    noteWindowSize(gltest::kWindowWidth, gltest::kWindowHeight);
    world = std::make_unique<World>();
    gltest::resetState();
    world->onReshape(gltest::kWindowWidth, gltest::kWindowHeight);
  }
  void TearDown() override {
    useReferenceOverlayDrawing(false);
    gltest::resetState();
  }

  // One frame as the program draws it (clear, world, FPS line), the chosen way.
  gltest::Image frame(bool reference) {
    useReferenceOverlayDrawing(reference);
    gltest::clearFrame();
    glLoadIdentity();
    world->draw();
    glColor3f(1.0f, 1.0f, 1.0f);
    // The FPS line over the window as it is now (a test may reshape it), as the program draws it.
    drawText(WindowSize{windowWidth(), windowHeight()}, 10.0f, 10.0f, fpsLineText(59.5238f));
    useReferenceOverlayDrawing(false);
    return gltest::readBackBuffer();
  }

  // The same frame the faster way over the colours of another picture, with only the depth
  // buffer cleared, as the program clears where the sky box fills the window.
  gltest::Image frameOverLeftovers() {
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    clearDepth();
    glLoadIdentity();
    world->draw();
    glColor3f(1.0f, 1.0f, 1.0f);
    drawText(WindowSize{windowWidth(), windowHeight()}, 10.0f, 10.0f, fpsLineText(59.5238f));
    return gltest::readBackBuffer();
  }
};

TEST_F(ChromePictureGL, EveryTabWithAndWithoutTheHelpPageLooksAsTheReferenceDrawsIt) {
  const std::size_t tabs[] = {tabOf<RevolutionScene>(), tabOf<CoonsScene>(), tabOf<ObjectEditScene>(), tabOf<MorphScene>()};
  for (const std::size_t tab : tabs) {
    for (const bool help : {false, true}) {
      for (const float yaw : {0.0f, 130.0f}) {
        SCOPED_TRACE("tab " + std::to_string(static_cast<int>(tab)) + (help ? ", help" : "") +
                     ", yaw " + std::to_string(yaw));
        world->selectTab(tab);
        world->showHelp(help);
        world->camera().addYaw(yaw);
        world->camera().addPitch(yaw > 0.0f ? 25.0f : 0.0f);
        world->update();
        // The first frame after a tick may still carry out the scene's own pending work
        // (a pick, the lines of a rebuilt curve), which changes its 3-D content: compare
        // the frames after it.
        frame(true);
        const gltest::Image reference = frame(true);
        const gltest::Image batched = frame(false);
        const gltest::Image again = frame(false);
        EXPECT_EQ(batched.countDifferences(reference), 0);
        EXPECT_EQ(again.countDifferences(reference), 0);
        ASSERT_TRUE(skyBoxFillsWindow(world->camera(), static_cast<double>(windowWidth()) / windowHeight()));
        EXPECT_EQ(frameOverLeftovers().countDifferences(reference), 0);
        // The chrome is there at all: the tab bar's grey buttons in the top-left corner.
        EXPECT_GT(reference.countNonBackground(), gltest::kWindowWidth * gltest::kWindowHeight / 2);
        world->camera().addPitch(yaw > 0.0f ? -25.0f : 0.0f);
        world->camera().addYaw(-yaw);
      }
    }
  }
}

// After a reshape the tab bar and help page follow the window's top edge, and the 2-D
// projection follows its size, in both ways alike.
TEST_F(ChromePictureGL, AShorterViewportMovesTheChromeTheSameWayInBothWays) {
  world->showHelp(true);
  noteWindowSize(gltest::kWindowWidth, 600);
  world->onReshape(gltest::kWindowWidth, 600);
  frame(true);
  const gltest::Image reference = frame(true);
  const gltest::Image batched = frame(false);
  EXPECT_EQ(batched.countDifferences(reference), 0);
  noteWindowSize(gltest::kWindowWidth, gltest::kWindowHeight);
  world->onReshape(gltest::kWindowWidth, gltest::kWindowHeight);
}

}  // namespace
