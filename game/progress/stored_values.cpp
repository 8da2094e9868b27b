/*
 * Runs a table of repair functions, one per key, over the preferences store, writing back just the
 * ints a function changes and flushing once at the end.
 */
#include "game/progress/stored_values.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "engine/log.hpp"

namespace progress {
namespace {

struct Rule {
  const char* key;
  std::function<int32_t(int32_t)> fix;  ///< the value a stored one stands for
};

// Each fix must leave its own results alone, or the key would be rewritten on every call:
// "TUTORIAL" 7 becomes 2, and 2 stays 2.
const Rule kRules[] = {
    {"appStartedNumber", [](int32_t v) { return v < 0 ? 0 : v; }},
    {"TUTORIAL", [](int32_t v) { return v < 0 ? 1 : v > 2 ? 2 : v; }},
    {"alreadyRated", [](int32_t v) { return v != 0 ? 1 : 0; }},
    {"LevelReward", [](int32_t v) { return v < 0 || v > 6 ? 0 : v; }},
    {"SoundOn", [](int32_t v) { return v == 0 || v == 1 ? v : 0; }},
    {"MusicOn", [](int32_t v) { return v == 0 || v == 1 ? v : 0; }},
};

}  // namespace

int NormaliseStoredValues(engine::Preferences& prefs) {
  int changed = 0;
  for (const Rule& rule : kRules) {
    const auto it = prefs.Values().find(rule.key);
    if (it == prefs.Values().end()) continue;
    const int32_t* stored = std::get_if<int32_t>(&it->second);
    if (!stored) continue;
    const int32_t fixed = rule.fix(*stored);
    if (fixed == *stored) continue;
    // Logged before SetInt, because `stored` points into the store and the old value may be gone
    // after the write.
    engine::LogWarning(std::string("Saved value ") + rule.key + " " + std::to_string(*stored) +
                       " is out of range; stored " + std::to_string(fixed) + " instead");
    prefs.SetInt(rule.key, fixed);
    ++changed;
  }
  if (changed > 0) prefs.Flush();
  return changed;
}

}  // namespace progress
