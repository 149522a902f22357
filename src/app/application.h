#pragma once

// Placeholder: the shell is being built.
class Application {
 public:
  Application();
  static void onTimer(int value);
};
