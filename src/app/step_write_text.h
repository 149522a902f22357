#pragma once

#include "io/step_writer.h"

#include <string>

// The status text of one STEP write: "Wrote prj2.step: 4 bodies, 32 faces", "Could not write
// prj2.step: Permission denied", or, for a scene with nothing to write, "Did not write
// prj2.step: the scene is empty".
std::string stepWriteText(const StepWriteReport& report);
