// The workshop's navigation: which buttons show, home, replay, the two decoration pages, and a
// watched video.
#include <algorithm>

#include "game/workshop/gameplay.hpp"

#include "engine/runtime.hpp"
#include "game/decoration/capture_cotton_stick_img.hpp"
#include "game/decoration/decoration_transform.hpp"
#include "game/decoration/decorations_menu_script.hpp"
#include "game/eating/gamepaly_eat_cotton.hpp"
#include "game/progress/game_data.hpp"
#include "game/progress/item_counts.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "game/shell/level_transition.hpp"
#include "game/workshop/cotton_stick.hpp"
#include "game/workshop/gameplay_kit.hpp"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using namespace gameplay_kit;

// Handles the workshop's buttons and the way out to other scenes, with GamePhase deciding what a
// click means. Phase 10 is the first decoration page and 11 the second; next and back move between
// them, swapping the menu page and the active edge collider together. Next on the second page sets
// 12 and starts the capture, which hands the pictures to the eating scene before loading it.
void Gameplay::SetUIBittons(const std::string& s) {
  // A button shows when its letter is in the string, in any order: "HNR" shows home, next and
  // replay and hides back.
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
  // Ends waits such as ShowBottomMenuDly, which could otherwise still change the buttons and
  // GamePhase while the home scene is coming in.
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
  // Phase 11 is tested before 10 on purpose: in the other order the step from 10 to 11 would run
  // on into the capture within one click. Once 12 is set, further clicks match neither case.
  if (GamePhase == 11) {
    GamePhase = 12;
    BlockFor(3.0f);
    StartSequence("CaptureAndLoadNext", CaptureAndLoadNext());
    return;
  }
  if (GamePhase == 10) {
    GamePhase = 11;
    SetUIBittons("HNRB");
    const int shape = std::clamp(GameData::SelectedShape, 1, progress::kShapeCount);
    SetActive(shapeEdgeColliders[static_cast<size_t>(shape - 1)].Get(), false);
    SetActive(shapeEdgeColliders[4].Get(), true);
    if (DecorationsMenuScript* menu = decorationsMenu.Get()) menu->ChangeBottomMenu(2);
    BlockFor(1.0f);
  }
}

engine::Sequence Gameplay::CaptureAndLoadNext() {
  auto* capture = gameObject()->GetComponent<CaptureCottonStickImg>();
  if (DecorationTransform* tool = decorationTransform.Get()) tool->gameObject()->SetActive(false);
  if (capture) capture->Screenshot1();
  co_await engine::Wait(0.5f);
  // Looked up afresh, since a pointer taken before the wait may no longer be valid.
  if (CaptureCottonStickImg* again = gameObject()->GetComponent<CaptureCottonStickImg>()) {
    again->Screenshot2();
    again->KeepOnShelf();
  }
  co_await engine::Wait(0.5f);

  // The chosen pictures go with the candy to the eating scene.
  if (DecorationsMenuScript* menu = decorationsMenu.Get()) {
    // These are static, so they outlive this scene. A missing picture is stored as null, which
    // clears the one from an earlier candy.
    GamepalyEatCotton::BackgroundSprite = menu->Background ? menu->Background->sprite : nullptr;
    GamepalyEatCotton::BowSprite = menu->Bow ? menu->Bow->sprite : nullptr;
    GamepalyEatCotton::CottonBagSprite = menu->CottonBag ? menu->CottonBag->sprite : nullptr;
  }
  GameObject* stick = ObjectOf(cottonStick.Get());
  // Child 0 is one of the two images that ButtonChooseStickClicked dressed in the chosen stick's
  // sprite.
  GameObject* stickImage = stick && stick->ChildCount() > 0 ? stick->GetChild(0) : nullptr;
  if (engine::UiImage* image = stickImage ? stickImage->GetComponent<engine::UiImage>() : nullptr) {
    GamepalyEatCotton::StickSprite = image->sprite;
  }
  co_await engine::Wait(0.2f);

  if (LevelTransition* t = LevelTransition::Instance.Get()) t->HideSceneAndLoadNext("Gameplay2");
  BlockFor(1.0f);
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
  // The phase tells what the video was for: asking for one leaves GamePhase alone, so it is still
  // 2 for a stick and 3 for a flavour.
  if (GamePhase == 10 || GamePhase == 11) {
    if (DecorationsMenuScript* menu = decorationsMenu.Get()) menu->EndWatchingVideoDecoration();
  } else if (GamePhase == 2) {
    UnlockStick();
  } else if (GamePhase == 3) {
    UnlockFlavor();
  }
  if (SoundManager* s = SoundManager::Instance()) s->StopAndPlay_Sound(s->UnlockedDecoration);
}
