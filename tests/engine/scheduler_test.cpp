// The scheduler on its own, handed clocks the game's 1/60 s frames never give: frames in which
// time stands still, long frames that several waits and calls fall into, a µs either side of a
// due time.
#include "engine/scheduler.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/script.hpp"

namespace engine {
namespace {

int64_t g_frame = 0;
std::vector<std::string> g_log;
void Note(const std::string& what) { g_log.push_back(what + "@" + std::to_string(g_frame)); }

class Caller : public Script {
 public:
  const MessageTable& Messages() const override {
    static const MessageTable table = MakeMessages<Caller>({{"A", &Caller::A}, {"B", &Caller::B}, {"C", &Caller::C}});
    return table;
  }
  void A() { Note("A"); }
  void B() { Note("B"); }
  void C() { Note("C"); }
};

constexpr float kNextFrame = -1;  // in a list of waits: NextFrame() instead of Wait(s)

/// Awaits each of `waits` in turn, then notes `tag`.
Sequence Waits(std::string tag, std::vector<float> waits) {
  for (const float w : waits) {
    if (w == kNextFrame) {
      co_await NextFrame();
    } else {
      co_await Wait(w);
    }
  }
  Note(tag);
}

class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogEcho(false);
    Runtime::Get().Reset();
    g_log.clear();
    g_frame = 0;
  }
  // Frees the callers (and the runs they own) while the scheduler still exists.
  void TearDown() override { Runtime::Get().Reset(); }
};

TEST_F(SchedulerTest, WhatIsDueFollowsTheTimeItIsHandedNotTheNumberOfFrames) {
  struct Start {
    std::string tag;        // "A", "B", "C": a delayed call of that handler; else a sequence
    std::vector<float> at;  // a call: its delay; a sequence: its waits
  };
  struct Case {
    const char* label;
    std::vector<Start> starts;     // before the first frame, in this order
    std::vector<int64_t> frames;   // the frames' lengths in µs
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"time standing still: a wait never comes due, a next frame does",
       {{"wait", {0.01f}}, {"next", {kNextFrame, kNextFrame, kNextFrame}}, {"A", {0.01f}}},
       {0, 0, 0, 10000},
       {"next@3", "wait@4", "A@4"}},
      {"a long frame: waits due inside it resume by due time, then start order",
       {{"late", {0.09f}}, {"early1", {0.03f}}, {"early2", {0.03f}}},
       {100000},
       {"early1@1", "early2@1", "late@1"}},
      {"a long frame: calls by due time, then the order they were made",
       {{"B", {0.05f}}, {"A", {0.02f}}, {"C", {0.02f}}},
       {100000},
       {"A@1", "C@1", "B@1"}},
      {"sequences go on before the calls, whatever their due times",
       {{"A", {0.001f}}, {"seq", {0.05f}}},
       {100000},
       {"seq@1", "A@1"}},
      {"due exactly at the frame's time: that frame; a µs short: the next",
       {{"exact", {0.05f}}, {"short", {0.050001f}}},
       {25000, 25000, 1},
       {"exact@2", "short@3"}},
      {"a long frame ends one wait only: the next counts from that frame's time, not from the due one",
       {{"two", {0.01f, 0.01f}}},
       {100000, 9999, 1},
       {"two@3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Runtime::Get().Reset();
    g_log.clear();
    g_frame = 0;
    Scheduler scheduler;
    auto* caller = CreateObject("Caller")->AddComponent<Caller>();
    for (const Start& s : c.starts) {
      if (s.tag.size() == 1) {
        scheduler.Invoke(caller, s.tag, std::llround(static_cast<double>(s.at[0]) * 1e6));
      } else {
        scheduler.StartSequence(caller, s.tag, Waits(s.tag, s.at));
      }
    }
    int64_t time = 0;
    for (const int64_t length : c.frames) {
      time += length;
      scheduler.BeginFrame(++g_frame, time);
      scheduler.RunDue();
      scheduler.RunEndOfFrame();
    }
    EXPECT_EQ(g_log, c.expected);
    EXPECT_EQ(scheduler.WaitingSequenceCount(), 0u);
    Runtime::Get().Reset();  // before `scheduler` goes
  }
}

}  // namespace
}  // namespace engine
