#include "game/shelf/shelf_scene.hpp"

#include <chrono>
#include <string>

#include "engine/object.hpp"
#include "game/popups/escape_button_manager.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/popups/parental_gate.hpp"
#include "game/services/sound_manager.hpp"
#include "game/shell/block_clicks.hpp"
#include "game/shell/level_transition.hpp"
#include "game/utility/scroll_rect_snap_controller.hpp"

const engine::MessageTable& ShelfScene::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<ShelfScene>({
      {"ButtonHomeClicked", &ShelfScene::ButtonHomeClicked},
      {"ButtonPlayClicked", &ShelfScene::ButtonPlayClicked},
      {"ButtonBackwardClicked", &ShelfScene::ButtonBackwardClicked},
      {"ButtonForwardClicked", &ShelfScene::ButtonForwardClicked},
      {"ButtonSaveClicked", &ShelfScene::ButtonSaveClicked},
  });
  return table;
}

namespace {

MenuManager* Popups() {
  engine::GameObject* canvas = engine::Find("Canvas");
  return canvas ? canvas->GetComponent<MenuManager>() : nullptr;
}

}  // namespace

void ShelfScene::Start() {
  if (LevelTransition* t = LevelTransition::Instance.Get()) t->ShowScene();
  BlockClicks::BlockAllFor(1.0f);
  // Open on the newest candy, in its place (the carousel laid itself out when it woke).
  if (ScrollRectSnapController* c = carousel.Get(); c && !c->snapPositions.empty()) {
    c->gameObject()->Rect().anchoredPosition.x = c->snapPositions.front();
  }
  // The back key goes home, once every popup above has been closed.
  EscapeButtonManager::AddEscapeButonFunction("ButtonHomeClicked", "");
}

void ShelfScene::Update() {
  if (!m_saving.valid() || m_saving.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  const shelf::ExportResult result = m_saving.get();
  MenuManager* popups = Popups();
  if (!popups) return;
  if (result.Ok()) {
    popups->ShowPopUpMessage("Saved", "The picture of this candy is in " + result.file.string());
  } else {
    popups->ShowPopUpMessage("Not saved", "The picture could not be saved: " + result.why);
  }
}

void ShelfScene::ButtonHomeClicked() {
  SoundManager::PlayClick();
  if (LevelTransition* t = LevelTransition::Instance.Get()) t->HideSceneAndLoadNext("HomeScene");
  BlockClicks::BlockAllFor(1.0f);
}

void ShelfScene::ButtonPlayClicked() {
  SoundManager::PlayClick();
  if (LevelTransition* t = LevelTransition::Instance.Get()) t->HideSceneAndLoadNext("Gameplay");
  BlockClicks::BlockAllFor(1.0f);
}

void ShelfScene::ButtonBackwardClicked() {
  if (ScrollRectSnapController* c = carousel.Get()) {
    SoundManager::PlayClick();
    c->BackwardButtonPressed();
  }
}

void ShelfScene::ButtonForwardClicked() {
  if (ScrollRectSnapController* c = carousel.Get()) {
    SoundManager::PlayClick();
    c->ForwardButtonPressed();
  }
}

int ShelfScene::Focused() const {
  if (candies.empty()) return -1;
  const ScrollRectSnapController* c = carousel.Get();
  const int focus = c ? c->currentCharacter : 0;
  return focus < 0 ? 0 : (focus >= static_cast<int>(candies.size()) ? static_cast<int>(candies.size()) - 1 : focus);
}

void ShelfScene::ButtonSaveClicked() {
  // One popup at a time (the gate, the message); the process-wide "a popup is visible" flag can
  // be left set by a popup of an earlier scene, so this scene's own record is asked.
  if (candies.empty() || Saving() || !MenuManager::activeMenu.empty()) return;
  SoundManager::PlayClick();
  // Leaving the game's world (a file in the grown-up's folders) is for grown-ups only.
  engine::Ref<ShelfScene> self(this);
  ParentalGate::Ask([self] {
    if (ShelfScene* s = self.Get()) s->SaveFocused();
  });
}

void ShelfScene::SaveFocused() {
  const int focus = Focused();
  if (focus < 0 || !source || Saving()) return;
  // Reading and writing whole pictures: on a worker, and the message once it is done.
  m_saving = std::async(std::launch::async, [shelfRef = source, entry = candies[static_cast<size_t>(focus)]] {
    const std::optional<engine::Image> picture = shelfRef->Load(entry);
    if (!picture) return shelf::ExportResult{{}, "its picture could not be read"};
    return shelf::ExportForGrownUps(*picture, entry.madeAt);
  });
}
