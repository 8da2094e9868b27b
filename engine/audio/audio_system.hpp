#pragma once
/// The audio system: owns the output backend and keeps the playing sources in step with it.
///
/// Until a program installs another, the backend is a NullAudioBackend, so sources work (with
/// exact timing) in every test without any set-up. The programs choose:
///   window:   engine::AudioSystem::Get().SetBackend(engine::SdlAudioBackend::Open());
///   headless: nothing (the null backend)
/// and add the system to the runtime so that it runs in the frame's animation phase:
///   engine::Runtime::Get().AddSystem(&engine::AudioSystem::Get());
/// Each frame it hands volume and mute changes of the playing sources to the backend, forgets
/// voices that ended and lets the backend react to device changes. The program going to the
/// background (the pause notification, or a Pause input) holds every sound; coming back lets
/// them go on. Main thread only.
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/runtime.hpp"

namespace engine {

class AudioSource;

class AudioSystem final : public System {
 public:
  /// The one instance; it lives for the whole process (never destroyed, so sources freed late
  /// in the process can still stop their voices).
  static AudioSystem& Get();

  /// Installs `backend` (null: a fresh null backend). Every playing source is stopped first and
  /// the old backend is destroyed (for the SDL one: the device is closed). A program going away
  /// calls SetBackend(nullptr) before SDL_Quit.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() { return *m_backend; }
  const AudioBackend& Backend() const { return *m_backend; }

  /// The program went to the background (true) or came back (false). Idempotent.
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return m_appPaused; }

  /// Sources with a voice right now (tests, benchmarks).
  int ActiveSourceCount() const { return static_cast<int>(m_sources.size()); }

  void DispatchInput(const FrameInput& input) override;
  void Animate(float dt) override;
  void OnReset() override;

 private:
  friend class AudioSource;
  AudioSystem();
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);

  std::unique_ptr<AudioBackend> m_backend;
  std::vector<AudioSource*> m_sources;  ///< sources holding a voice
  bool m_appPaused = false;
};

}  // namespace engine
