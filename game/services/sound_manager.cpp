/*
 * Plays effects and music through audio sources, with two process-wide flags deciding whether a
 * play request is honoured. Start loads both flags from the preferences; play requests check them
 * at the moment of the call, while muting works separately on the child sources. Delayed popup
 * sounds and the music's fade run as sequences spread over frames, so a source can vanish or a
 * setting change before they end.
 */
#include "game/services/sound_manager.hpp"

#include <algorithm>

#include "engine/device.hpp"
#include "engine/prefs.hpp"
#include "engine/runtime.hpp"

int SoundManager::musicOn = 1;
int SoundManager::soundOn = 1;
engine::Ref<SoundManager> SoundManager::instance;

namespace {

// A source that is gone or has no clip counts as absent, which lets callers use the reference
// straight afterwards.
bool HasClip(const engine::Ref<engine::AudioSource>& source) {
  const engine::AudioSource* s = source.Get();
  return s && s->clip;
}

}  // namespace

SoundManager* SoundManager::Instance() {
  // When the search finds nothing the reference stays missing, so the next call searches again.
  if (instance.Missing()) instance = engine::Runtime::Get().FindComponent<SoundManager>();
  return instance.Get();
}

void SoundManager::ResetStatics() {
  musicOn = 1;
  soundOn = 1;
  instance.Reset();
}

void SoundManager::Start() {
  // Read before any fade can lower the volume; a fade or restart would otherwise return the music
  // to the wrong level.
  if (engine::AudioSource* music = gameplayMusic.Get()) OriginalMusicVolume = music->volume;
  engine::Runtime::Get().DontDestroyOnLoad(gameObject());

  auto& prefs = engine::Prefs();
  if (prefs.HasKey("SoundOn")) {
    soundOn = prefs.GetInt("SoundOn", 1);
    if (soundOn == 0) {
      MuteAllSounds();
    } else {
      UnmuteAllSounds();
    }
  } else {
    SetSound(true);
  }

  musicOn = prefs.GetInt("MusicOn", 1);
  if (musicOn == 1) {
    Play_Music();
  } else {
    Stop_Music();
  }

  engine::Dev().SetKeepScreenOn(true);
}

void SoundManager::PlayClick() {
  if (SoundManager* s = Instance()) s->Play_ButtonClick();
}

void SoundManager::Play_ButtonClick() {
  if (HasClip(ButtonClick) && soundOn == 1) ButtonClick->Play();
}

void SoundManager::Play_PopUpShow(float time) {
  if (HasClip(PopUpShow) && soundOn == 1) StartSequence("PlayClip", PlayClip(PopUpShow, time));
}

void SoundManager::Play_PopUpHide(float time) {
  if (HasClip(PopUpHide) && soundOn == 1) StartSequence("PlayClip", PlayClip(PopUpHide, time));
}

void SoundManager::Play_Sound(engine::AudioSource* source) {
  if (!source || source->isPlaying()) return;
  if (soundOn == 1) source->Play();
}

void SoundManager::StopAndPlay_Sound(engine::AudioSource* source) {
  if (!source) return;
  if (source->isPlaying()) source->Stop();
  if (soundOn == 1) source->Play();
}

void SoundManager::Stop_Sound(engine::AudioSource* source) {
  if (source && source->isPlaying()) source->Stop();
}

void SoundManager::Play_Music() {
  if (!HasClip(gameplayMusic) || musicOn != 1) return;
  engine::AudioSource* music = gameplayMusic.Get();
  if (music->isPlaying() && IsSequenceRunning("FadeOut")) {
    // Switched back on while it was fading out: left alone, the fade would stop the music a few
    // frames later and leave it silent with music on. Keep it playing at its volume instead.
    StopSequence("FadeOut");
    music->volume = OriginalMusicVolume;
    return;
  }
  if (music->isPlaying()) return;
  music->volume = OriginalMusicVolume;
  music->Play();
}

void SoundManager::Stop_Music() {
  if (HasClip(gameplayMusic) && musicOn == 1) StartSequence("FadeOut", FadeOut(gameplayMusic, 0.1f));
}

void SoundManager::SetMuteOfChildren(bool mute) {
  for (const auto& child : gameObject()->Children()) {
    if (engine::AudioSource* s = child->GetComponent<engine::AudioSource>()) s->mute = mute;
  }
}

void SoundManager::MuteAllSounds() { SetMuteOfChildren(true); }

void SoundManager::UnmuteAllSounds() { SetMuteOfChildren(false); }

void SoundManager::SetSound(bool bEnabled) {
  auto& prefs = engine::Prefs();
  if (bEnabled) {
    prefs.SetInt("SoundOn", 1);
    UnmuteAllSounds();
  } else {
    prefs.SetInt("SoundOn", 0);
    MuteAllSounds();
  }
  soundOn = prefs.GetInt("SoundOn", 0);
}

engine::Sequence SoundManager::PlayClip(engine::Ref<engine::AudioSource> source, float time) {
  co_await engine::Wait(time);
  // The reference is resolved only after the wait, because the source may have been destroyed in
  // the meantime.
  if (engine::AudioSource* s = source.Get()) s->Play();
}

engine::Sequence SoundManager::FadeOut(engine::Ref<engine::AudioSource> source, float time) {
  engine::AudioSource* s = source.Get();
  if (!s) co_return;
  float restore = s->volume;
  const engine::AudioSource* music = gameplayMusic.Get();
  // For the music, matched by object name, the level taken at start replaces the current volume,
  // which might be a partly faded one.
  if (music && s->gameObject()->Name() == music->gameObject()->Name()) restore = OriginalMusicVolume;
  while (true) {
    s = source.Get();
    if (!s) co_return;  // the source went away meanwhile
    // From 0.5 with a step of 0.1, five lowerings bring the volume to about 0, and the next pass
    // leaves the loop.
    if (s->volume <= 0.05f) break;
    s->volume = std::max(0.0f, s->volume - time);
    co_await engine::NextFrame();
  }
  // Stopped before the volume returns, or the last moment would be heard at full level.
  s->Stop();
  s->volume = restore;
}
