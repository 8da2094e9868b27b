#pragma once
// The splash loader: counts the program's starts, fills the progress bar in about a second,
// then loads the home scene.
#include <string>

#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

class SplashScene : public engine::Script {
 public:
  int appStartedNumber = 0;
  engine::Ref<engine::UiImage> progressBar;
  float myProgress = 0;
  std::string sceneToLoad = "HomeScene";

  void Start() override;
  engine::Sequence LoadScene();
};
