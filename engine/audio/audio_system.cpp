#include "engine/audio/audio_system.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"

namespace engine {

AudioSystem& AudioSystem::Get() {
  static AudioSystem* instance = new AudioSystem();
  return *instance;
}

AudioSystem::AudioSystem() : m_backend(MakeNullAudioBackend()) {
  // A runtime reset forgets the sounds even where the system was never added to the runtime
  // (tests of single scripts): no held device or stale voice leaks into the next run.
  Runtime::Get().AddResetHook([] { AudioSystem::Get().OnReset(); });
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  for (AudioSource* s : std::vector<AudioSource*>(m_sources)) {
    m_backend->Stop(s->m_voice);
    s->DropVoice();
  }
  m_sources.clear();
  m_backend = backend ? std::move(backend) : MakeNullAudioBackend();
  if (m_appPaused) m_backend->SetDevicePaused(true);
}

void AudioSystem::SetApplicationPaused(bool paused) {
  if (paused == m_appPaused) return;
  m_appPaused = paused;
  m_backend->SetDevicePaused(paused);
}

void AudioSystem::DispatchInput(const FrameInput& input) {
  // The pause notification reaches the sources on active objects; this also covers a run with
  // no source awake at the time, so that a sound started in the background starts held.
  for (const InputEvent& e : input.events) {
    if (e.type == InputType::Pause) SetApplicationPaused(true);
    if (e.type == InputType::Resume) SetApplicationPaused(false);
  }
}

void AudioSystem::Animate(float) {
  m_backend->Update();
  for (AudioSource* s : std::vector<AudioSource*>(m_sources)) {
    if (!m_backend->IsPlaying(s->m_voice)) {
      // Played to its end: the source is free again.
      Unregister(s);
      s->DropVoice();
      continue;
    }
    const float gain = s->EffectiveVolume();
    if (gain != s->m_appliedGain) {
      s->m_appliedGain = gain;
      m_backend->SetGain(s->m_voice, gain);
    }
  }
}

void AudioSystem::OnReset() {
  for (AudioSource* s : std::vector<AudioSource*>(m_sources)) {
    m_backend->Stop(s->m_voice);
    s->DropVoice();
  }
  m_sources.clear();
  m_backend->StopAll();
  SetApplicationPaused(false);
  m_backend->Update();
}

void AudioSystem::Register(AudioSource* source) {
  if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end()) m_sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
  m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}

}  // namespace engine
