/*
 * Closes a cover over the running scene, waits, then loads a relay scene and from there the
 * destination, whose name sits in a static so that the relay's own controller can read it. One
 * controller is kept across loads and drives the cover's animator. The new scene has to call
 * ShowScene, since no step after the load opens the cover by itself.
 */
#include "game/shell/level_transition.hpp"

#include "engine/runtime.hpp"
#include "game/shell/block_clicks.hpp"

engine::Ref<LevelTransition> LevelTransition::Instance;
std::string LevelTransition::nextLevelName;

namespace {
void BlockNow(bool block) {
  if (BlockClicks* b = BlockClicks::Instance.Get()) b->SetBlockAll(block);
}
void ReleaseAfter(float seconds) {
  if (BlockClicks* b = BlockClicks::Instance.Get()) b->SetBlockAllDelay(seconds, false);
}
}  // namespace

const engine::MessageTable& LevelTransition::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<LevelTransition>({
      {"HideSceneAndLoadNext", &LevelTransition::HideSceneAndLoadNext},
      {"ShowScene", &LevelTransition::ShowScene},
      {"HideAndShowSceneWithoutLoading", &LevelTransition::HideAndShowSceneWithoutLoading},
  });
  return table;
}

void LevelTransition::Awake() {
  auto& runtime = engine::Runtime::Get();
  if (!nextLevelName.empty() && runtime.ActiveSceneName() == "TransitionScene") {
    // The relay: pass straight on to the destination. This controller plays no further part.
    m_forwarded = true;
    runtime.LoadScene(nextLevelName);
    return;
  }
  // When a scene brings its own controller while the kept one lives, the newcomer is destroyed
  // with its whole object.
  if (Instance && Instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
}

void LevelTransition::Start() {
  // A relay controller must not survive: the run keeps exactly one cover.
  if (m_forwarded) return;
  engine::Runtime::Get().DontDestroyOnLoad(gameObject());
  anim = gameObject()->GetComponent<engine::Animator>();
}

void LevelTransition::SetCoverClosed(bool closed) {
  if (anim.Missing()) anim = gameObject()->GetComponent<engine::Animator>();
  if (engine::Animator* a = anim.Get()) a->SetBool("bClose", closed);
}

void LevelTransition::HideSceneAndLoadNext(const std::string& levelName) {
  if (bLoadScene) return;
  bLoadScene = true;
  nextLevelName = levelName;
  // Drops a pending WaitHideAndShowScene, which would otherwise open the cover again while the
  // scene is being left.
  StopAllSequences();
  BlockNow(true);
  StartSequence("LoadScene", LoadScene());
  SetCoverClosed(true);
}

engine::Sequence LevelTransition::LoadScene() {
  co_await engine::Wait(1.2f);
  // This controller outlives the load, so a flag left set would make it refuse every later scene
  // change.
  bLoadScene = false;
  engine::Runtime::Get().LoadScene("TransitionScene");
}

void LevelTransition::ShowScene() {
  SetCoverClosed(false);
  BlockNow(true);
  ReleaseAfter(1.0f);
}

void LevelTransition::HideAndShowSceneWithoutLoading() {
  StopAllSequences();
  BlockNow(true);
  SetCoverClosed(true);
  StartSequence("WaitHideAndShowScene", WaitHideAndShowScene());
}

engine::Sequence LevelTransition::WaitHideAndShowScene() {
  // The release is due 3 s after the request: these 2 s under the cover, then 1 s while it opens.
  co_await engine::Wait(2.0f);
  SetCoverClosed(false);
  BlockNow(true);
  ReleaseAfter(1.0f);
}
