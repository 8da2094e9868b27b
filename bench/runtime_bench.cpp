// The engine core's frame: scripts that do nothing, and sequences that wait.
//
//   BM_Frame10kIdleScripts          one Step with 10,000 objects, each with a Script whose Update
//                                   is empty (goal: under 1 ms)
//   BM_Frame1kWaitingSequences      one Step with 1,000 sequences waiting (none due)
//   BM_Frame1kResumingSequences/N   one Step in which 1,000 sequences resume (NextFrame loops),
//                                   spread over N scripts (1000: one each; 1: all on one script)
#include <benchmark/benchmark.h>

#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/script.hpp"

namespace {

using engine::Runtime;

class IdleScript : public engine::Script {
 public:
  void Update() override {}
};

engine::Sequence WaitLong() {
  for (;;) co_await engine::Wait(1000.0f);
}

engine::Sequence EveryFrame() {
  for (;;) co_await engine::NextFrame();
}

void Fresh() {
  engine::SetLogEcho(false);
  Runtime::Get().Reset();
}

void BM_Frame10kIdleScripts(benchmark::State& state) {
  Fresh();
  for (int i = 0; i < 10000; ++i) engine::CreateObject("Idle")->AddComponent<IdleScript>();
  Runtime::Get().Step(16667);  // the Starts
  for (auto _ : state) Runtime::Get().Step(16667);
  state.counters["scripts"] = 10000;
  Runtime::Get().Reset();
}
BENCHMARK(BM_Frame10kIdleScripts)->Unit(benchmark::kMicrosecond);

void BM_Frame1kWaitingSequences(benchmark::State& state) {
  Fresh();
  for (int i = 0; i < 1000; ++i) {
    engine::CreateObject("Waiter")->AddComponent<IdleScript>()->StartSequence(WaitLong());
  }
  Runtime::Get().Step(16667);
  for (auto _ : state) Runtime::Get().Step(16667);
  state.counters["waiting"] = static_cast<double>(Runtime::Get().WaitingSequenceCount());
  Runtime::Get().Reset();
}
BENCHMARK(BM_Frame1kWaitingSequences)->Unit(benchmark::kMicrosecond);

void BM_Frame1kResumingSequences(benchmark::State& state) {
  Fresh();
  const int scripts = static_cast<int>(state.range(0));
  std::vector<IdleScript*> hosts;
  for (int i = 0; i < scripts; ++i) hosts.push_back(engine::CreateObject("Host")->AddComponent<IdleScript>());
  for (int i = 0; i < 1000; ++i) hosts[static_cast<size_t>(i % scripts)]->StartSequence(EveryFrame());
  Runtime::Get().Step(16667);
  for (auto _ : state) Runtime::Get().Step(16667);
  state.counters["resumes/frame"] = 1000;
  Runtime::Get().Reset();
}
BENCHMARK(BM_Frame1kResumingSequences)->Arg(1000)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
