// The workshop's controller on the real scene: its start, the navigation buttons, the phase each
// handler insists on, the two decoration pages, where a watched video goes, and leaving the
// workshop by Home or Replay.
#include <set>
#include <string>
#include <vector>

#include "engine/ads/ad_networks.hpp"
#include "engine/ui/ui.hpp"
#include "game/decoration/decorations_menu_script.hpp"
#include "game/services/shop.hpp"
#include "game/shell/level_transition.hpp"
#include "tests/game/workshop/workshop_fixture.hpp"

namespace workshop_test {
namespace {

using engine::GameObject;

// Handlers are either called directly or reached through game->Tap. A direct call gets to the
// handler whatever the screen is blocking, so it shows what the handler itself refuses.
class GameplayTest : public WorkshopFixture {
 protected:
  /// Which navigation buttons are shown, as the letters of SetUIBittons in the order H, N, R, B.
  std::string Shown() {
    std::string s;
    if (G().ButtonHome->ActiveSelf()) s += 'H';
    if (G().ButtonNext->ActiveSelf()) s += 'N';
    if (G().ButtonReplay->ActiveSelf()) s += 'R';
    if (G().ButtonBack->ActiveSelf()) s += 'B';
    return s;
  }
  /// The lock mark of stick or flavour n, found by the scene's names (the screens may be inactive).
  static engine::UiImage* LockMark(const char* screen, const char* item, int n, int child) {
    // Each step passes a null on, so a renamed object ends as a null mark, which the lock test
    // asserts on, rather than as a crash here.
    GameObject* canvas = engine::Find("Canvas");
    GameObject* body = canvas ? canvas->Find(std::string(screen) + "/" + item + std::to_string(n) + "/Body") : nullptr;
    GameObject* mark = body ? body->GetChild(child) : nullptr;
    return mark ? mark->GetComponent<engine::UiImage>() : nullptr;
  }
  // The mark is found by its place among Body's children, 5 for sticks and 8 for flavours; adding
  // or reordering children there moves it.
  static engine::UiImage* StickLockMark(int n) { return LockMark("StickScreen/StickShelf", "Stick", n, 5); }
  static engine::UiImage* FlavorLockMark(int n) { return LockMark("FlavorScreen/FlavorShelf", "Flavor", n, 8); }
  static std::string Pref(const char* key) {
    // The placeholder sets a key that was never written apart from one holding an empty text.
    return engine::Prefs().HasKey(key) ? engine::Prefs().GetString(key, "") : std::string("<absent>");
  }
  static std::string MessageTitle() {
    GameObject* o = engine::Find(kMessageTitle);
    engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : std::string("<no title>");
  }
  std::vector<bool> Edges() {
    std::vector<bool> active;
    // An empty entry counts as inactive, so positions still match the outline numbers.
    for (const auto& e : G().shapeEdgeColliders) active.push_back(e && e->ActiveSelf());
    return active;
  }
};

// ---- Navigation buttons ----

TEST_F(GameplayTest, SetUIBittonsShowsExactlyTheButtonsWhoseLettersAreGiven) {
  Open();
  struct Case {
    const char* letters;
    const char* shown;  // in the order H, N, R, B
  };
  // Each case starts from the buttons the one before it left.
  const Case cases[] = {
      {"HNRB", "HNRB"}, {"H", "H"},    {"", ""},         {"NB", "NB"}, {"BRNH", "HNRB"},
      {"HNR", "HNR"},   {"hnrb", ""}, {"RxH!", "HR"},    {"BB", "B"},
  };
  // Each call replaces the whole set: a button that is not named gets hidden. Order and repeats do
  // not matter, and unknown or lower-case letters are skipped, so "RxH!" shows Home and Replay.
  for (const Case& c : cases) {
    G().SetUIBittons(c.letters);
    EXPECT_EQ(Shown(), c.shown) << "SetUIBittons(\"" << c.letters << "\")";
  }
}

// ---- Scene start ----

TEST_F(GameplayTest, SceneStartShowsOnlyHomeClearsTheChoicesAndHoldsTheShapeArrival) {
  Open(false, [] {
    // Choices left over from an earlier visit.
    GameData::SelectedShape = 3;
    // Non-zero values, so the zeros checked below can only come from the scene's start.
    GameData::SelectedStick = 5;
    GameData::SelectedFlavor = 4;
  });
  EXPECT_EQ(G().GamePhase, 1);
  EXPECT_EQ(Shown(), "H");
  EXPECT_EQ(GameData::SelectedShape, 0);
  EXPECT_EQ(GameData::SelectedStick, 0);
  EXPECT_EQ(GameData::SelectedFlavor, 0);
  EXPECT_TRUE(Active("Canvas/ShapeScreen"));
  EXPECT_FALSE(Active("Canvas/StickScreen"));
  EXPECT_FALSE(Active("Canvas/FlavorScreen"));
  EXPECT_FALSE(Active("Canvas/MachineScreen"));
  GameObject* canvas = engine::Find("Canvas");
  EXPECT_FLOAT_EQ(canvas->Find("StickScreen/StickShelf")->GetComponent<engine::GroupFader>()->alpha, 0);
  EXPECT_FLOAT_EQ(canvas->Find("FlavorScreen/FlavorShelf")->GetComponent<engine::GroupFader>()->alpha, 0);
  EXPECT_FALSE(G().Vignete->gameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(G().Vignete->alpha, 0);

  engine::Animator& arrival = *G().AnimMiniGames[0].Get();
  EXPECT_EQ(arrival.CurrentStateName(), "ChooseShapeScreenArrival");
  // A speed of 0 holds the arrival on its first frame; the normalized time still being 0 after the
  // first wait shows that nothing of it has played.
  EXPECT_FLOAT_EQ(arrival.speed, 0);
  EXPECT_TRUE(Blocked());
  // The waits add up to 0.75, 0.85, 1.05 and 1.15 s, so each change is pinned to a tenth of a
  // second: the animation starts between the first two, and input is freed between the last two.
  Run(0.75);
  EXPECT_FLOAT_EQ(arrival.speed, 0) << "held at " << SinceOpened() << " s";
  EXPECT_FLOAT_EQ(arrival.CurrentNormalizedTime(), 0);
  EXPECT_TRUE(G().cottonStick->gameObject()->ActiveSelf());
  Run(0.1);
  EXPECT_FLOAT_EQ(arrival.speed, 1) << "running at " << SinceOpened() << " s";
  EXPECT_FALSE(G().cottonStick->gameObject()->ActiveSelf()) << "the stick waits for the machine";
  Run(0.2);
  EXPECT_TRUE(Blocked()) << "at " << SinceOpened() << " s";
  Run(0.1);
  EXPECT_FALSE(Blocked()) << "input free at " << SinceOpened() << " s";
}

TEST_F(GameplayTest, LockMarksShowExactlyTheLockedSticksAndFlavours) {
  struct Case {
    const char* name;
    std::function<void()> unlock;
    // Numbers as on the shelves, from 1, while the unlocked arrays count from 0: index 1 is stick
    // 2 and index 11 is flavour 12.
    std::set<int> lockedSticks, lockedFlavors;
  };
  const Case cases[] = {
      {"first run", [] {}, {2, 4, 5, 7, 10, 12}, {2, 4, 5, 7, 10, 12}},
      {"stick 2 and flavour 12 unlocked earlier",
       [] {
         GameData::UnlockedSticks[1] = true;
         GameData::UnlockedFlavors[11] = true;
       },
       {4, 5, 7, 10, 12},
       {2, 4, 5, 7, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(false, c.unlock);
    // All twelve are checked, so a mark shown on an unlocked item fails as surely as one missing.
    for (int n = 1; n <= 12; ++n) {
      ASSERT_NE(StickLockMark(n), nullptr);
      ASSERT_NE(FlavorLockMark(n), nullptr);
      EXPECT_EQ(StickLockMark(n)->enabled(), c.lockedSticks.count(n) == 1) << "stick " << n;
      EXPECT_EQ(FlavorLockMark(n)->enabled(), c.lockedFlavors.count(n) == 1) << "flavour " << n;
    }
  }
}

// ---- Phases ----

TEST_F(GameplayTest, EveryHandlerRefusesTapsOutsideItsPhase) {
  Open();
  // What a tap could move on: the phase, the choices and the buttons. The defaulted comparison
  // covers each member, so a field added here is compared without further work.
  struct Snapshot {
    int phase, shape, stick, flavor;
    std::string buttons;
    bool operator==(const Snapshot&) const = default;
  };
  auto snap = [&] {
    return Snapshot{G().GamePhase, GameData::SelectedShape, GameData::SelectedStick, GameData::SelectedFlavor, Shown()};
  };
  // A tap that must change nothing but may click.
  auto expectIgnored = [&](const char* what, const std::function<void()>& tap, bool clicks) {
    const Snapshot before = snap();
    const int clicksBefore = Started("ButtonClick");
    tap();
    game->Frames(1);
    EXPECT_TRUE(snap() == before) << what << " in phase " << before.phase;
    EXPECT_EQ(Started("ButtonClick") - clicksBefore, clicks ? 1 : 0) << what << " in phase " << before.phase;
  };
  auto shape = [&](int n) { return [this, n] { G().ButtonChooseShapeClicked(n); }; };
  auto stick = [&](int n) { return [this, n] { G().ButtonChooseStickClicked(n); }; };
  auto flavor = [&](int n) { return [this, n] { G().ButtonChooseFlavorClicked(n); }; };
  auto next = [&] { G().ButtonNextClicked(); };
  auto back = [&] { G().ButtonBackClicked(); };

  Run(1.2);
  expectIgnored("a stick", stick(1), false);
  expectIgnored("a flavour", flavor(1), false);
  // Next and Back sound their click even when the phase gives them nothing to do; the choice
  // handlers refuse silently.
  expectIgnored("Next", next, true);
  expectIgnored("Back", back, true);

  G().ButtonChooseShapeClicked(2);
  ASSERT_EQ(G().GamePhase, 2);
  // Each choice is tried again both while its presentation runs and after it has ended: the phase
  // moves on at the tap itself, so a second choice must be refused throughout.
  expectIgnored("a second shape during the presentation", shape(3), false);
  // The full path is the point: the icon has to be still under its own shelf button, where an
  // accepted shape would have left it.
  GameObject* thirdIcon = engine::Find("Canvas/ShapeScreen/ShapeShelf/ShapeButtons/ShapeButton3/ShapeHolder1/ShapeIcon");
  EXPECT_NE(thirdIcon, nullptr) << "the refused shape stays on its shelf";
  expectIgnored("a flavour", flavor(1), false);
  expectIgnored("Next", next, true);
  ASSERT_GE(RunUntil([&] { return !G().IsSequenceRunning("AnimateSelectShape"); }, 6), 0);
  expectIgnored("a second shape", shape(1), false);

  G().ButtonChooseStickClicked(3);
  ASSERT_EQ(G().GamePhase, 3);
  expectIgnored("a second stick during the presentation", stick(1), false);
  expectIgnored("a shape", shape(1), false);
  ASSERT_GE(RunUntil([&] { return !G().IsSequenceRunning("AnimateSelectStick"); }, 8), 0);
  expectIgnored("a second stick", stick(6), false);
  expectIgnored("Back", back, true);

  G().ButtonChooseFlavorClicked(6);
  ASSERT_EQ(G().GamePhase, 4);
  expectIgnored("a second flavour during the presentation", flavor(1), false);
  expectIgnored("a stick", stick(1), false);
  ASSERT_GE(RunUntil([&] { return G().GamePhase == 6; }, 12), 0);
  expectIgnored("a flavour", flavor(1), false);
  expectIgnored("a shape", shape(2), false);
  expectIgnored("Next", next, true);
  expectIgnored("Back", back, true);

  // The machine's button takes nothing until the sugar is in.
  ASSERT_GE(RunUntil([] { return Active(kMachineButtonPath); }, 2), 0);
  Run(2);  // the machine has risen into its place
  // Guards the test's own timing: had the sugar arrived already, the button would be on and the
  // refusal below would prove nothing.
  ASSERT_FALSE(Enabled(G().ButtonMachineOn.Get())) << "too late: the sugar is in";
  engine::Button* button = G().ButtonMachineOn.Get();
  EXPECT_FALSE(button->enabled());
  // Button and collider are both off; the tap is still sent, to show that neither the sound nor
  // the machine reacts.
  EXPECT_FALSE(button->gameObject()->GetComponent<engine::CircleCollider2D>()->enabled());
  const int machineOn = Started("MachineOn");
  ASSERT_TRUE(game->Tap(kMachineButtonPath, nullptr));
  EXPECT_EQ(Started("MachineOn"), machineOn);
  EXPECT_FALSE(Machine().IsInState("ScaleUp"));
}

// ---- Decoration pages ----

TEST_F(GameplayTest, NextAndBackMoveBetweenTheDecorationPagesAndSwapTheCandysOutline) {
  Open();
  ASSERT_NO_FATAL_FAILURE(ToDecorating(3));
  DecorationsMenuScript& menu = *G().decorationsMenu.Get();
  // Page 1 shows the outline of the chosen shape, shape 3 at index 2; page 2 uses index 4.
  // Comparing the whole list also catches an old outline left on.
  const std::vector<bool> page1Edges{false, false, true, false, false};
  const std::vector<bool> page2Edges{false, false, false, false, true};
  EXPECT_EQ(Shown(), "HNR");
  EXPECT_EQ(Edges(), page1Edges);

  // One baseline for the whole test: Next, Back and the Back that has no effect make the 3 clicks
  // counted at the end.
  const int clicks = Started("ButtonClick");
  ASSERT_TRUE(game->Tap("Canvas/ButtonNext", nullptr));
  EXPECT_EQ(G().GamePhase, 11);
  EXPECT_EQ(Shown(), "HNRB");
  EXPECT_EQ(Edges(), page2Edges);
  EXPECT_EQ(menu.MenuNo, 2);
  EXPECT_TRUE(menu.animDecorations->IsInState("ShowDecorationsBottom2"));
  EXPECT_EQ(Started("ButtonClick") - clicks, 1);
  EXPECT_TRUE(Blocked());
  // The page change blocks input for less than 1.05 s; the page objects are compared after that,
  // when the old page has to be switched off.
  Run(1.05);
  EXPECT_FALSE(Blocked());
  EXPECT_TRUE(Active("Canvas/DecorationsMenu/UIFooterHolder1/Decorations2"));
  EXPECT_FALSE(Active("Canvas/DecorationsMenu/UIFooterHolder1/Decorations1"));

  ASSERT_TRUE(game->Tap("Canvas/ButtonBack", nullptr));
  EXPECT_EQ(G().GamePhase, 10);
  EXPECT_EQ(Shown(), "HNR");
  EXPECT_EQ(Edges(), page1Edges);
  EXPECT_EQ(menu.MenuNo, 1);
  EXPECT_TRUE(menu.animDecorations->IsInState("ShowDecorationsBottom1"));
  EXPECT_TRUE(Blocked());
  Run(1.05);
  EXPECT_TRUE(Active("Canvas/DecorationsMenu/UIFooterHolder1/Decorations1"));
  EXPECT_FALSE(Active("Canvas/DecorationsMenu/UIFooterHolder1/Decorations2"));

  // Back on page 1 only clicks.
  G().ButtonBackClicked();
  EXPECT_EQ(G().GamePhase, 10);
  EXPECT_EQ(Shown(), "HNR");
  EXPECT_EQ(Edges(), page1Edges);
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(Started("ButtonClick") - clicks, 3);
}

// ---- Watched videos ----

TEST_F(GameplayTest, AWatchedVideoGoesToWhatThePhaseIsWaitingFor) {
  struct Case {
    const char* name;
    std::function<void()> reach;
    std::function<void()> ask;  // the tap that asks for the video, if any
    int stickUnlocked;          // 1-based, 0 = none
    int flavorUnlocked;
  };
  const Case cases[] = {
      {"stick choice: the locked stick tapped", [this] { ChooseShape(1); }, [this] { G().ButtonChooseStickClicked(4); },
       4, 0},
      {"flavour choice: the locked flavour tapped", [this] { ToFlavorChoice(); },
       [this] { G().ButtonChooseFlavorClicked(5); }, 0, 5},
      {"machine: only the sound", [this] { ToMachine(); }, nullptr, 0, 0},
      {"decorating, page 1: the decorations menu's", [this] { ToDecorating(); }, nullptr, 0, 0},
      {"decorating, page 2: the decorations menu's",
       [this] {
         ToDecorating();
         G().ButtonNextClicked();
       },
       nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    ASSERT_NO_FATAL_FAILURE(c.reach());
    // Items waiting from an earlier tap must stay locked where nothing waits for a video.
    G().stickToUnlock = 1;
    // Index 1 is stick 2 and flavour 2. In the choice phases the tap below replaces the one that
    // matters: stick 4 sets 3, flavour 5 sets 4.
    G().flavorToUnlock = 1;
    if (c.ask) c.ask();
    const int phase = G().GamePhase;
    const auto sticksBefore = GameData::UnlockedSticks;
    const auto flavorsBefore = GameData::UnlockedFlavors;

    // Reports a watched video straight to the shop, without a network finishing a show; the phase
    // decides where the reward goes.
    Shop::Instance->FinishWatchingVideo();
    EXPECT_TRUE(Sound().UnlockedDecoration->isPlaying());
    EXPECT_EQ(G().GamePhase, phase);
    auto sticks = sticksBefore;
    auto flavors = flavorsBefore;
    // The expectation is the earlier array plus one item, so unlocking anything else fails too.
    if (c.stickUnlocked) sticks[static_cast<size_t>(c.stickUnlocked - 1)] = true;
    if (c.flavorUnlocked) flavors[static_cast<size_t>(c.flavorUnlocked - 1)] = true;
    EXPECT_EQ(GameData::UnlockedSticks, sticks);
    EXPECT_EQ(GameData::UnlockedFlavors, flavors);
    // The unlocked array reaches the store at once; the other is not written.
    EXPECT_EQ(Pref("Data8"), c.stickUnlocked ? "0;2;3;5;7;8;10" : "<absent>");
    // Stored as the unlocked indices joined by semicolons. A first run has 0, 2, 5, 7, 8 and 10;
    // flavour 5 adds index 4 and stick 4 adds index 3, each in its sorted place.
    EXPECT_EQ(Pref("Data9"), c.flavorUnlocked ? "0;2;4;5;7;8;10" : "<absent>");
    if (c.stickUnlocked) {
      EXPECT_FALSE(StickLockMark(c.stickUnlocked)->enabled());
    }
    if (c.flavorUnlocked) {
      EXPECT_FALSE(FlavorLockMark(c.flavorUnlocked)->enabled());
    }
    // Phase 2 is the stick choice, so nothing is chosen yet; the later phases were reached with
    // stick 1.
    EXPECT_EQ(GameData::SelectedStick, phase == 2 ? 0 : 1) << "a reward chooses nothing";
  }
}

TEST_F(GameplayTest, ALockedStickWithNoVideoStaysLockedAndThePlayerIsTold) {
  struct Case {
    const char* name;
    bool scripted;  // false: no ad networks at all
  };
  for (const Case c : {Case{"no ad networks", false}, Case{"neither network has a video", true}}) {
    SCOPED_TRACE(c.name);
    Open(c.scripted);
    ASSERT_NO_FATAL_FAILURE(ChooseShape(1));
    // The first network's load fails and the second is never made ready, so neither can show a
    // video.
    if (c.scripted) first->video->AnswerLoad(false, "no fill");
    game->Frames(1);
    ASSERT_TRUE(game->Tap("Canvas/StickScreen/StickShelf/Stick2", nullptr));
    game->Frames(30);
    // The wanted stick is remembered although no video came, index 1 for stick 2, while nothing is
    // unlocked or stored.
    EXPECT_EQ(G().stickToUnlock, 1);
    EXPECT_EQ(G().GamePhase, 2);
    EXPECT_EQ(GameData::SelectedStick, 0);
    EXPECT_FALSE(GameData::UnlockedSticks[1]);
    EXPECT_TRUE(StickLockMark(2)->enabled());
    EXPECT_FALSE(engine::Prefs().HasKey("Data8"));
    EXPECT_TRUE(Active(kMessagePopUp));
    EXPECT_EQ(MessageTitle(), "Video not available");
  }
}

TEST_F(GameplayTest, AVideoWatchedToTheEndUnlocksTheTappedStickAndTheNextTapChoosesIt) {
  Open(true);
  ASSERT_NO_FATAL_FAILURE(ChooseShape(1));
  // The first network is given no answer in this test, so the show has to come from the second.
  second->SetReady("rewardedVideo", true);
  ASSERT_TRUE(game->Tap("Canvas/StickScreen/StickShelf/Stick5", nullptr));
  ASSERT_EQ(second->Shows().size(), 1u);
  EXPECT_EQ(G().stickToUnlock, 4);
  // Starting the show earns nothing; the stick opens only once the network reports it Finished.
  EXPECT_FALSE(GameData::UnlockedSticks[4]);

  ASSERT_TRUE(second->FinishShow(engine::ShowResult::Finished));
  game->Frames(2);
  EXPECT_TRUE(GameData::UnlockedSticks[4]);
  EXPECT_FALSE(StickLockMark(5)->enabled());
  EXPECT_EQ(Pref("Data8"), "0;2;4;5;7;8;10");
  EXPECT_EQ(G().GamePhase, 2);
  EXPECT_EQ(GameData::SelectedStick, 0);

  Run(0.5);
  // The same tap now chooses instead of asking: it leads to phase 3 and to no further show.
  ASSERT_TRUE(game->Tap("Canvas/StickScreen/StickShelf/Stick5", nullptr));
  EXPECT_EQ(GameData::SelectedStick, 5);
  EXPECT_EQ(G().GamePhase, 3);
  EXPECT_EQ(second->Shows().size(), 1u) << "no second video";
}

// ---- Leaving ----

TEST_F(GameplayTest, HomeWhileTheMachineRunsStopsItsSoundAndSequencesAndLeavesWithAnInterstitial) {
  Open(true);
  // An interstitial has to be loaded before Home is tapped, or there would be none to show.
  first->Interstitial()->AnswerLoad(true);
  engine::Prefs().SetInt("TUTORIAL", 2);
  ASSERT_NO_FATAL_FAILURE(ToMachineReady());
  ASSERT_TRUE(game->Tap(kMachineButtonPath, nullptr));
  ASSERT_TRUE(Sound().CottonMachine->isPlaying());
  // Without a sequence still running here, the count of 0 after the tap would prove nothing.
  ASSERT_TRUE(G().IsSequenceRunning("ShowMakeCottonGame")) << "the machine's arrival is still winding down";
  engine::Animator& cover = *LevelTransition::Instance->gameObject()->GetComponent<engine::Animator>();
  ASSERT_FALSE(cover.GetBool("bClose"));

  ASSERT_TRUE(game->Tap("Canvas/ButtonHome", nullptr));
  // Checked straight after the tap, before the scene changes, so it is Home that stops the sound
  // and the sequences and not the end of the old scene.
  EXPECT_FALSE(Sound().CottonMachine->isPlaying());
  EXPECT_EQ(G().RunningSequenceCount(), 0);
  EXPECT_TRUE(cover.GetBool("bClose"));
  EXPECT_TRUE(Blocked());
  EXPECT_EQ(first->Interstitial()->showCalls.load(), 1);
  EXPECT_EQ(LevelTransition::nextLevelName, "HomeScene");
  // The arrival's sequence would play this sound later on; an unchanged count up to the next scene
  // shows that it was stopped.
  const int shelfSounds = Started("ShowShelf");
  ASSERT_GE(RunUntil([] { return engine::Runtime::Get().ActiveSceneName() == "HomeScene"; }, 3), 0);
  EXPECT_EQ(Started("ShowShelf"), shelfSounds) << "the stopped arrival played on";
}

TEST_F(GameplayTest, ReplayStartsTheWorkshopAfreshAndKeepsWhatWasUnlocked) {
  Open(true);
  ASSERT_NO_FATAL_FAILURE(ChooseShape(2));
  second->SetReady("rewardedVideo", true);
  G().ButtonChooseStickClicked(2);  // locked: the video is shown
  ASSERT_TRUE(second->FinishShow(engine::ShowResult::Finished));
  game->Frames(2);
  ASSERT_TRUE(GameData::UnlockedSticks[1]);
  // Choosing stick 2 works only because of the unlock; the run then goes on to decorating, where
  // Replay is on show.
  ASSERT_NO_FATAL_FAILURE(ChooseStick(2));
  ASSERT_NO_FATAL_FAILURE(ChooseFlavor(3));
  engine::Prefs().SetInt("TUTORIAL", 2);
  ASSERT_NO_FATAL_FAILURE(WaitForMachineButton());
  ASSERT_NO_FATAL_FAILURE(StartMachine());
  ASSERT_NO_FATAL_FAILURE(FinishCotton());
  ASSERT_EQ(Shown(), "HNR");
  // A baseline, since loads made before this point do not matter: only one that Replay causes
  // would fail the test.
  const int interstitialLoads = first->Interstitial()->loadCalls.load();
  // Created before the tap so that it sees the load. The scene's name is Gameplay before and
  // after, so the logged line, not the name, tells when the new one is in.
  engine::LogCapture log;

  ASSERT_TRUE(game->Tap("Canvas/ButtonReplay", nullptr));
  EXPECT_TRUE(Blocked());
  EXPECT_EQ(LevelTransition::nextLevelName, "Gameplay");
  ASSERT_GE(RunUntil([&] { return log.Count("Loaded scene Gameplay") == 1; }, 3), 0);
  game->Frames(1);  // the new workshop's start
  ASSERT_NE(Controller(), nullptr);
  EXPECT_EQ(G().GamePhase, 1);
  EXPECT_EQ(GameData::SelectedShape, 0);
  EXPECT_EQ(GameData::SelectedStick, 0);
  EXPECT_EQ(GameData::SelectedFlavor, 0);
  EXPECT_EQ(Shown(), "H");
  EXPECT_TRUE(Active("Canvas/ShapeScreen"));
  // Unlocks outlive the restart while the choices are cleared; stick 4's mark shows that only what
  // was earned stays open.
  EXPECT_TRUE(GameData::UnlockedSticks[1]);
  EXPECT_FALSE(StickLockMark(2)->enabled());
  EXPECT_TRUE(StickLockMark(4)->enabled());
  EXPECT_EQ(first->Interstitial()->loadCalls.load(), interstitialLoads) << "no interstitial on Replay";
  EXPECT_EQ(first->Interstitial()->showCalls.load(), 0);
}

}  // namespace
}  // namespace workshop_test
