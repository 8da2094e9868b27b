#pragma once
/// The grown-ups' options, set in the parents' corner and kept in the preferences store. Each is
/// an int key, 1 = on; an absent key or any other value is off, so a fresh install plays as it
/// always has.
///   "ParentHoldToWind"     the cotton winds while a finger rests still on the stick over the bowl
///   "ParentLargeTargets"   the small buttons take touches from a wider area around their picture
///   "ParentReducedMotion"  no screen-wide flashes, calmer particles, popups arrive without a bounce
///
/// Also here: what "start again" clears (the player's progress, never the settings). Main thread
/// only.
#include <span>
#include <string_view>

#include "engine/anim/ease.hpp"
#include "engine/prefs.hpp"

namespace progress {

enum class ParentOption { HoldToWind, LargeTargets, ReducedMotion };

/// The preferences key of an option.
const char* ParentOptionKey(ParentOption option);
/// True when the option is on in the game's store.
bool IsOn(ParentOption option);
/// Switches an option and flushes the store at once.
void SetOption(ParentOption option, bool on);

/// The easing of a bouncing arrival: the bounce itself, or a plain slowing stop with
/// "ParentReducedMotion" on. The timing stays the same either way. Read when a scene is built.
engine::Ease ArrivalEase();
/// How much of a decorative particle stream is emitted: all of it, or a third with
/// "ParentReducedMotion" on.
float ParticleShare();

/// How much wider (in canvas units, on each side) a small button takes touches with
/// "ParentLargeTargets" on.
inline constexpr float kLargeTargetMargin = 40;

/// The keys of the player's progress: the unlocks, the tutorial stage, the daily reward's step and
/// last visit, the rate request's answer and the start count.
std::span<const char* const> ProgressKeys();
/// "Start again": deletes every progress key and flushes. The sound settings and the grown-ups'
/// options stay.
void ForgetProgress(engine::Preferences& prefs);

}  // namespace progress
