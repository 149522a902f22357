/*
 * Checks the exact sentence stepWriteText makes from a report, for successful, failed and empty
 * writes.
 */
#include "app/step_write_text.h"

#include <gtest/gtest.h>

namespace {

TEST(StepWriteText, SaysWhatWasWrittenOrWhyNot) {
  struct Case {
    StepWriteReport report;
    const char* text;
  };
  // Body and face counts pick singular or plural separately: 1 and 2 give "1 body, 2 faces". With
  // the flag false the counts are left out, and kNothingToWrite changes "Could not write" to "Did
  // not write".
  const Case cases[] = {
      {{{"prj2.step", true, ""}, 4, 32}, "Wrote prj2.step: 4 bodies, 32 faces"},
      {{{"prj1_part_a.step", true, ""}, 1, 2}, "Wrote prj1_part_a.step: 1 body, 2 faces"},
      {{{"a.step", true, ""}, 1, 1}, "Wrote a.step: 1 body, 1 face"},
      {{{"prj2.step", false, "Permission denied"}, 0, 0}, "Could not write prj2.step: Permission denied"},
      {{{"prj2.step", false, kNothingToWrite}, 0, 0}, "Did not write prj2.step: the scene is empty"},
  };
  for (const Case& c : cases) EXPECT_EQ(stepWriteText(c.report), c.text);
}

}  // namespace
