#include "game/art/sounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>

namespace art::sounds {
namespace {

constexpr int kRate = engine::AudioClip::kSampleRate;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// Loudness targets, as the loudest 50 ms of a clip (RMS, dBFS), per kind of sound: the small
// interface sounds sit a little under the game's events, the machine's long hum well under both
// so it never tires, and the music is measured over its whole length (it also plays at a lower
// source volume). No clip may peak above the ceiling, whatever its loudness asks.
constexpr double kInterfaceDb = -18;
constexpr double kEventDb = -16;
constexpr double kAmbienceDb = -23;
constexpr double kMusicDb = -20;
constexpr double kCeiling = 0.84;  // -1.5 dBFS

size_t Frames(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }
double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
double MidiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

/// A small, fast, repeatable noise source (every clip comes out the same on every run).
class Rng {
 public:
  explicit Rng(uint64_t seed) : m_s(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Bits() {
    m_s ^= m_s >> 12;
    m_s ^= m_s << 25;
    m_s ^= m_s >> 27;
    return m_s * 0x2545F4914F6CDD1Dull;
  }
  /// Uniform in [0, 1).
  double Unit() { return static_cast<double>(Bits() >> 11) * (1.0 / 9007199254740992.0); }
  /// Uniform in [-1, 1).
  double Signed() { return Unit() * 2 - 1; }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

 private:
  uint64_t m_s;
};

/// Topology-preserving state-variable filter: low-, band- and high-pass at once, stable while
/// its cutoff sweeps from sample to sample.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  void Set(double cutoff, double q) {
    cutoff = std::clamp(cutoff, 10.0, kRate * 0.45);
    m_g = std::tan(kPi * cutoff / kRate);
    m_k = 1.0 / q;
    m_a1 = 1.0 / (1.0 + m_g * (m_g + m_k));
    m_a2 = m_g * m_a1;
    m_a3 = m_g * m_a2;
  }
  Out Tick(double v0) {
    const double v3 = v0 - m_ic2;
    const double v1 = m_a1 * m_ic1 + m_a2 * v3;
    const double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
    m_ic1 = 2 * v1 - m_ic1;
    m_ic2 = 2 * v2 - m_ic2;
    return {v2, v1, v0 - m_k * v1 - v2};
  }

 private:
  double m_g = 0, m_k = 1, m_a1 = 0, m_a2 = 0, m_a3 = 0;
  double m_ic1 = 0, m_ic2 = 0;
};

/// A sine by rotation: two multiply-adds a sample instead of a call to sin(). Exact enough for
/// the few seconds a note lasts.
class Rotor {
 public:
  Rotor(double hz, double phase = 0)
      : m_c(std::cos(phase)), m_s(std::sin(phase)), m_dc(std::cos(kTwoPi * hz / kRate)), m_ds(std::sin(kTwoPi * hz / kRate)) {}
  /// The cosine at the sample Next() returned last.
  double Cos() const { return m_lastCos; }
  double Next() {
    const double s = m_s;
    m_lastCos = m_c;
    const double c = m_c;
    m_c = c * m_dc - s * m_ds;
    m_s = s * m_dc + c * m_ds;
    return s;
  }

 private:
  double m_c, m_s, m_dc, m_ds;
  double m_lastCos = 1;
};

/// One decaying partial of a struck or plucked sound.
struct Partial {
  double ratio;  ///< of the note's frequency
  double amp;
  double tau;  ///< seconds for the partial to fall to 1/e
};

/// Adds a struck tone at `start` seconds: partials with a short linear attack and exponential
/// decays, cut off after `length` seconds with a smooth release.
void AddStrike(std::vector<float>& x, double start, double hz, double amp, std::initializer_list<Partial> partials,
               double attack, double length, double release = 0.05) {
  const size_t s0 = Frames(start);
  const size_t n = std::min(Frames(length + release), x.size() > s0 ? x.size() - s0 : 0);
  const size_t nAttack = std::max<size_t>(1, Frames(attack));
  const size_t gate = Frames(length);
  const size_t nRelease = std::max<size_t>(1, Frames(release));
  // The attack and the release shape are the same for every partial: made once.
  std::vector<float> shape(n, 1.0f);
  for (size_t i = 0; i < std::min(n, nAttack); ++i) shape[i] = static_cast<float>(i) / nAttack;
  Rotor fall(0.5 * kRate / nRelease, kPi / 2);  // cos(pi u) for u = 0..1 over the release
  for (size_t i = gate; i < n; ++i) {
    shape[i] *= static_cast<float>(i - gate < nRelease ? 0.5 + 0.5 * fall.Next() : 0.0);
  }
  // All partials advance together, one sample at a time: their rotations are independent, so
  // the processor overlaps them instead of waiting on one chain.
  constexpr int kMaxPartials = 6;
  double c[kMaxPartials], sn[kMaxPartials], dc[kMaxPartials], ds[kMaxPartials], env[kMaxPartials], k[kMaxPartials];
  int np = 0;
  for (const Partial& p : partials) {
    const double f = hz * p.ratio;
    if (f >= kRate * 0.45 || np == kMaxPartials) continue;
    c[np] = 1;
    sn[np] = 0;
    dc[np] = std::cos(kTwoPi * f / kRate);
    ds[np] = std::sin(kTwoPi * f / kRate);
    env[np] = amp * p.amp;
    k[np] = std::exp(-1.0 / (p.tau * kRate));
    ++np;
  }
  float* out = x.data() + s0;
  for (size_t i = 0; i < n; ++i) {
    double v = 0;
    for (int j = 0; j < np; ++j) {
      v += sn[j] * env[j];
      const double cj = c[j] * dc[j] - sn[j] * ds[j];
      sn[j] = sn[j] * dc[j] + c[j] * ds[j];
      c[j] = cj;
      env[j] *= k[j];
    }
    out[i] += static_cast<float>(v) * shape[i];
  }
}

/// Short-term loudness: the RMS of the loudest 50 ms window (interleaved samples).
double LoudestRms(const std::vector<float>& x, int channels) {
  const size_t window = Frames(0.05) * channels;
  const size_t hop = Frames(0.01) * channels;
  if (x.size() <= window) {
    double sum = 0;
    for (float v : x) sum += static_cast<double>(v) * v;
    return x.empty() ? 0 : std::sqrt(sum / static_cast<double>(x.size()));
  }
  std::vector<double> prefix(x.size() + 1, 0.0);
  for (size_t i = 0; i < x.size(); ++i) prefix[i + 1] = prefix[i] + static_cast<double>(x[i]) * x[i];
  double best = 0;
  for (size_t i = 0; i + window <= x.size(); i += hop) best = std::max(best, prefix[i + window] - prefix[i]);
  return std::sqrt(best / static_cast<double>(window));
}

double Peak(const std::vector<float>& x) {
  double p = 0;
  for (float v : x) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

void Scale(std::vector<float>& x, double loudness, double targetDb) {
  const double peak = Peak(x);
  if (peak <= 0 || loudness <= 0) return;
  const double gain = std::min(DbToGain(targetDb) / loudness, kCeiling / peak);
  for (float& v : x) v = static_cast<float>(v * gain);
}

/// The last steps of every one-shot sound: raised-cosine fades so it starts and ends at zero,
/// the DC taken out under the same window (so the ends stay at zero), and the loudness of its
/// kind.
engine::AudioClipPtr OneShot(const char* name, std::vector<float> x, double fadeIn, double fadeOut, double targetDb) {
  const size_t n = x.size();
  std::vector<double> w(n, 1.0);
  const size_t nIn = std::max<size_t>(2, Frames(fadeIn));
  const size_t nOut = std::max<size_t>(2, Frames(fadeOut));
  for (size_t i = 0; i < std::min(n, nIn); ++i) w[i] *= 0.5 - 0.5 * std::cos(kPi * i / (nIn - 1));
  for (size_t i = 0; i < std::min(n, nOut); ++i) w[n - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * i / (nOut - 1));
  double sum = 0, weight = 0;
  for (size_t i = 0; i < n; ++i) {
    x[i] = static_cast<float>(x[i] * w[i]);
    sum += x[i];
    weight += w[i];
  }
  const double k = weight > 0 ? sum / weight : 0;
  for (size_t i = 0; i < n; ++i) x[i] = static_cast<float>(x[i] - k * w[i]);
  Scale(x, LoudestRms(x, 1), targetDb);
  return engine::AudioClip::FromFloat(name, std::move(x), 1);
}

/// Raised-cosine swell 0 -> 1 -> 0 over [0, 1], peaking at `peakAt`.
double Swell(double u, double peakAt) {
  if (u <= 0 || u >= 1) return 0;
  const double v = u < peakAt ? u / peakAt * 0.5 : 0.5 + (u - peakAt) / (1 - peakAt) * 0.5;
  return std::sin(kPi * v);
}

// ---- Interface sounds ----

engine::AudioClipPtr MakeButtonClick(double seconds) {
  // A bubble's pop: a sine that drops fast in pitch, with a breath of noise on the onset.
  std::vector<float> x(Frames(seconds));
  Rng rng(1);
  Svf air;
  air.Set(2500, 0.7);
  double phase = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = 300 + 650 * std::exp(-t / 0.012);
    phase += kTwoPi * f / kRate;
    const double body = (1 - std::exp(-t / 0.0015)) * std::exp(-t / 0.022);
    const double tone = std::sin(phase) + 0.15 * std::sin(2 * phase);
    const double breath = air.Tick(rng.Signed()).low * std::exp(-t / 0.004) * 0.35;
    x[i] = static_cast<float>(tone * body + breath);
  }
  return OneShot("ButtonClick", std::move(x), 0.001, 0.01, kInterfaceDb);
}

/// Band-passed noise whose centre glides from `from` to `to` Hz, under a swell, with a soft
/// tone gliding along an octave lower for body.
std::vector<float> Swish(double seconds, double from, double to, double peakAt, uint64_t seed) {
  std::vector<float> x(Frames(seconds));
  Rng rng(seed);
  Svf band;
  double phase = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const double u = static_cast<double>(i) / x.size();
    const double curve = u * u * (3 - 2 * u);
    const double fc = from * std::pow(to / from, curve);
    band.Set(fc, 1.8);
    const double noise = band.Tick(rng.Signed()).band;
    phase += kTwoPi * (fc * 0.25) / kRate;
    const double env = Swell(u, peakAt);
    x[i] = static_cast<float>(env * (noise * 1.6 + 0.22 * std::sin(phase)));
  }
  return x;
}

engine::AudioClipPtr MakePopUpShow(double seconds) {
  return OneShot("PopUpShow", Swish(seconds, 450, 5200, 0.62, 2), 0.004, 0.03, kInterfaceDb);
}

engine::AudioClipPtr MakePopUpHide(double seconds) {
  return OneShot("PopUpHide", Swish(seconds, 4600, 420, 0.3, 3), 0.004, 0.03, kInterfaceDb);
}

/// Tiny high glints that make a chime sparkle.
void AddGlints(std::vector<float>& x, double from, double until, int count, double amp, uint64_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double at = rng.Range(from, until);
    AddStrike(x, at, rng.Range(4200, 7800), amp * rng.Range(0.5, 1.0), {{1.0, 1.0, 0.018}}, 0.001, 0.08, 0.01);
  }
}

engine::AudioClipPtr MakeSelectStick(double seconds) {
  // Three quick bells up a C major triad, high and light.
  std::vector<float> x(Frames(seconds));
  const int notes[] = {84, 88, 91};
  for (int i = 0; i < 3; ++i) {
    AddStrike(x, 0.06 * i, MidiHz(notes[i]), i == 2 ? 1.0 : 0.8,
              {{1.0, 1.0, 0.32}, {2.0, 0.3, 0.16}, {3.01, 0.14, 0.08}, {5.43, 0.06, 0.04}}, 0.002, 0.6 - 0.06 * i);
  }
  AddGlints(x, 0.0, 0.3, 7, 0.25, 4);
  return OneShot("SelectStick", std::move(x), 0.001, 0.06, kInterfaceDb);
}

engine::AudioClipPtr MakeSelectFlavor(double seconds) {
  // A glassy FM bell struck twice (a fifth, then the octave), ringing with a slow shimmer:
  // rounder and wobblier than the stick's clear little bells.
  std::vector<float> x(Frames(seconds));
  struct Strike {
    double at, midi, amp;
  };
  for (const Strike& s : {Strike{0.0, 81, 0.85}, Strike{0.0, 88, 0.55}, Strike{0.11, 93, 0.6}}) {
    const size_t s0 = Frames(s.at);
    const double fc = MidiHz(s.midi);
    Rotor carrier(fc), mod(fc * 3.5), shimmer(7.5);
    const double fall = std::exp(-1.0 / (0.28 * kRate)), indexFall = std::exp(-1.0 / (0.09 * kRate));
    double env = s.amp, index = 1.4;
    const size_t nAttack = Frames(0.002);
    for (size_t i = s0; i < x.size(); ++i) {
      // Phase modulation: sin(c + I sin m) = sin c cos(I sin m) + cos c sin(I sin m).
      const double c = carrier.Next();
      const double cc = carrier.Cos();
      const double pm = index * mod.Next();
      const double attack = std::min(1.0, static_cast<double>(i - s0) / nAttack);
      x[i] += static_cast<float>(attack * env * (1 + 0.25 * shimmer.Next()) * (c * std::cos(pm) + cc * std::sin(pm)));
      env *= fall;
      index *= indexFall;
    }
  }
  AddGlints(x, 0.05, 0.45, 9, 0.2, 5);
  return OneShot("SelectFlavor", std::move(x), 0.001, 0.08, kInterfaceDb);
}

engine::AudioClipPtr MakeSelectDecoration(double seconds) {
  // A plucked string (a delay line fed back through a gentle low-pass), started from soft noise.
  std::vector<float> x(Frames(seconds));
  const double hz = MidiHz(74);  // D5
  const size_t len = static_cast<size_t>(std::lround(kRate / hz));
  std::vector<double> line(len);
  Rng rng(6);
  Svf soft;
  soft.Set(3000, 0.7);
  for (double& v : line) v = soft.Tick(rng.Signed()).low;
  size_t pos = 0;
  double prev = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const double cur = line[pos];
    const double next = 0.5 * (cur + prev) * 0.996;
    prev = cur;
    line[pos] = next;
    pos = (pos + 1) % len;
    const double t = static_cast<double>(i) / kRate;
    const double body = 0.3 * std::sin(kTwoPi * hz * t) * std::exp(-t / 0.08);
    x[i] = static_cast<float>(cur + body);
  }
  return OneShot("SelectDecoration", std::move(x), 0.0015, 0.06, kInterfaceDb);
}

engine::AudioClipPtr MakeShowShelf(double seconds) {
  // Wood sliding on wood: rough, band-passed friction rising in pitch, then a soft knock.
  std::vector<float> x(Frames(seconds));
  Rng rng(7);
  Svf band, rough;
  rough.Set(30, 0.7);
  for (size_t i = 0; i < x.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = t / 0.4;
    band.Set(600 * std::pow(2.7, std::min(u, 1.0)), 1.2);
    const double grain = 1 + 0.8 * rough.Tick(rng.Signed() * 6).low;
    const double env = u < 1 ? Swell(u, 0.75) : 0;
    x[i] = static_cast<float>(band.Tick(rng.Signed()).band * env * grain * 1.4);
  }
  const size_t knock = Frames(0.36);
  double phase = 0;
  for (size_t i = knock; i < x.size(); ++i) {
    const double t = static_cast<double>(i - knock) / kRate;
    phase += kTwoPi * (95 + 60 * std::exp(-t / 0.02)) / kRate;
    x[i] += static_cast<float>(0.7 * std::min(1.0, t / 0.002) * std::exp(-t / 0.045) * std::sin(phase));
  }
  return OneShot("ShowShelf", std::move(x), 0.003, 0.05, kInterfaceDb);
}

// ---- The machine ----

/// White noise filtered as a loop: the filter runs over the buffer twice and the second pass is
/// kept, so its state at the end is the state its start was made with: no seam.
std::vector<double> LoopedNoise(size_t n, double cutoff, double q, bool bandPass, uint64_t seed) {
  std::vector<double> white(n);
  Rng rng(seed);
  for (double& v : white) v = rng.Signed();
  Svf f;
  f.Set(cutoff, q);
  std::vector<double> out(n);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      const Svf::Out o = f.Tick(white[i]);
      out[i] = bandPass ? o.band : o.high;
    }
  }
  return out;
}

engine::AudioClipPtr MakeCottonMachine(double seconds) {
  // Every part repeats a whole number of times in the 2 s loop (110 Hz hum and its harmonics,
  // a 880 Hz whine with a 2 Hz wobble, a whoosh pulsing six times a second), so the end runs
  // into the start without a seam; the sines start at zero phase and the noise under an
  // envelope that is zero there, so the first play starts from silence too.
  const size_t n = Frames(seconds);
  const std::vector<double> whoosh = LoopedNoise(n, 700, 1.1, true, 8);
  const std::vector<double> hiss = LoopedNoise(n, 5000, 0.7, false, 9);
  std::vector<float> x(n);
  Rotor h1(110), h2(220), h3(330), h4(440), wob(2, kPi / 2), pulse(6, kPi / 2), breath(3, kPi / 2);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hum = 0.5 * h1.Next() + 0.32 * h2.Next() + 0.14 * h3.Next() + 0.07 * h4.Next();
    const double wobble = 3.0 * (1 - wob.Next());  // a 6 Hz deep wobble at 2 Hz, zero at the seam
    const double whine = 0.07 * std::sin(kTwoPi * 880 * t + wobble);
    const double p = 0.5 - 0.5 * pulse.Next();
    const double b = 0.5 - 0.5 * breath.Next();
    x[i] = static_cast<float>(hum * 0.8 + whine + whoosh[i] * 1.3 * p + hiss[i] * 0.05 * b);
  }
  const double mean = std::accumulate(x.begin(), x.end(), 0.0) / static_cast<double>(n);
  for (float& v : x) v = static_cast<float>(v - mean);
  Scale(x, LoudestRms(x, 1), kAmbienceDb);
  return engine::AudioClip::FromFloat("CottonMachine", std::move(x), 1);
}

engine::AudioClipPtr MakeInsertSugar(double seconds) {
  // Sugar crystals raining into a metal bowl: hundreds of tiny high pings at random times, their
  // density rising and falling, over a faint hiss.
  std::vector<float> x(Frames(seconds));
  Rng rng(10);
  const double length = static_cast<double>(x.size()) / kRate;
  auto density = [&](double t) { return std::min(1.0, t / 0.1) * std::min(1.0, (length - t) / 0.3); };
  for (double t = 0.005; t < length - 0.01;) {
    const double d = std::max(0.05, density(t));
    t += -std::log(1 - rng.Unit()) / (900 * d);
    if (t >= length - 0.01) break;
    AddStrike(x, t, rng.Range(1800, 5200), rng.Range(0.15, 0.5) * d, {{1.0, 1.0, rng.Range(0.0015, 0.003)}}, 0.0003,
              0.012, 0.004);
  }
  Svf high;
  high.Set(4000, 0.7);
  for (size_t i = 0; i < x.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    x[i] += static_cast<float>(high.Tick(rng.Signed()).high * 0.06 * density(t));
  }
  return OneShot("InsertSugar", std::move(x), 0.005, 0.03, kEventDb);
}

/// A short tick of noise and tone (the parts of the switch).
void AddTick(std::vector<float>& x, double at, double hz, double amp, uint64_t seed) {
  Rng rng(seed);
  Svf high;
  high.Set(2000, 0.7);
  const size_t s0 = Frames(at);
  for (size_t i = s0; i < std::min(x.size(), s0 + Frames(0.02)); ++i) {
    const double t = static_cast<double>(i - s0) / kRate;
    const double env = std::min(1.0, t / 0.0004) * std::exp(-t / 0.0025);
    x[i] += static_cast<float>(amp * env * (0.6 * high.Tick(rng.Signed()).high + std::sin(kTwoPi * hz * t)));
  }
}

engine::AudioClipPtr MakeMachineOn(double seconds) {
  // Click-clack of the switch with a little thump, then the motor's whine winding up.
  std::vector<float> x(Frames(seconds));
  AddTick(x, 0.002, 1800, 0.7, 11);
  AddTick(x, 0.045, 1100, 0.55, 12);
  AddStrike(x, 0.045, 90, 0.6, {{1.0, 1.0, 0.025}}, 0.002, 0.1, 0.02);
  const double start = 0.08;
  double phase = 0;
  Rng rng(13);
  Svf whirr;
  whirr.Set(900, 1.0);
  for (size_t i = Frames(start); i < x.size(); ++i) {
    const double t = static_cast<double>(i) / kRate - start;
    const double f = 140 + 480 * (1 - std::exp(-t / 0.35));
    phase += kTwoPi * f / kRate;
    const double rise = 1 - std::exp(-t / 0.15);
    const double tone = std::sin(phase) + 0.4 * std::sin(2 * phase) + 0.18 * std::sin(3 * phase);
    const double noise = whirr.Tick(rng.Signed()).band * (0.4 + 0.6 * rise);
    x[i] += static_cast<float>(rise * (0.32 * tone + 0.5 * noise));
  }
  return OneShot("MachineOn", std::move(x), 0.001, 0.25, kEventDb);
}

// ---- Rewards and eating ----

engine::AudioClipPtr MakeCottonDone(double seconds) {
  // Up a C major arpeggio on a marimba, the top note left to ring.
  std::vector<float> x(Frames(seconds));
  const int notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) {
    const bool last = i == 4;
    AddStrike(x, 0.085 * i, MidiHz(notes[i]), last ? 1.0 : 0.75,
              {{1.0, 1.0, last ? 0.4 : 0.25}, {4.0, 0.25, 0.06}, {2.0, 0.1, 0.12}}, 0.003, last ? 0.7 : 0.3, 0.06);
  }
  AddGlints(x, 0.3, 0.7, 6, 0.18, 14);
  return OneShot("CottonDone", std::move(x), 0.001, 0.1, kEventDb);
}

/// A soft brass-like note: harmonics that brighten as the note swells, a slight vibrato once it
/// is held.
void AddHorn(std::vector<float>& x, double at, double midi, double length, double amp) {
  const size_t s0 = Frames(at);
  const size_t n = std::min(Frames(length), x.size() - std::min(x.size(), s0));
  const double hz = MidiHz(midi);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = static_cast<double>(i) / n;
    const double env = std::min(1.0, t / 0.025) * (u > 0.85 ? 0.5 + 0.5 * std::cos(kPi * (u - 0.85) / 0.15) : 1.0) *
                       (0.8 + 0.2 * std::exp(-t / 0.08));
    const double vib = t > 0.2 ? 0.004 * std::sin(kTwoPi * 5.5 * t) : 0;
    phase += kTwoPi * hz * (1 + vib) / kRate;
    const double bright = 1.2 + 3.0 * env;
    // sin(h p) by the recurrence sin((h+1)p) = 2 cos(p) sin(hp) - sin((h-1)p): one sin and cos
    // a sample for all eight harmonics.
    const double s1 = std::sin(phase), c2 = 2 * std::cos(phase), fall = std::exp(-1.0 / bright);
    double prev = 0, cur = s1, weight = 1, v = 0;
    for (int h = 1; h <= 8; ++h) {
      v += cur * weight / h;
      const double next = c2 * cur - prev;
      prev = cur;
      cur = next;
      weight *= fall;
    }
    x[s0 + i] += static_cast<float>(amp * env * v);
  }
}

engine::AudioClipPtr MakeEatingCompleted(double seconds) {
  // "Ta-da-da-daaa": three quick notes up to a held chord, with a glockenspiel sparkle on top.
  std::vector<float> x(Frames(seconds));
  AddHorn(x, 0.00, 67, 0.13, 0.7);
  AddHorn(x, 0.15, 72, 0.13, 0.7);
  AddHorn(x, 0.30, 76, 0.13, 0.7);
  AddHorn(x, 0.45, 79, 1.0, 0.7);
  AddHorn(x, 0.45, 76, 1.0, 0.4);
  AddHorn(x, 0.45, 72, 1.0, 0.35);
  for (int i = 0; i < 3; ++i) {
    AddStrike(x, 0.45 + 0.05 * i, MidiHz(std::array{84, 88, 91}[i]), 0.35,
              {{1.0, 1.0, 0.4}, {2.0, 0.2, 0.15}, {3.01, 0.08, 0.06}}, 0.002, 0.9, 0.08);
  }
  return OneShot("EatingCompleted", std::move(x), 0.002, 0.08, kEventDb);
}

/// One take of the bite: a chomp (a short low thud) and the crunch of spun sugar in three bursts
/// of crackle. The takes differ a little in the thud's pitch, the crunch's colour and rhythm, so
/// a run of bites never sounds like one sound repeated.
engine::AudioClipPtr MakeBiteTake(const char* name, double seconds, int take) {
  struct Take {
    double thudHz, bandHz;
    uint64_t seed;
    double shift;  ///< seconds the later bursts come later (or earlier)
  };
  static constexpr Take kTakes[] = {{150, 2200, 15, 0.0}, {136, 1950, 23, 0.015}, {166, 2500, 31, -0.01}, {144, 2350, 47, 0.025}};
  const Take& t = kTakes[static_cast<size_t>(take) % std::size(kTakes)];
  std::vector<float> x(Frames(seconds));
  AddStrike(x, 0.0, t.thudHz, 0.8, {{1.0, 1.0, 0.035}, {2.0, 0.3, 0.02}}, 0.002, 0.12, 0.02);
  Rng rng(t.seed);
  Svf band;
  band.Set(t.bandHz, 0.9);
  struct Burst {
    double at, length, amp;
  };
  const Burst bursts[] = {{0.0, 0.11, 1.0}, {0.13 + t.shift, 0.07, 0.6}, {0.21 + t.shift, 0.06, 0.4}};
  for (size_t i = 0; i < x.size(); ++i) {
    const double time = static_cast<double>(i) / kRate;
    double env = 0;
    for (const Burst& b : bursts) {
      if (time >= b.at && time < b.at + b.length) env = std::max(env, b.amp * Swell((time - b.at) / b.length, 0.15));
    }
    const double crack = rng.Unit() < 0.08 ? rng.Signed() * 4 : rng.Signed() * 0.3;
    x[i] += static_cast<float>(band.Tick(crack).band * env * 0.9);
  }
  return OneShot(name, std::move(x), 0.001, 0.02, kEventDb);
}
engine::AudioClipPtr MakeBite(double seconds) { return MakeBiteTake("Bite", seconds, 0); }
engine::AudioClipPtr MakeBite2(double seconds) { return MakeBiteTake("Bite2", seconds, 1); }
engine::AudioClipPtr MakeBite3(double seconds) { return MakeBiteTake("Bite3", seconds, 2); }
engine::AudioClipPtr MakeBite4(double seconds) { return MakeBiteTake("Bite4", seconds, 3); }

engine::AudioClipPtr MakeCoins(double seconds) {
  // Two coins, each a bright metallic "ti-ting" a fourth up; the second a step higher.
  std::vector<float> x(Frames(seconds));
  auto coin = [&](double at, int low, int high) {
    const std::initializer_list<Partial> metal = {{1.0, 1.0, 0.22}, {2.0, 0.45, 0.14}, {3.0, 0.22, 0.08}, {4.2, 0.12, 0.04}};
    AddStrike(x, at, MidiHz(low), 0.55, metal, 0.001, 0.06, 0.02);
    AddStrike(x, at + 0.065, MidiHz(high), 0.8, metal, 0.001, 0.55, 0.08);
  };
  coin(0.0, 83, 88);
  coin(0.2, 85, 90);
  AddGlints(x, 0.1, 0.5, 6, 0.15, 16);
  return OneShot("Coins", std::move(x), 0.001, 0.08, kEventDb);
}

engine::AudioClipPtr MakeUnlockedDecoration(double seconds) {
  // Magic: a cascade of bells up the pentatonic scale over a soft trembling chord and a rising
  // breath of air.
  std::vector<float> x(Frames(seconds));
  Rng rng(17);
  const int scale[] = {72, 74, 76, 79, 81};
  const int count = 22;
  for (int i = 0; i < count; ++i) {
    const double u = static_cast<double>(i) / (count - 1);
    const int step = static_cast<int>(u * 13);
    const int midi = scale[step % 5] + 12 * (step / 5);
    AddStrike(x, 0.9 * u * (0.9 + 0.1 * rng.Unit()), MidiHz(midi), 0.45 * (1 - 0.3 * u),
              {{1.0, 1.0, 0.25}, {2.0, 0.25, 0.1}}, 0.002, 0.5, 0.05);
  }
  Svf air;
  std::vector<Rotor> chord;
  for (int m : {72, 76, 79, 83}) chord.emplace_back(MidiHz(m));
  Rotor tremble(7);
  for (size_t i = 0; i < x.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = t / seconds;
    if (i % 16 == 0) air.Set(2000 * std::pow(4.0, u), 2.0);
    const double swell = Swell(u, 0.45);
    double tones = 0;
    for (Rotor& r : chord) tones += r.Next();
    x[i] += static_cast<float>(swell * (0.06 * (1 + 0.3 * tremble.Next()) * tones + 0.25 * air.Tick(rng.Signed()).band));
  }
  return OneShot("UnlockedDecoration", std::move(x), 0.005, 0.3, kEventDb);
}

// ---- The music ----

enum class Voice { Marimba, MusicBox, Bass, Pad };

struct NoteEvent {
  Voice voice;
  double beat;  ///< from the start of the loop
  double beats;
  int midi;     ///< for the pad: the chord's three notes, as (a * 128 + b) * 128 + c
  float velocity;
};

constexpr double kBeatSeconds = 60.0 / 96.0;
constexpr int kBars = 16;
constexpr size_t kMusicFrames = static_cast<size_t>(kBars * 4 * kBeatSeconds * kRate);

/// One note of one voice, alone, mono, at full velocity.
std::vector<float> RenderNote(Voice voice, int midi, double beats) {
  const double hz = MidiHz(midi);
  const double gate = beats * kBeatSeconds;
  std::vector<float> x(Frames(gate + (voice == Voice::Pad ? 0.45 : 0.09)));
  switch (voice) {
    case Voice::Marimba:
      AddStrike(x, 0, hz, 1.0, {{1.0, 1.0, 0.45}, {4.0, 0.22, 0.07}, {2.0, 0.08, 0.2}, {10.0, 0.04, 0.025}}, 0.003, gate,
                0.09);
      break;
    case Voice::MusicBox:
      AddStrike(x, 0, hz, 1.0, {{1.0, 1.0, 0.8}, {2.0, 0.25, 0.35}, {3.0, 0.1, 0.18}}, 0.002, gate, 0.09);
      break;
    case Voice::Bass:
      AddStrike(x, 0, hz, 1.0, {{1.0, 1.0, 0.7}, {2.0, 0.45, 0.35}, {3.0, 0.18, 0.2}}, 0.006, gate, 0.09);
      break;
    case Voice::Pad: {
      // A warm held chord: each note and its octave, a few cents apart so they beat slowly.
      std::vector<Rotor> tones;
      for (int m : {midi / 16384, (midi / 128) % 128, midi % 128}) {
        tones.emplace_back(MidiHz(m) * 0.9985);
        tones.emplace_back(MidiHz(m) * 2 * 1.0015);
      }
      const size_t nAttack = Frames(0.35);
      const size_t nGate = Frames(gate);
      const size_t nRelease = Frames(0.45);
      Rotor fall(0.5 * kRate / nRelease, kPi / 2);
      for (size_t i = 0; i < x.size(); ++i) {
        double g = std::min(1.0, static_cast<double>(i) / nAttack);
        g = g * g * (3 - 2 * g);
        if (i >= nGate) g *= i - nGate < nRelease ? 0.5 + 0.5 * fall.Next() : 0.0;
        double v = 0;
        for (size_t k = 0; k < tones.size(); k += 2) v += tones[k].Next() + 0.25 * tones[k + 1].Next();
        x[i] = static_cast<float>(g * v);
      }
      break;
    }
  }
  return x;
}

struct Chord {
  int root;           ///< the bass's root
  int tones[3];       ///< close voicing around middle C
};

std::vector<NoteEvent> Score() {
  // C  Am  F  G  C  Am  Dm  G | F  G  Em  Am  Dm  G  C  G
  const Chord C{48, {60, 64, 67}}, Am{45, {57, 60, 64}}, F{53, {57, 60, 65}}, G{43, {59, 62, 67}},
      Dm{50, {57, 62, 65}}, Em{52, {59, 64, 67}};
  const Chord bars[kBars] = {C, Am, F, G, C, Am, Dm, G, F, G, Em, Am, Dm, G, C, G};

  // The tune, bar by bar: {beat in the bar, beats, note}.
  struct M {
    double beat, beats;
    int midi;
  };
  const std::vector<std::vector<M>> tune = {
      {{0, 1, 67}, {1, 1, 72}, {2, 1, 76}, {3, 0.5, 74}, {3.5, 0.5, 72}},
      {{0, 1.5, 69}, {1.5, 0.5, 72}, {2, 2, 76}},
      {{0, 1, 77}, {1, 0.5, 76}, {1.5, 0.5, 74}, {2, 1, 72}, {3, 1, 69}},
      {{0, 1, 71}, {1, 1, 74}, {2, 2, 79}},
      {{0, 1, 67}, {1, 1, 72}, {2, 1, 76}, {3, 1, 79}},
      {{0, 1.5, 81}, {1.5, 0.5, 79}, {2, 2, 76}},
      {{0, 1, 77}, {1, 0.5, 76}, {1.5, 0.5, 74}, {2, 1, 69}, {3, 1, 74}},
      {{0, 1.5, 74}, {1.5, 0.5, 72}, {2, 2, 71}},
      {{0, 0.5, 69}, {0.5, 0.5, 72}, {1, 1, 77}, {2, 1, 81}, {3, 1, 79}},
      {{0, 1, 79}, {1, 0.5, 77}, {1.5, 0.5, 76}, {2, 2, 74}},
      {{0, 0.5, 76}, {0.5, 0.5, 79}, {1, 1, 83}, {2, 1, 79}, {3, 1, 76}},
      {{0, 1.5, 81}, {1.5, 0.5, 79}, {2, 1, 76}, {3, 1, 72}},
      {{0, 1, 74}, {1, 1, 77}, {2, 1, 81}, {3, 1, 77}},
      {{0, 1, 79}, {1, 0.5, 77}, {1.5, 0.5, 76}, {2, 1, 74}, {3, 1, 71}},
      {{0, 1, 72}, {1, 1, 76}, {2, 1, 79}, {3, 1, 76}},
      {{0, 1.5, 74}, {1.5, 0.5, 71}, {2, 0.9, 67}},
  };

  std::vector<NoteEvent> out;
  Rng rng(18);
  auto humanize = [&](double v) { return static_cast<float>(v * (0.95 + 0.1 * rng.Unit())); };
  for (int bar = 0; bar < kBars; ++bar) {
    const double b0 = bar * 4.0;
    const bool last = bar == kBars - 1;
    for (const M& m : tune[bar]) {
      out.push_back({Voice::Marimba, b0 + m.beat, m.beats, m.midi, humanize(m.beat == 0 ? 1.0 : 0.86)});
    }
    const Chord& c = bars[bar];
    // Bass: the root on the first beat, the fifth on the third.
    out.push_back({Voice::Bass, b0, 1.8, c.root, humanize(1.0)});
    out.push_back({Voice::Bass, b0 + 2, last ? 1.2 : 1.8, c.root + 7, humanize(0.85)});
    // Chords: a quiet broken chord in eighths (low, high, middle, high), and a soft pad.
    const int order[8] = {0, 2, 1, 2, 0, 2, 1, 2};
    for (int e = 0; e < 8; ++e) {
      out.push_back({Voice::MusicBox, b0 + 0.5 * e, last && e == 7 ? 0.4 : 0.5, c.tones[order[e]],
                     humanize(e % 4 == 0 ? 1.0 : 0.8)});
    }
    const int chord = (c.tones[0] * 128 + c.tones[1]) * 128 + c.tones[2];
    out.push_back({Voice::Pad, b0, last ? 3.0 : 4.0, chord, 1.0f});
  }
  return out;
}

engine::AudioClipPtr MakeMusic(double) {
  // Each distinct note is rendered once and then added wherever it occurs (the broken chords
  // repeat a lot), wrapping around the loop's end so that nothing is cut at the seam. The last
  // bar lets every note finish just before the loop's end, so the end meets the silent start.
  const std::vector<NoteEvent> score = Score();
  std::map<std::tuple<int, int, int>, std::vector<float>> rendered;
  std::vector<float> left(kMusicFrames, 0.0f), right(kMusicFrames, 0.0f);
  for (const NoteEvent& e : score) {
    const auto key = std::make_tuple(static_cast<int>(e.voice), e.midi, static_cast<int>(std::lround(e.beats * 100)));
    auto it = rendered.find(key);
    if (it == rendered.end()) it = rendered.emplace(key, RenderNote(e.voice, e.midi, e.beats)).first;
    const std::vector<float>& note = it->second;
    double level = 0, pan = 0;  // pan -1 (left) .. 1 (right)
    switch (e.voice) {
      case Voice::Marimba: level = 0.5, pan = 0.2; break;
      case Voice::MusicBox: level = 0.16, pan = -0.3; break;
      case Voice::Bass: level = 0.4, pan = 0; break;
      case Voice::Pad: level = 0.07, pan = 0; break;
    }
    const double angle = (pan + 1) * kPi / 4;
    const float gl = static_cast<float>(level * e.velocity * std::cos(angle) * std::sqrt(2.0));
    const float gr = static_cast<float>(level * e.velocity * std::sin(angle) * std::sqrt(2.0));
    // Added in up to two runs (before and after the wrap) so the loops stay simple and fast.
    size_t at = static_cast<size_t>(std::lround(e.beat * kBeatSeconds * kRate)) % kMusicFrames;
    size_t done = 0;
    while (done < note.size()) {
      const size_t run = std::min(note.size() - done, kMusicFrames - at);
      float* __restrict l = left.data() + at;
      float* __restrict r = right.data() + at;
      const float* __restrict v = note.data() + done;
      for (size_t i = 0; i < run; ++i) {
        l[i] += v[i] * gl;
        r[i] += v[i] * gr;
      }
      done += run;
      at = 0;
    }
  }
  // Take out the DC (a constant, so the seam stays), set the loudness, interleave as 16-bit:
  // half the memory of floats for a 40 s stereo clip, and what the mixer plays.
  double meanL = 0, meanR = 0, power = 0, peak = 0;
  for (size_t i = 0; i < kMusicFrames; ++i) {
    meanL += left[i];
    meanR += right[i];
  }
  meanL /= kMusicFrames;
  meanR /= kMusicFrames;
  for (size_t i = 0; i < kMusicFrames; ++i) {
    const double l = left[i] - meanL, r = right[i] - meanR;
    power += l * l + r * r;
    peak = std::max({peak, std::fabs(l), std::fabs(r)});
  }
  const double rms = std::sqrt(power / (2.0 * kMusicFrames));
  const double gain = peak > 0 ? std::min(DbToGain(kMusicDb) / rms, kCeiling / peak) : 1.0;
  std::vector<int16_t> pcm(kMusicFrames * 2);
  auto toPcm = [](double v) {
    const double s = std::clamp(v, -1.0, 1.0) * 32767.0;
    return static_cast<int16_t>(s + (s < 0 ? -0.5 : 0.5));
  };
  for (size_t i = 0; i < kMusicFrames; ++i) {
    pcm[2 * i] = toPcm((left[i] - meanL) * gain);
    pcm[2 * i + 1] = toPcm((right[i] - meanR) * gain);
  }
  return engine::AudioClip::FromInt16("gameplayMusic", std::move(pcm), 2);
}

// ---- The clips ----

struct Recipe {
  const char* name;
  double seconds;  ///< the clip's length, known before it is made
  int channels;
  bool loops;
  engine::AudioClipPtr (*make)(double seconds);
};

constexpr double kMusicSeconds = kBars * 4 * kBeatSeconds;

// In the sound manager's order.
const Recipe kRecipes[] = {
    {"gameplayMusic", kMusicSeconds, 2, true, MakeMusic},
    {"ButtonClick", 0.09, 1, false, MakeButtonClick},
    {"PopUpShow", 0.38, 1, false, MakePopUpShow},
    {"PopUpHide", 0.32, 1, false, MakePopUpHide},
    {"SelectStick", 0.75, 1, false, MakeSelectStick},
    {"SelectFlavor", 0.85, 1, false, MakeSelectFlavor},
    {"SelectDecoration", 0.45, 1, false, MakeSelectDecoration},
    {"ShowShelf", 0.55, 1, false, MakeShowShelf},
    {"CottonMachine", 2.0, 1, true, MakeCottonMachine},
    {"EatingCompleted", 1.5, 1, false, MakeEatingCompleted},
    {"InsertSugar", 1.0, 1, false, MakeInsertSugar},
    {"Bite", 0.32, 1, false, MakeBite},
    {"MachineOn", 1.3, 1, false, MakeMachineOn},
    {"CottonDone", 1.1, 1, false, MakeCottonDone},
    {"Coins", 0.9, 1, false, MakeCoins},
    {"UnlockedDecoration", 1.6, 1, false, MakeUnlockedDecoration},
};

// Further takes of a sound, played by the same source in turn (not sources of their own).
const Recipe kTakeRecipes[] = {
    {"Bite2", 0.32, 1, false, MakeBite2},
    {"Bite3", 0.32, 1, false, MakeBite3},
    {"Bite4", 0.32, 1, false, MakeBite4},
};

const Recipe* FindRecipe(std::string_view name) {
  for (const Recipe& r : kRecipes) {
    if (name == r.name) return &r;
  }
  for (const Recipe& r : kTakeRecipes) {
    if (name == r.name) return &r;
  }
  return nullptr;
}

std::mutex g_mutex;
std::map<std::string, engine::AudioClipPtr, std::less<>> g_clips;
std::vector<std::thread> g_workers;

/// The run's clip of a recipe: deferred, so its samples are made only when someone needs them.
engine::AudioClipPtr ClipLocked(const char* name) {
  if (auto it = g_clips.find(name); it != g_clips.end()) return it->second;
  const Recipe* r = FindRecipe(name);
  engine::AudioClipPtr clip = engine::AudioClip::Deferred(
      r->name, r->channels, static_cast<int64_t>(Frames(r->seconds)), [r] { return r->make(r->seconds); });
  g_clips.emplace(name, clip);
  return clip;
}

engine::AudioClipPtr Clip(const char* name) {
  std::lock_guard lock(g_mutex);
  return ClipLocked(name);
}

}  // namespace

void PrepareInBackground() {
  std::lock_guard lock(g_mutex);
  if (!g_workers.empty()) return;
  // The music on one worker (it is the longest and heard first), the effects on another. The
  // workers are joined when the program ends.
  static struct Joiner {
    ~Joiner() {
      for (std::thread& t : g_workers) t.join();
    }
  } joiner;
  std::vector<engine::AudioClipPtr> effects;
  engine::AudioClipPtr music;
  for (const Recipe& r : kRecipes) {
    engine::AudioClipPtr clip = ClipLocked(r.name);
    if (std::string_view(r.name) == "gameplayMusic") {
      music = clip;
    } else {
      effects.push_back(clip);
    }
  }
  for (const Recipe& r : kTakeRecipes) effects.push_back(ClipLocked(r.name));
  g_workers.emplace_back([music] { music->Prepare(); });
  g_workers.emplace_back([effects] {
    for (const engine::AudioClipPtr& clip : effects) clip->Prepare();
  });
}

bool AllReady() {
  for (const NamedSound& s : All()) {
    if (!s.clip->IsReady()) return false;
  }
  return true;
}

engine::AudioClipPtr gameplayMusic() { return Clip("gameplayMusic"); }
engine::AudioClipPtr ButtonClick() { return Clip("ButtonClick"); }
engine::AudioClipPtr PopUpShow() { return Clip("PopUpShow"); }
engine::AudioClipPtr PopUpHide() { return Clip("PopUpHide"); }
engine::AudioClipPtr SelectStick() { return Clip("SelectStick"); }
engine::AudioClipPtr SelectFlavor() { return Clip("SelectFlavor"); }
engine::AudioClipPtr SelectDecoration() { return Clip("SelectDecoration"); }
engine::AudioClipPtr ShowShelf() { return Clip("ShowShelf"); }
engine::AudioClipPtr CottonMachine() { return Clip("CottonMachine"); }
engine::AudioClipPtr InsertSugar() { return Clip("InsertSugar"); }
engine::AudioClipPtr MachineOn() { return Clip("MachineOn"); }
engine::AudioClipPtr CottonDone() { return Clip("CottonDone"); }
engine::AudioClipPtr EatingCompleted() { return Clip("EatingCompleted"); }
engine::AudioClipPtr Bite() { return Clip("Bite"); }
engine::AudioClipPtr Coins() { return Clip("Coins"); }
engine::AudioClipPtr UnlockedDecoration() { return Clip("UnlockedDecoration"); }

const std::vector<NamedSound>& All() {
  static const std::vector<NamedSound> all = [] {
    std::vector<NamedSound> out;
    for (const Recipe& r : kRecipes) out.push_back({r.name, Clip(r.name), r.loops});
    return out;
  }();
  return all;
}

const std::vector<engine::AudioClipPtr>& BiteTakes() {
  static const std::vector<engine::AudioClipPtr> takes = {Bite(), Clip("Bite2"), Clip("Bite3"), Clip("Bite4")};
  return takes;
}

engine::AudioClipPtr Synthesize(const std::string& name) {
  const Recipe* r = FindRecipe(name);
  return r ? r->make(r->seconds) : nullptr;
}

bool ExportSounds(const std::filesystem::path& dir, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    if (error) *error = "could not create " + dir.string() + ": " + ec.message();
    return false;
  }
  for (const NamedSound& s : All()) {
    if (!engine::SaveWav(*s.clip, dir / (std::string(s.name) + ".wav"), error)) return false;
  }
  for (const Recipe& r : kTakeRecipes) {
    if (!engine::SaveWav(*Clip(r.name), dir / (std::string(r.name) + ".wav"), error)) return false;
  }
  return true;
}

}  // namespace art::sounds
