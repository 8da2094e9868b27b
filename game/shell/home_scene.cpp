#include "game/shell/home_scene.hpp"

#include "engine/device.hpp"
#include "game/shell/block_clicks.hpp"
#include "game/shell/level_transition.hpp"

const engine::MessageTable& HomeScene::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<HomeScene>({
      {"btnPlayClick", &HomeScene::btnPlayClick},
      {"ExitGame", &HomeScene::ExitGame},
  });
  return table;
}

void HomeScene::Awake() { engine::Dev().SetMultiTouch(false); }

void HomeScene::Start() {
  engine::Dev().SetMultiTouch(false);
  if (LevelTransition* t = LevelTransition::Instance.Get()) t->ShowScene();
  if (BlockClicks* b = BlockClicks::Instance.Get()) {
    b->SetBlockAll(true);
    b->SetBlockAllDelay(1.0f, false);
  }
}

void HomeScene::btnPlayClick() {
  if (LevelTransition* t = LevelTransition::Instance.Get()) t->HideSceneAndLoadNext("Gameplay");
  if (BlockClicks* b = BlockClicks::Instance.Get()) {
    b->SetBlockAll(true);
    b->SetBlockAllDelay(1.0f, false);
  }
}

void HomeScene::ExitGame() { engine::Dev().Quit(); }
