#pragma once
/// A record of how long every frame of a headless run took, for finding the frames that miss
/// the 16.7 ms of a 60 fps screen. Opt-in (sugarspin-headless --frame-times): a run without it
/// pays nothing.
///
/// Each frame is timed twice: the wall clock, and the main thread's own CPU time, which a busy
/// machine disturbs far less (waiting for workers or for the GL driver counts only in the wall
/// figure). The report, printed at the end of the run:
///
///   frame N wall_ms=W cpu_ms=C scene=SCENE phase=P after="LAST BOT STEP"   (each slow frame)
///   frames=N wall p50=… p95=… p99=… max=… over16.7=… over33=…
///   frames=N cpu  p50=… p95=… p99=… max=… over16.7=… over33=…
///
/// A frame is listed when either its wall or its CPU time is over the budget; `phase` is the
/// workshop's game phase (0 elsewhere) and `after` the bot's last logged step. Percentiles are
/// nearest-rank: p95 is the smallest time that 95 % of the frames do not exceed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/log.hpp"

namespace app {

class FrameTimes {
 public:
  /// Frames longer than this are listed one by one.
  static constexpr double kBudgetMs = 1000.0 / 60.0;

  /// Call just before and just after a frame (logic, drawing and the present).
  void Begin();
  void End(int64_t frame, const engine::LogCapture& log);
  /// Records a frame timed elsewhere; `describe` (called only for a slow frame) says where it was.
  void Add(int64_t frame, double wallMs, double cpuMs, const std::function<std::string()>& describe);

  /// The slow frames, then the percentiles, as above.
  std::string Report() const;

  struct Frame {
    int64_t number;
    double wallMs, cpuMs;
  };
  const std::vector<Frame>& Frames() const { return m_frames; }

 private:
  int64_t m_wallStartNs = 0, m_cpuStartNs = 0;
  std::vector<Frame> m_frames;
  std::vector<std::string> m_slow;  // one line per slow frame, described when it happened
};

}  // namespace app
