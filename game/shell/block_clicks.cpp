/*
 * Switches one input-blocking flag on the overlay named "BlockAll", at once or after a wait. The
 * setters look the overlay up again when their reference has gone missing, and BlockAllFor pairs a
 * block with its timed release on the latest blocker.
 */
#include "game/shell/block_clicks.hpp"

#include "engine/runtime.hpp"

engine::Ref<BlockClicks> BlockClicks::Instance;

void BlockClicks::Awake() {
  Instance = this;
  BlockAll.Reset();
  FindOverlayIfMissing();
}

void BlockClicks::FindOverlayIfMissing() {
  if (!BlockAll.Missing()) return;
  // The overlay of the scene now loaded; an earlier scene's overlay is gone with its scene.
  if (engine::GameObject* overlay = engine::Find("BlockAll")) {
    BlockAll = overlay->GetComponent<engine::GroupFader>();
  }
}

void BlockClicks::SetBlockAll(bool blockRays) {
  FindOverlayIfMissing();
  if (engine::GroupFader* fader = BlockAll.Get()) fader->blocksInput = blockRays;
}

void BlockClicks::SetBlockAllDelay(float time, bool blockRays) {
  // Only the newest release may run: 1 s blocks begun at 0 s and at 0.5 s end together at 1.5 s,
  // not at 1 s.
  StopAllSequences();
  StartSequence("_SetBlockAll", _SetBlockAll(time, blockRays));
}

engine::Sequence BlockClicks::_SetBlockAll(float time, bool blockRays) {
  FindOverlayIfMissing();
  co_await engine::Wait(time);
  // The scene may have changed during the wait, and the overlay with it.
  FindOverlayIfMissing();
  if (engine::GroupFader* fader = BlockAll.Get()) fader->blocksInput = blockRays;
}

bool BlockClicks::IsBlocking() const {
  const engine::GroupFader* fader = BlockAll.Get();
  return fader && fader->blocksInput;
}

void BlockClicks::BlockAllFor(float seconds) {
  if (BlockClicks* b = Instance.Get()) {
    b->SetBlockAll(true);
    b->SetBlockAllDelay(seconds, false);
  }
}
