#pragma once
// The first scene's script: after a short intro it moves on to the splash scene.
#include "engine/script.hpp"

class IntroLoading : public engine::Script {
 public:
  /// How long the intro shows before the splash scene loads.
  float introSeconds = 0.5f;

  void Start() override;
  const engine::MessageTable& Messages() const override;
  /// Loads "Splash", replacing the first scene.
  void LoadSpashScreen();

 private:
  engine::Sequence PlayIntro();
};
