#pragma once
/// Stored values the game could never have written itself — a negative start count, a tutorial
/// stage of 7, a sound switch of 5 — come only from a damaged or hand-edited store. The readers
/// already fall back safely; this puts the store itself right once at the start of a run, so a
/// bad value cannot quietly switch something off for good.
#include "engine/prefs.hpp"

namespace progress {

/// Replaces each out-of-range int among the game's keys by the value it already acts as, then
/// flushes when anything changed. Absent keys and keys holding text are left as they are.
///   "appStartedNumber" < 0 → 0         "TUTORIAL" < 0 → 1, > 2 → 2
///   "alreadyRated" other than 0 → 1    "LevelReward" outside 0..6 → 0
///   "SoundOn", "MusicOn" other than 0 or 1 → 0
/// Returns how many values were changed.
int NormaliseStoredValues(engine::Preferences& prefs);

}  // namespace progress
