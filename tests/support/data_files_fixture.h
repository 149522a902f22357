#pragma once

// The base of the tests that build a whole World: a scratch working directory holding the
// program's own patch files (from WORKBENCH_DATA_DIR), entered for the test, and a fake
// 1024 x 768 window.

#include "platform/window_system.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class DataFilesFixture : public ::testing::Test {
 protected:
  // `name` names the scratch directory after the test.
  explicit DataFilesFixture(const std::string& name) : scratch(name) {}

  void SetUp() override {
    scratch.enter();
    for (const auto& entry : std::filesystem::directory_iterator(WORKBENCH_DATA_DIR)) {
      if (entry.path().extension() == ".bcbpf")
        std::filesystem::copy_file(entry.path(), scratch.file(entry.path().filename().string()));
    }
    useFakeWindow(&window);
  }
  void TearDown() override { useFakeWindow(nullptr); }

  ScratchDirectory scratch;
  FakeWindow window;
};
