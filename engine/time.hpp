#pragma once
/// The engine clock, as scripts see it. It moves only in Runtime::Step (whole microseconds).
#include <cstdint>

namespace engine::Time {

/// This frame's length in seconds.
float Delta();
/// Seconds of game time up to and including this frame (the sum of every frame's length so far).
double Now();
/// The same in whole microseconds.
int64_t NowMicros();
/// The number of this frame: 1 during the first frame, 0 before any.
int64_t FrameCount();

}  // namespace engine::Time
