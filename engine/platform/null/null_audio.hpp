#pragma once
/// The audio backend without a device: nothing is heard, but every voice keeps the timing it
/// would have on a device, on the engine's clock.
///
/// A voice started at engine time t with a clip of length L is playing while the time is below
/// t + L (a looping voice until stopped). A held voice, and every voice while the device is
/// paused (the program in the background), does not advance. The clock is the engine's frame
/// time unless a test gives another. It also records what was started, for tests.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  /// Microseconds; the engine's frame time by default (Runtime::TimeMicros).
  using Clock = std::function<int64_t()>;
  explicit NullAudioBackend(Clock clock = nullptr);

  VoiceId Play(const AudioClipPtr& clip, float gain, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetVoicePaused(VoiceId voice, bool paused) override;
  bool IsPlaying(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  void SetDevicePaused(bool paused) override;
  bool DevicePaused() const override { return m_devicePaused; }
  void Update() override;
  void StopAll() override;
  const char* Name() const override { return "null"; }

  /// The gain last given to a voice (-1 for unknown voices).
  float Gain(VoiceId voice) const;
  /// Voices not yet finished.
  int VoiceCount() const;
  /// The names of the clips started, in order, since the backend was made or ClearLog().
  const std::vector<std::string>& StartedClips() const { return m_started; }
  void ClearLog() { m_started.clear(); }

 private:
  struct Voice {
    AudioClipPtr clip;
    float gain = 1;
    bool loop = false;
    bool held = false;
    int64_t start = 0;   ///< audio-clock time at which the clip's beginning played
    int64_t heldAt = 0;  ///< audio-clock time at which the voice was held
  };
  /// The engine's time less the time spent in the background.
  int64_t AudioNow() const;
  int64_t Elapsed(const Voice& v) const;
  bool Finished(const Voice& v) const;
  void CheckClock() const;

  Clock m_clock;
  std::unordered_map<VoiceId, Voice> m_voices;
  VoiceId m_next = 1;
  bool m_devicePaused = false;
  int64_t m_pausedAt = 0;      ///< clock time of the pause
  int64_t m_pausedTotal = 0;   ///< clock time spent paused before the current pause
  mutable int64_t m_lastClock = 0;
  std::vector<std::string> m_started;
};

}  // namespace engine
