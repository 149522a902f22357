/*
 * Opens one GLUT window, runs all tests in its GL context, and gives them helpers to set state,
 * draw and get results back as pixels, window positions or feedback records. The window must exist
 * before any helper makes a GL call. A pixel test usually goes through resetState, the projection
 * and camera loaders and clearFrame, then draws and calls readBackBuffer. The helpers work on the
 * context's current state, so what one test sets stays set for the next until something resets it.
 */
#include "gl_test_window.h"

#include "platform/gl_state.h"
#include "render/camera_apply.h"
#include "render/light_rig.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace gltest {

namespace {

// Zero until the first reshape callback, so the wait in main() cannot end before GLUT has reported
// a size.
int reshapedWidth = 0;
int reshapedHeight = 0;

// freeglut needs a display callback for a window it shows; an empty one leaves the back buffer to
// the tests.
void onDisplay() {}

void onReshape(int width, int height) {
  reshapedWidth = width;
  reshapedHeight = height;
}

}  // namespace

void resetState() {
  glViewport(0, 0, kWindowWidth, kWindowHeight);
  setFixedGlState();
  glDepthFunc(GL_LESS);
  glPolygonMode(GL_FRONT, GL_FILL);
  glPolygonMode(GL_BACK, GL_FILL);
  glDisable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glLineWidth(1.0f);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glNormal3f(0.0f, 0.0f, 1.0f);
  // Leaves GL_MODELVIEW selected, so the glLoadIdentity() that follows resets the modelview and
  // not this projection.
  loadProjection(Camera{});
  glLoadIdentity();
  LightRig().configure();
}

void loadProjection(const Camera& camera) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(camera.fov, camera.aspect, camera.nearPlane, camera.farPlane);
  glMatrixMode(GL_MODELVIEW);
}

// GL transforms a light position by the modelview current when it is set, so the lights are placed
// after the camera is applied.
void loadCameraModelview(const Camera& camera) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  applyCamera(camera);
  // The lights stay fixed in world space, as in every frame of the program.
  LightRig().applyPositions();
}

void clearFrame() {
  glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

int Image::countDifferences(const Image& other, int tolerance) const {
  int count = 0;
  for (int i = 0; i < width * height; ++i) {
    for (int c = 0; c < 3; ++c) {
      // A pixel counts once however many channels differ: (10, 20, 30) against (12, 20, 35) with
      // tolerance 2 passes on red, counts on blue.
      if (std::abs(rgb[3 * i + c] - other.rgb[3 * i + c]) > tolerance) {
        ++count;
        break;
      }
    }
  }
  return count;
}

int Image::countNonBackground() const {
  // The background (0.1, 0.1, 0.1) reads back as 25 or 26 depending on the rounding.
  int count = 0;
  for (int i = 0; i < width * height; ++i) {
    const unsigned char* p = &rgb[3 * i];
    for (int c = 0; c < 3; ++c) {
      if (p[c] < 25 || p[c] > 26) {
        ++count;
        break;
      }
    }
  }
  return count;
}

Image readBackBuffer() {
  glFinish();
  Image image;
  image.width = kWindowWidth;
  image.height = kWindowHeight;
  image.rgb.resize(static_cast<std::size_t>(3 * kWindowWidth * kWindowHeight));
  glReadBuffer(GL_BACK);
  // Rows are packed without padding, as Image::at() expects when it computes 3 * (y * width + x).
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
  return image;
}

bool projectToWindow(const Vec3& point, double& x, double& y, double& depth) {
  double modelview[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  return gluProject(point.x, point.y, point.z, modelview, projection, viewport, &x, &y,
                    &depth) == GL_TRUE;
}

Feedback captureFeedback(const std::function<void()>& draw, int capacity) {
  std::vector<GLfloat> buffer(static_cast<std::size_t>(capacity));
  // GL accepts a feedback buffer only before feedback mode is entered; the capacity counts floats,
  // not bytes.
  glFeedbackBuffer(capacity, GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint used = glRenderMode(GL_RENDER);
  Feedback result;
  // A negative count means the buffer overflowed; the partial records are dropped, so lines and
  // counts stay empty.
  if (used < 0) {
    result.overflow = true;
    return result;
  }
  auto vertexAt = [&buffer](GLint at) { return Vec3{buffer[at], buffer[at + 1], buffer[at + 2]}; };
  // Each record is a token and its data, so every case must advance by the exact length: a
  // triangle takes 1 + 1 + 9 = 11 values.
  for (GLint at = 0; at < used;) {
    const GLint token = static_cast<GLint>(buffer[at++]);
    switch (token) {
      case GL_POINT_TOKEN:
        ++result.points;
        at += 3;
        break;
      case GL_LINE_TOKEN:
      case GL_LINE_RESET_TOKEN:
        result.lines.push_back({vertexAt(at), vertexAt(at + 3)});
        at += 6;
        break;
      case GL_POLYGON_TOKEN: {
        // Clipping can add corners, so the vertex count is read from the record.
        const GLint count = static_cast<GLint>(buffer[at++]);
        ++result.polygons;
        at += 3 * count;
        break;
      }
      case GL_BITMAP_TOKEN:
      case GL_DRAW_PIXEL_TOKEN:
      case GL_COPY_PIXEL_TOKEN:
        at += 3;
        break;
      case GL_PASS_THROUGH_TOKEN:
        at += 1;
        break;
      default:
        // The length of an unknown record is unknown too, so parsing cannot go on.
        ADD_FAILURE() << "unknown feedback token " << token;
        return result;
    }
  }
  return result;
}

}  // namespace gltest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* display = std::getenv("DISPLAY");
  // Checked before glutInit, which ends the process itself when it cannot open a display.
  if (!display || !*display) {
    std::fprintf(stderr, "GL tests need an X display: run them under Xvfb with DISPLAY set.\n");
    return 1;
  }
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowPosition(0, 0);
  glutInitWindowSize(gltest::kWindowWidth, gltest::kWindowHeight);
  glutCreateWindow("GL tests");
  glutDisplayFunc(gltest::onDisplay);
  glutReshapeFunc(gltest::onReshape);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);

  // Let the window come up at its size before anything reads GLUT_WINDOW_WIDTH/HEIGHT.
  for (int i = 0; i < 200 && (gltest::reshapedWidth != gltest::kWindowWidth ||
                              gltest::reshapedHeight != gltest::kWindowHeight);
       ++i) {
    // Reshape events arrive only while GLUT processes events; 200 rounds of 5 ms give up after
    // about a second.
    glutMainLoopEvent();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (glutGet(GLUT_WINDOW_WIDTH) != gltest::kWindowWidth ||
      glutGet(GLUT_WINDOW_HEIGHT) != gltest::kWindowHeight) {
    std::fprintf(stderr, "The test window did not get its size of %d x %d.\n",
                 gltest::kWindowWidth, gltest::kWindowHeight);
    return 1;
  }

  gltest::resetState();
  const int result = RUN_ALL_TESTS();
  return result;
}
