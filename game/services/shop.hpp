#pragma once
// The rewarded-video service: the one way a locked stick, flavour or decoration is paid for with a
// watched video. The script that offers the locked item remembers which one the player chose and
// calls Shop::Instance->WatchVideo(); a watched video comes back as FinishWatchingVideo, which
// tells the workshop ("EndWatchingVideo" to the main camera's object) and plays the coins sound.
// The Shop itself keeps no record of what is being unlocked.
//
// Every Shop that is created loads the saved unlocks again (GameData::Init). The first one lives
// for the whole run; a copy that comes with a later scene removes itself.
#include "engine/script.hpp"

class Shop : public engine::Script {
 public:
  /// The live service: set by the first Shop created, never cleared by a later one.
  static engine::Ref<Shop> Instance;

  void Awake() override;
  const engine::MessageTable& Messages() const override;

  /// Asks the ads manager for a rewarded video and returns at once; the outcome comes later.
  void WatchVideo();
  /// A video earned its reward.
  void FinishWatchingVideo();
  /// No video could be shown: the not-available texts on the message popup.
  void FinishWatchingVideoError();

  /// Puts the process-wide fields back to their start values (a new run, tests).
  static void ResetStatics();
};
