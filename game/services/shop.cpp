#include "game/services/shop.hpp"

#include "engine/camera.hpp"
#include "engine/runtime.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/progress/game_data.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/sound_manager.hpp"

engine::Ref<Shop> Shop::Instance;

namespace {

MenuManager* SceneMenuManager() {
  engine::GameObject* canvas = engine::Find("Canvas");
  return canvas ? canvas->GetComponent<MenuManager>() : nullptr;
}

}  // namespace

void Shop::ResetStatics() { Instance.Reset(); }

const engine::MessageTable& Shop::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<Shop>({
      {"WatchVideo", &Shop::WatchVideo},
      {"FinishWatchingVideo", &Shop::FinishWatchingVideo},
      {"FinishWatchingVideoError", &Shop::FinishWatchingVideoError},
  });
  return table;
}

void Shop::Awake() {
  if (!Instance.Missing() && Instance.Get() != this) {
    engine::Destroy(gameObject());  // the first service stays
  } else {
    Instance = this;
    engine::Runtime::Get().DontDestroyOnLoad(gameObject());
  }
  // Every scene that brings a Shop loads the saved unlocks again (harmless: loading only adds).
  GameData::Init();
}

void Shop::WatchVideo() {
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->IsVideoRewardAvailable();
  } else {
    FinishWatchingVideoError();  // no ads at all: no video to show, and the player is told so
  }
}

void Shop::FinishWatchingVideo() {
  auto& runtime = engine::Runtime::Get();
  if (runtime.ActiveSceneName() == "Gameplay") {
    if (engine::Camera* cam = engine::Camera::Main()) engine::SendMessage(cam->gameObject(), "EndWatchingVideo");
  }
  // The coins sound from its start (heard only with effects on).
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->Stop_Sound(sound->Coins);
    sound->Play_Sound(sound->Coins);
  }
}

void Shop::FinishWatchingVideoError() {
  if (MenuManager* menu = SceneMenuManager()) menu->ShowPopUpDialogTitleText("Video not available");
  if (MenuManager* menu = SceneMenuManager())
    menu->ShowPopUpDialogCustomMessageText("Video is not available at this moment. Thank you for understanding.");
}
