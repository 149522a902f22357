#pragma once

#include "io/step_writer.h"

#include <string>
#include <vector>

// The STEP writer lives in a module of its own, workbench_step.so, built from step_writer.cpp
// with the CAD kernel it needs, so that the program starts, and runs until a STEP file is
// asked for, without that kernel's libraries in its process. In the program writeStepFile is
// this loader's: the first write opens the module (on whichever thread writes) and hands the
// write to the module's writeStepFile; later writes reuse it. A module that cannot be found
// or opened gives a report that is not ok, its reason naming the module and where it was
// looked for, and is looked for again at the next write; nothing else of the program needs it.
class StepWriterModule {
 public:
  // What the module exports under kEntryName: the interface it was built for and its writer.
  struct Entry {
    int interface = 0;
    StepWriteReport (*write)(const std::string& fileName, const ExactSurfaces& surfaces) = nullptr;
  };
  static constexpr const char* kEntryName = "workbench_step_module";
  // Moved on whenever Entry, StepWriteReport or ExactSurfaces change their layout.
  static constexpr int kInterface = 2;
  static constexpr const char* kFileName = "workbench_step.so";

  // The module's entry, opened at the first call that finds it; null when it cannot be
  // found or opened, with `why` saying that the module is missing, or what the loader
  // reported for the file it found.
  static const Entry* entry(std::string& why);
  // The files tried, in order: lib/workbench/modules/ beside the executable (the build
  // tree), then ../lib/workbench/modules/ from its directory (an installation under a
  // prefix, and the test and benchmark programs in the build tree). Empty when the executable's path is unknown.
  static std::vector<std::string> candidates();
};
