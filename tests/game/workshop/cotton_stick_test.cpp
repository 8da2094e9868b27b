// Winding the cotton: pointer stories on the real stick over the running machine's bowl, the
// finished candy's way to the decorations, the magic flavour's colours, and the stick's hand.
#include <string>
#include <vector>

#include "game/decoration/decoration_transform.hpp"
#include "game/decoration/decorations_menu_script.hpp"
#include "tests/game/workshop/workshop_fixture.hpp"

namespace workshop_test {
namespace {

using engine::Vec2;

// Winding from 0.3 to 1.0 takes 0.7 / 0.075, about 9.3 s, which the time limits below build on.
constexpr float kRate = 0.075f;        // progress a second of winding
// Gains are mostly compared within two frames, 0.0025, which leaves room for winding that starts
// or stops a frame off the wiggle.
constexpr float kFrameGain = kRate / 60;  // one frame's worth

// Every test opens through OpenAtStick, wrapped in ASSERT_NO_FATAL_FAILURE: a fatal assertion
// inside a helper only returns from that helper, and without the wrapper the test would go on with
// a half-opened game.
class CottonStickTest : public WorkshopFixture {
 protected:
  /// The machine running and the stick out, its hand seen before (it only comes back after 9 s).
  void OpenAtStick(int flavor = 1) {
    // Index 3 is flavour 4, the magic one, which a first run has locked; without this it could not
    // be chosen.
    Open(false, [] { GameData::UnlockedFlavors[3] = true; });
    engine::Prefs().SetInt("TUTORIAL", 2);
    ToWinding(1, 1, flavor);
  }
  float Percent() { return Stick().percent; }
  // The animator's parameter, read apart from the stick's own bAddCotton and percent, so picture
  // and progress are checked separately.
  bool Winding() { return Stick().animCottonStick->GetBool("AddCotton"); }
  engine::Vec3 StickAt() { return engine::UiWorldPosition(Stick().gameObject()); }
  /// The pointer held still (no events) for `seconds`.
  void Hold(double seconds) { Run(seconds); }
  void ExpectHeadInBowl(const std::string& when) {
    const engine::Vec3 h = Head();
    const float e = 1e-3f;
    EXPECT_TRUE(h.x >= CottonStick::kBowlLeft - e && h.x <= CottonStick::kBowlRight + e &&
                h.y >= CottonStick::kBowlBottom - e && h.y <= CottonStick::kBowlTop + e)
        << when << ": head at (" << h.x << ", " << h.y << ")";
  }
};

TEST_F(CottonStickTest, MovingTheStickOverTheBowlWindsAtItsRateAndShowsTheCandyPast035) {
  ASSERT_NO_FATAL_FAILURE(OpenAtStick());
  engine::UiImage& candy = *Stick().CottonShape.Get();
  ASSERT_FALSE(candy.enabled());
  const Vec2 grip = Grip();
  GrabStick();
  EXPECT_TRUE(Stick().bDrag);
  EXPECT_FLOAT_EQ(Percent(), 0.3f) << "the drag's begin winds nothing";

  Wiggle(0.6, grip);
  EXPECT_NEAR(Percent(), 0.3f + 0.6f * kRate, 2 * kFrameGain);
  // 0.3 + 0.6 × 0.075 = 0.345, just under the 0.35 at which the candy appears; the next 0.2 s
  // bring 0.36, just over.
  EXPECT_FALSE(candy.enabled()) << "at " << Percent();
  EXPECT_TRUE(Winding());
  Wiggle(0.2, grip);
  EXPECT_TRUE(candy.enabled()) << "at " << Percent();
  const engine::Vec3 s = candy.gameObject()->transform.scale;
  // The candy's size is the progress itself on all three axes, not a scale that starts from zero
  // at 0.35.
  EXPECT_FLOAT_EQ(s.x, Percent());
  EXPECT_FLOAT_EQ(s.y, Percent());
  EXPECT_FLOAT_EQ(s.z, Percent());
  Wiggle(2.0, grip);
  EXPECT_NEAR(Percent(), 0.3f + 2.8f * kRate, 2 * kFrameGain);
  ExpectHeadInBowl("winding");
  // With its head in the bowl the stick itself follows the pointer (192 pixels a world unit,
  // the world's origin at the screen's centre); sideways it lags the wiggle a little.
  EXPECT_NEAR(StickAt().y, (grip.y - 960) / 192, 0.01);
  EXPECT_NEAR(StickAt().x, (grip.x - 540) / 192, 0.1);
}

TEST_F(CottonStickTest, WindingGoesOnHalfASecondAfterThePointerRestsThenStopsUntilItMovesAgain) {
  ASSERT_NO_FATAL_FAILURE(OpenAtStick());
  const Vec2 grip = Grip();
  GrabStick();
  // A grab alone is not movement. A full second passes here, twice the half second for which
  // winding outlasts a movement.
  Hold(1.0);
  EXPECT_FLOAT_EQ(Percent(), 0.3f) << "a drag that has not moved winds nothing";
  EXPECT_FALSE(Winding());

  Wiggle(1.0, grip);
  const float moved = Percent();
  EXPECT_NEAR(moved, 0.3f + kRate, 2 * kFrameGain);
  Hold(0.4);
  EXPECT_TRUE(Winding()) << "still winding 0.4 s after the last movement";
  // This brings the rest to 1.0 s, but only its first 0.5 s winds: 0.5 × 0.075 = 0.0375 is the
  // gain expected below.
  Hold(0.6);
  EXPECT_FALSE(Winding());
  EXPECT_FALSE(Stick().bAddCotton);
  EXPECT_TRUE(Stick().bDrag) << "the drag goes on";
  EXPECT_NEAR(Percent() - moved, 0.5f * kRate, 2 * kFrameGain);
  const float rested = Percent();
  Hold(1.0);
  EXPECT_FLOAT_EQ(Percent(), rested);

  Wiggle(1.0, grip);
  EXPECT_TRUE(Winding());
  EXPECT_NEAR(Percent() - rested, kRate, 2 * kFrameGain);
}

TEST_F(CottonStickTest, WithHoldToWindOnAFingerRestingOverTheBowlWinds) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "hold to wind" : "as always");
    ASSERT_NO_FATAL_FAILURE(OpenAtStick());
    // Written for both cases, so the off case does not lean on the default.
    engine::Prefs().SetInt("ParentHoldToWind", on ? 1 : 0);
    GrabStick();
    Hold(2.0);
    if (on) {
      // Two seconds should give 0.45; the slack of 20 frames is 0.025, a third of a second's
      // winding.
      EXPECT_NEAR(Percent(), 0.3f + 2.0f * kRate, 20 * kFrameGain) << "winds while the finger rests";
      EXPECT_TRUE(Winding());
      ExpectHeadInBowl("resting");
    } else {
      EXPECT_FLOAT_EQ(Percent(), 0.3f);
    }
    game.reset();
  }
}

TEST_F(CottonStickTest, TheHeadStaysInTheBowlWhereverThePointerGoes) {
  ASSERT_NO_FATAL_FAILURE(OpenAtStick());
  struct Case {
    const char* name;
    Vec2 pointer;      // screen pixels
    float headX, headY;  // where the head settles (world units)
  };
  const Case cases[] = {
      {"bottom-left corner", {0, 0}, CottonStick::kBowlLeft, CottonStick::kBowlBottom},
      {"top-right corner", {1080, 1920}, CottonStick::kBowlRight, CottonStick::kBowlTop},
      {"top-left corner", {0, 1920}, CottonStick::kBowlLeft, CottonStick::kBowlTop},
      {"far off the right edge, low", {3000, -500}, CottonStick::kBowlRight, CottonStick::kBowlBottom},
      {"far off the left edge, mid-height", {-2000, 960}, CottonStick::kBowlLeft, CottonStick::kBowlTop},
  };
  GrabStick();
  // The pointer aims far beyond the bowl, so the head has to settle on its limits. Even at
  // mid-height the pointer calls for a head above the bowl, hence the top limit in the last case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 90; ++i) {
      // The 3 pixels to and fro make every frame a movement, with the limits checked in each, on
      // the way as well as at rest. Five cases of 90 frames wind for at most 7.5 s, reaching about
      // 0.86, so the cotton cannot finish midway.
      MoveTo({c.pointer.x + static_cast<float>(i % 2 == 0 ? 3 : -3), c.pointer.y});
      ExpectHeadInBowl("frame " + std::to_string(i));
    }
    EXPECT_NEAR(Head().x, c.headX, 0.01f);
    EXPECT_NEAR(Head().y, c.headY, 0.01f);
  }
  EXPECT_FALSE(Stick().bFinished);
}

TEST_F(CottonStickTest, EndingADragKeepsTheProgressAndThePlaceForTheNextDrag) {
  ASSERT_NO_FATAL_FAILURE(OpenAtStick());
  GrabStick();
  Wiggle(2.0, Grip());
  Release();
  const float progress = Percent();
  const engine::Vec3 place = StickAt();
  EXPECT_FALSE(Stick().bDrag);
  EXPECT_FALSE(Winding());
  EXPECT_NEAR(progress, 0.3f + 2 * kRate, 2 * kFrameGain);

  Hold(1.0);
  EXPECT_FLOAT_EQ(Percent(), progress);
  EXPECT_EQ(StickAt(), place);

  // The grip is read again because the stick rests where the first drag left it.
  const Vec2 grip = Grip();
  GrabStick();
  EXPECT_TRUE(Stick().bDrag);
  Wiggle(2.0, grip);
  EXPECT_NEAR(Percent(), progress + 2 * kRate, 2 * kFrameGain);
}

TEST_F(CottonStickTest, CompletingTheCottonSettlesTheStickAndHandsOverToDecorating) {
  ASSERT_NO_FATAL_FAILURE(OpenAtStick());
  engine::GameObject* decorations = engine::Find("Canvas/CandyArea/DecorationsHolder");
  ASSERT_NE(decorations, nullptr);
  engine::CreateObject("PlacedEarlier", decorations);  // the finished candy goes behind what is there
  const Vec2 grip = Grip();
  GrabStick();
  const double began = engine::Time::Now();
  // One frame per pass, so the finish time is known to a frame. The 11 s limit leaves room over
  // the 9.3 s expected.
  for (int i = 0; i < 60 * 11 && !Stick().bFinished; ++i) Wiggle(1.0 / 60, grip);
  ASSERT_TRUE(Stick().bFinished);
  const double finished = engine::Time::Now();
  const engine::Vec3 finishedAt = StickAt();
  EXPECT_NEAR(finished - began, 0.7 / kRate, 0.1) << "from 0.3 to 1.0";
  // The last frame's gain may carry the value past 1.
  EXPECT_GE(Percent(), 1.0f);
  EXPECT_FALSE(Stick().bDrag);
  EXPECT_FALSE(CottonStick::bEnableDrag);
  EXPECT_FALSE(StickCollider()->enabled());
  EXPECT_FALSE(Winding());

  // Every drag from now on is ignored.
  const float done = Percent();
  // The first grab is still held here, so this tries the old drag going on; the press after the
  // release tries a new one.
  Wiggle(0.3, grip);
  Release();
  Press(Grip());
  MoveTo({Grip().x + 40, Grip().y});
  EXPECT_FALSE(Stick().bDrag);
  Release();
  EXPECT_FLOAT_EQ(Percent(), done);

  // The candy joins the decorations, first among them, and glides to its place.
  ASSERT_GE(RunUntil([&] { return Stick().gameObject()->Parent() == decorations; }, 1), 0);
  EXPECT_NEAR(engine::Time::Now() - finished, 0.5, 0.05);
  EXPECT_EQ(Stick().gameObject()->SiblingIndex(), 0);
  EXPECT_NEAR(StickAt().x, finishedAt.x, 1e-3) << "the move keeps the candy where it is";
  EXPECT_NEAR(StickAt().y, finishedAt.y, 1e-3);
  // Counted only after the candy has joined the decorations, so the one sound expected must fall
  // in the glide.
  const int cottonDone = Started("CottonDone");
  ASSERT_GE(RunUntil([&] { return G().IsSequenceRunning("ShowBottomMenuDly"); }, 2), 0);
  const double reported = engine::Time::Now();
  EXPECT_NEAR(reported - finished, 1.05, 0.1);
  EXPECT_NEAR(StickAt().x, CottonStick::kEndX, 1e-3);
  EXPECT_NEAR(StickAt().y, CottonStick::kEndY, 1e-3);
  EXPECT_EQ(Started("CottonDone") - cottonDone, 1) << "the candy's sound, once, on its way";
  EXPECT_TRUE(Machine().IsInState("AddCottonFinished"));
  EXPECT_TRUE(G().psAddCottonFinished->gameObject()->ActiveSelf());
  EXPECT_FALSE(Sound().CottonMachine->isPlaying());

  // The decorations menu starts to come in 4 s later, and decorating begins at 5 s.
  DecorationsMenuScript& menu = *G().decorationsMenu.Get();
  // Stops just short of the 4 s mark, to catch a menu that starts early.
  Run(3.9);
  EXPECT_TRUE(menu.animDecorations->IsInState("Idle"));
  ASSERT_GE(RunUntil([&] { return G().GamePhase == 10; }, 2), 0);
  EXPECT_NEAR(engine::Time::Now() - reported, 5.0, 0.05);
  EXPECT_TRUE(menu.animDecorations->IsInState("ShowDecorationsBottom"));
  EXPECT_FALSE(Active(kMachinePath));
  EXPECT_TRUE(G().ButtonHome->ActiveSelf());
  EXPECT_TRUE(G().ButtonNext->ActiveSelf());
  EXPECT_TRUE(G().ButtonReplay->ActiveSelf());
  EXPECT_FALSE(G().ButtonBack->ActiveSelf());
  EXPECT_TRUE(G().decorationTransform->bMoveDecoratins);
  EXPECT_FALSE(Blocked());
  // Shape 1 uses outline 0 on the first decoration page; outline 4 belongs to the second.
  EXPECT_TRUE(G().shapeEdgeColliders[0]->ActiveSelf());
  EXPECT_FALSE(G().shapeEdgeColliders[4]->ActiveSelf());
  EXPECT_FALSE(Stick().animCottonStick->enabled()) << "the stick's animator rests once the candy has settled";
  EXPECT_EQ(Stick().gameObject()->Parent(), decorations);
}

TEST_F(CottonStickTest, TheMagicFlavourRecoloursTheStrandEveryFrameOfADragAndNoOtherDoes) {
  for (const int flavor : {4, 1}) {
    SCOPED_TRACE("flavour " + std::to_string(flavor));
    ASSERT_NO_FATAL_FAILURE(OpenAtStick(flavor));
    engine::UiImage& strand = *Stick().AddCottonImage.Get();
    const Vec2 grip = Grip();
    GrabStick();
    int changes = 0, frames = 0;
    auto rgb = [&] { return std::vector<float>{strand.color.r, strand.color.g, strand.color.b}; };
    // Counts the frames that altered the colour, and for the magic flavour also checks that each
    // channel stays within 5 to 255.
    auto watch = [&](const std::function<void()>& frame, int count) {
      for (int i = 0; i < count; ++i) {
        const auto before = rgb();
        frame();
        ++frames;
        changes += rgb() != before ? 1 : 0;
        if (flavor != 4) continue;
        for (int channel : {Stick().r, Stick().g, Stick().b}) {
          EXPECT_GE(channel, 5);
          EXPECT_LE(channel, 255);
        }
      }
    };
    watch([&] { game->Frames(1); }, 60);         // held still: no winding
    watch([&] { Wiggle(1.0 / 60, grip); }, 60);  // winding
    watch([&] { Wiggle(1.0 / 60, {0, 1920}); }, 60);  // far outside the bowl
    // All 180 frames must change the colour for flavour 4, the still ones included: the
    // recolouring hangs on the drag, not on the winding. For flavour 1 none may.
    EXPECT_EQ(changes, flavor == 4 ? frames : 0);
    Release();
    const auto released = rgb();
    Hold(0.5);
    EXPECT_EQ(rgb(), released) << "the colours rest with the drag";
  }
}

TEST_F(CottonStickTest, ADragStopsTheStickHandAndCancelsItsReturn) {
  struct Case {
    const char* name;
    // The hand is due 9 s after the start, so 4.0 falls in the wait and 9.5 after its arrival.
    double dragAfter;  // seconds after the machine started
    bool handShowing;
  };
  for (const Case c : {Case{"during the wait for the hand", 4.0, false}, Case{"while the hand shows", 9.5, true}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenAtStick());
    Run(c.dragAfter);
    ASSERT_EQ(Stick().bTutorial, c.handShowing);
    GrabStick();
    EXPECT_FALSE(Stick().bTutorial);
    EXPECT_TRUE(Stick().animCottonStick->IsInState("Default"));
    EXPECT_FALSE(Stick().gameObject()->Find("Hand")->ActiveSelf());
    // A pending StartTutorial would bring the hand back although it is hidden now, so the timer
    // has to go too.
    EXPECT_FALSE(Stick().IsInvoking("StartTutorial"));
    EXPECT_TRUE(Stick().bDrag);
    Release();
    bool hand = false;
    // 15 s is longer than the 9 s wait; checking each frame and latching the result catches even a
    // brief return.
    for (int i = 0; i < 60 * 15; ++i) {
      game->Frames(1);
      hand = hand || Stick().bTutorial || Stick().animCottonStick->IsInState("tutorial");
    }
    EXPECT_FALSE(hand) << "the hand came back";
  }
}

}  // namespace
}  // namespace workshop_test
