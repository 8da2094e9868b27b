#pragma once
// Scripts of steps for the headless game: acceptance checks, demos and bug reports.
//
//   # a comment
//   wait 1.5
//   tap Canvas/ButtonPlay
//   tap-at 540 300
//   drag 100 100 900 100 0.5
//   drag-path Canvas/CandyArea/StickHolder/CottonStick/Stick 300 200 630 200 10
//                       # press on the object's centre, move to (X1 Y1), then back and forth
//                       # between (X1 Y1) and (X2 Y2), a leg per 0.5 s, for 10 s in all; release
//   back
//   screenshot out/home.png
//   expect-scene HomeScene
//   expect-active Canvas/BlockAll
//   expect-inactive Canvas/PopUps
//   expect-pref appStartedNumber 1
//   expect-log Loaded scene HomeScene
//   expect-text Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader Sorry
//   send Canvas ShowPopUpMessageTitleText Sorry     # a named message, with an optional argument
//   expect-playing gameplayMusic                    # a sound source of the sound manager
//   expect-not-playing ButtonClick
//   ads none                                        # the demo ad networks from now on
//   expect-phase 1                                  # the workshop's GamePhase on "Main Camera"
//   wait-phase 10 20                                # until the phase is 10, at most 20 s
//
// The first unmet expectation or unknown step stops the run with its line number and what was
// found instead.
#include <string>

#include "app/harness/game_app.hpp"

namespace app {

struct ScriptResult {
  bool ok = true;
  int line = 0;         ///< the failing line (1-based)
  std::string message;  ///< what was expected and what was found
};

/// True when the script has a screenshot step (the run must render).
bool ScriptNeedsRendering(const std::string& script);

ScriptResult RunScript(Headless& game, const std::string& script);

}  // namespace app
