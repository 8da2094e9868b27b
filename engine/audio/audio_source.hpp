#pragma once
/// AudioSource: the component that plays a clip.
///
/// The fields are read by the audio system once a frame (its animation phase) and when Play
/// starts: a change of `volume` or `mute` reaches the output in the frame it was made. `loop` is
/// read when Play starts. Sounds go on across scene loads with their object (an object marked
/// to survive loads keeps playing); a source stops when its object is deactivated, the
/// component disabled or destroyed. Main thread only.
#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/object.hpp"

namespace engine {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  AudioClipPtr clip;
  /// 0..1 (values outside are clamped when applied).
  float volume = 1;
  /// Silences the source without touching its timing: a muted source plays on, unheard.
  bool mute = false;
  bool loop = false;
  /// Starts the clip when the source is enabled on an active object (also after a load).
  bool playOnAwake = false;

  /// Starts the clip from its beginning (a playing source restarts). Does nothing without a
  /// clip or when the source is not active and enabled.
  void Play();
  void Stop();
  /// Holds the sound where it is; UnPause goes on from there. A held source is not playing.
  void Pause();
  void UnPause();

  /// Playing now: started, not stopped or held, and (unless looping) not yet at the clip's end.
  /// Exact on the null backend: a clip of length L started at engine time t plays while the
  /// frame's time is below t + L (time in the background does not count).
  bool isPlaying() const;
  /// Seconds into the clip (0 when not playing).
  float time() const;
  /// volume x (mute ? 0 : 1), clamped: what the output gets.
  float EffectiveVolume() const;
  /// The backend's voice of this source, 0 when it has none (tests, tools).
  VoiceId voice() const { return m_voice; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  /// A copy has the clip and settings and plays nothing (until Play, or playOnAwake).
  std::unique_ptr<Component> Clone() const override;

 private:
  friend class AudioSystem;
  void DropVoice();  ///< the backend went away: forget the voice without telling it

  VoiceId m_voice = 0;
  bool m_paused = false;
  float m_appliedGain = -1;
};

}  // namespace engine
