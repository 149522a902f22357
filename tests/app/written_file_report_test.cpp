#include "app/written_file_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WrittenFileReport, OneStatusTextForAWriteOfSeveralFiles) {
  struct Case {
    std::vector<std::string> written;
    std::vector<std::string> failed;
    const char* text;
  };
  const Case cases[] = {
      {{"a.glb", "a.obj", "a.stl"}, {}, "Wrote a.glb, a.obj, a.stl"},
      {{"workbench-20261221-024700.png"}, {}, "Wrote workbench-20261221-024700.png"},
      {{}, {"a.stl"}, "Could not write a.stl"},
      {{"a.glb", "a.obj"}, {"a.stl"}, "Wrote a.glb, a.obj; could not write a.stl"},
      {{}, {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(writtenFilesText(c.written, c.failed), c.text);
}

TEST(WrittenFileReport, ConsoleLinesForTheWrittenFilesAndOneTextForTheListener) {
  std::vector<std::string> heard;
  writtenFilesListener() = [&heard](const std::string& text) { heard.push_back(text); };
  testing::internal::CaptureStdout();
  reportWrittenFiles({"a.glb", "a.obj"}, {"a.stl"});
  reportWrittenFile("b.png");
  reportWrittenFiles({}, {});
  const std::string out = testing::internal::GetCapturedStdout();
  writtenFilesListener() = nullptr;
  EXPECT_EQ(out, "Wrote a.glb\nWrote a.obj\nWrote b.png\n");
  EXPECT_EQ(heard, (std::vector<std::string>{"Wrote a.glb, a.obj; could not write a.stl", "Wrote b.png"}));
}

}  // namespace
