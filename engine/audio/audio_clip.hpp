#pragma once
/// Audio clips: PCM sound made in memory (the game synthesizes all of its sounds).
///
/// A clip holds interleaved samples, float in -1..1 or int16, one or two channels, at the
/// engine's rate of 44100 frames a second. Clips are immutable once made and shared between the
/// sources that play them (AudioClipPtr); a backend keeps a clip alive while it plays it.
///
/// A clip may also be deferred: its name, channels and length are known at once, its samples
/// are made by a function the first time someone needs them (or earlier, on a worker thread,
/// through Prepare). Timing needs only the length, so a run without a sound device never pays
/// for making sounds it does not hear. Reading a clip is thread-safe; the first reader of a
/// deferred clip's samples makes them (others wait).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  /// The one sample rate of the engine's audio (clips and the mixer).
  static constexpr int kSampleRate = 44100;

  /// A clip of interleaved float samples (`channels` of them per frame). Null (and an error in
  /// the log) when `channels` is not 1 or 2, `sampleRate` is not kSampleRate, or the sample
  /// count is not a whole number of frames.
  static AudioClipPtr FromFloat(std::string name, std::vector<float> samples, int channels,
                                int sampleRate = kSampleRate);
  /// The same with int16 samples.
  static AudioClipPtr FromInt16(std::string name, std::vector<int16_t> samples, int channels,
                                int sampleRate = kSampleRate);
  /// A clip of `frames` frames whose samples `make` returns (a clip made with FromFloat or
  /// FromInt16) when they are first needed. A result of another shape is logged as an error and
  /// fitted (cut, or filled with silence) so that the length stays as announced.
  static AudioClipPtr Deferred(std::string name, int channels, int64_t frames, std::function<AudioClipPtr()> make);

  /// True once the samples exist (always for clips made from samples).
  bool IsReady() const { return m_ready.load(std::memory_order_acquire); }
  /// Makes the samples now if they are not made yet; waits while another thread makes them.
  void Prepare() const;

  const std::string& Name() const { return m_name; }
  int Channels() const { return m_channels; }
  int Frequency() const { return m_rate; }
  /// Sample frames (one sample per channel each).
  int64_t Frames() const { return m_frames; }
  /// Length in seconds.
  double Length() const { return static_cast<double>(m_frames) / m_rate; }
  /// Length in whole microseconds, rounded up: a clip plays while less time than this has passed.
  int64_t LengthMicros() const { return (m_frames * 1000000 + m_rate - 1) / m_rate; }

  /// The samples as stored (one of the two is empty). These make a deferred clip's samples.
  bool IsFloat() const;
  std::span<const float> FloatSamples() const;
  std::span<const int16_t> Int16Samples() const;
  /// One sample as a float in -1..1, whatever the storage.
  float Sample(int64_t frame, int channel) const;

  /// The clip as interleaved int16 with `channels` (1 or 2) channels: mono is copied to both
  /// sides, stereo is averaged down to mono. Floats are clamped and rounded.
  std::vector<int16_t> ToInt16(int channels) const;

 private:
  AudioClip() = default;
  void Adopt(const AudioClipPtr& made) const;

  std::string m_name;
  int m_channels = 1;
  int m_rate = kSampleRate;
  int64_t m_frames = 0;
  // The samples of a deferred clip appear once, under m_once; they never change afterwards.
  mutable std::vector<float> m_float;
  mutable std::vector<int16_t> m_pcm16;
  mutable std::function<AudioClipPtr()> m_make;
  mutable std::once_flag m_once;
  mutable std::atomic<bool> m_ready{true};
};

/// The clip as a 16-bit PCM WAV file in memory (RIFF, little-endian).
std::vector<uint8_t> EncodeWav(const AudioClip& clip);
/// Writes EncodeWav(clip) to `file`. False (with the reason in `error`) when it cannot be written.
bool SaveWav(const AudioClip& clip, const std::filesystem::path& file, std::string* error);

}  // namespace engine
