// Out-of-range saved values are put right in the store once, at the start of a run.
#include "game/progress/stored_values.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/log.hpp"

namespace {

// Every row gets a fresh Preferences, so the return value and the log count speak for that one
// key: 1 and one entry when the number had to change, 0 and none when it was in range. TUTORIAL 7
// becomes 2 and counts as one change; LevelReward 6 stays 6 and logs nothing.
TEST(StoredValuesTest, OutOfRangeValuesAreStoredAsWhatTheyStandFor) {
  struct Case {
    const char* key;
    int stored, expected;
  };
  const Case cases[] = {
      {"appStartedNumber", -5, 0},     {"appStartedNumber", INT_MIN, 0}, {"appStartedNumber", 4, 4},
      {"TUTORIAL", 7, 2},              {"TUTORIAL", -1, 1},              {"TUTORIAL", 1, 1},
      {"alreadyRated", -3, 1},         {"alreadyRated", 9, 1},           {"alreadyRated", 0, 0},
      {"LevelReward", 7, 0},           {"LevelReward", -1, 0},           {"LevelReward", 6, 6},
      {"SoundOn", 5, 0},               {"MusicOn", -1, 0},               {"MusicOn", 1, 1},
  };
  engine::SetLogEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    engine::Preferences prefs;
    prefs.SetInt(c.key, c.stored);
    prefs.SetString("VremeIzlaska", "not a number");  // text is never touched
    // Opened after the setup writes, so the entries counted below come from the call on the next
    // line.
    engine::LogCapture cap;
    EXPECT_EQ(progress::NormaliseStoredValues(prefs), c.stored == c.expected ? 0 : 1);
    // The fallback 12345 matches no expected value, so a key deleted instead of corrected fails
    // here.
    EXPECT_EQ(prefs.GetInt(c.key, 12345), c.expected);
    EXPECT_EQ(prefs.GetString("VremeIzlaska"), "not a number");
    EXPECT_EQ(cap.Entries().size(), c.stored == c.expected ? 0u : 1u);
  }
  engine::Preferences empty;
  EXPECT_EQ(progress::NormaliseStoredValues(empty), 0);
  EXPECT_TRUE(empty.Values().empty());  // absent keys stay absent
  engine::SetLogEcho(true);
}

}  // namespace
