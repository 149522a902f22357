#include "app/world.h"

#include "geometry/base/parallel_each.h"
#include "platform/window_system.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <memory>

namespace {

// The threads of this process now (Linux: one entry per thread).
std::size_t threadsNow() {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                                std::filesystem::directory_iterator()));
}

// The world starts its workers once, hands them to parallelEach while it stands, and joins
// them when it goes: the loops of rebuild after rebuild run on them and start no thread.
TEST(WorkerThreads, TheWorldsPoolIsStartedOnceAndJoinedWhenItGoes) {
  FakeWindow window;
  useFakeWindow(&window);
  ASSERT_EQ(parallelPool(), nullptr);
  const std::size_t before = threadsNow();
  auto world = std::make_unique<World>();
  ASSERT_NE(parallelPool(), nullptr);
  const std::size_t standing = threadsNow();
  EXPECT_GT(standing, before);
  std::atomic<std::size_t> most{0};
  for (int rebuild = 0; rebuild < 20; ++rebuild) {
    parallelEach(12, [&most](std::size_t) {
      const std::size_t now = threadsNow();
      for (std::size_t seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
      }
    });
  }
  EXPECT_LE(most.load(), standing);
  world.reset();
  EXPECT_EQ(parallelPool(), nullptr);
  EXPECT_EQ(threadsNow(), before);
  useFakeWindow(nullptr);
}

}  // namespace
