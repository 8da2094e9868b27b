#pragma once
// Every change of scene happens behind the cover: it closes over the old scene, the relay scene
// "TransitionScene" is loaded, the relay's own controller loads the destination named in
// `nextLevelName`, and the destination's start-up code calls ShowScene to open the cover.
// The first controller of the run survives scene loads and owns the cover.
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/script.hpp"

class LevelTransition : public engine::Script {
 public:
  /// The cover's animator (bool "bClose": true closes the cover, false opens it).
  engine::Ref<engine::Animator> anim;
  static engine::Ref<LevelTransition> Instance;
  /// Destination of the scene change under way; "" at program start, then its last value.
  static std::string nextLevelName;
  /// From a scene change request until the relay scene is loaded.
  bool bLoadScene = false;

  void Awake() override;
  void Start() override;
  const engine::MessageTable& Messages() const override;

  void HideSceneAndLoadNext(const std::string& levelName);
  engine::Sequence LoadScene();
  void ShowScene();
  void HideAndShowSceneWithoutLoading();
  engine::Sequence WaitHideAndShowScene();

 private:
  void SetCoverClosed(bool closed);
  bool m_forwarded = false;  ///< this controller came with the relay scene and forwarded it
};
