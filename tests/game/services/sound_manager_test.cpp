// The sound manager and the settings panel: the saved settings at start, what plays while
// effects or music are off, restarts, the delayed popup sound, the music's fade-out, and the
// panel's buttons.
#include "game/services/sound_manager.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/platform/null/null_audio.hpp"
#include "engine/prefs.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/scenes/sound_content.hpp"
#include "game/services/sound_settings.hpp"

namespace {

using engine::AudioSource;

// Runs the sound manager and its settings panel without real audio. A test stores its preferences
// first, because the manager reads them when it starts, in the first frame after its scene loads.
// It then steps the runtime in frames of a sixtieth of a second and reads two things: the state of
// the sources, and the null backend's log of started clips. The settings live in the statics
// soundOn and musicOn, so tests also flip those directly to reach moments the buttons cannot. The
// second fixture adds the panel and a preferences file on disk.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogEcho(false);
    auto& runtime = engine::Runtime::Get();
    runtime.Reset();
    runtime.AddSystem(&engine::AudioSystem::Get());
    // Null() casts whatever backend is in place to the null one without a check, so no other kind
    // may be set here.
    engine::AudioSystem::Get().SetBackend(nullptr);
    engine::Prefs().Reset();
    // The statics outlive the runtime's reset; without this, one test's settings would leak into
    // the next.
    SoundManager::ResetStatics();
    auto device = std::make_unique<engine::NullDevice>();
    // The raw pointer is taken before ownership moves to the engine, and holds only while this
    // device stays set.
    device_ = device.get();
    engine::SetDevice(std::move(device));
    runtime.RegisterScene("SoundBoot", [] { scenes::BuildSoundManager(); });
    runtime.RegisterScene("Elsewhere", [] {});
    // A scene with the settings panel and its two off marks.
    runtime.RegisterScene("SettingsScene", [] {
      engine::GameObject* canvas = scenes::MakeCanvas("Canvas", 0);
      // MarkShown looks the marks up by these names. Press uses the same two strings, but there
      // they name the panel's handlers.
      scenes::MakeImage(canvas, "SoundOnOff", nullptr, {0.5f, 0.5f}, {-200, 0}, {150, 150});
      scenes::MakeImage(canvas, "MusicOnOff", nullptr, {0.5f, 0.5f}, {200, 0}, {150, 150});
      engine::CreateObject("SettingsPanel", canvas)->AddComponent<SoundSettings>();
    });
  }
  void TearDown() override {
    engine::Runtime::Get().Reset();
    engine::Runtime::Get().RemoveSystem(&engine::AudioSystem::Get());
    SoundManager::ResetStatics();
    engine::Prefs().Reset();
  }

  /// Loads the manager's scene and runs its first frame (the manager's start). `musicVolume`,
  /// when given, stands for the volume the scene sets on the music source.
  SoundManager* Boot(float musicVolume = -1) {
    // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which a function
    // returning a pointer cannot do.
    EXPECT_TRUE(engine::Runtime::Get().LoadSceneNow("SoundBoot"));
    SoundManager* m = SoundManager::Instance();
    // This has to happen between the load and the first frame, since the manager's start records
    // the volume it finds as OriginalMusicVolume. A negative argument leaves the scene's own
    // volume.
    if (m && musicVolume >= 0) m->gameplayMusic->volume = musicVolume;
    Frames(1);
    return m;
  }
  void Frames(int n) {
    // 16667 microseconds a frame, so 30 frames are half a second and 60 are one second.
    for (int i = 0; i < n; ++i) engine::Runtime::Get().Step(16667);
  }
  engine::NullAudioBackend& Null() {
    return static_cast<engine::NullAudioBackend&>(engine::AudioSystem::Get().Backend());
  }
  // Counts real starts, muted ones included. A restart counts again, while Play_Sound on a source
  // that is still running adds nothing.
  int Started(const std::string& clip) {
    const auto& log = Null().StartedClips();
    return static_cast<int>(std::count(log.begin(), log.end(), clip));
  }
  /// Every effect source of the manager (all but the music).
  static std::vector<AudioSource*> Effects(SoundManager* m) {
    // Fifteen sources, written out by hand; with the music they make the 16 children the first
    // test counts. A new effect has to be added here and in that count.
    return {m->ButtonClick.Get(),  m->PopUpShow.Get(),   m->PopUpHide.Get(),   m->SelectStick.Get(),
            m->SelectFlavor.Get(), m->SelectDecoration.Get(), m->ShowShelf.Get(), m->CottonMachine.Get(),
            m->EatingCompleted.Get(), m->InsertSugar.Get(), m->Bite.Get(),     m->MachineOn.Get(),
            m->CottonDone.Get(),   m->Coins.Get(),       m->UnlockedDecoration.Get()};
  }
  /// Tries every way of starting an effect.
  static void TryEveryEffect(SoundManager* m) {
    // The longest wait below is 0.4 s, so a caller has to run more than 24 frames before it can
    // say that nothing started.
    m->Play_ButtonClick();
    m->Play_PopUpShow(0.05f);
    m->Play_PopUpHide(0.4f);
    m->Play_Sound(m->SelectStick);
    m->Play_Sound(m->CottonMachine);
    m->StopAndPlay_Sound(m->Bite);
    m->StopAndPlay_Sound(m->SelectDecoration);
  }

  engine::NullDevice* device_ = nullptr;
};

TEST_F(SoundManagerTest, FirstRunStoresEffectsOnAndPlaysTheMusic) {
  SoundManager* m = Boot();
  ASSERT_TRUE(m);
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(engine::Prefs().GetInt("SoundOn", -1), 1);
  EXPECT_FALSE(engine::Prefs().HasKey("MusicOn")) << "only the effects key is written at start";
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_EQ(SoundManager::musicOn, 1);
  EXPECT_TRUE(m->gameplayMusic->isPlaying());
  EXPECT_TRUE(m->gameplayMusic->loop);
  EXPECT_TRUE(m->CottonMachine->loop);
  EXPECT_FLOAT_EQ(m->OriginalMusicVolume, m->gameplayMusic->volume);
  for (AudioSource* s : Effects(m)) {
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->clip) << s->gameObject()->Name();
    EXPECT_EQ(s->clip->Name(), s->gameObject()->Name()) << "each child is named after its field and clip";
    EXPECT_FALSE(s->mute);
    EXPECT_FALSE(s->isPlaying());
  }
  EXPECT_EQ(m->gameObject()->ChildCount(), 16);
  EXPECT_TRUE(device_->keepScreenOn);

  // One manager for the whole run: it and its music go on through later scenes.
  engine::LoadScene("Elsewhere");
  // The assertion on the scene's name makes sure the switch has really happened; otherwise the
  // checks after it would prove nothing.
  Frames(2);
  ASSERT_EQ(engine::Runtime::Get().ActiveSceneName(), "Elsewhere");
  EXPECT_EQ(SoundManager::Instance(), m);
  EXPECT_TRUE(m->gameplayMusic->isPlaying());
  // Still one start: the music was carried over, not begun again in the new scene.
  EXPECT_EQ(Started("gameplayMusic"), 1);
}

TEST_F(SoundManagerTest, StoredEffectsOffMutesEverythingAndStartsNoEffect) {
  engine::Prefs().SetInt("SoundOn", 0);
  SoundManager* m = Boot();
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_EQ(engine::Prefs().GetInt("SoundOn", -1), 0);
  // Walks the children and not Effects(), so that the music source is covered too.
  for (const auto& child : m->gameObject()->Children()) {
    EXPECT_TRUE(child->GetComponent<AudioSource>()->mute) << child->Name();
  }
  TryEveryEffect(m);
  Frames(60);
  // Compares the whole log, so even an effect started under the mute would fail here.
  EXPECT_EQ(Null().StartedClips(), std::vector<std::string>{"gameplayMusic"})
      << "the music is one of the children: it runs, muted";
  EXPECT_TRUE(m->gameplayMusic->mute);
}

TEST_F(SoundManagerTest, StoredMusicOffNeverStartsTheMusic) {
  engine::Prefs().SetInt("MusicOn", 0);
  SoundManager* m = Boot();
  EXPECT_EQ(SoundManager::musicOn, 0);
  EXPECT_FALSE(m->IsSequenceRunning("FadeOut")) << "Stop_Music does nothing while music is off";
  m->Stop_Music();
  m->Play_Music();
  EXPECT_FALSE(m->IsSequenceRunning("FadeOut"));
  Frames(30);
  // Neither the manager's start nor the explicit Play_Music may start the clip while the setting
  // is off.
  EXPECT_EQ(Started("gameplayMusic"), 0);
  EXPECT_FALSE(m->gameplayMusic->isPlaying());
  EXPECT_FLOAT_EQ(m->gameplayMusic->volume, m->OriginalMusicVolume);
  m->Play_ButtonClick();
  EXPECT_TRUE(m->ButtonClick->isPlaying()) << "effects stay on";
}

TEST_F(SoundManagerTest, PlaySoundLetsItRunStopAndPlayStartsOver) {
  SoundManager* m = Boot();
  AudioSource* done = m->CottonDone.Get();
  m->Play_Sound(done);
  Frames(30);
  m->Play_Sound(done);
  // 30 frames are 0.5 s; a second Play_Sound that restarted the clip would show 0 here.
  EXPECT_NEAR(done->time(), 0.5f, 0.01f) << "still the first play";
  m->StopAndPlay_Sound(done);
  EXPECT_TRUE(done->isPlaying());
  EXPECT_FLOAT_EQ(done->time(), 0.0f);
  // One start from the first Play_Sound and one from StopAndPlay_Sound; the Play_Sound in between
  // added none.
  EXPECT_EQ(Started("CottonDone"), 2);

  m->Play_ButtonClick();
  Frames(2);
  m->Play_ButtonClick();  // the click restarts
  EXPECT_FLOAT_EQ(m->ButtonClick->time(), 0.0f);

  // Only the flag changes and no source is muted, so what follows tests the check made inside the
  // calls.
  SoundManager::soundOn = 0;
  m->Stop_Sound(done);  // stopping does not ask the settings
  EXPECT_FALSE(done->isPlaying());
  m->StopAndPlay_Sound(done);
  EXPECT_FALSE(done->isPlaying());
  // A null source is accepted by both calls; the test passes by getting through them.
  m->Stop_Sound(nullptr);
  m->Play_Sound(nullptr);
}

TEST_F(SoundManagerTest, PopupSoundsWaitAndAskTheSettingAtTheCall) {
  SoundManager* m = Boot();
  m->Play_PopUpShow(0.05f);
  Frames(2);  // 33 ms
  EXPECT_FALSE(m->PopUpShow->isPlaying());
  // Effects go off before the wait is over: the sound still starts, silenced by the mute.
  SoundManager::soundOn = 0;
  m->MuteAllSounds();
  // Four frames in all, about 67 ms, which is past the 50 ms wait.
  Frames(2);
  EXPECT_TRUE(m->PopUpShow->isPlaying());
  EXPECT_TRUE(m->PopUpShow->mute);
  EXPECT_FLOAT_EQ(Null().Gain(m->PopUpShow->voice()), 0.0f);

  // Asked while effects are off: never starts.
  m->Play_PopUpHide(0.4f);
  // 40 frames are about 0.67 s, well past the 0.4 s wait, so a sound that was merely late would
  // have shown up.
  Frames(40);
  EXPECT_EQ(Started("PopUpHide"), 0);
  // And a wait of 0.4 s takes 0.4 s.
  SoundManager::soundOn = 1;
  // The flag and the mutes are separate states: setting soundOn alone leaves the sources muted.
  // SetSound changes both.
  m->UnmuteAllSounds();
  m->Play_PopUpHide(0.4f);
  Frames(23);  // 0.383 s
  EXPECT_FALSE(m->PopUpHide->isPlaying());
  // 25 frames make 0.417 s, just over the wait.
  Frames(2);
  EXPECT_TRUE(m->PopUpHide->isPlaying());
}

TEST_F(SoundManagerTest, FadeOutStepsDownThenGivesTheVolumeBack) {
  SoundManager* m = Boot(1.0f);
  AudioSource* music = m->gameplayMusic.Get();
  ASSERT_FLOAT_EQ(m->OriginalMusicVolume, 1.0f);
  m->Stop_Music();
  EXPECT_NEAR(music->volume, 0.9f, 1e-5) << "the first step is taken at once";
  int frames = 0;
  float last = music->volume;
  // The bound of 30 ends the loop if the fade never stops the source.
  while (music->isPlaying() && frames < 30) {
    Frames(1);
    ++frames;
    if (music->isPlaying()) {
      EXPECT_NEAR(last - music->volume, 0.1f, 1e-5);
      last = music->volume;
    }
  }
  // The call itself takes the volume from 1.0 to 0.9, nine frames bring it down to about 0, and
  // the tenth stops the source.
  EXPECT_EQ(frames, 10) << "full volume falls silent in about ten frames";
  EXPECT_FALSE(music->isPlaying());
  // The volume comes back once the source has stopped; otherwise the next Play_Music would run
  // silently.
  EXPECT_FLOAT_EQ(music->volume, 1.0f);
  m->Play_Music();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(Null().Gain(music->voice()), 1.0f) << "plays again at the configured volume";

  // A fade of another source gives that source its own volume back.
  AudioSource* hum = m->CottonMachine.Get();
  hum->volume = 0.3f;
  m->Play_Sound(hum);
  // The hum loops, so it cannot end by itself: if it is stopped after five frames, the fade did
  // it. From 0.3 in steps of 0.1 that is time enough.
  m->StartSequence("FadeOut", m->FadeOut(hum, 0.1f));
  Frames(5);
  EXPECT_FALSE(hum->isPlaying());
  EXPECT_FLOAT_EQ(hum->volume, 0.3f);
}

TEST_F(SoundManagerTest, MusicSwitchedBackOnDuringItsFadeKeepsPlaying) {
  SoundManager* m = Boot(1.0f);
  AudioSource* music = m->gameplayMusic.Get();
  m->Stop_Music();
  SoundManager::musicOn = 0;
  Frames(3);
  SoundManager::musicOn = 1;
  // The fade is under way here, with the volume already lowered. Play_Music has to end the fade
  // and restore the volume, because the source is still playing and needs no new start.
  m->Play_Music();
  EXPECT_FLOAT_EQ(music->volume, 1.0f);
  // Three times as long as a full fade takes, so a fade left running would have stopped the music
  // by now.
  Frames(30);
  EXPECT_TRUE(music->isPlaying()) << "on means on: the fade must not silence it afterwards";
  EXPECT_EQ(Started("gameplayMusic"), 1) << "no restart from the top";
}

TEST_F(SoundManagerTest, SetSoundStoresAndMutes) {
  SoundManager* m = Boot();
  m->SetSound(false);
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_EQ(engine::Prefs().GetInt("SoundOn", -1), 0);
  EXPECT_TRUE(m->Bite->mute);
  m->SetSound(true);
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_FALSE(m->Bite->mute);
  // The mute covers the music source as well, so switching effects on has to lift it there too.
  EXPECT_FALSE(m->gameplayMusic->mute);
  EXPECT_EQ(SoundManager::musicOn, 1) << "the music setting is not touched";
}

TEST_F(SoundManagerTest, InstanceFindsTheManagerAndForgetsAGoneOne) {
  EXPECT_EQ(SoundManager::Instance(), nullptr) << "none is made";
  SoundManager* m = Boot();
  EXPECT_EQ(SoundManager::Instance(), m);
  engine::Destroy(m->gameObject());
  // A frame passes before the check, so the test says nothing about the moment right after
  // Destroy.
  Frames(1);
  EXPECT_EQ(SoundManager::Instance(), nullptr);
}

class SoundSettingsTest : public SoundManagerTest {
 protected:
  /// The manager, then the panel's scene; runs the panel's start.
  SoundManager* Open() {
    SoundManager* m = Boot();
    engine::LoadScene("SettingsScene");
    Frames(2);
    EXPECT_EQ(engine::Runtime::Get().ActiveSceneName(), "SettingsScene");
    return m;
  }
  static bool MarkShown(const char* name) {
    // A shown mark means the setting is off. A missing object reads as not shown.
    engine::GameObject* o = engine::Find(name);
    return o && o->GetComponent<engine::UiImage>()->enabled();
  }
  static void Press(const char* handler) { engine::SendMessage(engine::Find("SettingsPanel"), handler); }
  void ExpectSaved(int sound, int music) {
    EXPECT_EQ(engine::Prefs().GetInt("SoundOn", -1), sound);
    EXPECT_EQ(engine::Prefs().GetInt("MusicOn", -1), music);
    // The panel must write its change to the file at once, not leave it pending in memory.
    EXPECT_FALSE(engine::Prefs().Dirty()) << "flushed";
  }
  void SetUp() override {
    // The base SetUp resets the preferences, so the file is opened after it.
    SoundManagerTest::SetUp();
    // The process id keeps test processes running side by side out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("sugarspin-sound-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    engine::Prefs().Open(dir_ / "preferences.dat");
  }
  void TearDown() override {
    SoundManagerTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(SoundSettingsTest, MarksFollowTheSavedSettings) {
  engine::Prefs().SetInt("SoundOn", 0);
  Open();
  EXPECT_TRUE(MarkShown("SoundOnOff"));
  EXPECT_FALSE(MarkShown("MusicOnOff"));
}

TEST_F(SoundSettingsTest, EffectsButtonClicksOnlyWhenSwitchingOn) {
  SoundManager* m = Open();
  Press("SoundOnOff");
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_TRUE(m->ButtonClick->mute);
  EXPECT_TRUE(MarkShown("SoundOnOff"));
  EXPECT_EQ(Started("ButtonClick"), 0) << "switching off is silent";
  // MusicOn must be stored as 1 here, although the manager's first start writes only SoundOn.
  ExpectSaved(0, 1);

  Press("SoundOnOff");
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_FALSE(m->ButtonClick->mute);
  EXPECT_FALSE(MarkShown("SoundOnOff"));
  EXPECT_EQ(Started("ButtonClick"), 1) << "switching on clicks";
  ExpectSaved(1, 1);
}

TEST_F(SoundSettingsTest, MusicButtonFadesOutAndBackAndClicksWhileEffectsAreOn) {
  SoundManager* m = Open();
  AudioSource* music = m->gameplayMusic.Get();
  Press("MusicOnOff");
  EXPECT_EQ(SoundManager::musicOn, 0);
  EXPECT_TRUE(MarkShown("MusicOnOff"));
  EXPECT_TRUE(m->IsSequenceRunning("FadeOut"));
  ExpectSaved(1, 0);
  // A fade from full volume takes ten frames, so 15 are enough to see the music stopped.
  Frames(15);
  EXPECT_FALSE(music->isPlaying());

  Press("MusicOnOff");
  EXPECT_EQ(SoundManager::musicOn, 1);
  EXPECT_FALSE(MarkShown("MusicOnOff"));
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume, m->OriginalMusicVolume);
  ExpectSaved(1, 1);
  EXPECT_EQ(Started("ButtonClick"), 2) << "a click each way";

  Press("SoundOnOff");  // effects off: the music button is silent
  Press("MusicOnOff");
  EXPECT_EQ(Started("ButtonClick"), 2);
}

}  // namespace
