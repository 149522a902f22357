/*
 * Checks that jobs handed to a writer run on a pool thread, one at a time and in order, while the
 * report each job returns runs later on the thread that asks for it. A report waits until the
 * caller calls `deliverFinished` or `finishAll`. Destroying the writer must wait for the jobs
 * still queued.
 */
#include "io/background_writer.h"

#include "geometry/base/work_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(BackgroundWriter, JobsRunOneAtATimeInOrderAndReportOnTheCallersThread) {
  std::vector<int> ran, reported;
  std::mutex ranMutex;
  std::atomic<int> active{0};
  std::atomic<int> mostActive{0};
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<std::thread::id> reportThreads;
  {
    // Three threads could overlap the jobs, so the order and the single active job must come from
    // the writer.
    WorkPool pool(3);
    BackgroundWriter writer(pool);
    for (int i = 0; i < 6; ++i) {
      writer.submit([&, i]() -> BackgroundWriter::Report {
        const int now = ++active;
        if (now > mostActive) mostActive = now;
        // Holds the job open long enough for a second one to show up in `active`.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        {
          const std::lock_guard<std::mutex> lock(ranMutex);
          ran.push_back(i);
        }
        --active;
        EXPECT_NE(std::this_thread::get_id(), caller);
        return [&, i] {
          reported.push_back(i);
          reportThreads.push_back(std::this_thread::get_id());
        };
      });
    }
    // Nothing is reported before the caller asks.
    EXPECT_TRUE(reported.empty());
    writer.finishAll();
    EXPECT_FALSE(writer.busy());
    // `finishAll` has already run the six reports, so none is left to deliver.
    EXPECT_EQ(writer.deliverFinished(), 0);
  }
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(reported, ran);
  EXPECT_EQ(mostActive.load(), 1);
  for (const std::thread::id& id : reportThreads) EXPECT_EQ(id, caller);
}

TEST(BackgroundWriter, BusyWhileAJobRunsAndAReportComesOnlyOnceDelivered) {
  WorkPool pool(1);
  BackgroundWriter writer(pool);
  EXPECT_FALSE(writer.busy());
  // Keeps the job blocked until `set_value`, so the busy check does not depend on timing.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  int reports = 0;
  writer.submit([released, &reports]() -> BackgroundWriter::Report {
    released.wait();
    return [&reports] { ++reports; };
  });
  EXPECT_TRUE(writer.busy());
  EXPECT_EQ(writer.deliverFinished(), 0);
  release.set_value();
  while (writer.busy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(writer.deliverFinished(), 1);
  EXPECT_EQ(reports, 1);
}

TEST(BackgroundWriter, GoingAwayFinishesEveryJobHandedIn) {
  std::atomic<int> done{0};
  {
    WorkPool pool(2);
    // Declared after the pool and so destroyed first, while the pool's threads still exist to run
    // the remaining jobs.
    BackgroundWriter writer(pool);
    for (int i = 0; i < 4; ++i) {
      writer.submit([&done]() -> BackgroundWriter::Report {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ++done;
        // A job may return an empty report when it has nothing to tell.
        return nullptr;
      });
    }
  }
  EXPECT_EQ(done.load(), 4);
}

}  // namespace
