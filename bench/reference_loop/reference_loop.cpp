// The renderer's own limit for the real-loop benchmark (bench/real_loop.py): a plain program
// that draws the triangles of one OFF file, as the program's scene wrote it, from one static
// vertex buffer for the faces and, when asked, one for their edges, in the program's window
// (1024 x 768 at 50, 50, the same visual), under its camera at the start pose, its projection,
// fixed GL state and two lights, with the 1 ms sleep before each buffer swap that the program's
// loop has; nothing else. Faces are lit on both sides in one draw (the front in the program's
// blue through colour material, the back in its orange-brown as the back material), pushed
// behind their edges by the program's polygon offset when edges are drawn; each edge the
// triangles share is one line, drawn once however many faces meet at it (as a plain program
// would draw a mesh's wireframe), unlit, in the program's edge yellow.
//
// With --sky-box it first draws the program's own background (render/sky_box.h) and clears
// the colour buffer only where the program does: the benchmark measures with it how much of
// the program's frame besides its surface the background alone takes.
//
//     workbench_reference_loop FILE.off [--edges] [--sky-box] [--seconds S]
//
// With WORKBENCH_FRAME_LOG set it records its buffer swaps as the program does (app/frame_log.h);
// after S seconds (default 5) of frames it exits.
#define GL_GLEXT_PROTOTYPES 1  // buffer objects (OpenGL 1.5)

#include "app/frame_log.h"
#include "geometry/view/camera.h"
#include "geometry/view/view_transform.h"
#include "platform/gl_state.h"
#include "render/camera_apply.h"
#include "render/light_rig.h"
#include "render/sky_box.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Loop {
  Camera camera;
  LightRig lights;
  GLuint faceBuffer = 0, edgeBuffer = 0;
  GLsizei faceVertices = 0, edgeVertices = 0;
  bool edges = false;
  bool skyBox = false;
  double seconds = 5.0;
  std::chrono::steady_clock::time_point start;
  bool started = false;
};

Loop loop;

// The vertices and triangles of an OFF file (every face a triangle, as the program writes
// them); false with a message when it does not read as one.
bool readOff(const char* name, std::vector<float>& points, std::vector<unsigned>& triangles) {
  std::ifstream in(name);
  std::string magic;
  long long vertices = 0, faces = 0, edges = 0;
  if (!(in >> magic >> vertices >> faces >> edges) || magic != "OFF" || vertices < 0 || faces < 0) {
    std::cerr << "Failed to read file: " << name << std::endl;
    return false;
  }
  points.resize(3 * static_cast<std::size_t>(vertices));
  for (float& value : points) {
    if (!(in >> value)) {
      std::cerr << "Failed to read file: " << name << ": vertices" << std::endl;
      return false;
    }
  }
  for (long long f = 0; f < faces; ++f) {
    long long corners = 0, a = 0, b = 0, c = 0;
    if (!(in >> corners >> a >> b >> c) || corners != 3 || a < 0 || b < 0 || c < 0 ||
        a >= vertices || b >= vertices || c >= vertices) {
      std::cerr << "Failed to read file: " << name << ": face " << f << std::endl;
      return false;
    }
    triangles.insert(triangles.end(), {static_cast<unsigned>(a), static_cast<unsigned>(b),
                                       static_cast<unsigned>(c)});
  }
  return true;
}

// One buffer holding `data`, uploaded once.
GLuint staticBuffer(const std::vector<float>& data) {
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return buffer;
}

// The edges of the triangles, each pair of vertex indices once (smaller index first), in the
// order of their first appearance sorted away: the order a line buffer takes does not change
// what it costs.
std::vector<std::pair<unsigned, unsigned>> uniqueEdges(const std::vector<unsigned>& triangles) {
  std::vector<std::pair<unsigned, unsigned>> edges;
  edges.reserve(triangles.size());
  for (std::size_t t = 0; t < triangles.size(); t += 3) {
    for (std::size_t e = 0; e < 3; ++e) {
      const unsigned a = triangles[t + e];
      const unsigned b = triangles[t + (e + 1) % 3];
      edges.emplace_back(std::min(a, b), std::max(a, b));
    }
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  return edges;
}

// The face corners (normal, position) of the triangles and the lines (position pairs) of
// their unique edges.
void buildBuffers(const std::vector<float>& points, const std::vector<unsigned>& triangles) {
  std::vector<float> corners, lines;
  corners.reserve(triangles.size() * 6);
  auto point = [&points](unsigned i) { return &points[3 * static_cast<std::size_t>(i)]; };
  for (std::size_t t = 0; t < triangles.size(); t += 3) {
    const float* p[3] = {point(triangles[t]), point(triangles[t + 1]), point(triangles[t + 2])};
    const float u[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
    const float v[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
    const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                        u[0] * v[1] - u[1] * v[0]};
    for (const float* corner : p) {
      corners.insert(corners.end(), {n[0], n[1], n[2], corner[0], corner[1], corner[2]});
    }
  }
  const auto edges = uniqueEdges(triangles);
  lines.reserve(edges.size() * 6);
  for (const auto& edge : edges) {
    const float* a = point(edge.first);
    const float* b = point(edge.second);
    lines.insert(lines.end(), {a[0], a[1], a[2], b[0], b[1], b[2]});
  }
  loop.faceBuffer = staticBuffer(corners);
  loop.faceVertices = static_cast<GLsizei>(corners.size() / 6);
  loop.edgeBuffer = staticBuffer(lines);
  loop.edgeVertices = static_cast<GLsizei>(lines.size() / 3);
}

void drawFrame() {
  const int width = glutGet(GLUT_WINDOW_WIDTH);
  const int height = glutGet(GLUT_WINDOW_HEIGHT);
  if (loop.skyBox && height > 0 &&
      skyBoxFillsWindow(loop.camera, static_cast<double>(width) / height)) {
    clearDepth();
  } else {
    clearWindow(0.1f, 0.1f, 0.1f);
  }
  glLoadIdentity();
  if (loop.skyBox) {
    drawSkyBox(loop.camera);
    glDisable(GL_BLEND);  // the box leaves blending on, as the program keeps it
  }
  applyCamera(loop.camera);
  loop.lights.applyPositions();

  glEnableClientState(GL_VERTEX_ARRAY);
  glEnable(GL_LIGHTING);
  glEnableClientState(GL_NORMAL_ARRAY);
  glBindBuffer(GL_ARRAY_BUFFER, loop.faceBuffer);
  const GLsizei stride = 6 * sizeof(float);
  glNormalPointer(GL_FLOAT, stride, nullptr);
  glVertexPointer(3, GL_FLOAT, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  if (loop.edges) glEnable(GL_POLYGON_OFFSET_FILL);
  glColor3f(0.1f, 0.25f, 0.7f);
  glDrawArrays(GL_TRIANGLES, 0, loop.faceVertices);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisableClientState(GL_NORMAL_ARRAY);

  if (loop.edges) {
    glDisable(GL_LIGHTING);
    glBindBuffer(GL_ARRAY_BUFFER, loop.edgeBuffer);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glColor3f(0.8f, 0.8f, 0.1f);
    glDrawArrays(GL_LINES, 0, loop.edgeVertices);
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDisableClientState(GL_VERTEX_ARRAY);

  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  glutSwapBuffers();
  if (FrameLog* log = FrameLog::fromEnvironment()) log->noteSwap();

  const auto now = std::chrono::steady_clock::now();
  if (!loop.started) {
    loop.started = true;
    loop.start = now;
  } else if (std::chrono::duration<double>(now - loop.start).count() >= loop.seconds) {
    std::exit(0);
  }
}

void reshape(int width, int height) {
  loop.camera.setAspect(width, height);
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(viewTransform(loop.camera, width, height).projection.m);
  glMatrixMode(GL_MODELVIEW);
}

}  // namespace

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  const char* offName = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--edges") {
      loop.edges = true;
    } else if (arg == "--sky-box") {
      loop.skyBox = true;
    } else if (arg == "--seconds" && i + 1 < argc) {
      loop.seconds = std::atof(argv[++i]);
    } else {
      offName = argv[i];
    }
  }
  std::vector<float> points;
  std::vector<unsigned> triangles;
  if (!offName) {
    std::cerr << "usage: workbench_reference_loop FILE.off [--edges] [--sky-box] [--seconds S]"
              << std::endl;
    return 2;
  }
  if (!readOff(offName, points, triangles)) return 1;

  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowPosition(50, 50);
  glutInitWindowSize(1024, 768);
  glutCreateWindow("Reference loop");
  glutDisplayFunc(drawFrame);
  glutIdleFunc(drawFrame);
  glutReshapeFunc(reshape);

  setFixedGlState();
  // Opaque faces and lines: nothing to blend.
  glDisable(GL_BLEND);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  const GLfloat back[4] = {0.7f, 0.25f, 0.1f, 1.0f};
  glMaterialfv(GL_BACK, GL_AMBIENT_AND_DIFFUSE, back);
  glPolygonOffset(1.0f, 1.0f);
  glMatrixMode(GL_MODELVIEW);
  loop.lights.configure();
  buildBuffers(points, triangles);
  glutMainLoop();
  return 0;
}
