/*
 * Times frames on two clocks and turns them into a text report. Begin stores the starting
 * readings, End converts the differences to milliseconds, and Add keeps the figures and writes a
 * line for a slow frame. Begin and End must run in pairs on one thread, because the CPU clock
 * counts only the calling thread.
 */
#include "app/harness/frame_times.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/harness/clock_ns.hpp"
#include "engine/runtime.hpp"
#include "game/workshop/gameplay.hpp"

namespace app {
namespace {

int WorkshopPhase() {
  engine::GameObject* camera = engine::Find("Main Camera");
  const Gameplay* workshop = camera ? camera->GetComponent<Gameplay>() : nullptr;
  return workshop ? workshop->GamePhase : 0;
}

std::string LastBotStep(const engine::LogCapture& log) {
  const std::vector<engine::LogEntry> entries = log.Entries();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->text.rfind("[autoplay] ", 0) == 0) return it->text.substr(11);
  return "";
}

std::string Summary(const char* name, std::vector<double> ms) {
  if (ms.empty()) return std::string("frames=0 ") + name + "\n";
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) {
    // For 10 frames p95 gives ceil(9.5) = 10, the last index 9, and p50 gives rank 5, index 4. The
    // clamp keeps the rank within the list.
    const auto rank = static_cast<size_t>(std::ceil(q * static_cast<double>(ms.size())));
    return ms[std::clamp<size_t>(rank, 1, ms.size()) - 1];
  };
  const auto over = [&](double limit) { return std::count_if(ms.begin(), ms.end(), [&](double v) { return v > limit; }); };
  char line[256];
  std::snprintf(line, sizeof line, "frames=%zu %-4s p50=%.2f p95=%.2f p99=%.2f max=%.2f over16.7=%td over33=%td\n", ms.size(),
                name, at(0.50), at(0.95), at(0.99), ms.back(), over(FrameTimes::kBudgetMs), over(2 * FrameTimes::kBudgetMs));
  return line;
}

}  // namespace

void FrameTimes::Begin() {
  m_wallStartNs = ClockNs(CLOCK_MONOTONIC);
  m_cpuStartNs = ClockNs(CLOCK_THREAD_CPUTIME_ID);
}

void FrameTimes::End(int64_t frame, const engine::LogCapture& log) {
  // Read before the wall clock, the reverse of Begin, so the CPU interval lies inside the wall
  // interval.
  const double cpuMs = static_cast<double>(ClockNs(CLOCK_THREAD_CPUTIME_ID) - m_cpuStartNs) / 1e6;
  const double wallMs = static_cast<double>(ClockNs(CLOCK_MONOTONIC) - m_wallStartNs) / 1e6;
  Add(frame, wallMs, cpuMs, [&] {
    return "scene=" + engine::Runtime::Get().ActiveSceneName() + " phase=" + std::to_string(WorkshopPhase()) + " after=\"" +
           LastBotStep(log) + "\"";
  });
}

void FrameTimes::Add(int64_t frame, double wallMs, double cpuMs, const std::function<std::string()>& describe) {
  m_frames.push_back({frame, wallMs, cpuMs});
  // A frame exactly on the budget is not slow. A slow one is described at once, since the scene
  // and the bot's step may have changed by the time of the report.
  if (wallMs <= kBudgetMs && cpuMs <= kBudgetMs) return;
  char line[96];
  std::snprintf(line, sizeof line, "frame %lld wall_ms=%.2f cpu_ms=%.2f ", static_cast<long long>(frame), wallMs, cpuMs);
  m_slow.push_back(line + describe() + "\n");
}

std::string FrameTimes::Report() const {
  std::string out;
  for (const std::string& line : m_slow) out += line;
  // Each list is sorted on its own, so the wall and CPU figures of one percentile may come from
  // different frames.
  std::vector<double> wall, cpu;
  for (const Frame& f : m_frames) {
    wall.push_back(f.wallMs);
    cpu.push_back(f.cpuMs);
  }
  return out + Summary("wall", wall) + Summary("cpu", cpu);
}

}  // namespace app
