#include "engine/worker_pool.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/renderer.hpp"

namespace {

using engine::WorkerPool;

/// Holds a one-thread pool's only worker until Open(), so what is queued meanwhile waits.
struct Gate {
  std::promise<void> open;
  std::shared_future<void> opened = open.get_future().share();
  std::promise<void> entered;
  void Block(WorkerPool& pool) {
    auto done = entered.get_future();
    pool.Submit([f = opened, this] {
      entered.set_value();
      f.wait();
      return 0;
    });
    done.wait();  // the worker is inside: everything queued from now on waits behind it
  }
  void Open() { open.set_value(); }
};

TEST(WorkerPool, ManyJobsFewThreads) {
  WorkerPool pool(3);
  std::vector<WorkerPool::Job<int>> jobs;
  for (int i = 0; i < 200; ++i) jobs.push_back(pool.Submit([i] { return i * i; }));
  long sum = 0;
  for (auto& j : jobs) sum += j.Get();
  EXPECT_EQ(sum, 2646700);  // sum of i*i below 200
  EXPECT_GE(pool.Threads(), 1);
  EXPECT_LE(pool.Threads(), 3);
}

TEST(WorkerPool, UrgentJobsGoFirstAndHurryMovesAnEarlyOneUp) {
  WorkerPool pool(1);
  Gate gate;
  gate.Block(pool);
  std::mutex m;
  std::vector<std::string> order;
  std::promise<void> allDone;
  auto log = [&](std::string name, bool last = false) {
    return [&, name, last] {
      std::lock_guard lock(m);
      order.push_back(name);
      if (last) allDone.set_value();
      return 0;
    };
  };
  auto e1 = pool.Submit(log("early1"), WorkerPool::Urgency::Early);
  auto e2 = pool.Submit(log("early2", true), WorkerPool::Urgency::Early);
  auto e3 = pool.Submit(log("early3"), WorkerPool::Urgency::Early);
  auto n1 = pool.Submit(log("now1"), WorkerPool::Urgency::Now);
  e3.Hurry();
  auto n2 = pool.Submit(log("now2"), WorkerPool::Urgency::Now);
  gate.Open();
  allDone.get_future().wait();  // the worker ran them all, in queue order
  EXPECT_EQ(order, (std::vector<std::string>{"now1", "early3", "now2", "early1", "early2"}));
  for (auto* j : {&e1, &e2, &e3, &n1, &n2}) EXPECT_EQ(j->Get(), 0);
}

TEST(WorkerPool, WaitingForAQueuedJobRunsItOnTheWaitingThread) {
  WorkerPool pool(1);
  Gate gate;
  gate.Block(pool);
  auto job = pool.Submit([] { return std::this_thread::get_id(); });
  EXPECT_EQ(job.Get(), std::this_thread::get_id());  // the only worker is still held
  gate.Open();
}

TEST(WorkerPool, AJobOutlivesItsPool) {
  WorkerPool::Job<int> queued;
  {
    WorkerPool pool(1);
    Gate gate;
    gate.Block(pool);
    queued = pool.Submit([] { return 7; });
    gate.Open();
  }
  // Run by the worker before the pool's end, or dropped from its queue and run here.
  EXPECT_EQ(queued.Get(), 7);
}

TEST(Bleed, TransparentNeighboursTakeTheVisibleColourOnce) {
  engine::Image img;
  img.width = 4;
  img.height = 1;
  img.pixels = {200, 100, 50, 255, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20, 30, 128};
  engine::BleedIntoTransparent(img);
  EXPECT_TRUE(img.edgesBled);
  const std::vector<uint8_t> once = img.pixels;
  EXPECT_EQ(std::vector<uint8_t>(once.begin() + 4, once.begin() + 8), (std::vector<uint8_t>{200, 100, 50, 0}));
  EXPECT_EQ(std::vector<uint8_t>(once.begin() + 8, once.begin() + 12), (std::vector<uint8_t>{10, 20, 30, 0}));
  engine::BleedIntoTransparent(img);  // the renderer may meet a picture bled already
  EXPECT_EQ(img.pixels, once);
}

}  // namespace
