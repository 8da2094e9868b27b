#pragma once
/// The scripts' random numbers: one seeded source for the whole game.
///
/// Every draw comes from one generator (PCG32: 64-bit state, 32-bit output), so a run repeats
/// exactly under the same seed: headless runs, autoplay and tests. Runtime::Reset() starts the
/// source over from its seed; SetSeed() changes the seed and starts over. The default seed is
/// fixed. The numbers are made by this code alone (no standard-library distribution), so they are
/// the same with every compiler and library. Main thread only.
#include <cstdint>

#include "engine/math.hpp"

namespace engine::Random {

/// The seed the source starts from at the first draw and after every Runtime::Reset().
inline constexpr uint64_t kDefaultSeed = 20261225;

/// Makes `seed` the source's seed and starts over from it.
void SetSeed(uint64_t seed);
uint64_t Seed();
/// Starts over from the seed (Runtime::Reset calls it).
void Restart();

/// A float in [0, 1).
float Value();
/// A float in [min, max] (min when they are equal; the bounds may come in either order).
float Range(float min, float max);
/// An int in [min, max): min itself when max <= min.
int Range(int min, int max);
/// A point uniformly inside the circle of radius 1 around the origin.
Vec2 InsideUnitCircle();

}  // namespace engine::Random
