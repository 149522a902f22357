#include "app/autosave_clock.h"
#include "app/world.h"
#include "platform/window_system.h"
#include "scenes/morph_scene.h"

#include "scratch_directory.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

TEST(AutosaveClock, AChangeAndAMinuteMakeOneWrite) {
  const long long start = 5000;
  const long long minute = AutosaveClock::kIntervalMilliseconds;
  AutosaveClock clock(start);
  // No change, no write, however long.
  EXPECT_FALSE(clock.due(start + 10 * minute));
  // A change: due only once a minute has passed since the start.
  clock.noteChange();
  EXPECT_FALSE(clock.due(start + minute - 1));
  EXPECT_TRUE(clock.due(start + minute));
  clock.noteWritten(start + minute + 20);
  EXPECT_FALSE(clock.due(start + 5 * minute));  // written, and nothing changed since
  // A change soon after a write waits for the minute since that write.
  clock.noteChange();
  EXPECT_FALSE(clock.due(start + 2 * minute + 19));
  EXPECT_TRUE(clock.due(start + 2 * minute + 20));
  // Many changes within the minute still make one write.
  for (int k = 0; k < 50; ++k) clock.noteChange();
  clock.noteWritten(start + 2 * minute + 20);
  EXPECT_FALSE(clock.due(start + 3 * minute));
}

class WorldAutosaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch.enter();
    useFakeWindow(&window);
  }
  void TearDown() override { useFakeWindow(nullptr); }

  static std::string fileText(const std::string& name) {
    std::ifstream in(name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Waits up to five seconds for the autosave file to hold `text` (a write runs on a worker).
  static bool waitForAutosave(const std::string& text) {
    for (int k = 0; k < 500; ++k) {
      if (fileText(World::kAutosaveFileName) == text) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  static void change(World& world) {
    world.selectTab(Tab::Morph);
    world.scene<MorphScene>().morphPoints[2]->position.y += 4.0f;
    world.recordSceneChange(Tab::Morph);
  }

  ScratchDirectory scratch{"autosave_test"};
  FakeWindow window;
};

TEST_F(WorldAutosaveTest, AMinuteAfterAChangeTheWorkspaceIsWrittenOnce) {
  World world;
  world.startFrom(StartOptions());
  const long long start = world.autosaveStart();
  const long long minute = AutosaveClock::kIntervalMilliseconds;
  world.autosaveIfDue(start + 2 * minute);
  EXPECT_FALSE(std::filesystem::exists(World::kAutosaveFileName));  // no change, no write

  change(world);
  world.autosaveIfDue(start + minute - 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(World::kAutosaveFileName));
  world.autosaveIfDue(start + minute);
  world.saveSession("expected.session");
  world.finishWrites();
  ASSERT_EQ(world.statusLine.visibleText(), "Saved expected.session");
  ASSERT_TRUE(waitForAutosave(fileText("expected.session")));

  // Nothing changed since: no second write.
  std::filesystem::remove(World::kAutosaveFileName);
  world.autosaveIfDue(start + 5 * minute);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(World::kAutosaveFileName));
}

TEST_F(WorldAutosaveTest, WorkLeftByTheLastRunIsOfferedAndBroughtBack) {
  std::string kept;
  {
    World last;
    last.startFrom(StartOptions());
    change(last);
    ASSERT_TRUE(last.autosaveOnQuit());
    kept = fileText(World::kAutosaveFileName);
    ASSERT_FALSE(kept.empty());
  }
  World next;
  next.startFrom(StartOptions());
  EXPECT_EQ(next.statusLine.visibleText(), "Unsaved work from the last run: Ctrl+Shift+O brings it back");
  // Quitting without bringing it back or changing anything keeps it.
  ASSERT_TRUE(next.autosaveOnQuit());
  EXPECT_EQ(fileText(World::kAutosaveFileName), kept);

  window.modifiers = GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT;
  EXPECT_TRUE(next.pressCommandKey(15));
  window.modifiers = 0;
  EXPECT_EQ(next.statusLine.visibleText(), "Opened workbench.autosave.session");
  EXPECT_EQ(next.sessionFile, "workbench.session");  // Ctrl+S still saves where it did
  next.saveSession("reopened.session");
  next.finishWrites();
  ASSERT_EQ(next.statusLine.visibleText(), "Saved reopened.session");
  std::string reopened = fileText("reopened.session");
  EXPECT_EQ(reopened, kept);
  // One undo step, as any open.
  EXPECT_TRUE(next.undoActiveScene());

  // The same work again is not offered again.
  World third;
  std::filesystem::copy_file("reopened.session", World::kAutosaveFileName,
                             std::filesystem::copy_options::overwrite_existing);
  third.openSession("reopened.session");
  third.offerAutosave();
  EXPECT_EQ(third.statusLine.visibleText(), "Opened reopened.session");
}

TEST_F(WorldAutosaveTest, AFailedWriteOnQuitSaysSoOnce) {
  World world;
  // A directory in the file's place: the rename into it fails.
  std::filesystem::create_directory(World::kAutosaveFileName);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(world.autosaveOnQuit());
  const std::string console = testing::internal::GetCapturedStderr();
  EXPECT_EQ(console.rfind("Failed to write file: workbench.autosave.session: ", 0), 0u) << console;
  EXPECT_EQ(console.find('\n'), console.size() - 1);
}

}  // namespace
