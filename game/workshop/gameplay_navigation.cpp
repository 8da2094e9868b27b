// The workshop's navigation: which buttons show, home, replay, the two decoration pages, and a
// watched video.
#include <algorithm>

#include "game/workshop/gameplay.hpp"

#include "engine/runtime.hpp"
#include "game/decoration/decorations_menu_script.hpp"
#include "game/progress/game_data.hpp"
#include "game/progress/item_counts.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "game/shell/level_transition.hpp"
#include "game/workshop/gameplay_kit.hpp"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using namespace gameplay_kit;

void Gameplay::SetUIBittons(const std::string& s) {
  auto show = [&s](const Ref<GameObject>& button, char letter) {
    if (GameObject* b = button.Get()) b->SetActive(s.find(letter) != std::string::npos);
  };
  show(ButtonHome, 'H');
  show(ButtonBack, 'B');
  show(ButtonNext, 'N');
  show(ButtonReplay, 'R');
}

// ---- Navigation ----

void Gameplay::btnHomeClicked() {
  if (SoundManager* s = SoundManager::Instance()) {
    s->Play_ButtonClick();
    s->Stop_Sound(s->CottonMachine);
  }
  StopAllSequences();
  if (LevelTransition* t = LevelTransition::Instance.Get()) t->HideSceneAndLoadNext("HomeScene");
  BlockFor(1.0f);
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowVorta();
}

void Gameplay::ButtonReplayClicked() {
  PlayClick();
  if (LevelTransition* t = LevelTransition::Instance.Get()) t->HideSceneAndLoadNext("Gameplay");
  BlockFor(1.0f);
}

void Gameplay::ButtonNextClicked() {
  PlayClick();
  if (GamePhase == 10) {
    GamePhase = 11;
    SetUIBittons("HNRB");
    const int shape = std::clamp(GameData::SelectedShape, 1, progress::kShapeCount);
    SetActive(shapeEdgeColliders[static_cast<size_t>(shape - 1)].Get(), false);
    SetActive(shapeEdgeColliders[4].Get(), true);
    if (DecorationsMenuScript* menu = decorationsMenu.Get()) menu->ChangeBottomMenu(2);
    BlockFor(1.0f);
  }
  // Phase 11 leads on to the capture and the eating scene, which come with the decorating.
}

void Gameplay::ButtonBackClicked() {
  PlayClick();
  if (GamePhase != 11) return;
  GamePhase = 10;
  SetUIBittons("HNR");
  if (DecorationsMenuScript* menu = decorationsMenu.Get()) menu->ChangeBottomMenu(1);
  const int shape = std::clamp(GameData::SelectedShape, 1, progress::kShapeCount);
  SetActive(shapeEdgeColliders[static_cast<size_t>(shape - 1)].Get(), true);
  SetActive(shapeEdgeColliders[4].Get(), false);
  BlockFor(1.0f);
}

void Gameplay::EndWatchingVideo() {
  if (GamePhase == 10 || GamePhase == 11) {
    if (DecorationsMenuScript* menu = decorationsMenu.Get()) menu->EndWatchingVideoDecoration();
  } else if (GamePhase == 2) {
    UnlockStick();
  } else if (GamePhase == 3) {
    UnlockFlavor();
  }
  if (SoundManager* s = SoundManager::Instance()) s->StopAndPlay_Sound(s->UnlockedDecoration);
}
