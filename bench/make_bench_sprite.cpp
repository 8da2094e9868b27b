// Paints the start-up benchmark's sprite: a 512x512 puff of cotton candy on a stick, in soft
// pastels on transparency. Run at build time: make_bench_sprite OUT.png
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/renderer.hpp"

namespace {

constexpr int kSize = 512;

struct Paint {
  float r, g, b, a;
};

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

/// Straight-alpha "over" of one colour onto a pixel.
void Over(engine::Image& image, int x, int y, Paint p) {
  if (p.a <= 0) return;
  uint8_t* d = &image.pixels[(static_cast<size_t>(y) * kSize + x) * 4];
  const float da = d[3] / 255.0f;
  const float oa = p.a + da * (1 - p.a);
  const float src[3] = {p.r, p.g, p.b};
  for (int k = 0; k < 3; ++k) {
    const float c = (src[k] * p.a + d[k] / 255.0f * da * (1 - p.a)) / oa;
    d[k] = static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
  }
  d[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

/// One fluffy lobe of the puff: a circle with a wavy rim, lit from the top left.
void Lobe(engine::Image& image, float cx, float cy, float radius, Paint base, float wobble) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float angle = std::atan2(dy, dx);
      const float rim = radius * (1 + 0.045f * std::sin(angle * 9 + wobble) +
                                  0.025f * std::sin(angle * 17 + 2 * wobble));
      const float coverage = 1 - Smooth(rim - 2.5f, rim + 0.5f, d);
      if (coverage <= 0) continue;
      // Light from the top left, a little shade towards the rim.
      const float lx = (dx + dy) / (radius * 2.0f);
      const float light = 1.0f - 0.18f * std::clamp(lx + 0.3f, 0.0f, 1.0f) -
                          0.10f * Smooth(0.55f * rim, rim, d);
      const float glow = 0.22f * (1 - Smooth(0.0f, 0.55f * rim, std::hypot(dx + 0.35f * radius,
                                                                         dy + 0.35f * radius)));
      Over(image, x, y,
           {std::min(1.0f, base.r * light + glow), std::min(1.0f, base.g * light + glow),
            std::min(1.0f, base.b * light + glow), base.a * coverage});
    }
  }
}

void Stick(engine::Image& image) {
  const float x0 = 256, top = 300, bottom = 498, half = 10;
  for (int y = static_cast<int>(top); y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = std::abs(x + 0.5f - x0);
      const float fy = y + 0.5f;
      float d = dx - half;  // distance outside a capsule ending in a round cap
      if (fy > bottom - half) d = std::hypot(dx, fy - (bottom - half)) - half;
      const float coverage = 1 - Smooth(-1.0f, 1.0f, d);
      if (coverage <= 0) continue;
      const float stripe = 0.5f + 0.5f * std::sin((fy + dx * 0.8f) * 0.22f);
      const float shade = 1 - 0.25f * (dx / half);
      Over(image, x, y,
           {(0.99f - 0.04f * stripe) * shade, (0.93f - 0.10f * stripe) * shade,
            (0.80f - 0.06f * stripe) * shade, coverage});
    }
  }
}

void Sparkle(engine::Image& image, float cx, float cy, float radius) {
  for (int y = static_cast<int>(cy - radius - 2); y <= cy + radius + 2; ++y) {
    for (int x = static_cast<int>(cx - radius - 2); x <= cx + radius + 2; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      Over(image, x, y, {1, 1, 1, 0.85f * (1 - Smooth(radius * 0.3f, radius, d))});
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  engine::Image image{kSize, kSize, std::vector<uint8_t>(kSize * kSize * 4, 0)};
  Stick(image);
  Lobe(image, 176, 246, 104, {0.80f, 0.72f, 0.98f, 1}, 0.4f);   // lilac
  Lobe(image, 338, 240, 106, {0.68f, 0.86f, 1.00f, 1}, 1.7f);   // baby blue
  Lobe(image, 256, 188, 146, {1.00f, 0.70f, 0.84f, 1}, 2.9f);   // pink, the heart of the puff
  Lobe(image, 196, 124, 70, {1.00f, 0.80f, 0.90f, 0.9f}, 4.1f);  // light pink on top
  Lobe(image, 334, 176, 58, {0.98f, 0.84f, 0.95f, 0.85f}, 5.3f);
  Sparkle(image, 200, 120, 9);
  Sparkle(image, 310, 205, 6);
  Sparkle(image, 160, 250, 5);
  return engine::SavePng(image, argv[1]) ? 0 : 1;
}
