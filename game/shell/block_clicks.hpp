#pragma once
// The click blocker: drives the full-screen "BlockAll" overlay that swallows every touch while
// something animates, a popup opens or the scene changes. Callers block now and schedule the
// release: SetBlockAll(true) then SetBlockAllDelay(t, false).
#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

class BlockClicks : public engine::Script {
 public:
  /// The blocker created last. Reads empty once its scene is gone.
  static engine::Ref<BlockClicks> Instance;
  /// The overlay's group fader; only its blocks-input flag is ever changed here.
  engine::Ref<engine::GroupFader> BlockAll;

  void Awake() override;
  /// Sets the overlay's flag now. A pending delayed set keeps running.
  void SetBlockAll(bool blockRays);
  /// Replaces any pending delayed set with one that applies `blockRays` after `time` seconds.
  void SetBlockAllDelay(float time, bool blockRays);
  engine::Sequence _SetBlockAll(float time, bool blockRays);

  /// On the blocker created last, if there is one: blocks now and lets go after `seconds`.
  static void BlockAllFor(float seconds);

  /// The overlay's flag as it stands (false when there is no overlay).
  bool IsBlocking() const;

 private:
  void FindOverlayIfMissing();
};
