#include "app/application.h"
#include "app/program_version.h"
#include "app/start_options.h"

#include <GL/freeglut.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  // Answered before glutInit, which needs a display.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (asksForVersion(arguments)) {
    std::cout << versionLine() << std::endl;
    return 0;
  }
  if (parseStartOptions(arguments).helpRequested) {
    std::cout << usageText();
    return 0;
  }
  // The window's size and place come before glutInit, so that GLUT's -geometry can
  // override them; GLUT then takes its own arguments and what is left belongs to the program.
  glutInitWindowPosition(50, 50);
  glutInitWindowSize(1024, 768);
  glutInit(&argc, argv);
  const StartOptions options = parseStartOptions(std::vector<std::string>(argv + 1, argv + argc));
  Application* application = new Application();  // lives until the process exits
  application->world->startFrom(options);
  glutTimerFunc(16, Application::onTimer, 0);
  glutMainLoop();
  return 0;
}
