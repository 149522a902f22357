#include "app/application.h"
#include "app/program_version.h"
#include "app/start_options.h"

#include <GL/freeglut.h>
#include <malloc.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  // Answered before glutInit, which needs a display; what else the command line holds that
  // is not understood is reported all the same.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const StartOptions early = parseStartOptions(withoutGlutOptions(arguments));
  if (asksForVersion(arguments) || early.helpRequested) {
    for (const std::string& problem : early.problems) std::cerr << problem << std::endl;
    if (asksForVersion(arguments)) {
      std::cout << versionLine() << std::endl;
    } else {
      std::cout << usageText();
    }
    return 0;
  }
  // The window's size and place come before glutInit, so that GLUT's -geometry can
  // override them; GLUT then takes its own arguments and what is left belongs to the program.
  // Freed memory stays with the process for the next allocation: a rebuild of large meshes
  // (an open, an undo, a sample step) frees arrays of some megabytes and at once asks for as
  // many again. Handed back to the system, every page of them would come back through a page
  // fault, zeroed, and each return would cost a TLB flush on every core the process runs on;
  // together that took longer than the rebuild itself.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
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
