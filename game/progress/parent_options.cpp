#include "game/progress/parent_options.hpp"

#include <array>

namespace progress {
namespace {

// The saved progress, by the names its owners write it under (the unlock store, the workshop's
// tutorial, the daily reward, the rate request, the splash's start count).
constexpr std::array<const char*, 14> kProgressKeys = {
    "Data1", "Data2", "Data3", "Data4", "Data5", "Data6", "Data7", "Data8", "Data9",
    "TUTORIAL", "LevelReward", "VremeIzlaska", "alreadyRated", "appStartedNumber",
};

}  // namespace

const char* ParentOptionKey(ParentOption option) {
  switch (option) {
    case ParentOption::HoldToWind:
      return "ParentHoldToWind";
    case ParentOption::LargeTargets:
      return "ParentLargeTargets";
    case ParentOption::ReducedMotion:
      return "ParentReducedMotion";
  }
  return "";
}

bool IsOn(ParentOption option) { return engine::Prefs().GetInt(ParentOptionKey(option), 0) == 1; }

void SetOption(ParentOption option, bool on) {
  auto& prefs = engine::Prefs();
  prefs.SetInt(ParentOptionKey(option), on ? 1 : 0);
  prefs.Flush();
}

engine::Ease ArrivalEase() { return IsOn(ParentOption::ReducedMotion) ? engine::Ease::Out : engine::Ease::OutBack; }

float ParticleShare() { return IsOn(ParentOption::ReducedMotion) ? 1.0f / 3.0f : 1.0f; }

std::span<const char* const> ProgressKeys() { return kProgressKeys; }

void ForgetProgress(engine::Preferences& prefs) {
  for (const char* key : kProgressKeys) prefs.DeleteKey(key);
  prefs.Flush();
}

}  // namespace progress
