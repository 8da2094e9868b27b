/*
 * Emits, moves and draws 2D particles for UI effects, and generates the default pictures they use.
 * Enabled systems sit in a shared list; Animate calls Simulate on each, which ages the living
 * particles, drops the expired ones and then, while playing, spawns new ones from the rate and the
 * bursts. Draw turns the survivors into one mesh of quads. In world space, positions are kept in
 * the canvas's coordinates, so EmitterNow and Draw must agree on that frame.
 */
#include "engine/particles/particles.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/render/assets.hpp"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Hue wraps, so 1.25 equals 0.25. At full saturation and value that gives x = 1.5, sector 1, f =
// 0.5 and the colour {0.5, 1, 0}. The modulo covers a tiny negative hue that rounds up to exactly
// 1.
Color FromHsv(float h, float s, float v) {
  h = h - std::floor(h);
  const float x = h * 6.0f;
  const int i = static_cast<int>(x) % 6;
  const float f = x - std::floor(x);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

float SmoothStep(float a, float b, float x) {
  const float t = Clamp01((x - a) / (b - a));
  return t * t * (3 - 2 * t);
}

/// A white picture whose alpha is `alpha(x, y)` with x and y from -1 to 1 across it.
template <class Fn>
Image WhiteAlpha(int size, Fn alpha) {
  Image img;
  img.width = img.height = size;
  img.pixels.resize(static_cast<size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      // Samples at pixel centres, which keeps the picture symmetric: at size 64, x runs from
      // -0.984375 to 0.984375.
      const float x = (static_cast<float>(px) + 0.5f) / static_cast<float>(size) * 2 - 1;
      const float y = (static_cast<float>(py) + 0.5f) / static_cast<float>(size) * 2 - 1;
      uint8_t* p = &img.pixels[(static_cast<size_t>(py) * size + px) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(Clamp01(alpha(x, y)) * 255));
    }
  }
  return img;
}

}  // namespace

// ---- Pictures ----

TexturePtr ParticleSystem::SoftDot() {
  return Assets::Generated("particles/soft-dot", 64, 64, [] {
    return WhiteAlpha(64, [](float x, float y) {
      const float r = std::sqrt(x * x + y * y);
      // A full core that falls off smoothly and is gone before the picture's edge.
      return std::exp(-r * r * 3.0f) * (1 - SmoothStep(0.75f, 1.0f, r));
    });
  });
}

TexturePtr ParticleSystem::Sparkle() {
  return Assets::Generated("particles/sparkle", 96, 96, [] {
    return WhiteAlpha(96, [](float x, float y) {
      const float r = std::sqrt(x * x + y * y);
      // Two long thin rays and two short diagonal ones, tapering to points, over a small glow.
      auto ray = [](float along, float across, float length, float width) {
        const float a = std::fabs(along) / length;
        if (a >= 1) return 0.0f;
        // The small constant keeps the width above zero near the tip, where the taper vanishes and
        // the division below would break down.
        const float w = width * (1 - a) * (1 - a) + 0.004f;
        return std::exp(-(across * across) / (w * w)) * (1 - a);
      };
      const float d = 0.70710678f;
      const float u = (x + y) * d, v = (x - y) * d;
      const float rays = std::max(std::max(ray(x, y, 1.0f, 0.09f), ray(y, x, 1.0f, 0.09f)),
                                  0.6f * std::max(ray(u, v, 0.5f, 0.06f), ray(v, u, 0.5f, 0.06f)));
      const float glow = std::exp(-r * r * 14.0f);
      return std::min(1.0f, rays + glow * 0.9f);
    });
  });
}

// ---- The system ----

ParticleSystem::ParticleSystem() { raycastTarget = false; }

ParticleSystem::~ParticleSystem() {
  // Covers destruction while still registered, which would otherwise leave a dangling pointer in
  // the list.
  if (m_registered) ParticleSystems::Get().Unregister(this);
}

void ParticleSystem::OnEnable() {
  if (!m_registered) {
    ParticleSystems::Get().Register(this);
    m_registered = true;
  }
  if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  if (m_registered) {
    ParticleSystems::Get().Unregister(this);
    m_registered = false;
  }
  // A hidden effect starts afresh when it is shown again.
  Stop();
  Clear();
}

// Does nothing while already playing. Otherwise it restarts the emission clock but keeps particles
// still in flight. Forgetting the last origin stops the first frame from spreading particles along
// a path from where the emitter was in an earlier run.
void ParticleSystem::Play() {
  if (m_playing) return;
  m_playing = true;
  m_time = 0;
  m_emitDebt = 0;
  m_haveOrigin = false;
  // Seeded at the first frame, so a seed set right after the component was added still counts.
  m_needsSeed = true;
}

void ParticleSystem::Stop() { m_playing = false; }

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::Reseed() {
  m_needsSeed = false;
  // With a seed set, each restart repeats the same random sequence; without one, 64 bits are drawn
  // from the random device.
  uint64_t s = seed ? *seed : (static_cast<uint64_t>(std::random_device{}()) << 32 | std::random_device{}());
  // Spread the seed's bits so that nearby seeds give unrelated sequences; never zero.
  s += 0x9E3779B97F4A7C15ull;
  s = (s ^ (s >> 30)) * 0xBF58476D1CE4E5B9ull;
  s = (s ^ (s >> 27)) * 0x94D049BB133111EBull;
  m_rng = (s ^ (s >> 31)) | 1;
}

float ParticleSystem::Random01() {
  // xorshift64*: small, fast and good enough for where a speck of sugar flies.
  m_rng ^= m_rng >> 12;
  m_rng ^= m_rng << 25;
  m_rng ^= m_rng >> 27;
  const uint64_t out = m_rng * 0x2545F4914F6CDD1Dull;
  // Keeps the top 24 bits, as many as a float holds exactly, so the result lies in 0..1 with 1
  // itself excluded.
  return static_cast<float>(out >> 40) * (1.0f / 16777216.0f);
}

// In local space the transform is the identity and both origins are zero. In world space it maps
// the object's coordinates to the canvas's by way of the screen, so particles in flight don't
// follow the object. Only Simulate passes moveOn; Emit leaves the remembered origin alone, so a
// manual burst doesn't shorten the path the next frame spreads its particles over.
ParticleSystem::Emitter ParticleSystem::EmitterNow(bool moveOn) {
  Emitter e{Affine2{}, {0, 0}, {0, 0}};
  if (space == Space::World) {
    const UiGeometry g = ComputeGeometry(gameObject());
    const Canvas* canvas = FindCanvas(gameObject());
    if (g.valid && canvas) {
      const UiGeometry cg = ComputeGeometry(canvas->gameObject());
      e.toSpace = cg.toScreen.Inverse() * g.toScreen;
    }
    e.origin = e.toSpace.Apply({0, 0});
    e.previousOrigin = m_haveOrigin ? m_lastOrigin : e.origin;
    if (moveOn) {
      m_lastOrigin = e.origin;
      m_haveOrigin = true;
    }
  }
  return e;
}

void ParticleSystem::Advance(Particle& p, float dt) const {
  p.age += dt;
  // Velocity changes before position, so gravity already acts within this step. The exponential
  // makes damping independent of the frame rate: two half steps slow a particle as much as one
  // whole step.
  p.velocity = p.velocity + gravity * dt;
  if (damping > 0) p.velocity = p.velocity * std::exp(-damping * dt);
  p.position = p.position + p.velocity * dt;
  p.rotation += p.spin * dt;
}

void ParticleSystem::Spawn(int count, float frameDt, float bornAfter, float bornSpan, const Emitter& e) {
  // Requests are cut to the room left: with maxParticles 500 and 490 alive, asking for 30 gives
  // 10.
  count = std::min(count, std::max(0, maxParticles) - static_cast<int>(m_particles.size()));
  if (count <= 0) return;
  if (m_needsSeed) Reseed();
  const Affine2 linear{e.toSpace.a, e.toSpace.b, e.toSpace.c, e.toSpace.d, 0, 0};
  for (int i = 0; i < count; ++i) {
    // Births are spaced evenly at the middle of equal shares of the span. Two particles over 0.1 s
    // are born 0.025 s and 0.075 s in; with a span of zero, all are born at bornAfter.
    const float born = bornAfter + bornSpan * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    Particle p{};
    Vec2 offset{0, 0};
    if (shape == Shape::Circle && shapeRadius > 0) {
      // The square root spreads points evenly over the disc's area; a plain random radius would
      // crowd them at the centre.
      const float a = Random01() * 2 * kPi, r = shapeRadius * std::sqrt(Random01());
      offset = {std::cos(a) * r, std::sin(a) * r};
    } else if (shape == Shape::Rectangle) {
      offset = {(Random01() - 0.5f) * shapeSize.x, (Random01() - 0.5f) * shapeSize.y};
    }
    const float angle = (direction + (Random01() - 0.5f) * spread) * kPi / 180.0f;
    const float speed = Range(speedMin, speedMax);
    // Born part-way through the frame: the emitter was partly on its way from where it was.
    const float along = frameDt > 0 ? Clamp01(born / frameDt) : 1.0f;
    const Vec2 origin{Lerp(e.previousOrigin.x, e.origin.x, along), Lerp(e.previousOrigin.y, e.origin.y, along)};
    p.position = origin + linear.Apply(offset);
    p.velocity = linear.Apply({std::cos(angle) * speed, std::sin(angle) * speed});
    // The lower limit keeps the lifetime above zero, since Draw divides by it.
    p.lifetime = std::max(1e-3f, Range(lifetimeMin, lifetimeMax));
    p.rotation = randomStartRotation ? Random01() * 360.0f : 0.0f;
    p.spin = Range(rotationSpeedMin, rotationSpeedMax);
    p.scale = 1 - Clamp01(sizeVariation) * Random01();
    p.hue = Random01();
    p.color = colorMode == ColorMode::RandomFromList && !colors.empty()
                  ? colors[std::min(colors.size() - 1, static_cast<size_t>(Random01() * static_cast<float>(colors.size())))]
                  : startColor;
    // Moves the newborn through the rest of the frame, so a steady stream shows no clumps at low
    // frame rates. One that would already have expired is not stored.
    const float age = frameDt - born;
    if (age > 0) Advance(p, age);
    if (p.age < p.lifetime) m_particles.push_back(p);
  }
}

void ParticleSystem::Emit(int count) { Spawn(count, 0, 0, 0, EmitterNow(false)); }

void ParticleSystem::Simulate(float dt) {
  dt *= std::max(0.0f, timeScale);
  if (dt <= 0) return;
  // Living particles move before any are spawned, because Spawn advances its own newborns and they
  // would otherwise move twice. This also runs after Stop, so particles in flight finish their
  // lives.
  for (Particle& p : m_particles) Advance(p, dt);
  std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!m_playing) return;

  const Emitter e = EmitterNow(true);
  const float cycle = std::max(duration, 0.01f);
  float t = m_time, used = 0;
  // A frame may cross the end of a cycle (or several, for a very short one): each piece of the
  // frame emits with the cycle's own times.
  for (int guard = 0; used < dt && m_playing && guard < 1000; ++guard) {
    // Cuts at the cycle's end. With a cycle of 1 s, t = 0.95 and a frame of 0.1 s, a looping
    // system runs two pieces of 0.05 s, the second from t = 0.
    const float piece = std::min(cycle - t, dt - used);
    // Carries fractions of a particle between frames. At 25 per second and 0.016 s frames the debt
    // goes 0.4, 0.8, 1.2, so the third frame spawns one and keeps 0.2. The small tolerance absorbs
    // rounding just below a whole number, and the clamp stops it from leaving a negative debt.
    m_emitDebt += std::max(0.0f, rate) * piece;
    const int n = static_cast<int>(std::floor(m_emitDebt + 1e-4f));
    m_emitDebt = std::max(0.0f, m_emitDebt - static_cast<float>(n));
    Spawn(n, dt, used, piece, e);
    for (const Burst& b : bursts) {
      for (int k = 0; k < std::max(1, b.repeats); ++k) {
        const float at = b.time + static_cast<float>(k) * b.spacing;
        // The window includes its start but not its end, so a burst on the border of two pieces
        // fires once. Repeats at or past the cycle's end are dropped: time 0.5, spacing 0.3 and
        // three repeats in a 1 s cycle fire at 0.5 and 0.8 but not 1.1.
        if (at < cycle && at >= t && at < t + piece) Spawn(b.count, dt, used + (at - t), 0, e);
      }
    }
    t += piece;
    used += piece;
    // The tolerance ends the cycle even when summed pieces fall just short of it, avoiding a
    // sliver of an extra piece.
    if (t >= cycle - 1e-6f) {
      if (loop) {
        t = 0;
      } else {
        t = cycle;
        m_playing = false;
      }
    }
  }
  m_time = t;
}

void ParticleSystem::Draw(const DrawContext& ctx, const UiGeometry& g) {
  if (m_particles.empty() || !ctx.renderer) return;
  UiGeometry frame = g;  // where the particles' coordinates are
  if (space == Space::World) {
    const Canvas* canvas = FindCanvas(gameObject());
    if (!canvas) return;
    frame = ComputeGeometry(canvas->gameObject());
  }
  const TexturePtr texture = sprite ? sprite : SoftDot();
  const size_t n = m_particles.size();
  m_vertices.resize(n * 4);
  // The index pattern depends only on the quad's number, so the buffer only grows and old entries
  // stay valid. Quad 1 uses 4, 5, 6, 4, 6, 7. The mesh call passes just the first n * 6.
  if (m_indices.size() < n * 6) {
    const size_t from = m_indices.size() / 6;
    m_indices.resize(n * 6);
    for (size_t i = from; i < n; ++i) {
      const int v = static_cast<int>(i * 4);
      const int quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
      std::copy(quad, quad + 6, m_indices.begin() + static_cast<std::ptrdiff_t>(i * 6));
    }
  }
  for (size_t i = 0; i < n; ++i) {
    const Particle& p = m_particles[i];
    const float t = Clamp01(p.age / p.lifetime);
    const float half = 0.5f * Lerp(startSize, endSize, t) * p.scale;
    float a = 1;
    if (fadeIn > 0 && t < fadeIn) a = t / fadeIn;
    // Where both fades overlap, the lower alpha wins. With fadeOut 0.25, t = 0.9 gives 0.4.
    if (fadeOut > 0 && t > 1 - fadeOut) a = std::min(a, (1 - t) / fadeOut);
    Color c = colorMode == ColorMode::RainbowOverLife ? FromHsv(p.hue + t, rainbowSaturation, 1) : p.color;
    c = {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a * a};
    const float r = p.rotation * kPi / 180.0f;
    // Folding the half size into the sine and cosine makes ax and ay the square's half axes, so
    // corners need only sums.
    const float cs = std::cos(r) * half, sn = std::sin(r) * half;
    // Corners of the rotated square: top-left, top-right, bottom-right, bottom-left.
    const Vec2 ax{cs, sn}, ay{-sn, cs};
    Vertex* v = &m_vertices[i * 4];
    v[0] = {p.position - ax + ay, c, {0, 0}};
    v[1] = {p.position + ax + ay, c, {1, 0}};
    v[2] = {p.position + ax - ay, c, {1, 1}};
    v[3] = {p.position - ax - ay, c, {0, 1}};
  }
  ctx.Mesh(texture.get(), frame, m_vertices, std::span<const int>(m_indices.data(), n * 6), blend);
}

// ---- The system that advances them ----

ParticleSystems& ParticleSystems::Get() {
  static ParticleSystems systems;
  return systems;
}

void ParticleSystems::Register(ParticleSystem* system) { m_systems.push_back(system); }

// Removing a system that isn't listed does nothing.
void ParticleSystems::Unregister(ParticleSystem* system) { std::erase(m_systems, system); }

void ParticleSystems::Animate(float dt) {
  // Simulating sends nothing anywhere, so the list cannot change during the pass.
  for (ParticleSystem* s : m_systems) s->Simulate(dt);
}

void ParticleSystems::OnReset() {
  // Reset destroys every object first; whatever is left here is gone already.
  m_systems.clear();
}

}  // namespace engine
