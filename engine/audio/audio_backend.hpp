#pragma once
/// The sound output behind AudioSource: one voice per playing source.
///
/// Two implementations: SdlAudioBackend (engine/platform/sdl, SDL2_mixer channels, the window
/// program) and NullAudioBackend (engine/platform/null, no device, the same timing on the
/// engine's clock: the headless program and the tests). AudioSystem owns the one in use.
/// Main thread only.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.hpp"

namespace engine {

/// A playing voice. 0 is never a voice.
using VoiceId = uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Starts `clip` from its beginning at `gain` (0..1); `loop` repeats it until stopped.
  /// Returns 0 when nothing could start (no clip, an empty clip, no free channel).
  virtual VoiceId Play(const AudioClipPtr& clip, float gain, bool loop) = 0;
  /// Ends the voice now. Unknown or finished voices are ignored.
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  /// Holds the voice where it is (true) or lets it go on (false).
  virtual void SetVoicePaused(VoiceId voice, bool paused) = 0;
  /// True from Play until the voice is stopped or its clip has played to the end (never for
  /// a looping voice); a held voice still counts.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  /// Seconds into the clip (within the clip for looping voices), 0 for unknown voices.
  virtual double Position(VoiceId voice) const = 0;
  /// The program went to the background (true) or came back (false): every voice holds, and
  /// voices started meanwhile start held.
  virtual void SetDevicePaused(bool paused) = 0;
  virtual bool DevicePaused() const = 0;
  /// Once a frame: forgets finished voices, reacts to device changes.
  virtual void Update() = 0;
  virtual void StopAll() = 0;
  /// "null", or the SDL driver's name ("pulseaudio", "dummy", "disk", ...).
  virtual const char* Name() const = 0;
};

/// The null backend (engine/platform/null): what AudioSystem plays through until a program sets
/// another.
std::unique_ptr<AudioBackend> MakeNullAudioBackend();

}  // namespace engine
