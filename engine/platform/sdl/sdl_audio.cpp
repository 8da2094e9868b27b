/*
 * Plays clips as voices on SDL_mixer channels. A worker thread loads the mixer and opens a device,
 * and Update later picks up the outcome; from then on it starts waiting voices, forgets finished
 * ones and reopens the device after a removal. A voice may be asked for earlier and then waits
 * with a negative channel until both device and samples are there. m_voices leads from id to
 * channel and m_owner from channel back to id, so they must change together. Playing positions
 * come from a clock, which is why pauses shift the stored start times.
 */
#include "engine/platform/sdl/sdl_audio.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/log.hpp"
#include "engine/platform/sdl/mixer_library.hpp"

namespace engine {
namespace {

using mixer::Mixer;

constexpr int kFrequency = AudioClip::kSampleRate;
constexpr Uint16 kFormat = AUDIO_S16SYS;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;  // 23 ms: small enough for taps, large enough for phones
// FreeChannel grows the set by kMoreChannels whenever all are busy: 16, 24, 32 and so on.
constexpr int kFirstChannels = 16;
constexpr int kMoreChannels = 8;
constexpr int kStopFadeMs = 12;

// Device removals seen by the event watch. The watch may run on SDL's audio thread, so it only
// counts; the main thread reopens in Update.
std::atomic<int> g_removals{0};

int SDLCALL WatchDeviceRemoval(void*, SDL_Event* e) {
  // The loss of a recording device is no concern of playback and is not counted.
  if (e->type == SDL_AUDIODEVICEREMOVED && !e->adevice.iscapture) g_removals.fetch_add(1);
  return 1;
}

// Gains outside 0 to 1 are clamped; 0.5 becomes 64 of the mixer's 128.
int MixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// The null name asks for the default device. The final 0 permits no change of format, so SDL
// converts when the hardware wants another one.
bool OpenDevice() { return Mixer().OpenAudioDevice(kFrequency, kFormat, kChannels, kBufferFrames, nullptr, 0) == 0; }

}  // namespace

// Runs on the opening worker and again from Reopen. `driver` is written only on success.
bool SdlAudioBackend::OpenMixer(std::string* driver) {
  if (OpenDevice()) {
    *driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?";
    return true;
  }
  // No device (a server without sound, a headless machine): play to nothing, in time.
  LogWarning(std::string("No sound device (") + SDL_GetError() + "); sound goes to SDL's dummy driver");
  if (SDL_AudioInit("dummy") != 0 || !OpenDevice()) {
    LogError(std::string("Sound could not start at all: ") + SDL_GetError());
    return false;
  }
  *driver = "dummy";
  return true;
}

// Normally runs on its own thread. The results are written before m_openerDone is stored with
// release order, and FinishOpening reads them after an acquire load or after joining the thread.
// Each way out has to set the flag, or Update would go on waiting.
int SDLCALL SdlAudioBackend::OpenOnWorker(void* self) {
  auto* b = static_cast<SdlAudioBackend*>(self);
  if (std::string error; !mixer::Load(&error)) {
    LogError("Sound could not start at all: " + error);
    b->m_openerDone.store(true, std::memory_order_release);
    return 0;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("SDL audio did not start (") + SDL_GetError() + "); trying the dummy driver");
    // Override priority is needed to win over a driver named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      LogError(std::string("Sound could not start at all: ") + SDL_GetError());
      b->m_openerDone.store(true, std::memory_order_release);
      return 0;
    }
  }
  b->m_ownsSubsystem = true;
  const std::string& wanted = b->m_wantedDriver;
  const char* current = SDL_GetCurrentAudioDriver();
  // Switches only when a driver was asked for and another is running. Failure here is not final,
  // because OpenMixer still tries to open a device and falls back to the dummy driver.
  if (!wanted.empty() && (!current || wanted != current) && SDL_AudioInit(wanted.c_str()) != 0) {
    LogWarning("Audio driver " + wanted + " did not start: " + SDL_GetError());
  }
  b->m_openerOk = OpenMixer(&b->m_openerDriver);
  b->m_openerDone.store(true, std::memory_order_release);
  return 0;
}

// The device may still be opening when this returns; WaitForDevice tells whether it came.
std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const char* driver) {
  std::unique_ptr<SdlAudioBackend> backend = OpenLater(driver);
  backend->StartOpening();
  return backend;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::OpenLater(const char* driver) {
  auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
  backend->m_wantedDriver = driver ? driver : "";
  return backend;
}

void SdlAudioBackend::StartOpening() {
  if (m_started) return;
  m_started = true;
  m_opener = SDL_CreateThread(OpenOnWorker, "sound-open", this);
  if (!m_opener) OpenOnWorker(this);  // no thread to be had: open here
  // Voices played before this point had no samples made, since Play orders them only once opening
  // has started.
  for (const auto& [id, v] : m_voices) MakeSamples(v.clip);
}

void SdlAudioBackend::MakeSamples(const AudioClipPtr& clip) {
  // One job per clip at a time, however many voices share it.
  if (clip->IsReady() || m_making.count(clip.get())) return;
  // Made away from the frame; the voice starts in the Update that finds them.
  AudioClipPtr keep = clip;
  m_making.emplace(clip.get(), WorkerPool::Shared().Submit([keep] { keep->Prepare(); }));
}

// Turns the worker's outcome into Ready or Failed, once. With `wait` it also starts an opening
// that was put off and blocks until the thread ends; without it, it returns at once while the
// worker is busy.
void SdlAudioBackend::FinishOpening(bool wait) {
  if (m_state != State::Opening) return;
  if (wait) StartOpening();
  if (!wait && !m_openerDone.load(std::memory_order_acquire)) return;
  if (m_opener) SDL_WaitThread(m_opener, nullptr);
  m_opener = nullptr;
  if (!m_openerOk) {
    m_state = State::Failed;
    m_driver = "none";
    // Voices that were waiting for the device are dropped, and Play returns 0 from now on.
    m_voices.clear();
    return;
  }
  m_state = State::Ready;
  m_driver = m_openerDriver;
  m_channelCount = Mixer().AllocateChannels(kFirstChannels);
  m_owner.assign(static_cast<size_t>(m_channelCount), 0);
  // Removals counted so far are taken as seen, so that only later ones make Update reopen.
  m_seenRemovals = g_removals.load();
  SDL_AddEventWatch(WatchDeviceRemoval, nullptr);
  if (m_devicePaused) Mixer().Pause(-1);
  LogInfo("Sound on SDL's " + m_driver + " driver");
}

bool SdlAudioBackend::WaitForDevice() {
  FinishOpening(true);
  // Starts the voices whose samples are ready before the caller goes on.
  Update();
  return m_state == State::Ready;
}

SdlAudioBackend::~SdlAudioBackend() {
  // The worker writes into this object, so it must have ended before anything is torn down.
  if (m_opener) SDL_WaitThread(m_opener, nullptr);
  // The second case is a device that the worker opened but no Update collected; it has to be
  // closed as well. Channels are halted before their chunks are freed, and the chunks go before
  // the mixer closes.
  if (m_state == State::Ready || (m_state == State::Opening && m_openerOk)) {
    SDL_DelEventWatch(WatchDeviceRemoval, nullptr);
    Mixer().HaltChannel(-1);
    FreeChunks();
    Mixer().CloseAudio();
  }
  // Samples still being made finish on their worker (the job keeps the clip).
  m_making.clear();
  if (m_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

uint64_t SdlAudioBackend::NowMs() const { return SDL_GetTicks64(); }

// Returns the cached chunk for a clip or builds one. The entry holds the clip, so its address
// stays a unique key and samples read in place stay alive as long as the chunk.
SdlAudioBackend::Chunk* SdlAudioBackend::ChunkFor(const AudioClipPtr& clip) {
  auto it = m_chunks.find(clip.get());
  if (it != m_chunks.end()) return &it->second;
  Chunk c;
  c.clip = clip;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mixer().QuerySpec(&freq, &format, &channels);
  if (freq == kFrequency && format == kFormat && channels == kChannels) {
    // The mixer's own format: the chunk reads the samples in place, no conversion at play time.
    const std::span<const int16_t> own = clip->Int16Samples();
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (clip->Channels() == 2 && !own.empty()) {
      data = const_cast<Uint8*>(reinterpret_cast<const Uint8*>(own.data()));  // read only
      bytes = static_cast<Uint32>(own.size_bytes());
    } else {
      // The chunk points into this buffer. Moving `c` into the map below hands the buffer over
      // without relocating it, so the pointer stays good.
      c.pcm = clip->ToInt16(2);
      data = reinterpret_cast<Uint8*>(c.pcm.data());
      bytes = static_cast<Uint32>(c.pcm.size() * sizeof(int16_t));
    }
    c.chunk = Mixer().QuickLoad_RAW(data, bytes);
  } else {
    // Another device format: let SDL convert from a WAV image in memory.
    // (The mixer converts into a buffer of its own, so the image can go at once.)
    const std::vector<uint8_t> wav = EncodeWav(*clip);
    // The final 1 makes the mixer close the memory stream; `wav` itself must last until the call
    // returns.
    c.chunk = Mixer().LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  }
  if (!c.chunk) {
    LogError("Sound '" + clip->Name() + "' could not be loaded: " + Mix_GetError());
    return nullptr;
  }
  return &m_chunks.emplace(clip.get(), std::move(c)).first->second;
}

int SdlAudioBackend::FreeChannel() {
  for (int ch = 0; ch < m_channelCount; ++ch) {
    // A channel still fading out after a stop is busy until the mixer halts it.
    if (m_owner[ch] == 0 && !Mixer().Playing(ch)) return ch;
  }
  // All are busy: with 16 channels the mixer is asked for 24, and the first new one is number 16.
  // If it grants no more, the answer is -1.
  const int first = m_channelCount;
  m_channelCount = Mixer().AllocateChannels(m_channelCount + kMoreChannels);
  m_owner.resize(static_cast<size_t>(m_channelCount), 0);
  return first < m_channelCount ? first : -1;
}

// v.channel and m_owner are set only on success. On false the callers drop the voice, which
// therefore leaves no trace in m_owner.
bool SdlAudioBackend::StartChannel(VoiceId id, Voice& v) {
  Chunk* c = ChunkFor(v.clip);
  if (!c) return false;
  const int ch = FreeChannel();
  if (ch < 0) {
    LogError("No free sound channel for '" + v.clip->Name() + "'");
    return false;
  }
  // Set before playing, so that the first samples do not sound at the volume of the channel's
  // previous voice.
  Mixer().Volume(ch, MixVolume(v.gain));
  if (Mixer().PlayChannelTimed(ch, c->chunk, v.loop ? -1 : 0, -1) < 0) {
    LogError("Sound '" + v.clip->Name() + "' could not play: " + Mix_GetError());
    return false;
  }
  // Pausing works on a channel that is playing, hence after the start.
  if (m_devicePaused || v.held) Mixer().Pause(ch);
  v.channel = ch;
  m_owner[ch] = id;
  return true;
}

// Returns 0 when there is nothing to play or sound has failed. A voice that cannot start yet still
// gets its id and can be stopped, held or given a new gain while it waits.
VoiceId SdlAudioBackend::Play(const AudioClipPtr& clip, float gain, bool loop) {
  if (!clip || clip->Frames() == 0 || m_state == State::Failed) return 0;
  const VoiceId id = m_next++;
  Voice v;
  v.clip = clip;
  v.gain = gain;
  v.loop = loop;
  // While the device is paused the clock stands at m_pausedAtMs. Paused at 1000, played at 3000
  // and resumed at 5000, the voice starts at 1000 + 4000 = 5000, the moment it is first heard.
  v.startMs = m_devicePaused ? m_pausedAtMs : NowMs();
  if (clip->IsReady()) {
    if (m_state == State::Ready && !StartChannel(id, v)) return 0;
  } else if (m_started) {
    MakeSamples(clip);
  }
  m_voices.emplace(id, std::move(v));
  return id;
}

void SdlAudioBackend::Stop(VoiceId voice) {
  auto it = m_voices.find(voice);
  if (it == m_voices.end()) return;
  const int ch = it->second.channel;
  if (ch >= 0) {
    // The voice is forgotten now although the channel may fade on; FreeChannel asks the mixer as
    // well and will not hand it out early.
    m_owner[ch] = 0;
    // A held channel would never finish its fade; it stops at once (it is silent anyway).
    if (m_devicePaused || it->second.held || Mixer().Paused(ch)) {
      Mixer().HaltChannel(ch);
    } else {
      Mixer().FadeOutChannel(ch, kStopFadeMs);
    }
  }
  m_voices.erase(it);
}

void SdlAudioBackend::SetGain(VoiceId voice, float gain) {
  auto it = m_voices.find(voice);
  if (it == m_voices.end()) return;
  it->second.gain = gain;
  if (it->second.channel >= 0) Mixer().Volume(it->second.channel, MixVolume(gain));
}

void SdlAudioBackend::SetVoicePaused(VoiceId voice, bool paused) {
  auto it = m_voices.find(voice);
  if (it == m_voices.end() || it->second.held == paused) return;
  Voice& v = it->second;
  const uint64_t now = m_devicePaused ? m_pausedAtMs : NowMs();
  if (paused) {
    v.heldMs = now;
  } else {
    // Moves the start by the time held: started at 1000, held at 3000 and released at 8000, it
    // becomes 6000, and the position is 2 seconds again.
    v.startMs += now - v.heldMs;
  }
  v.held = paused;
  // With the whole device paused only the flag and times change; SetDevicePaused sorts out the
  // channels on resuming.
  if (v.channel >= 0 && !m_devicePaused) {
    if (paused) {
      Mixer().Pause(v.channel);
    } else {
      Mixer().Resume(v.channel);
    }
  }
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  auto it = m_voices.find(voice);
  if (it == m_voices.end()) return false;
  // Waiting for its samples counts as playing: it was asked to play and will.
  return it->second.channel < 0 || Mixer().Playing(it->second.channel) != 0;
}

double SdlAudioBackend::Position(VoiceId voice) const {
  auto it = m_voices.find(voice);
  if (it == m_voices.end() || it->second.channel < 0) return 0;
  const Voice& v = it->second;
  const uint64_t now = v.held ? v.heldMs : (m_devicePaused ? m_pausedAtMs : NowMs());
  // The times are unsigned, so the inner min turns a start later than `now` into 0 instead of a
  // huge number.
  double seconds = static_cast<double>(now - std::min(now, v.startMs)) / 1000.0;
  const double length = v.clip->Length();
  // A 2 second loop that has run for 5 seconds stands at 1 second.
  if (v.loop && length > 0) seconds = std::fmod(seconds, length);
  return std::min(seconds, length);
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
  auto it = m_voices.find(voice);
  return it == m_voices.end() ? -1 : it->second.channel;
}

void SdlAudioBackend::SetDevicePaused(bool paused) {
  if (paused == m_devicePaused) return;
  const bool ready = m_state == State::Ready;
  if (paused) {
    m_pausedAtMs = NowMs();
    if (ready) Mixer().Pause(-1);
  } else {
    const uint64_t away = NowMs() - m_pausedAtMs;
    if (ready) Mixer().Resume(-1);
    for (auto& [id, v] : m_voices) {
      // Resume(-1) woke the held voices too, so they are paused again. Their heldMs moves along
      // with startMs, which keeps the position unchanged.
      if (v.held) {
        v.heldMs += away;
        if (v.channel >= 0 && ready) Mixer().Pause(v.channel);
      }
      v.startMs += away;
    }
  }
  m_devicePaused = paused;
}

void SdlAudioBackend::Update() {
  FinishOpening(false);
  if (m_state != State::Ready) return;
  // Several removals between two updates lead to a single reopening.
  if (const int removals = g_removals.load(); removals != m_seenRemovals) {
    m_seenRemovals = removals;
    Reopen();
  }
  // Voices whose samples have come: start them now, from their beginning.
  for (auto it = m_voices.begin(); it != m_voices.end();) {
    Voice& v = it->second;
    if (v.channel < 0 && v.clip->IsReady()) {
      // The clock restarts here, so time spent waiting does not count as played.
      v.startMs = m_devicePaused ? m_pausedAtMs : NowMs();
      if (!StartChannel(it->first, v)) {
        it = m_voices.erase(it);
        continue;
      }
    }
    ++it;
  }
  for (auto it = m_making.begin(); it != m_making.end();) {
    it = it->second.Ready() ? m_making.erase(it) : std::next(it);
  }
  // Forget voices that played to their end.
  for (auto it = m_voices.begin(); it != m_voices.end();) {
    const int ch = it->second.channel;
    // The mixer reports a paused channel as playing, so paused voices are not taken for finished
    // ones.
    if (ch >= 0 && !Mixer().Playing(ch)) {
      m_owner[ch] = 0;
      it = m_voices.erase(it);
    } else {
      ++it;
    }
  }
  // About every two seconds at 60 updates a second.
  if (++m_frames % 120 == 0) ReleaseUnusedChunks();
}

void SdlAudioBackend::ReleaseUnusedChunks() {
  for (auto it = m_chunks.begin(); it != m_chunks.end();) {
    // Only we hold the clip, and no channel (a fading one included) reads the chunk.
    bool used = it->second.clip.use_count() > 1;
    // Freeing a chunk stops any channel playing it, which would cut a fade short. GetChunk may
    // still name the last chunk of a finished channel, so Playing is asked first.
    for (int ch = 0; ch < m_channelCount && !used; ++ch) {
      used = Mixer().Playing(ch) && Mixer().GetChunk(ch) == it->second.chunk;
    }
    if (used) {
      ++it;
      continue;
    }
    Mixer().FreeChunk(it->second.chunk);
    it = m_chunks.erase(it);
  }
}

// The channels must be halted beforehand, as both callers do.
void SdlAudioBackend::FreeChunks() {
  for (auto& [clip, c] : m_chunks) Mixer().FreeChunk(c.chunk);
  m_chunks.clear();
}

// Cuts off without a fade, fading channels included. Chunks stay cached for the next Play.
void SdlAudioBackend::StopAll() {
  if (m_state == State::Ready) Mixer().HaltChannel(-1);
  std::fill(m_owner.begin(), m_owner.end(), 0);
  m_voices.clear();
}

void SdlAudioBackend::Reopen() {
  LogWarning("The sound device went away; reopening the sound");
  ++m_reopens;
  Mixer().HaltChannel(-1);
  // Chunks were made for the old device's format, and the new one may differ; ChunkFor builds them
  // again on demand.
  FreeChunks();
  Mixer().CloseAudio();
  if (!OpenMixer(&m_driver)) {
    // Nothing opens: the voices are gone; later plays fail quietly until a restart.
    m_voices.clear();
    m_channelCount = 0;
    m_owner.clear();
    return;
  }
  m_channelCount = Mixer().AllocateChannels(std::max(m_channelCount, kFirstChannels));
  m_owner.assign(static_cast<size_t>(m_channelCount), 0);
  if (m_devicePaused) Mixer().Pause(-1);
  for (auto it = m_voices.begin(); it != m_voices.end();) {
    Voice& v = it->second;
    // Loops start over and waiting voices go on waiting, but a one-shot that was already sounding
    // is dropped rather than repeated.
    const bool restart = v.loop || v.channel < 0;
    const bool waiting = v.channel < 0;
    // The old number means nothing on the reopened mixer.
    v.channel = -1;
    if (!restart || (!waiting && !StartChannel(it->first, v))) {
      it = m_voices.erase(it);
      continue;
    }
    // A restarted loop counts from now; a waiting voice gets its start time in Update.
    if (!waiting) v.startMs = m_devicePaused ? m_pausedAtMs : NowMs();
    ++it;
  }
  LogInfo("Sound on SDL's " + m_driver + " driver");
}

}  // namespace engine
