// Audio sources on the null backend: exact timing on the engine clock, looping, stopping,
// muting, the background pause, and sounds that go on across scene loads. Also the clip and its
// WAV form.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/log.hpp"
#include "engine/platform/null/null_audio.hpp"
#include "engine/platform/sdl/sdl_audio.hpp"
#include "engine/runtime.hpp"

namespace engine {
namespace {

constexpr int64_t kStep = 10000;  // 10 ms frames keep the arithmetic of the timing exact

/// A mono clip of `seconds` (a whole number of frames at 44100).
AudioClipPtr Tone(double seconds, const char* name = "tone") {
  const size_t frames = static_cast<size_t>(seconds * AudioClip::kSampleRate + 0.5);
  return AudioClip::FromFloat(name, std::vector<float>(frames, 0.25f), 1);
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogEcho(false);
    Runtime::Get().Reset();
    Runtime::Get().AddSystem(&AudioSystem::Get());
    AudioSystem::Get().SetBackend(nullptr);
  }
  void TearDown() override {
    Runtime::Get().Reset();
    Runtime::Get().RemoveSystem(&AudioSystem::Get());
  }
  NullAudioBackend& Null() { return static_cast<NullAudioBackend&>(AudioSystem::Get().Backend()); }
  AudioSource* MakeSource(AudioClipPtr clip, GameObject* parent = nullptr) {
    AudioSource* s = CreateObject("Source", parent)->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    return s;
  }
  void Step(int n = 1, int64_t micros = kStep) {
    for (int i = 0; i < n; ++i) Runtime::Get().Step(micros);
  }
};

TEST_F(AudioTest, PlaysExactlyForTheClipsLength) {
  Step(3);  // start away from time 0
  AudioSource* s = MakeSource(Tone(0.05));
  s->Play();
  const int64_t t = Runtime::Get().TimeMicros();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  Step(4);  // t + 40 ms
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.04f, 1e-6);
  Step(1);  // t + 50 ms: the clip's end
  EXPECT_EQ(Runtime::Get().TimeMicros(), t + 50000);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  EXPECT_EQ(AudioSystem::Get().ActiveSourceCount(), 0) << "the ended voice is forgotten";

  // Playing a clip whose length is not a whole number of microseconds: 1 frame = 22.67 µs.
  s->clip = AudioClip::FromFloat("one", {0.1f}, 1);
  s->Play();
  Runtime::Get().Step(22);
  EXPECT_TRUE(s->isPlaying());
  Runtime::Get().Step(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayRestartsLoopRepeatsStopEnds) {
  AudioSource* s = MakeSource(Tone(0.05));
  s->Play();
  Step(3);
  s->Play();  // a playing source starts again from the beginning
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  Step(4);
  EXPECT_TRUE(s->isPlaying()) << "the restart counts from the second Play";

  s->loop = true;
  s->Play();
  Step(12);  // 120 ms of a 50 ms clip
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.02f, 1e-6);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Null().VoiceCount(), 0);
  s->Stop();  // stopping a stopped source is harmless
}

TEST_F(AudioTest, MuteAndVolumeReachTheOutputWithoutTouchingTheTiming) {
  AudioSource* a = MakeSource(Tone(0.05));
  AudioSource* b = MakeSource(Tone(0.05));
  a->volume = 0.5f;
  b->mute = true;
  a->Play();
  b->Play();
  EXPECT_FLOAT_EQ(Null().Gain(a->voice()), 0.5f);
  EXPECT_FLOAT_EQ(Null().Gain(b->voice()), 0.0f);
  Step(2);
  a->mute = true;
  b->mute = false;
  b->volume = 3;  // clamped
  Step(1);
  EXPECT_FLOAT_EQ(Null().Gain(a->voice()), 0.0f);
  EXPECT_FLOAT_EQ(Null().Gain(b->voice()), 1.0f);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
  EXPECT_NEAR(a->time(), 0.03f, 1e-6);
  EXPECT_FLOAT_EQ(a->time(), b->time());
  Step(1);
  EXPECT_TRUE(b->isPlaying());
  Step(1);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
}

TEST_F(AudioTest, NothingPlaysWithoutAClipOrOnAnInactiveObject) {
  AudioSource* none = MakeSource(nullptr);
  none->Play();
  EXPECT_FALSE(none->isPlaying());
  AudioSource* empty = MakeSource(AudioClip::FromFloat("empty", {}, 1));
  empty->loop = true;
  empty->Play();
  EXPECT_FALSE(empty->isPlaying());

  AudioSource* s = MakeSource(Tone(1.0));
  s->gameObject()->SetActive(false);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  s->gameObject()->SetActive(true);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  s->gameObject()->SetActive(false);  // deactivation stops the sound
  s->gameObject()->SetActive(true);
  EXPECT_FALSE(s->isPlaying());

  s->Play();
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Null().StartedClips().size(), 2u);
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenTheSceneWakes) {
  Runtime::Get().RegisterScene("AudioScene", [] {
    AudioSource* s = CreateObject("Music")->AddComponent<AudioSource>();
    s->clip = Tone(1.0, "music");
    s->playOnAwake = true;
    s->loop = true;
  });
  ASSERT_TRUE(Runtime::Get().LoadSceneNow("AudioScene"));
  AudioSource* s = Find("Music")->GetComponent<AudioSource>();
  EXPECT_TRUE(s->isPlaying());
  Step(150);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, PersistentSourcesPlayOnAcrossSceneLoads) {
  Runtime::Get().RegisterScene("A", [] {});
  Runtime::Get().RegisterScene("B", [] {});
  ASSERT_TRUE(Runtime::Get().LoadSceneNow("A"));
  GameObject* keeper = CreateObject("Keeper");
  AudioSource* kept = MakeSource(Tone(1.0), keeper);
  kept->loop = true;
  Runtime::Get().DontDestroyOnLoad(keeper);
  AudioSource* local = MakeSource(Tone(1.0));
  kept->Play();
  local->Play();
  Step(10);
  const float before = kept->time();
  LoadScene("B");
  Step(1);  // the load happens at the end of this frame
  ASSERT_EQ(Runtime::Get().ActiveSceneName(), "B");
  EXPECT_EQ(Null().VoiceCount(), 1) << "the scene's own source went with its scene";
  Ref<AudioSource> ref(kept);
  ASSERT_TRUE(ref);
  EXPECT_TRUE(kept->isPlaying());
  EXPECT_NEAR(kept->time(), before + 0.01f, 1e-6) << "no restart, no skip";
  Step(200);  // past the clip's length: the loop goes on
  EXPECT_TRUE(kept->isPlaying());
}

TEST_F(AudioTest, BackgroundHoldsEverySound) {
  AudioSource* s = MakeSource(Tone(0.05));
  s->Play();
  Step(2);
  Runtime::Get().PushInput({InputType::Pause, {}});
  Step(1);
  EXPECT_TRUE(AudioSystem::Get().ApplicationPaused());
  const float held = s->time();
  Step(20);  // far past the clip's end in engine time
  EXPECT_TRUE(s->isPlaying()) << "time in the background does not count";
  EXPECT_FLOAT_EQ(s->time(), held);
  AudioSource* late = MakeSource(Tone(0.05));
  late->Play();  // started in the background: starts held
  Step(3);
  EXPECT_FLOAT_EQ(late->time(), 0.0f);

  // The frame that notices the pause still counted (30 ms played), the one that notices the
  // return does not: both sounds go on from where they were held.
  Runtime::Get().PushInput({InputType::Resume, {}});
  Step(1);
  EXPECT_FALSE(AudioSystem::Get().ApplicationPaused());
  EXPECT_NEAR(s->time(), 0.03f, 1e-6);
  EXPECT_FLOAT_EQ(late->time(), 0.0f);
  Step(2);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(late->isPlaying());
  EXPECT_NEAR(late->time(), 0.02f, 1e-6);

  // The engine's pause notification alone (no input) holds the sounds too, through the sources.
  Runtime::Get().NotifyPause(true);
  EXPECT_TRUE(AudioSystem::Get().ApplicationPaused());
  Runtime::Get().NotifyPause(false);
  EXPECT_FALSE(AudioSystem::Get().ApplicationPaused());
}

TEST_F(AudioTest, PauseHoldsOneSource) {
  AudioSource* s = MakeSource(Tone(0.05));
  s->Play();
  Step(2);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  Step(10);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.02f, 1e-6);
  Step(3);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ResetForgetsEverything) {
  AudioSource* s = MakeSource(Tone(1.0));
  s->loop = true;
  s->Play();
  Runtime::Get().PushInput({InputType::Pause, {}});
  Step(1);
  Runtime::Get().Reset();
  EXPECT_EQ(Null().VoiceCount(), 0);
  EXPECT_FALSE(AudioSystem::Get().ApplicationPaused());
  AudioSource* again = MakeSource(Tone(1.0));
  again->Play();
  Step(1);
  EXPECT_NEAR(again->time(), 0.01f, 1e-6);
}

TEST(AudioClipTest, ChecksItsShapeAndConvertsToPcm) {
  SetLogEcho(false);
  LogCapture log;
  EXPECT_EQ(AudioClip::FromFloat("bad", {0, 0, 0}, 3), nullptr);
  EXPECT_EQ(AudioClip::FromFloat("odd", {0, 0, 0}, 2), nullptr);
  EXPECT_EQ(AudioClip::FromInt16("rate", {0, 0}, 1, 22050), nullptr);
  EXPECT_EQ(log.Count("Audio clip"), 3);

  AudioClipPtr mono = AudioClip::FromFloat("mono", {0.0f, 1.5f, -1.0f, 0.5f}, 1);
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->Frames(), 4);
  EXPECT_NEAR(mono->Length(), 4.0 / 44100, 1e-12);
  EXPECT_EQ(mono->ToInt16(2), (std::vector<int16_t>{0, 0, 32767, 32767, -32767, -32767, 16384, 16384}));
  AudioClipPtr stereo = AudioClip::FromInt16("stereo", {100, 300, -200, -400}, 2);
  EXPECT_EQ(stereo->Frames(), 2);
  EXPECT_EQ(stereo->ToInt16(1), (std::vector<int16_t>{200, -300}));

  const std::vector<uint8_t> wav = EncodeWav(*stereo);
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(wav[22], 2);                                  // channels
  EXPECT_EQ(wav[24] | (wav[25] << 8), 44100);             // rate
  EXPECT_EQ(wav[34], 16);                                 // bits
  EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
  EXPECT_EQ(static_cast<int16_t>(wav[44] | (wav[45] << 8)), 100);
  EXPECT_EQ(static_cast<int16_t>(wav[50] | (wav[51] << 8)), -400);
}

// ---- The SDL mixer on SDL's "disk" driver: it mixes as fast as it can into /dev/null, so a
// clip's end comes in milliseconds and what was mixed can be looked at. ----

std::atomic<int> g_mixedPeak{0};       // largest sample the mixer put out since the last reset
std::atomic<int64_t> g_mixedFrames{0};  // frames the mixer put out

void SDLCALL RecordMix(void*, Uint8* stream, int len) {
  const auto* s = reinterpret_cast<const int16_t*>(stream);
  int peak = 0;
  for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  int old = g_mixedPeak.load();
  while (peak > old && !g_mixedPeak.compare_exchange_weak(old, peak)) {
  }
  g_mixedFrames.fetch_add(len / 4);
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogEcho(false);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    backend = SdlAudioBackend::Open("disk");
    ASSERT_TRUE(backend);
    // A voice asked for while the device is still opening starts once it is open.
    early = backend->Play(Tone(0.1), 1, true);
    EXPECT_NE(early, 0u);
    EXPECT_TRUE(backend->IsPlaying(early));
    ASSERT_TRUE(backend->WaitForDevice());
    ASSERT_STREQ(backend->Name(), "disk");
    const int ch = backend->ChannelOf(early);
    EXPECT_GE(ch, 0);
    backend->Stop(early);
    EXPECT_TRUE(WaitFor([&] { return !Mix_Playing(ch); })) << "the stop's short fade ends";
    Mix_SetPostMix(RecordMix, nullptr);
  }
  void TearDown() override {
    if (backend) Mix_SetPostMix(nullptr, nullptr);
    backend.reset();
  }
  /// Runs the backend's frame work until `done` (at most 10 s of wall time: a loaded machine
  /// can hold the mixer's thread back for a while).
  bool WaitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      backend->Update();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  /// Lets the mixer put out `seconds` of sound, then returns the loudest sample of it.
  int MixedPeak(double seconds) {
    const int64_t target = g_mixedFrames.load() + static_cast<int64_t>(seconds * 44100);
    EXPECT_TRUE(WaitFor([&] { return g_mixedFrames.load() > target; }));
    g_mixedPeak = 0;
    const int64_t again = g_mixedFrames.load() + static_cast<int64_t>(seconds * 44100);
    EXPECT_TRUE(WaitFor([&] { return g_mixedFrames.load() > again; }));
    return g_mixedPeak.load();
  }
  std::unique_ptr<SdlAudioBackend> backend;
  VoiceId early = 0;
};

TEST_F(SdlAudioTest, ChannelsPlayAtTheirVolumeAndEnd) {
  // Long enough to be still playing at the next line even when this thread is held back.
  const VoiceId v = backend->Play(Tone(1.0), 0.5f, false);
  ASSERT_NE(v, 0u);
  const int ch = backend->ChannelOf(v);
  ASSERT_GE(ch, 0);
  EXPECT_EQ(Mix_Volume(ch, -1), 64);
  EXPECT_TRUE(backend->IsPlaying(v));
  EXPECT_TRUE(WaitFor([&] { return !backend->IsPlaying(v); })) << "a one-shot ends by itself";
  EXPECT_EQ(backend->ChannelOf(v), -1) << "and is forgotten";

  // Each playing voice has a channel of its own; more are made when all are busy.
  std::vector<VoiceId> many;
  for (int i = 0; i < 20; ++i) many.push_back(backend->Play(Tone(0.5), 1, true));
  std::vector<int> channels;
  for (VoiceId id : many) channels.push_back(backend->ChannelOf(id));
  std::sort(channels.begin(), channels.end());
  EXPECT_EQ(std::unique(channels.begin(), channels.end()), channels.end());
  EXPECT_GE(backend->ChannelCount(), 20);
  backend->StopAll();
  for (VoiceId id : many) EXPECT_FALSE(backend->IsPlaying(id));
}

TEST_F(SdlAudioTest, LoopsUntilStoppedAndMuteSilencesTheMix) {
  AudioSystem::Get().SetBackend(std::move(backend));
  auto* sdl = static_cast<SdlAudioBackend*>(&AudioSystem::Get().Backend());
  Runtime::Get().Reset();
  AudioSource* s = CreateObject("Source")->AddComponent<AudioSource>();
  s->clip = Tone(0.05);
  s->loop = true;
  s->Play();
  const VoiceId v = s->voice();
  auto wait = [&](double seconds) {
    const int64_t target = g_mixedFrames.load() + static_cast<int64_t>(seconds * 44100);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (g_mixedFrames.load() < target && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(g_mixedFrames.load(), target) << "the mixer stalled";
  };
  wait(0.5);  // ten times the clip
  AudioSystem::Get().Animate(0);
  EXPECT_TRUE(s->isPlaying());
  {
    g_mixedPeak = 0;
    wait(0.1);
    EXPECT_NEAR(g_mixedPeak.load(), 0.25 * 32767, 200) << "the tone is in the mix";
  }
  s->mute = true;
  AudioSystem::Get().Animate(0);  // the frame's audio step hands the mute over
  EXPECT_EQ(Mix_Volume(sdl->ChannelOf(v), -1), 0);
  wait(0.1);
  g_mixedPeak = 0;
  wait(0.1);
  EXPECT_EQ(g_mixedPeak.load(), 0) << "muted, yet still playing";
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  Runtime::Get().Reset();
  Mix_SetPostMix(nullptr, nullptr);
  AudioSystem::Get().SetBackend(nullptr);
}

TEST(SdlAudioLater, NothingOpensOrIsMadeBeforeStartOpening) {
  SetLogEcho(false);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  std::unique_ptr<SdlAudioBackend> later = SdlAudioBackend::OpenLater("disk");
  std::atomic<int> made{0};
  AudioClipPtr clip = AudioClip::Deferred("later", 2, 441, [&made] {
    ++made;
    return AudioClip::FromInt16("later", std::vector<int16_t>(882, 1000), 2);
  });
  const VoiceId v = later->Play(clip, 1, true);
  EXPECT_TRUE(later->IsPlaying(v)) << "it was asked to play and will";
  for (int i = 0; i < 20; ++i) {
    later->Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_STREQ(later->Name(), "opening");
  EXPECT_EQ(made.load(), 0);
  EXPECT_EQ(later->ChannelOf(v), -1);

  later->StartOpening();
  ASSERT_TRUE(later->WaitForDevice());
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (later->ChannelOf(v) < 0 && std::chrono::steady_clock::now() < until) {
    later->Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GE(later->ChannelOf(v), 0) << "the waiting voice starts once the device is open";
  EXPECT_EQ(made.load(), 1);
}

TEST_F(SdlAudioTest, ADeferredClipStartsWhenItsSamplesAreMade) {
  std::atomic<bool> release{false};
  AudioClipPtr slow = AudioClip::Deferred("slow", 2, 4410, [&release] {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return AudioClip::FromInt16("slow", std::vector<int16_t>(8820, 1000), 2);
  });
  const VoiceId v = backend->Play(slow, 1, true);
  ASSERT_NE(v, 0u);
  EXPECT_TRUE(backend->IsPlaying(v)) << "asked to play: it counts as playing while it waits";
  EXPECT_EQ(backend->ChannelOf(v), -1);
  backend->Update();
  EXPECT_EQ(backend->ChannelOf(v), -1);
  release = true;
  EXPECT_TRUE(WaitFor([&] { return backend->ChannelOf(v) >= 0; }));
  EXPECT_TRUE(backend->IsPlaying(v));
  EXPECT_NEAR(MixedPeak(0.05), 1000, 2);
}

TEST_F(SdlAudioTest, BackgroundHoldsTheChannelsAndALostDeviceIsReopened) {
  const VoiceId music = backend->Play(Tone(0.1), 1, true);
  const VoiceId shortOne = backend->Play(Tone(1.0), 1, false);
  backend->SetDevicePaused(true);
  EXPECT_TRUE(Mix_Paused(backend->ChannelOf(music)));
  const VoiceId late = backend->Play(Tone(0.1), 1, true);
  EXPECT_TRUE(Mix_Paused(backend->ChannelOf(late))) << "started in the background: held";
  EXPECT_EQ(MixedPeak(0.05), 0);
  backend->SetDevicePaused(false);
  EXPECT_FALSE(Mix_Paused(backend->ChannelOf(music)));
  EXPECT_FALSE(Mix_Paused(backend->ChannelOf(late)));
  EXPECT_GT(MixedPeak(0.05), 0);

  LogCapture log;
  SDL_Event e{};
  e.type = SDL_AUDIODEVICEREMOVED;
  e.adevice.iscapture = 0;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  SDL_FlushEvent(SDL_AUDIODEVICEREMOVED);
  backend->Update();
  EXPECT_EQ(backend->ReopenCount(), 1);
  EXPECT_TRUE(log.Contains("reopening"));
  EXPECT_TRUE(backend->IsPlaying(music)) << "the loops start again";
  EXPECT_GE(backend->ChannelOf(music), 0);
  EXPECT_TRUE(backend->IsPlaying(late));
  EXPECT_FALSE(backend->IsPlaying(shortOne)) << "a short sound cut by the change is not replayed";
  EXPECT_GT(MixedPeak(0.05), 0);
}

}  // namespace
}  // namespace engine
