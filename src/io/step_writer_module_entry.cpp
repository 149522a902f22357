// Built into the STEP module only (workbench_step.so), beside step_writer.cpp: the one symbol
// the module exports, through which the program's loader reaches the module's writer.
#include "io/step_writer_module.h"

extern "C" __attribute__((visibility("default")))
const StepWriterModule::Entry workbench_step_module{StepWriterModule::kInterface, &writeStepFile};
