// Preloaded into sanitized test runs: makes dlclose a no-op, so that shared objects loaded
// at run time (the GL driver in particular) stay mapped until the process ends. The leak
// check runs at the very end of the process; without this it finds the driver unloaded and
// can only print "<unknown module>" frames, which no suppression can match.
extern "C" int dlclose(void*) { return 0; }
