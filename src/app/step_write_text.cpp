/*
 * Turns the report of a STEP write into one status line.
 */
#include "app/step_write_text.h"

namespace {

// "1 body", "4 bodies".
std::string counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string stepWriteText(const StepWriteReport& report) {
  if (report.ok) {
    return "Wrote " + report.fileName + ": " + counted(report.bodies, "body", "bodies") + ", " +
           counted(report.faces, "face", "faces");
  }
  // An empty scene reports a reason too, so it is told apart here before the general failure line
  // quotes the reason.
  if (report.reason == kNothingToWrite) return "Did not write " + report.fileName + ": the scene is empty";
  return "Could not write " + report.fileName + ": " + report.reason;
}
