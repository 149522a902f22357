#include "app/application.h"

Application::Application() {}
void Application::onTimer(int) {}
