#include "engine/random.hpp"

#include <cmath>

namespace engine::Random {
namespace {

struct Source {
  uint64_t seed = kDefaultSeed;
  uint64_t state = 0;
  bool started = false;

  void Start() {
    // PCG32's seeding: the stream is fixed, the state stirred by the seed.
    state = 0;
    Next();
    state += seed;
    Next();
    started = true;
  }
  uint32_t Next() {
    const uint64_t old = state;
    state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
  uint32_t Draw() {
    if (!started) Start();
    return Next();
  }
};

Source& Get() {
  static Source source;
  return source;
}

}  // namespace

void SetSeed(uint64_t seed) {
  Get().seed = seed;
  Get().Start();
}

uint64_t Seed() { return Get().seed; }

void Restart() { Get().started = false; }

float Value() {
  // The top 24 bits: every value is a float exactly, and 1 is never reached.
  return static_cast<float>(Get().Draw() >> 8) * (1.0f / 16777216.0f);
}

float Range(float min, float max) {
  // 24 bits over [0, 2^24 - 1] so that both bounds can come out.
  const float t = static_cast<float>(Get().Draw() >> 8) * (1.0f / 16777215.0f);
  return min + (max - min) * t;
}

int Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiply-shift: uniform enough for spans far below 2^32, and no loop.
  const uint64_t pick = (static_cast<uint64_t>(Get().Draw()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(pick));
}

Vec2 InsideUnitCircle() {
  const float r = std::sqrt(Value());
  const float a = Value() * 6.2831853071795864f;
  return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace engine::Random
