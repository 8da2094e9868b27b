#include "app/harness/frame_times.hpp"

#include <gtest/gtest.h>

namespace {

// Frames of 1, 2, ..., 100 ms of wall time, each costing a tenth of that on the main thread:
// nearest-rank percentiles land on whole frames, and only the frames over 16.7 ms are listed.
TEST(FrameTimes, PercentilesCountsAndSlowFrames) {
  app::FrameTimes record;
  for (int ms = 1; ms <= 100; ++ms)
    record.Add(ms, ms, ms / 10.0, [ms] { return "at " + std::to_string(ms); });
  const std::string report = record.Report();
  EXPECT_EQ(report.find("frame 16 "), std::string::npos) << report;
  EXPECT_NE(report.find("frame 17 wall_ms=17.00 cpu_ms=1.70 at 17\n"), std::string::npos) << report;
  EXPECT_NE(report.find("frames=100 wall p50=50.00 p95=95.00 p99=99.00 max=100.00 over16.7=84 over33=67\n"), std::string::npos)
      << report;
  EXPECT_NE(report.find("frames=100 cpu  p50=5.00 p95=9.50 p99=9.90 max=10.00 over16.7=0 over33=0\n"), std::string::npos)
      << report;
}

TEST(FrameTimes, AFrameSlowOnlyOnTheMainThreadIsListed) {
  app::FrameTimes record;
  record.Add(7, 3, 20, [] { return "built a scene"; });
  record.Add(8, 3, 3, [] { return "never asked"; });
  const std::string report = record.Report();
  EXPECT_NE(report.find("frame 7 wall_ms=3.00 cpu_ms=20.00 built a scene\n"), std::string::npos) << report;
  EXPECT_EQ(report.find("never asked"), std::string::npos) << report;
  EXPECT_NE(report.find("frames=2 wall p50=3.00"), std::string::npos) << report;
}

TEST(FrameTimes, AnEmptyRunSaysSo) { EXPECT_EQ(app::FrameTimes().Report(), "frames=0 wall\nframes=0 cpu\n"); }

}  // namespace
