#include "game/shell/splash_scene.hpp"

#include <cstdint>

#include "engine/prefs.hpp"
#include "engine/runtime.hpp"

void SplashScene::Start() {
  sceneToLoad = "HomeScene";
  if (engine::GameObject* bar = engine::Find("ProgressBar")) progressBar = bar->GetComponent<engine::UiImage>();
  auto& prefs = engine::Prefs();
  if (prefs.HasKey("appStartedNumber")) {
    const int stored = prefs.GetInt("appStartedNumber");
    appStartedNumber = stored < INT32_MAX ? stored + 1 : stored;  // a damaged huge count stays put
  } else {
    appStartedNumber = 1;
  }
  prefs.SetInt("appStartedNumber", appStartedNumber);
  prefs.Flush();  // the count decides when the rate request comes: keep it even if the run dies
  StartSequence("LoadScene", LoadScene());
}

engine::Sequence SplashScene::LoadScene() {
  // Twenty steps of 0.05 in single precision end just above 1: a full bar after about 1 s.
  while (myProgress < 1.0f) {
    myProgress += 0.05f;
    if (engine::UiImage* bar = progressBar.Get()) bar->fillAmount = myProgress;
    co_await engine::Wait(0.05f);
  }
  engine::Runtime::Get().LoadScene(sceneToLoad);
}
