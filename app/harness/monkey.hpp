#pragma once
// The monkey: a seeded stream of random input over the whole game, as a restless child gives it.
// Taps, drags (one to four legs), held presses, back presses, pauses with resumes and idle
// moments, mostly aimed at what the screen shows (a point inside the rectangle of an active
// object that takes presses: buttons, the stick, decorations), the rest anywhere on the screen.
// When the game quits (the back key on the home screen) it is started again, as a child reopens
// it. The same seed gives the same run.
//
// After every frame it checks what must always hold, and records each break with the event
// number it happened in, so "--monkey SEED --events N" replays it:
//   - input is never blocked by the click blocker ("BlockAll") for more than 12 s of play in a
//     row (paused time does not count);
//   - never more than one popup answers the back key at once (entries that close a popup on the
//     back-key stack);
//   - the frame loop never stalls: a frame that takes longer than the stall limit of real time
//     is reported from a watchdog thread, which then ends the program.
// It also counts what random tapping reaches behind the grown-up gate: the gate's openings and
// the addresses (store page, privacy page) the game opened, for the summary line.
// A crash or a sanitizer report ends the program; the monkey's signal handler then prints the
// seed and the event it was in.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/harness/game_app.hpp"

namespace app {

struct MonkeyOptions {
  uint64_t seed = 1;
  int64_t events = 1000;
  /// The longest the click blocker may hold input, in game seconds.
  double blockLimitSeconds = 12;
  /// The longest one frame may take, in real seconds, before the run counts as stalled.
  double stallSeconds = 30;
};

struct MonkeyViolation {
  int64_t event = 0;  ///< 1-based: the event during which it was seen
  std::string what;
};

struct MonkeyResult {
  int64_t events = 0;
  int64_t frames = 0;
  int64_t restarts = 0;
  int deepestPhase = 0;  ///< the furthest workshop phase reached
  int64_t gateOpenings = 0;     ///< times the grown-up gate came up
  int64_t addressesOpened = 0;  ///< addresses the game opened (only a passed gate leads to one)
  std::vector<MonkeyViolation> violations;
  /// Frames spent in each scene, by name.
  std::map<std::string, int64_t> sceneFrames;
};

/// Runs the monkey on a booted game. `boot` starts the game again after it quit (false: stop).
MonkeyResult RunMonkey(Headless& game, const MonkeyOptions& options, const std::function<bool()>& boot);

/// One line per violation and a summary line, each starting "monkey: seed S".
std::string MonkeyReport(const MonkeyOptions& options, const MonkeyResult& result);

}  // namespace app
