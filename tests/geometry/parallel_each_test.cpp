/*
 * Checks that parallelEach calls its function exactly once per index and has finished every call
 * when it returns, and that one thread means a plain in-order loop on the caller.
 */
#include "geometry/base/parallel_each.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace {

TEST(ParallelEach, RunsEveryIndexOnceWhateverTheThreadCount) {
  const struct {
    std::size_t count;
    // Covers no items, fewer items than threads, and counts that do not divide evenly, such as
    // 1000 on 3.
    unsigned threads;
  } cases[] = {{0, 4}, {1, 4}, {2, 4}, {3, 1}, {7, 2}, {128, 4}, {1000, 3}, {5, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " items on " << c.threads << " threads");
    std::vector<std::atomic<int>> runs(c.count);
    parallelEach(c.count, [&runs](std::size_t i) { ++runs[i]; }, c.threads);
    for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(runs[i].load(), 1) << "index " << i;
  }
}

TEST(ParallelEach, OneThreadRunsInOrderOnTheCallingThread) {
  // Written without a lock, which holds only while a thread count of 1 keeps every call on this
  // thread.
  std::vector<std::size_t> order;
  const std::thread::id caller = std::this_thread::get_id();
  bool allOnCaller = true;
  parallelEach(
      6,
      [&](std::size_t i) {
        order.push_back(i);
        allOnCaller = allOnCaller && std::this_thread::get_id() == caller;
      },
      1);
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(allOnCaller);
}

}  // namespace
