// The monkey: a seeded run over the whole game finds nothing and repeats exactly, and each
// invariant it checks catches a game that breaks it.
#include <gtest/gtest.h>

#include <string>

#include "app/harness/game_app.hpp"
#include "app/harness/monkey.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "game/popups/escape_button_manager.hpp"
#include "tests/e2e/run_headless.hpp"

namespace {

std::string SummaryLine(const std::string& output) {
  const size_t at = output.rfind("monkey: seed");
  return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}

TEST(Monkey, RunsTheGameCleanAndTheSameSeedRepeatsTheRun) {
  // Long enough to start the game again after a back key on the home screen and to reach the
  // workshop; the sanitizer build runs it too.
  const e2e::ProcessRun a = e2e::RunHeadless("--monkey 7 --events 1200");
  EXPECT_EQ(a.status, 0) << a.output;
  const std::string summary = SummaryLine(a.output);
  EXPECT_NE(summary.find("1200 events"), std::string::npos) << a.output;
  EXPECT_NE(summary.find(" 0 violations"), std::string::npos) << summary;
  EXPECT_NE(summary.find("Gameplay"), std::string::npos) << summary;
  EXPECT_EQ(summary.find(" 0 restarts"), std::string::npos) << summary;

  const e2e::ProcessRun b = e2e::RunHeadless("--monkey 7 --events 1200");
  EXPECT_EQ(SummaryLine(b.output), summary);
  EXPECT_NE(SummaryLine(e2e::RunHeadless("--monkey 8 --events 1200").output), summary);
}

TEST(Monkey, ReportsEachBrokenInvariantWithItsEvent) {
  struct Case {
    const char* name;
    void (*breakIt)();
    const char* expected;
  };
  const Case cases[] = {
      {"an overlay that never lets go",
       [] {
         engine::GameObject* root = engine::CreateObject("Stuck");
         engine::GameObject* overlay = engine::CreateObject("BlockAll", root);
         overlay->AddComponent<engine::GroupFader>()->blocksInput = true;
       },
       "input blocked by BlockAll for more than 12.0 s in HomeScene"},
      {"two popups on the back key",
       [] {
         EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "PopUpRate");
         EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "PopUpMessage");
       },
       "2 popups answer the back key at once (ClosePopUpMenuEsc*PopUpMessage, ClosePopUpMenuEsc*PopUpRate)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::Headless::Options options;
    options.startScene = "HomeScene";
    options.now = engine::LocalDateTime{2026, 1, 1, 10, 0, 0};
    app::Headless game(options);
    ASSERT_TRUE(game.Boot());
    c.breakIt();
    app::MonkeyOptions monkey;
    monkey.seed = 3;
    monkey.events = 400;
    // A back key on the home screen leaves the game: it starts again as broken as before.
    const app::MonkeyResult r = app::RunMonkey(game, monkey, [&] {
      const bool ok = game.Boot();
      c.breakIt();
      return ok;
    });
    ASSERT_FALSE(r.violations.empty());
    EXPECT_NE(r.violations.front().what.find(c.expected), std::string::npos) << r.violations.front().what;
    EXPECT_GE(r.violations.front().event, 1);
    EXPECT_NE(app::MonkeyReport(monkey, r).find("monkey: seed 3 event " + std::to_string(r.violations.front().event) +
                                                ": " + r.violations.front().what),
              std::string::npos);
  }
}

}  // namespace
