#pragma once
/// Particle effects on the canvas: sparkles, sugar dust, soft glows, simulated on the CPU.
///
/// A ParticleSystem is a Graphic: it draws where its object is in the UI tree, in its object's
/// local space (canvas units, y up), all its particles in one draw call. It advances in the
/// frame's animation phase through ParticleSystems, which the programs and tests add to the
/// runtime:
///   engine::Runtime::Get().AddSystem(&engine::ParticleSystems::Get());
///
/// Emission runs in cycles of `duration` seconds: particles are born at `rate` per second
/// spread evenly over the frame, plus the bursts at their times in the cycle. A looping system
/// starts the next cycle at once; one that does not loop stops emitting after one cycle. Stop()
/// ends emission and lets the live particles finish their lives; Clear() removes them at once.
///
/// Each particle is born at the emitter (a point, a disc or a rectangle around the object's
/// pivot) with a lifetime, a speed and a direction picked between their limits, then falls with
/// `gravity`, slows with `damping`, spins, grows or shrinks from `startSize` to `endSize`, and
/// fades in and out over its life. In Local space particles move with their object (a glow that
/// sits on a button); in World space they stay where they were born on the canvas (a trail
/// behind a moving wand). World particles keep their size in canvas units whatever the object's
/// scale.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

class ParticleSystem : public Graphic {
 public:
  enum class Space { Local, World };
  enum class Shape { Point, Circle, Rectangle };
  enum class ColorMode {
    Single,           ///< every particle `startColor`
    RandomFromList,   ///< each particle one of `colors`, picked at birth
    RainbowOverLife,  ///< the hue runs once round the rainbow over each particle's life
  };
  struct Burst {
    float time = 0;  ///< seconds into the cycle
    int count = 10;
    int repeats = 1;        ///< how many times it goes off within the cycle
    float spacing = 0.1f;   ///< seconds between them
  };

  ParticleSystem();
  ~ParticleSystem() override;

  // ---- Playing ----
  /// Play() when the component is enabled (and on every later enabling).
  bool playOnEnable = true;
  bool loop = true;
  /// Seconds of one emission cycle.
  float duration = 5;
  /// Multiplies the frame's time for this system.
  float timeScale = 1;
  Space space = Space::Local;
  /// Set: every Play() replays the same particles from this seed (tests, effects that must look
  /// the same each time). Empty: different every time.
  std::optional<uint32_t> seed;

  // ---- Emission ----
  float rate = 10;  ///< particles per second
  std::vector<Burst> bursts;
  int maxParticles = 500;  ///< no births while this many live
  Shape shape = Shape::Point;
  float shapeRadius = 0;   ///< Circle: births anywhere in this disc
  Vec2 shapeSize{0, 0};    ///< Rectangle: births anywhere in this box, centred on the pivot

  // ---- Each particle at birth ----
  float lifetimeMin = 1, lifetimeMax = 1;  ///< seconds
  float speedMin = 100, speedMax = 100;    ///< canvas units per second
  float direction = 90;  ///< degrees in the emitter's space: 0 = right, 90 = up
  float spread = 0;      ///< degrees: the full width of the cone around `direction` (360 = all ways)
  float rotationSpeedMin = 0, rotationSpeedMax = 0;  ///< degrees per second
  bool randomStartRotation = false;
  float sizeVariation = 0;  ///< 0..1: each particle is up to this share smaller than the sizes below

  // ---- Over each particle's life ----
  Vec2 gravity{0, 0};  ///< canvas units per second², in the simulation space (y up)
  float damping = 0;   ///< share of the speed lost per second, continuously (2: a puff that stops)
  float startSize = 20, endSize = 20;  ///< canvas units, across the sprite
  float fadeIn = 0;     ///< share of the life over which the particle fades in
  float fadeOut = 0.3f;  ///< share of the life at its end over which it fades out
  ColorMode colorMode = ColorMode::Single;
  Color startColor{1, 1, 1, 1};
  std::vector<Color> colors;
  float rainbowSaturation = 0.55f;  ///< pastel by default

  // ---- Look ----
  TexturePtr sprite;  ///< null = SoftDot()
  BlendMode blend = BlendMode::Alpha;

  /// Starts emitting from the start of a cycle (nothing when already playing). Live particles
  /// stay.
  void Play();
  /// Ends emission; live particles finish their lives.
  void Stop();
  /// Removes every live particle (emission carries on when playing).
  void Clear();
  /// Emitting.
  bool IsPlaying() const { return m_playing; }
  /// Emitting or still showing particles.
  bool IsShowing() const { return m_playing || !m_particles.empty(); }
  int ParticleCount() const { return static_cast<int>(m_particles.size()); }
  /// Seconds into the current cycle.
  float CycleTime() const { return m_time; }
  /// Adds `count` particles now, playing or not.
  void Emit(int count);
  /// Advances by `dt` seconds (before timeScale). ParticleSystems calls it every frame;
  /// tools may call it directly.
  void Simulate(float dt);

  void Draw(const DrawContext& ctx, const UiGeometry& geometry) override;
  void OnEnable() override;
  void OnDisable() override;

  /// A soft round white dot, made once.
  static TexturePtr SoftDot();
  /// A white four-pointed twinkle with a soft centre, made once.
  static TexturePtr Sparkle();

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, lifetime;
    float rotation, spin;
    float scale;
    float hue;
    Color color;
  };
  /// Where the emitter is on the canvas, for World space births.
  struct Emitter {
    Affine2 toSpace;  ///< the object's local space to the simulation space
    Vec2 previousOrigin, origin;
  };
  float Random01();
  float Range(float lo, float hi) { return lo + (hi - lo) * Random01(); }
  void Reseed();
  /// Adds `count` particles born evenly over [bornAfter, bornAfter + bornSpan] seconds into a
  /// frame of `frameDt`, each already aged by the rest of the frame, so a steady stream has no
  /// clumps at frame boundaries whatever the frame rate.
  void Spawn(int count, float frameDt, float bornAfter, float bornSpan, const Emitter& emitter);
  void Advance(Particle& p, float dt) const;
  /// The emitter's place now; `moveOn` makes it the previous place for the next frame.
  Emitter EmitterNow(bool moveOn);

  std::vector<Particle> m_particles;
  std::vector<Vertex> m_vertices;
  std::vector<int> m_indices;
  bool m_playing = false;
  bool m_needsSeed = true;
  float m_time = 0;
  float m_emitDebt = 0;  ///< fraction of a particle owed by the rate
  uint64_t m_rng = 0;
  Vec2 m_lastOrigin;
  bool m_haveOrigin = false;
  bool m_registered = false;
};

/// Advances every enabled particle system of an active object in the animation phase, in the
/// order they were enabled.
class ParticleSystems final : public System {
 public:
  static ParticleSystems& Get();
  void Animate(float dt) override;
  void OnReset() override;
  /// Systems enabled on active objects right now.
  int Count() const { return static_cast<int>(m_systems.size()); }

 private:
  friend class ParticleSystem;
  ParticleSystems() = default;
  void Register(ParticleSystem* system);
  void Unregister(ParticleSystem* system);
  std::vector<ParticleSystem*> m_systems;
};

}  // namespace engine
