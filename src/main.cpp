#include "app/application.h"

#include <GL/freeglut.h>

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  new Application();  // lives until the process exits
  glutTimerFunc(16, Application::onTimer, 0);
  glutMainLoop();
  return 0;
}
