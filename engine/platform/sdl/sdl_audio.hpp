#pragma once
/// The audio backend of the window program: SDL2_mixer channels on the system's sound device.
///
/// The mixer runs at 44100 Hz, 16-bit stereo (SDL converts to whatever the device wants). Each
/// clip becomes one mixer chunk, loaded from memory (Mix_QuickLoad_RAW on our own 16-bit copy,
/// or straight on the clip's samples when they are already 16-bit stereo), and each voice plays
/// on its own channel; the channels grow when all are busy. Volume goes to Mix_Volume. A voice
/// is playing until it is stopped or its channel has finished (Mix_Playing), and a stop fades
/// over a few milliseconds so that it does not click.
///
/// Without a usable device the mixer opens on SDL's "dummy" driver: the game runs the same,
/// silently. When the device goes away (SDL_AUDIODEVICEREMOVED) the mixer is reopened in the
/// next Update (on the dummy driver when nothing else opens) and the looping voices (music, the
/// machine's hum) start again; a short sound cut by the change is not replayed.
///
/// The mixer library itself is loaded by the opening worker too (engine/platform/sdl/mixer_library.hpp).
///
/// Opening a sound device can take a tenth of a second or more (a sound server, a probe that
/// fails before the dummy driver), so the device opens on a worker thread while the game starts;
/// likewise a deferred clip whose samples are not made yet is made on a worker thread. Either
/// way the voice starts in the first Update that has both (it counts as playing meanwhile), so
/// Play never blocks the frame. Main thread only (the opening worker is the one exception, and
/// no mixer call is made on the main thread before it has finished).
#include <SDL_mixer.h>
#include <SDL_thread.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/worker_pool.hpp"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
 public:
  /// Starts opening the mixer on a worker thread and returns at once. `driver`: null = SDL's
  /// choice (SDL_AUDIODRIVER when set), else that driver ("dummy", "disk", ...). When the chosen
  /// driver opens no device, "dummy" is used; when not even that opens, the reason is logged and
  /// every Play returns 0. Initialises SDL's audio subsystem itself and releases it again when
  /// the backend is destroyed.
  static std::unique_ptr<SdlAudioBackend> Open(const char* driver = nullptr);
  /// The same, but nothing starts (no device, no clip's samples) until StartOpening: for a
  /// program that puts its first frame on the screen first. Voices played meanwhile wait, as
  /// while the device opens.
  static std::unique_ptr<SdlAudioBackend> OpenLater(const char* driver = nullptr);
  /// Starts opening a backend made with OpenLater, and making the samples its waiting voices
  /// need (once; later calls do nothing).
  void StartOpening();
  ~SdlAudioBackend() override;

  /// Waits until the device has opened (or failed) and takes the result in; true when sound
  /// plays. Update does the same without waiting. For tests and benchmarks.
  bool WaitForDevice();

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
  /// The SDL driver in use; "opening" until the device is open, "none" when it failed.
  const char* Name() const override { return m_driver.c_str(); }

  /// The mixer channel of a voice, -1 while it waits for its samples or when unknown.
  int ChannelOf(VoiceId voice) const;
  /// Times the device was lost and the mixer reopened.
  int ReopenCount() const { return m_reopens; }
  /// Mixer channels allocated now.
  int ChannelCount() const { return m_channelCount; }

 private:
  struct Chunk {
    AudioClipPtr clip;
    std::vector<int16_t> pcm;  ///< the device-format copy (empty when the chunk reads the clip)
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    AudioClipPtr clip;
    float gain = 1;
    bool loop = false;
    bool held = false;
    int channel = -1;  ///< -1: waiting for the clip's samples
    uint64_t startMs = 0;  ///< SDL ticks at which the clip's beginning played (moves on with holds)
    uint64_t heldMs = 0;
  };

  enum class State { Opening, Ready, Failed };

  SdlAudioBackend() = default;
  static bool OpenMixer(std::string* driver);
  static int SDLCALL OpenOnWorker(void* self);
  /// Takes in the opening worker's result once it has finished (waiting for it if `wait`).
  void FinishOpening(bool wait);
  Chunk* ChunkFor(const AudioClipPtr& clip);
  int FreeChannel();
  bool StartChannel(VoiceId id, Voice& v);
  void ReleaseUnusedChunks();
  void FreeChunks();
  void Reopen();
  uint64_t NowMs() const;
  /// Starts making a clip's samples on a worker, unless they are made or being made.
  void MakeSamples(const AudioClipPtr& clip);

  State m_state = State::Opening;
  bool m_started = false;  ///< the opening has begun (OpenLater waits for StartOpening)
  SDL_Thread* m_opener = nullptr;  ///< an SDL thread: SDL frees its per-thread data at its end
  std::string m_wantedDriver;
  std::atomic<bool> m_openerDone{false};
  bool m_openerOk = false;       ///< written by the opener before it sets m_openerDone
  std::string m_openerDriver;    ///< likewise
  bool m_ownsSubsystem = false;  ///< likewise: SDL_QuitSubSystem is owed at the end
  std::string m_driver = "opening";
  std::unordered_map<VoiceId, Voice> m_voices;
  std::map<const AudioClip*, Chunk> m_chunks;
  std::map<const AudioClip*, WorkerPool::Job<void>> m_making;
  std::vector<VoiceId> m_owner;  ///< per channel: the voice on it, 0 when none
  VoiceId m_next = 1;
  int m_channelCount = 0;
  bool m_devicePaused = false;
  uint64_t m_pausedAtMs = 0;
  int m_seenRemovals = 0;
  int m_reopens = 0;
  int m_frames = 0;
};

}  // namespace engine
