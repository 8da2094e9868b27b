// Benchmarks of the sound: the mixer's work for eight playing sources, the synthesis of the
// music and of the effects, and what the sound manager adds to the first frame.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/log.hpp"
#include "engine/platform/sdl/sdl_audio.hpp"
#include "engine/runtime.hpp"
#include "game/art/sounds.hpp"
#include "game/scenes/sound_content.hpp"
#include "game/services/sound_manager.hpp"

namespace {

std::atomic<int64_t> g_mixedFrames{0};

void SDLCALL CountMixed(void*, Uint8*, int len) { g_mixedFrames.fetch_add(len / 4); }

/// Eight sources at once, as in the busiest moment of the workshop (music, the machine's hum and
/// six effects), mixed by SDL2_mixer. SDL's "disk" driver with no delay runs the mixer's callback
/// back to back into /dev/null, so the wall time per iteration is the cost of mixing one second
/// of sound (1024-frame buffers, 44100 Hz stereo 16-bit); a device needs that once a second.
void BM_Mix8Sources(benchmark::State& state) {
  engine::SetLogEcho(false);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  std::unique_ptr<engine::SdlAudioBackend> backend = engine::SdlAudioBackend::Open("disk");
  if (!backend->WaitForDevice()) {
    state.SkipWithError("SDL's disk audio driver did not open");
    return;
  }
  namespace snd = art::sounds;
  const std::vector<engine::AudioClipPtr> clips = {snd::gameplayMusic(), snd::CottonMachine(), snd::InsertSugar(),
                                                   snd::MachineOn(),     snd::SelectStick(),   snd::Coins(),
                                                   snd::PopUpShow(),     snd::Bite()};
  for (const engine::AudioClipPtr& c : clips) c->Prepare();
  std::vector<engine::VoiceId> voices;
  for (const engine::AudioClipPtr& c : clips) voices.push_back(backend->Play(c, 0.8f, true));
  Mix_SetPostMix(CountMixed, nullptr);
  for (auto _ : state) {
    const int64_t target = g_mixedFrames.load() + 44100;
    while (g_mixedFrames.load() < target) std::this_thread::yield();
  }
  Mix_SetPostMix(nullptr, nullptr);
  int playing = 0;
  for (engine::VoiceId v : voices) playing += backend->IsPlaying(v) ? 1 : 0;
  state.counters["playing"] = playing;
  state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel("per second of sound");
}
BENCHMARK(BM_Mix8Sources)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SynthesizeMusic(benchmark::State& state) {
  for (auto _ : state) {
    engine::AudioClipPtr music = art::sounds::Synthesize("gameplayMusic");
    benchmark::DoNotOptimize(music.get());
  }
}
BENCHMARK(BM_SynthesizeMusic)->Unit(benchmark::kMillisecond);

/// All fifteen effects, one after the other.
void BM_SynthesizeEffects(benchmark::State& state) {
  for (auto _ : state) {
    for (const art::sounds::NamedSound& s : art::sounds::All()) {
      if (std::string_view(s.name) == "gameplayMusic") continue;
      engine::AudioClipPtr clip = art::sounds::Synthesize(s.name);
      benchmark::DoNotOptimize(clip.get());
    }
  }
}
BENCHMARK(BM_SynthesizeEffects)->Unit(benchmark::kMillisecond);

/// What the sound manager adds to a run's first frame without a sound device: building its
/// object with sixteen sources (deferred clips: no samples are made) and its start, which starts
/// the music on the null backend.
void BM_SoundManagerFirstFrame(benchmark::State& state) {
  engine::SetLogEcho(false);
  auto& runtime = engine::Runtime::Get();
  runtime.RegisterScene("AudioBenchBoot", [] { scenes::BuildSoundManager(); });
  engine::AudioSystem::Get().SetBackend(nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    runtime.Reset();
    SoundManager::ResetStatics();
    state.ResumeTiming();
    runtime.LoadSceneNow("AudioBenchBoot");
    runtime.Step(16667);
  }
  runtime.Reset();
  SoundManager::ResetStatics();
}
BENCHMARK(BM_SoundManagerFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
