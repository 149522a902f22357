#include "app/application.h"
#include "app/program_version.h"
#include "app/start_options.h"

#include <GL/freeglut.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  // Answered before glutInit, which needs a display.
  if (asksForVersion(std::vector<std::string>(argv + 1, argv + argc))) {
    std::cout << versionLine() << std::endl;
    return 0;
  }
  // GLUT takes its own arguments first; what is left belongs to the program.
  glutInit(&argc, argv);
  const StartOptions options = parseStartOptions(std::vector<std::string>(argv + 1, argv + argc));
  Application* application = new Application();  // lives until the process exits
  application->world->startFrom(options);
  glutTimerFunc(16, Application::onTimer, 0);
  glutMainLoop();
  return 0;
}
