/*
 * Ties a component to at most one backend voice, with m_voice 0 meaning none. Play asks the
 * backend for a voice and registers the source with the AudioSystem. Stop undoes both and does
 * nothing without a voice, so OnDisable, OnDestroy and the destructor can call it one after
 * another.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/audio/audio_system.hpp"

namespace engine {

std::unique_ptr<Component> AudioSource::Clone() const {
  auto copy = std::make_unique<AudioSource>(*this);
  // The copied id belongs to the original; left in place, the copy's destructor would stop the
  // original's sound.
  copy->m_voice = 0;
  copy->m_paused = false;
  copy->m_appliedGain = -1;
  return copy;
}

AudioSource::~AudioSource() { Stop(); }

float AudioSource::EffectiveVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
  Stop();
  if (!clip || !IsActiveAndEnabled()) return;
  AudioSystem& system = AudioSystem::Get();
  m_appliedGain = EffectiveVolume();
  m_voice = system.Backend().Play(clip, m_appliedGain, loop);
  m_paused = false;
  if (m_voice != 0) system.Register(this);
}

void AudioSource::Stop() {
  if (m_voice == 0) return;
  AudioSystem& system = AudioSystem::Get();
  system.Backend().Stop(m_voice);
  system.Unregister(this);
  m_voice = 0;
  m_paused = false;
}

void AudioSource::DropVoice() {
  m_voice = 0;
  m_paused = false;
}

void AudioSource::Pause() {
  if (m_voice == 0 || m_paused) return;
  m_paused = true;
  AudioSystem::Get().Backend().SetVoicePaused(m_voice, true);
}

void AudioSource::UnPause() {
  if (m_voice == 0 || !m_paused) return;
  m_paused = false;
  AudioSystem::Get().Backend().SetVoicePaused(m_voice, false);
}

bool AudioSource::isPlaying() const {
  return m_voice != 0 && !m_paused && AudioSystem::Get().Backend().IsPlaying(m_voice);
}

float AudioSource::time() const {
  // A held voice still counts as playing for the backend, so time() keeps its position while
  // isPlaying() is false.
  if (m_voice == 0 || !AudioSystem::Get().Backend().IsPlaying(m_voice)) return 0;
  return static_cast<float>(AudioSystem::Get().Backend().Position(m_voice));
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::OnApplicationPause(bool paused) { AudioSystem::Get().SetApplicationPaused(paused); }

}  // namespace engine
