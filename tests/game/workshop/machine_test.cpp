// The machine: the pointing hands of the first plays as the saved "TUTORIAL" stage decides, and
// the start button.
#include <string>

#include "tests/game/workshop/workshop_fixture.hpp"

namespace workshop_test {
namespace {

class WorkshopMachineTest : public WorkshopFixture {
 protected:
  engine::CircleCollider2D* ButtonCircle() {
    return G().ButtonMachineOn->gameObject()->GetComponent<engine::CircleCollider2D>();
  }
  static int Stage() { return engine::Prefs().GetInt("TUTORIAL", -1); }
};

TEST_F(WorkshopMachineTest, TheSavedTutorialStageDecidesWhichHandsPlayAtOnce) {
  struct Case {
    const char* name;
    int saved;  // -1: never saved
    bool machineHandAtOnce, stickHandAtOnce;
    int afterSugar, afterStart;  // the stage stored then
  };
  const Case cases[] = {
      {"first play", -1, true, true, 1, 2},
      {"left after the machine's hand", 1, false, true, 1, 2},
      {"both hands seen", 2, false, false, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    if (c.saved >= 0) engine::Prefs().SetInt("TUTORIAL", c.saved);
    ASSERT_NO_FATAL_FAILURE(ToMachineReady());

    // The sugar is in ("StartTutorial"): input is free and the button takes presses.
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(G().ButtonMachineOn->enabled());
    EXPECT_TRUE(ButtonCircle()->enabled());
    EXPECT_EQ(Stage(), c.afterSugar);
    if (c.machineHandAtOnce) {
      EXPECT_TRUE(Machine().IsInState("MachineTutorial"));
      EXPECT_FALSE(G().IsSequenceRunning("DelayTutorial"));
    } else {
      EXPECT_FALSE(Machine().IsInState("MachineTutorial"));
      Run(8.9);
      EXPECT_FALSE(Machine().IsInState("MachineTutorial")) << "the hand waits 9 s";
      Run(0.2);
      EXPECT_TRUE(Machine().IsInState("MachineTutorial"));
    }

    // The machine started ("MachineStarted"): the stick is out and input free.
    ASSERT_NO_FATAL_FAILURE(StartMachine());
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Stage(), c.afterStart);
    EXPECT_TRUE(CottonStick::bEnableDrag);
    engine::Animator& stickAnim = *Stick().animCottonStick.Get();
    if (c.stickHandAtOnce) {
      EXPECT_TRUE(Stick().bTutorial);
      EXPECT_TRUE(stickAnim.IsInState("tutorial"));
      // When the hand has shown the way the stick takes touches, and the hand is due again.
      ASSERT_GE(RunUntil([&] { return !Stick().bTutorial; }, 4), 0);
      EXPECT_TRUE(StickCollider()->enabled());
      EXPECT_TRUE(Stick().IsInvoking("StartTutorial"));
    } else {
      EXPECT_FALSE(Stick().bTutorial);
      EXPECT_TRUE(StickCollider()->enabled());
      EXPECT_TRUE(Stick().IsInvoking("StartTutorial"));
      EXPECT_FALSE(stickAnim.IsInState("tutorial"));
      Run(8.9);
      EXPECT_FALSE(Stick().bTutorial) << "the hand waits 9 s";
      Run(0.2);
      EXPECT_TRUE(Stick().bTutorial);
      EXPECT_TRUE(stickAnim.IsInState("tutorial"));
    }
  }
}

TEST_F(WorkshopMachineTest, PressingTheButtonCancelsTheWaitingHandAndStartsTheMachineOnce) {
  Open();
  engine::Prefs().SetInt("TUTORIAL", 1);
  ASSERT_NO_FATAL_FAILURE(ToMachineReady());
  ASSERT_TRUE(G().IsSequenceRunning("DelayTutorial"));
  Run(4);
  const int machineOn = Started("MachineOn");
  ASSERT_TRUE(game->Tap(kMachineButtonPath, nullptr));
  EXPECT_FALSE(G().IsSequenceRunning("DelayTutorial"));
  EXPECT_EQ(Started("MachineOn") - machineOn, 1);
  EXPECT_TRUE(Sound().CottonMachine->isPlaying());
  EXPECT_TRUE(Machine().IsInState("ScaleUp"));
  EXPECT_FALSE(G().ButtonMachineOn->enabled());
  EXPECT_FALSE(ButtonCircle()->enabled());

  // The hand never comes, and a second press does nothing.
  bool hand = false;
  for (int i = 0; i < 60 * 10; ++i) {
    game->Frames(1);
    hand = hand || Machine().IsInState("MachineTutorial");
  }
  EXPECT_FALSE(hand);
  ASSERT_TRUE(Machine().IsInState("Running"));
  ASSERT_TRUE(game->Tap(kMachineButtonPath, nullptr));
  EXPECT_EQ(Started("MachineOn") - machineOn, 1);
  EXPECT_TRUE(Machine().IsInState("Running"));
  EXPECT_TRUE(Sound().CottonMachine->isPlaying());
}

}  // namespace
}  // namespace workshop_test
