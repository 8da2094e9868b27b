#pragma once
/// The engine clock, as scripts see it. It moves only in Runtime::Step (whole microseconds).
#include <cstdint>

namespace engine::Time {

/// This frame's length in seconds.
float Delta();
/// Seconds from the start of the run to the start of this frame.
double Now();
/// The same in whole microseconds.
int64_t NowMicros();
/// Frames stepped so far (0 during the first frame).
int64_t FrameCount();

}  // namespace engine::Time
