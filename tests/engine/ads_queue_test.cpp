// Handing work to the main thread, and the ad networks' worker clock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/ads/ad_worker.hpp"
#include "engine/ads/main_thread_queue.hpp"
#include "engine/runtime.hpp"

namespace engine {
namespace {

// Installs the queue from the test's own thread, the same thread that later calls Step, and the
// tests expect tasks run inside Frame to see that thread as the main one.
class MainThreadQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Get().Reset();
    MainThreadQueue::Get().Install();
  }
  void TearDown() override { Runtime::Get().Reset(); }
  void Frame() { Runtime::Get().Step(16667); }
};

TEST_F(MainThreadQueueTest, TasksFromOtherThreadsRunOnTheMainThreadInTheNextFrameInPostingOrder) {
  auto& queue = MainThreadQueue::Get();
  constexpr int kThreads = 4, kTasks = 200;
  // One list per posting thread, because order is promised only among tasks from the same thread;
  // how the four threads interleave is left open and not checked.
  std::vector<std::vector<int>> seen(kThreads);  // touched by the main thread only
  std::atomic<int> offMain{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kTasks; ++i) {
        queue.RunOnMainThread([&, t, i] {
          if (!queue.IsMainThread()) ++offMain;
          seen[t].push_back(i);
        });
      }
    });
  }
  // Joining first means every post has happened, so the pending count is exactly 4 * 200 = 800 and
  // the empty lists prove that no task ran early.
  for (auto& th : threads) th.join();
  for (const auto& s : seen) EXPECT_TRUE(s.empty()) << "nothing runs before the frame";
  EXPECT_EQ(queue.PendingCount(), static_cast<size_t>(kThreads * kTasks));

  Frame();
  EXPECT_EQ(offMain.load(), 0);
  for (const auto& s : seen) {
    ASSERT_EQ(s.size(), static_cast<size_t>(kTasks));
    for (int i = 0; i < kTasks; ++i) EXPECT_EQ(s[i], i);
  }
}

TEST_F(MainThreadQueueTest, OnTheMainThreadATaskRunsAtOnceAndOnePostedWhileDrainingWaitsAFrame) {
  auto& queue = MainThreadQueue::Get();
  int ran = 0;
  queue.RunOnMainThread([&] { ++ran; });
  EXPECT_EQ(ran, 1);

  int chained = 0;
  // Post queues even when called on the main thread, unlike RunOnMainThread above. The inner task
  // lands in the queue during the drain, so the count is 1 after the first frame and 2 after the
  // second.
  queue.Post([&] {
    ++chained;
    queue.Post([&] { ++chained; });  // a task that posts again cannot keep the frame from ending
  });
  Frame();
  EXPECT_EQ(chained, 1);
  Frame();
  EXPECT_EQ(chained, 2);

  // A new run forgets what the old one left.
  queue.Post([&] { ++ran; });
  // Reset drops the queued task, so ran keeps the 1 from the immediate call even after another
  // frame.
  Runtime::Get().Reset();
  Frame();
  EXPECT_EQ(ran, 1);
}

// ---- The worker clock ----

TEST(AdWorkerTest, JobsRunOnTheWorkerOnceThePublishedClockReachesThem) {
  AdWorker worker;
  std::vector<int> order;  // written by the worker; read after lockstep Publish returns
  std::atomic<bool> onWorker{true};
  auto job = [&](int n) {
    return [&, n] {
      if (!worker.OnWorkerThread()) onWorker = false;
      order.push_back(n);
    };
  };
  // The latest job is scheduled first, so the expected 1, 2, 3 can come only from sorting by time.
  worker.Schedule(nullptr, 2000, job(3));
  worker.Schedule(nullptr, 1000, job(1));
  worker.Schedule(nullptr, 1000, job(2));  // same time: scheduling order

  // With true, Publish returns after the due jobs have run, which lets the test read the plain
  // vector without a lock. 999 is one short of the first due time.
  worker.Publish(999, true);
  EXPECT_TRUE(order.empty());
  worker.Publish(1000, true);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  worker.Publish(5000, true);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(onWorker.load());
}

TEST(AdWorkerTest, CancellingAnOwnerWaitsForItsRunningJobAndDropsTheRest) {
  std::atomic<bool> started{false}, finished{false}, laterRan{false}, otherRan{false};
  // The test uses only the addresses of these two, as owner keys.
  int owner = 0, other = 0;
  {
    AdWorker worker;
    worker.Schedule(&owner, 0, [&] {
      started = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      finished = true;
    });
    worker.Schedule(&owner, 10, [&] { laterRan = true; });
    worker.Schedule(&other, 10, [&] { otherRan = true; });
    // With false, Publish does not wait for the job. That leaves the test free to cancel while the
    // job is still in its 50 ms sleep.
    worker.Publish(0, false);
    while (!started) std::this_thread::yield();
    worker.CancelOwner(&owner);
    EXPECT_TRUE(finished.load()) << "returns only once the owner's running job is done";
    // Both jobs set for 10 would now be due, but the cancelled owner's is gone and the other
    // owner's still runs.
    worker.Publish(10, true);
    EXPECT_FALSE(laterRan.load());
    EXPECT_TRUE(otherRan.load());
    worker.Schedule(&owner, 1000000, [&] { laterRan = true; });  // never due: dropped by the destructor
  }
  EXPECT_FALSE(laterRan.load());
}

}  // namespace
}  // namespace engine
