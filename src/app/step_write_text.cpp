/*
 * Turns a STEP write report into one status line, testing success first, then the empty scene,
 * then other failures.
 */
#include "app/step_write_text.h"

namespace {

// "1 body", "4 bodies".
std::string counted(int n, const char* one, const char* many) {
  // Only 1 takes the singular, so 0 gives "0 bodies".
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string stepWriteText(const StepWriteReport& report) {
  if (report.result.ok) {
    return "Wrote " + report.result.fileName + ": " + counted(report.bodies, "body", "bodies") + ", " +
           counted(report.faces, "face", "faces");
  }
  if (report.result.reason == kNothingToWrite) return "Did not write " + report.result.fileName + ": the scene is empty";
  return "Could not write " + report.result.fileName + ": " + report.result.reason;
}
