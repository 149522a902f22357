#include "geometry/base/work_pool.h"

#include "geometry/base/parallel_each.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <future>
#include <iterator>
#include <thread>
#include <vector>

namespace {

// The threads of this process now (Linux: one entry per thread).
std::size_t threadsNow() {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                                std::filesystem::directory_iterator()));
}

TEST(WorkPool, RunsEveryTaskOnItsWorkersAndJoinsThemWhenItGoes) {
  const std::size_t before = threadsNow();
  std::atomic<int> ran{0};
  std::atomic<bool> onCaller{false};
  const std::thread::id caller = std::this_thread::get_id();
  {
    WorkPool pool(3);
    EXPECT_EQ(pool.threads(), 3u);
    EXPECT_EQ(threadsNow(), before + 3);
    for (int i = 0; i < 20; ++i) {
      pool.post([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (std::this_thread::get_id() == caller) onCaller = true;
        ++ran;
      });
    }
  }  // every task queued runs before the workers are joined
  EXPECT_EQ(ran.load(), 20);
  EXPECT_FALSE(onCaller.load());
  EXPECT_EQ(threadsNow(), before);
}

TEST(WorkPool, EachRunsEveryIndexOnceWhateverTheCounts) {
  const struct {
    unsigned workers;
    std::size_t count;
    unsigned threads;
  } cases[] = {{0, 10, 4}, {3, 0, 4}, {3, 1, 4}, {3, 2, 4}, {1, 7, 2}, {3, 128, 4}, {2, 1000, 3}, {3, 5, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " items on " << c.threads << " threads, " << c.workers
                                    << " workers");
    WorkPool pool(c.workers);
    std::vector<std::atomic<int>> runs(c.count);
    pool.each(c.count, [&runs](std::size_t i) { ++runs[i]; }, c.threads);
    for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(runs[i].load(), 1) << "index " << i;
  }
}

// A loop ends even while every worker is held by a long job: the caller takes its indices.
TEST(WorkPool, EachFinishesWhileEveryWorkerIsBusy) {
  WorkPool pool(2);
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  for (int w = 0; w < 2; ++w) pool.post([released] { released.wait(); });
  std::atomic<int> runs{0};
  pool.each(50, [&runs](std::size_t) { ++runs; }, 4);
  EXPECT_EQ(runs.load(), 50);
  release.set_value();
}

// parallelEach spreads over the pool it was handed and starts no thread of its own: during
// many loops, as rebuild after rebuild would run them, the process never has more threads
// than the pool's and the caller's.
TEST(WorkPool, ParallelEachUsesTheHandedPoolAndStartsNoThread) {
  WorkPool pool(3);
  WorkPool* const previous = parallelPool();
  useParallelPool(&pool);
  const std::size_t standing = threadsNow();
  std::atomic<std::size_t> most{0};
  std::atomic<int> offCaller{0};
  const std::thread::id caller = std::this_thread::get_id();
  for (int rebuild = 0; rebuild < 30; ++rebuild) {
    parallelEach(16, [&](std::size_t) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      const std::size_t now = threadsNow();
      for (std::size_t seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
      }
      if (std::this_thread::get_id() != caller) ++offCaller;
    });
  }
  useParallelPool(previous);
  EXPECT_LE(most.load(), standing);
  EXPECT_GT(offCaller.load(), 0);  // the workers took part
}

}  // namespace
