#include "game/shell/home_scene.hpp"

#include "engine/device.hpp"
#include "engine/prefs.hpp"
#include "game/popups/parents_corner.hpp"
#include "game/shell/block_clicks.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "game/shell/level_transition.hpp"
#include "game/shelf/shelf_scene.hpp"

const engine::MessageTable& HomeScene::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<HomeScene>({
      {"btnPlayClick", &HomeScene::btnPlayClick},
      {"btnSoundClicked", &HomeScene::btnSoundClicked},
      {"btnShelfClick", &HomeScene::btnShelfClick},
      {"ExitGame", &HomeScene::ExitGame},
      {"ParentsCornerHeld", &HomeScene::ParentsCornerHeld},
  });
  return table;
}

void HomeScene::Awake() { engine::Dev().SetMultiTouch(false); }

void HomeScene::Start() {
  engine::Dev().SetMultiTouch(false);
  if (LevelTransition* t = LevelTransition::Instance.Get()) t->ShowScene();
  BlockClicks::BlockAllFor(1.0f);
  if (engine::UiImage* off = SoundOff.Get()) off->gameObject()->SetActive(SoundManager::soundOn != 1);
}

void HomeScene::btnSoundClicked() {
  SoundManager* sound = SoundManager::Instance();
  engine::UiImage* off = SoundOff.Get();
  // Each setting flips on its own, so two settings that differ stay different.
  if (SoundManager::soundOn == 1) {
    if (off) off->gameObject()->SetActive(true);
    SoundManager::soundOn = 0;
    if (sound) sound->MuteAllSounds();
  } else {
    if (off) off->gameObject()->SetActive(false);
    SoundManager::soundOn = 1;
    if (sound) {
      sound->UnmuteAllSounds();
      sound->Play_ButtonClick();  // only switching on is heard
    }
  }
  if (SoundManager::musicOn == 1) {
    if (sound) sound->Stop_Music();
    SoundManager::musicOn = 0;
  } else {
    SoundManager::musicOn = 1;
    if (sound) sound->Play_Music();
  }
  auto& prefs = engine::Prefs();
  prefs.SetInt("SoundOn", SoundManager::soundOn);
  prefs.SetInt("MusicOn", SoundManager::musicOn);
  prefs.Flush();
  BlockClicks::BlockAllFor(0.3f);
}

void HomeScene::btnPlayClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
  if (LevelTransition* t = LevelTransition::Instance.Get()) t->HideSceneAndLoadNext("Gameplay");
  BlockClicks::BlockAllFor(1.0f);
}

void HomeScene::btnShelfClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
  if (LevelTransition* t = LevelTransition::Instance.Get()) t->HideSceneAndLoadNext(ShelfScene::kSceneName);
  BlockClicks::BlockAllFor(1.0f);
}

void HomeScene::ExitGame() { engine::Dev().Quit(); }

void HomeScene::ParentsCornerHeld() {
  // One popup at a time. The scene's own record, not the run-wide flag: a popup left open by a
  // scene that was left (the eating scene's end popup) never closed there, so the flag can stay set.
  if (!MenuManager::activeMenu.empty()) return;
  ParentsCorner::AskAndOpen();
}
