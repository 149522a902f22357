#include "app/autosave_clock.h"
#include "app/world.h"
#include "io/temporary_file.h"
#include "platform/window_system.h"
#include "scenes/revolution_scene.h"

#include "scratch_directory.h"
#include "world_driver.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
  // A slider set: one change.
  void change(World& world) {
    WorldDriver drive(world, window);
    drive.setSlider(&RevolutionScene::sliceSlider, 25);
    drive.tick();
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
  ASSERT_EQ(world.statusLine().visibleText(), "Saved expected.session");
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
  EXPECT_EQ(next.statusLine().visibleText(), "Unsaved work from the last run: Ctrl+Shift+O brings it back");
  // Quitting without bringing it back or changing anything keeps it.
  ASSERT_TRUE(next.autosaveOnQuit());
  EXPECT_EQ(fileText(World::kAutosaveFileName), kept);

  window.modifiers = GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT;
  EXPECT_TRUE(next.pressCommandKey(15));
  window.modifiers = 0;
  EXPECT_EQ(next.statusLine().visibleText(), "Opened workbench.autosave.session");
  EXPECT_EQ(next.sessionFile(), "workbench.session");  // Ctrl+S still saves where it did
  next.saveSession("reopened.session");
  next.finishWrites();
  ASSERT_EQ(next.statusLine().visibleText(), "Saved reopened.session");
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
  EXPECT_EQ(third.statusLine().visibleText(), "Opened reopened.session");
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

// The names in the working directory that start with `prefix`.
std::vector<std::string> namesStartingWith(const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}

// An autosave that is there but cannot be read is the last run's work all the same: the
// start moves it aside and says so, the quit then writes a new one beside it.
TEST_F(WorldAutosaveTest, AnUnreadableAutosaveIsMovedAsideAndSurvivesTheQuit) {
  const std::string aside = std::string(World::kAutosaveFileName) + ".unreadable-";
  const struct {
    const char* what;
    std::string text;    // the file's bytes, or for "large" its size in a sparse file
    const char* problem;  // what the line says after the new name
  } cases[] = {
      {"malformed", "workbench-session 2\ntab banana\n", "line 2: "},
      {"from a later version", "workbench-session 999\n", "line 1: "},
      {"larger than any file read", "large", "file larger than "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.text == "large") {
      std::ofstream(World::kAutosaveFileName).close();
      std::filesystem::resize_file(World::kAutosaveFileName, 1ull << 32);
    } else {
      std::ofstream(World::kAutosaveFileName) << c.text;
    }
    const auto size = std::filesystem::file_size(World::kAutosaveFileName);
    World world;
    testing::internal::CaptureStdout();
    world.startFrom(StartOptions());
    const std::string console = testing::internal::GetCapturedStdout();
    const std::vector<std::string> moved = namesStartingWith(aside);
    ASSERT_EQ(moved.size(), 1u);
    // NAME.unreadable-YYYYMMDD-HHMMSS
    EXPECT_EQ(moved[0].size(), aside.size() + 15) << moved[0];
    EXPECT_EQ(std::filesystem::file_size(moved[0]), size);
    EXPECT_FALSE(std::filesystem::exists(World::kAutosaveFileName));
    const std::string line = "Moved the unreadable workbench.autosave.session aside to " + moved[0] + ": ";
    EXPECT_EQ(console.rfind(line + c.problem, 0), 0u) << console;
    EXPECT_EQ(console.find('\n'), console.size() - 1) << console;
    EXPECT_EQ(world.statusLine().visibleText(), console.substr(0, console.size() - 1));
    // The quit writes the work of this run anew; what was moved aside stays as it was.
    ASSERT_TRUE(world.autosaveOnQuit());
    EXPECT_EQ(fileText(World::kAutosaveFileName).rfind("workbench-session ", 0), 0u);
    EXPECT_EQ(std::filesystem::file_size(moved[0]), size);
    std::filesystem::remove(moved[0]);
    std::filesystem::remove(World::kAutosaveFileName);
  }
}

// When the unreadable file cannot be moved aside (every name it could take is taken), no
// autosave of the run writes over it, neither the timer nor the quit.
TEST_F(WorldAutosaveTest, AnUnreadableAutosaveThatCannotBeMovedIsNeverWrittenOver) {
  const std::string kept = "workbench-session 2\ntab banana\n";
  std::ofstream(World::kAutosaveFileName) << kept;
  // Every name of the seconds around the start is taken.
  const std::time_t now = std::time(nullptr);
  for (std::time_t second = now - 1; second <= now + 3; ++second) {
    std::tm local{};
    localtime_r(&second, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string(World::kAutosaveFileName) + ".unreadable-" + stamp;
    std::ofstream(base).close();
    for (int k = 2; k <= 100; ++k) std::ofstream(base + "-" + std::to_string(k)).close();
  }
  World world;
  testing::internal::CaptureStdout();
  world.startFrom(StartOptions());
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_EQ(console.rfind("Kept the unreadable workbench.autosave.session (line 2: ", 0), 0u) << console;
  EXPECT_NE(console.find("not written over"), std::string::npos) << console;
  EXPECT_EQ(world.statusLine().visibleText() + "\n", console);

  change(world);
  const long long start = world.autosaveStart();
  world.autosaveIfDue(start + 2 * AutosaveClock::kIntervalMilliseconds);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(world.autosaveOnQuit());
  EXPECT_EQ(fileText(World::kAutosaveFileName), kept);
  EXPECT_TRUE(namesStartingWith(std::string(World::kAutosaveFileName) + ".").size() == 500u);
}

// A failed autosave on the timer is said on the status line and on standard error at the
// first tick after it, once.
TEST_F(WorldAutosaveTest, AFailedTimedWriteIsSaidOnTheStatusLine) {
  std::filesystem::create_directory(World::kAutosaveFileName);
  World world;
  world.startFrom(StartOptions());
  EXPECT_TRUE(std::filesystem::is_directory(World::kAutosaveFileName));  // not moved, not said
  EXPECT_EQ(world.statusLine().visibleText(), "");
  change(world);
  const long long start = world.autosaveStart();
  const long long minute = AutosaveClock::kIntervalMilliseconds;
  testing::internal::CaptureStderr();
  world.autosaveIfDue(start + minute);
  std::string said;
  for (int k = 0; k < 500 && said.empty(); ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    world.autosaveIfDue(start + minute + 1);
    said = world.statusLine().visibleText();
  }
  world.autosaveIfDue(start + minute + 2);
  EXPECT_EQ(said, "Could not write workbench.autosave.session: Is a directory");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Failed to write file: workbench.autosave.session: Is a directory\n");
}

// The world destroyed while an autosave that fails is still running: the job's report has a
// place to go until it ends (the sanitized run checks that nothing dead is written).
TEST_F(WorldAutosaveTest, TheWorldDestroyedWhileAFailingAutosaveRuns) {
  std::atomic<bool> entered{false};
  // The write takes a while before it fails: its temporary name leads into no directory.
  const TemporarySuffixSource previous = replaceTemporarySuffixSource([&entered] {
    entered = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return std::string("no/such");
  });
  auto world = std::make_unique<World>();
  change(*world);
  world->autosaveIfDue(world->autosaveStart() + AutosaveClock::kIntervalMilliseconds);
  for (int k = 0; k < 500 && !entered; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(entered);
  world.reset();  // the job is still in the temporary name's wait
  replaceTemporarySuffixSource(previous);
  EXPECT_FALSE(std::filesystem::exists(World::kAutosaveFileName));
}

}  // namespace
