/*
 * Keeps three things in step: the two flags held by SoundManager, the stored preferences and the
 * off marks on screen. Opening the panel copies the stored values into the flags and marks; each
 * button flips one flag, tells the live manager if there is one, switches its mark and then saves.
 */
#include "game/services/sound_settings.hpp"

#include "engine/prefs.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "game/services/sound_manager.hpp"

const engine::MessageTable& SoundSettings::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<SoundSettings>({
      {"InitialiseSoundSettings", &SoundSettings::InitialiseSoundSettings},
      {"SoundOnOff", &SoundSettings::SoundOnOff},
      {"MusicOnOff", &SoundSettings::MusicOnOff},
  });
  return table;
}

void SoundSettings::Start() { InitialiseSoundSettings(); }

void SoundSettings::ShowMark(const char* object, bool shown) {
  // The panel is only placed in scenes that have both marks; without one there is nothing to show.
  engine::GameObject* mark = engine::Find(object);
  if (!mark) return;
  if (engine::UiImage* image = mark->GetComponent<engine::UiImage>()) image->SetEnabled(shown);
}

void SoundSettings::SaveSettings() {
  auto& prefs = engine::Prefs();
  prefs.SetInt("SoundOn", SoundManager::soundOn);
  prefs.SetInt("MusicOn", SoundManager::musicOn);
  prefs.Flush();
}

// Sets flags and marks only; sources are neither muted nor started here.
void SoundSettings::InitialiseSoundSettings() {
  auto& prefs = engine::Prefs();
  SoundManager::musicOn = prefs.GetInt("MusicOn", 1);
  SoundManager::soundOn = prefs.GetInt("SoundOn", 1);
  ShowMark("SoundOnOff", SoundManager::soundOn == 0);
  ShowMark("MusicOnOff", SoundManager::musicOn == 0);
}

void SoundSettings::SoundOnOff() {
  SoundManager* manager = SoundManager::Instance();
  // Any value other than 1 is taken as off and switched to 1.
  if (SoundManager::soundOn == 1) {
    SoundManager::soundOn = 0;
    if (manager) manager->MuteAllSounds();
    ShowMark("SoundOnOff", true);
  } else {
    SoundManager::soundOn = 1;
    if (manager) {
      manager->UnmuteAllSounds();
      // Heard only because the flag is already 1 and the mute already lifted.
      manager->Play_ButtonClick();
    }
    ShowMark("SoundOnOff", false);
  }
  SaveSettings();
}

void SoundSettings::MusicOnOff() {
  SoundManager* manager = SoundManager::Instance();
  if (manager) manager->Play_ButtonClick();
  if (SoundManager::musicOn == 1) {
    if (manager) manager->Stop_Music();
    SoundManager::musicOn = 0;
    ShowMark("MusicOnOff", true);
  } else {
    // The reverse order of switching off: Play_Music returns at once unless the flag is already 1,
    // just as Stop_Music ignores a call once it is 0.
    SoundManager::musicOn = 1;
    if (manager) manager->Play_Music();
    ShowMark("MusicOnOff", false);
  }
  SaveSettings();
}
