/*
 * Simulates playback with arithmetic on timestamps: a voice stores when its clip began, and its
 * progress is worked out on request from an audio clock that stands still while the device is
 * paused. Holding and resuming a voice shifts its start time in the same spirit. Finished voices
 * stay in the map until Update removes them, so queries test for the end themselves.
 */
#include "engine/platform/null/null_audio.hpp"

#include "engine/runtime.hpp"

namespace engine {

NullAudioBackend::NullAudioBackend(Clock clock) : m_clock(std::move(clock)) {
  // Must come before the first reading, since calling an empty std::function throws.
  if (!m_clock) m_clock = [] { return Runtime::Get().TimeMicros(); };
  m_lastClock = m_clock();
}

void NullAudioBackend::CheckClock() const {
  // A clock that runs backwards is a runtime reset: the voices of the old run are gone, so the
  // background time of that run must not shift the new one.
  const int64_t now = m_clock();
  if (now < m_lastClock) {
    // Const queries can be the first to notice a reset, hence the cast. If the device is still
    // paused, the new run's audio clock stands at the current time.
    auto* self = const_cast<NullAudioBackend*>(this);
    self->m_voices.clear();
    self->m_pausedTotal = 0;
    self->m_pausedAt = now;
  }
  m_lastClock = now;
}

int64_t NullAudioBackend::AudioNow() const {
  CheckClock();
  // With 2 s of earlier pauses, a pause at clock 10 s freezes this at 8 s. Resuming at 15 s makes
  // the total 7 s, so it continues from 8 s.
  return (m_devicePaused ? m_pausedAt : m_clock()) - m_pausedTotal;
}

int64_t NullAudioBackend::Elapsed(const Voice& v) const { return (v.held ? v.heldAt : AudioNow()) - v.start; }

bool NullAudioBackend::Finished(const Voice& v) const {
  return !v.loop && Elapsed(v) >= v.clip->LengthMicros();
}

VoiceId NullAudioBackend::Play(const AudioClipPtr& clip, float gain, bool loop) {
  // Ids start at 1, which leaves 0 to mean that nothing was started.
  if (!clip || clip->Frames() == 0) return 0;
  Voice v;
  v.clip = clip;
  v.gain = gain;
  v.loop = loop;
  v.start = AudioNow();
  const VoiceId id = m_next++;
  m_voices.emplace(id, std::move(v));
  m_started.push_back(clip->Name());
  return id;
}

void NullAudioBackend::Stop(VoiceId voice) { m_voices.erase(voice); }

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
  if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.gain = gain;
}

void NullAudioBackend::SetVoicePaused(VoiceId voice, bool paused) {
  auto it = m_voices.find(voice);
  // Holding a held voice again must not overwrite the time it was held at.
  if (it == m_voices.end() || it->second.held == paused || Finished(it->second)) return;
  Voice& v = it->second;
  const int64_t now = AudioNow();
  if (paused) {
    v.heldAt = now;
  } else {
    // Start 1 s, held at 4 s, resumed at 9 s: the start becomes 6 s, and the elapsed time is still
    // 3 s.
    v.start += now - v.heldAt;
  }
  v.held = paused;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  CheckClock();
  auto it = m_voices.find(voice);
  return it != m_voices.end() && !Finished(it->second);
}

double NullAudioBackend::Position(VoiceId voice) const {
  auto it = m_voices.find(voice);
  if (it == m_voices.end()) return 0;
  const Voice& v = it->second;
  int64_t elapsed = Elapsed(v);
  const int64_t length = v.clip->LengthMicros();
  // A looping 2.5 s clip after 6 s is at 1 s.
  if (v.loop) elapsed %= length;
  if (elapsed >= length) return v.clip->Length();
  return static_cast<double>(elapsed) / 1e6;
}

void NullAudioBackend::SetDevicePaused(bool paused) {
  CheckClock();
  if (paused == m_devicePaused) return;
  const int64_t now = m_clock();
  if (paused) {
    m_pausedAt = now;
  } else {
    m_pausedTotal += now - m_pausedAt;
  }
  m_devicePaused = paused;
}

void NullAudioBackend::Update() {
  CheckClock();
  for (auto it = m_voices.begin(); it != m_voices.end();) {
    it = Finished(it->second) ? m_voices.erase(it) : std::next(it);
  }
}

void NullAudioBackend::StopAll() { m_voices.clear(); }

float NullAudioBackend::Gain(VoiceId voice) const {
  auto it = m_voices.find(voice);
  return it == m_voices.end() ? -1.0f : it->second.gain;
}

int NullAudioBackend::VoiceCount() const {
  int n = 0;
  for (const auto& [id, v] : m_voices) n += Finished(v) ? 0 : 1;
  return n;
}

std::unique_ptr<AudioBackend> MakeNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace engine
