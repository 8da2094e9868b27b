/*
 * Steps the shared runtime in fixed 20 ms frames and checks what animators and tweens have written
 * to objects after a counted number of them. Clips and controllers come from fluent builders, and
 * an Animator component plays them once the animation system is added to the runtime. An
 * animator's first frame writes its entry pose at time 0, so the tests write 1 + n frames for n *
 * 0.02 s of clip time. A tween moves in its first frame already and needs no extra one. Within a
 * frame the pose is written first and the clip's events are sent after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/builder.hpp"
#include "engine/anim/tween.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/script.hpp"

namespace engine {
namespace {

// 50 frames a second keeps the arithmetic readable: 0.5 s is 25 frames.
constexpr int64_t kFrameMicros = 20000;

// The runtime and the animation system are shared by the whole process, so each test resets the
// runtime on both sides to keep its objects and animators out of the next one.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogEcho(false);
    Runtime::Get().Reset();
    Runtime::Get().AddSystem(&AnimationSystem::Get());
  }
  void TearDown() override { Runtime::Get().Reset(); }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().Step(kFrameMicros);
  }

  // x goes 0 -> 100 over one second.
  static ClipPtr Slide(bool loop = false) {
    // The empty path means the animator's own object. Keys are linear by default, so x gains 2 a
    // frame and stands at 50 after 25 frames of clip time.
    return ClipBuilder("Slide", 1).Loop(loop).Track("", "position.x").Key(0, 0).Key(1, 100).Done().Build();
  }
};

// ---- State machine ----

TEST_F(AnimatorTest, TriggerTakesItsTransitionOnceAndIsConsumed) {
  GameObject* hero = CreateObject("Hero");
  auto idle = ClipBuilder("Idle", 0).Set("", "position.y", 0).Build();
  auto jump = ClipBuilder("Jump", 0.5f).Track("", "position.y").Key(0, 1).Key(0.5f, 10).Done().Build();
  auto* animator = hero->AddComponent<Animator>(ControllerBuilder()
                                                    .State("Idle", idle)
                                                    .State("Jump", jump)
                                                    .Transition("Idle", "Jump").WhenTrigger("jump")
                                                    .Transition("Jump", "Idle").AtEnd()
                                                    .Build());
  Frames(3);
  EXPECT_TRUE(animator->IsInState("Idle"));

  // Both calls fall between two frames, so no evaluation ever sees the trigger set.
  animator->SetTrigger("jump");
  animator->ResetTrigger("jump");
  Frames(2);
  EXPECT_TRUE(animator->IsInState("Idle")) << "a reset trigger must not fire";

  animator->SetTrigger("jump");
  // One frame both takes the transition and writes Jump's key at time 0, y = 1. Idle would have
  // left y at 0.
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Jump"));
  EXPECT_EQ(hero->transform.position.y, 1) << "the frame that takes a transition shows the new state's first pose";
  EXPECT_FALSE(animator->GetBool("jump")) << "taking the transition consumes the trigger";

  Frames(25);  // 0.5 s: the jump ends and falls back to Idle
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  Frames(10);
  EXPECT_TRUE(animator->IsInState("Idle")) << "a consumed trigger must not jump again";
}

TEST_F(AnimatorTest, BoolDrivesTransitionsBothWays) {
  GameObject* cover = CreateObject("Cover");
  GameObject* left = CreateObject("Left", cover);
  // A clip of length 0 is a fixed pose: entering Open puts Left at -1080 within a single frame.
  auto open = ClipBuilder("CoverOpen", 0).Set("Left", "anchoredPosition.x", -1080).Build();
  auto close = ClipBuilder("CoverClose", 0.6f)
                   .Track("Left", "anchoredPosition.x").Key(0, -1080).Key(0.6f, 0, Ease::OutBack).Done()
                   .Build();
  auto* animator = cover->AddComponent<Animator>(ControllerBuilder()
                                                     .State("Open", open)
                                                     .State("Close", close)
                                                     .Transition("Open", "Close").WhenBool("bClose", true)
                                                     .Transition("Close", "Open").WhenBool("bClose", false)
                                                     .Build());
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Open"));
  EXPECT_EQ(left->Rect().anchoredPosition.x, -1080);

  animator->SetBool("bClose", true);
  EXPECT_TRUE(animator->GetBool("bClose"));
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Close"));
  // The closing clip lasts 30 frames, so 40 go well past its end. OutBack overshoots on the way
  // but lands on its key, which is why x can be compared with exactly 0.
  Frames(40);
  EXPECT_TRUE(animator->IsInState("Close")) << "the bool still holds: no way back";
  EXPECT_EQ(left->Rect().anchoredPosition.x, 0);

  animator->SetBool("bClose", false);
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Open"));
  EXPECT_EQ(left->Rect().anchoredPosition.x, -1080);
}

TEST_F(AnimatorTest, AnyStateTransitionRestartsTheStateOnlyOnATrigger) {
  GameObject* o = CreateObject("Candy");
  auto* animator = o->AddComponent<Animator>(ControllerBuilder()
                                                 .State("Idle", Slide())
                                                 .State("Wobble", Slide())
                                                 .State("Sad", Slide())
                                                 .TransitionFromAny("Wobble").WhenTrigger("poke")
                                                 .TransitionFromAny("Sad").WhenBool("sad", true)
                                                 .Build());
  Frames(1);
  animator->SetTrigger("poke");
  // The first of the 11 frames takes the transition and shows time 0; the other ten add 0.2 s of a
  // one-second clip, hence 0.2.
  Frames(11);
  EXPECT_TRUE(animator->IsInState("Wobble"));
  EXPECT_NEAR(animator->CurrentNormalizedTime(), 0.2f, 1e-4);
  // Wobble is already the current state here, so this trigger leads from the state back to itself
  // and puts its time back to 0.
  animator->SetTrigger("poke");
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Wobble"));
  EXPECT_EQ(animator->CurrentNormalizedTime(), 0) << "a trigger restarts the state it leads to";

  animator->SetBool("sad", true);
  // The bool is true in all 11 frames. If it could lead into the state it already holds, Sad would
  // restart each frame and its time would stay at 0 instead of reaching 0.2.
  Frames(11);
  EXPECT_TRUE(animator->IsInState("Sad"));
  EXPECT_NEAR(animator->CurrentNormalizedTime(), 0.2f, 1e-4) << "a bool that stays true must not restart it";
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndUnknownStatesAreRefused) {
  GameObject* o = CreateObject("Mover");
  // A state may have no clip at all; Still is the entry state and leaves the object alone.
  auto* animator =
      o->AddComponent<Animator>(ControllerBuilder().State("Still", nullptr).State("Slide", Slide()).Build());
  Frames(2);
  // The start lies halfway through the slide, x = 50. The next frame writes that pose without
  // adding its own 20 ms, which would have given 52.
  EXPECT_TRUE(animator->Play("Slide", 0.5f));
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Slide"));
  EXPECT_FLOAT_EQ(o->transform.position.x, 50) << "Play's first frame writes the pose at the time asked";
  // A refused Play returns false and leaves the current state as it was.
  EXPECT_FALSE(animator->Play("Nowhere"));
  EXPECT_TRUE(animator->IsInState("Slide"));
}

// ---- Time and the end of a clip ----

TEST_F(AnimatorTest, FirstEvaluationWritesTheEntryPoseBeforeTimeMoves) {
  GameObject* o = CreateObject("Mover");
  // A value the clip does not start with, so the 0 seen after one frame must have been written by
  // the entry pose.
  o->transform.position.x = 42;
  auto* animator = o->AddComponent<Animator>(ControllerBuilder().State("Slide", Slide()).Build());
  Frames(1);
  EXPECT_EQ(o->transform.position.x, 0);
  EXPECT_EQ(animator->CurrentNormalizedTime(), 0);
  Frames(1);
  EXPECT_NEAR(o->transform.position.x, 2, 1e-3);
}

struct EndCase {
  const char* name;
  bool loop;
  // The state's own speed, given to the controller; the test doubles it through the animator.
  float speed;
  float xAt12;       // x after 1.2 s of the clip
  // Keeps counting past 1 whether the clip loops or holds: 1.2 s of a one-second clip is 1.2 in
  // both cases, and only the pose is held or wrapped.
  float normalized;  // normalized time then
};

class ClipEndTest : public AnimatorTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ClipEndTest, HoldsOrWraps) {
  const EndCase& c = GetParam();
  GameObject* o = CreateObject("Mover");
  auto* animator = o->AddComponent<Animator>(ControllerBuilder().State("Slide", Slide(c.loop), c.speed).Build());
  animator->speed = 2;  // multiplies the state's speed
  Frames(1);
  // 1.2 s is 60 frames at normal speed, divided by the combined speed: 30 frames for a state speed
  // of 1, 60 for 0.5. Adding 0.5 rounds to the nearest count, since the cast alone would cut 29.99
  // down to 29.
  Frames(static_cast<int>(1.2f / 0.02f / (2 * c.speed) + 0.5f));
  EXPECT_NEAR(o->transform.position.x, c.xAt12, 1e-2);
  EXPECT_NEAR(animator->CurrentNormalizedTime(), c.normalized, 1e-4);
}

// Past its end the single run holds the last key, x = 100, while the loops wrap 1.2 to 0.2 and
// show x = 20.
INSTANTIATE_TEST_SUITE_P(Clips, ClipEndTest,
                         ::testing::Values(EndCase{"OnceHoldsLastPose", false, 1, 100, 1.2f},
                                           EndCase{"LoopWraps", true, 1, 20, 1.2f},
                                           EndCase{"HalfSpeedLoopWraps", true, 0.5f, 20, 1.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, ExitTimeTransitionWaitsForTheClipsEnd) {
  GameObject* o = CreateObject("Pop");
  auto pop = ClipBuilder("Pop", 0.5f).Track("", "scale").Key(0, 0).Key(0.5f, 1, Ease::OutBack).Done().Build();
  // A looping clip has no final end, so AtEnd(2) asks for two full passes, 0.4 s or 20 frames,
  // before Spin is left.
  auto loop = ClipBuilder("Spin", 0.2f).Loop().Track("", "rotation").Key(0, 0).Key(0.2f, 360).Done().Build();
  auto* animator = o->AddComponent<Animator>(ControllerBuilder()
                                                 .State("Pop", pop)
                                                 .State("Spin", loop)
                                                 .State("Rest", nullptr)
                                                 .Transition("Pop", "Spin").AtEnd()
                                                 .Transition("Spin", "Rest").AtEnd(2)
                                                 .Build());
  Frames(1 + 24);  // 0.48 s
  EXPECT_TRUE(animator->IsInState("Pop"));
  Frames(1);  // 0.5 s
  EXPECT_TRUE(animator->IsInState("Spin"));
  // Spin animates only the rotation, so the scale still shows whatever Pop wrote last.
  EXPECT_FLOAT_EQ(o->transform.scale.x, 1) << "the ending state's last pose is written before it leaves";
  Frames(19);  // 0.38 s of two 0.2 s cycles
  EXPECT_TRUE(animator->IsInState("Spin"));
  // Spin was entered at time 0 in the frame that ended Pop, so this is its 20th step and completes
  // the second pass.
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Rest"));
}

// ---- Disabled animators ----

struct DisableCase {
  const char* name;
  bool byObject;  // deactivate the object rather than the component
  bool keepState;
  // The x one frame after re-enabling: 0 when the state starts over with its entry pose, or 50 + 2
  // = 52 when it goes on from where it stood.
  float xAfterReenable;
};

class DisableTest : public AnimatorTest, public ::testing::WithParamInterface<DisableCase> {};

TEST_P(DisableTest, HoldsItsPoseWhileDisabled) {
  const DisableCase& c = GetParam();
  GameObject* o = CreateObject("Mover");
  auto* animator = o->AddComponent<Animator>(ControllerBuilder().State("Slide", Slide()).Build());
  animator->keepStateOnDisable = c.keepState;
  // Both ways of switching off run through the same steps, so they must give the same results.
  auto setEnabled = [&](bool on) { c.byObject ? o->SetActive(on) : animator->SetEnabled(on); };
  Frames(1 + 25);
  ASSERT_NEAR(o->transform.position.x, 50, 1e-2);

  setEnabled(false);
  // The slide stays between 0 and 100, so a single write by the disabled animator would replace -7
  // and show.
  o->transform.position.x = -7;
  Frames(10);
  EXPECT_EQ(o->transform.position.x, -7) << "a disabled animator writes nothing";
  EXPECT_NEAR(animator->CurrentNormalizedTime(), 0.5f, 1e-4) << "and its time stands still";

  setEnabled(true);
  Frames(1);
  EXPECT_NEAR(o->transform.position.x, c.xAfterReenable, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Animators, DisableTest,
                         ::testing::Values(DisableCase{"ComponentStartsOver", false, false, 0},
                                           DisableCase{"ObjectStartsOver", true, false, 0},
                                           DisableCase{"ComponentKeepsState", false, true, 52},
                                           DisableCase{"ObjectKeepsState", true, true, 52}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Events ----

class Listener : public Script {
 public:
  std::vector<std::string> heard;
  // Filled in step with heard: the same index gives x at the moment that message arrived.
  std::vector<float> xWhenHeard;
  std::vector<std::string>* journal = nullptr;  // shared by several listeners, outlives them

  // Maps the names given to a clip's events to handlers. Said takes the event's text argument, the
  // others take none. The table is static, so it is built once and shared by all listeners.
  const MessageTable& Messages() const override {
    static const MessageTable table = MakeMessages<Listener>({
        {"Hit", &Listener::Hit},
        {"Said", &Listener::Said},
        {"Boom", &Listener::Boom},
    });
    return table;
  }
  void Hit() { Note("Hit"); }
  void Said(const std::string& what) { Note("Said:" + what); }
  // The note comes before Destroy because it reads the object's name and position.
  void Boom() {
    Note("Boom");
    Destroy(gameObject());
  }

 private:
  void Note(std::string what) {
    // The journal entry has to be built before the next line, which moves the text away.
    if (journal) journal->push_back(gameObject()->Name() + ":" + what);
    heard.push_back(std::move(what));
    xWhenHeard.push_back(transform().position.x);
  }
};

TEST_F(AnimatorTest, EventsAreSentAfterThePoseIsWrittenAndTheEndFiresOnce) {
  GameObject* o = CreateObject("Drummer");
  auto* listener = o->AddComponent<Listener>();
  auto clip = ClipBuilder("Drum", 1)
                  .Track("", "position.x").Key(0, 0).Key(1, 100).Done()
                  .Event(0, "Hit")
                  .Event(0.5f, "Said", "half")
                  .Event(1, "Hit")
                  .Build();
  o->AddComponent<Animator>(ControllerBuilder().State("Drum", clip).Build());

  Frames(1);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"Hit"})) << "an event at time 0 fires on entry";
  Frames(25);
  ASSERT_EQ(listener->heard.size(), 2u);
  EXPECT_EQ(listener->heard[1], "Said:half");
  EXPECT_NEAR(listener->xWhenHeard[1], 50, 1e-2) << "the handler sees this frame's pose";
  // 25 frames reach the end at 1 s and send the last Hit. The other 30 hold the final pose and
  // must add nothing.
  Frames(25 + 30);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"Hit", "Said:half", "Hit"}));
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsEveryCycle) {
  GameObject* o = CreateObject("Ticker");
  auto* listener = o->AddComponent<Listener>();
  auto clip = ClipBuilder("Tick", 0.2f).Loop().Set("", "position.y", 0).Event(0.2f, "Hit").Build();
  o->AddComponent<Animator>(ControllerBuilder().State("Tick", clip).Build());
  // The event sits at the very end of the 0.2 s cycle, so the tenth step sends it once; each
  // further ten frames add one, making 4 after 30 more.
  Frames(1 + 10);
  EXPECT_EQ(listener->heard.size(), 1u);
  Frames(30);  // three more cycles
  EXPECT_EQ(listener->heard.size(), 4u);
}

TEST_F(AnimatorTest, HandlerThatDestroysItsObjectIsSafe) {
  // Kept outside the listeners, because the bomb's own list is gone once its object is freed.
  std::vector<std::string> journal;
  // Both events are due at the same time. Boom is listed first and destroys the object, so the Hit
  // behind it must not be delivered.
  auto fuse = ClipBuilder("Fuse", 0.1f).Set("", "position.x", 1).Event(0.1f, "Boom").Event(0.1f, "Hit").Build();
  auto tick = ClipBuilder("Tick", 0.1f).Set("", "position.x", 1).Event(0.1f, "Hit").Build();
  GameObject* bomb = CreateObject("Bomb");
  bomb->AddComponent<Listener>()->journal = &journal;
  bomb->AddComponent<Animator>(ControllerBuilder().State("Fuse", fuse).Build());
  GameObject* other = CreateObject("Other");
  other->AddComponent<Listener>()->journal = &journal;
  other->AddComponent<Animator>(ControllerBuilder().State("Tick", tick).Build());
  // Turns false once the object is freed, whereas the raw pointer would then dangle and could not
  // be tested.
  Ref<GameObject> bombRef(bomb);

  Frames(1 + 4);
  EXPECT_TRUE(journal.empty());
  // This step reaches 0.1 s for both animators, so the destruction happens while the other one
  // still has an event to deliver in the same frame.
  Frames(1);
  EXPECT_FALSE(bombRef) << "freed at the end of the frame";
  EXPECT_EQ(journal, (std::vector<std::string>{"Bomb:Boom", "Other:Hit"}))
      << "nothing more reaches the destroyed object; the other animator's events go on";
  Frames(5);
  EXPECT_EQ(AnimationSystem::Get().AnimatorCount(), 1);
}

TEST_F(AnimatorTest, ClipThatSwitchesItsObjectOffStillSendsItsEndEvent) {
  GameObject* popup = CreateObject("Popup");
  auto* listener = popup->AddComponent<Listener>();
  auto hide = ClipBuilder("Hide", 0.2f)
                  .Track("", "scale").Key(0, 1).Key(0.2f, 0).Done()
                  .Track("", "active").KeyInt(0, 1).KeyInt(0.2f, 0).Done()
                  .Event(0.2f, "Hit")
                  .Build();
  popup->AddComponent<Animator>(ControllerBuilder().State("Hide", hide).Build());
  // The tenth step reaches 0.2 s, where one frame writes scale 0, switches the object off and
  // still has the event to send. The animator then drops out of the system's count because its
  // object is inactive.
  Frames(1 + 10);
  EXPECT_FALSE(popup->ActiveSelf());
  EXPECT_EQ(popup->transform.scale.x, 0);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"Hit"}));
  EXPECT_EQ(AnimationSystem::Get().AnimatorCount(), 0);
}

// ---- Targets and properties ----

TEST_F(AnimatorTest, TracksReachDescendantsByPathIncludingInactiveOnes) {
  GameObject* popup = CreateObject("Popup");
  GameObject* panel = CreateObject("Panel", popup);
  GameObject* title = CreateObject("Title", panel);
  // Title is inactive before the animator exists, so its tracks must find it in that state, or it
  // could never be switched on by a clip.
  title->SetActive(false);
  auto clip = ClipBuilder("Show", 1)
                  .Track("Panel/Title", "position.y").Key(0, 0).Key(1, 10).Done()
                  .Track("Panel/Title", "active").KeyInt(0, 0).KeyInt(0.5f, 1).Done()
                  .Track("Panel/Missing", "position.x").Key(0, 5).Done()
                  .Track("Panel", "scale").Key(0, 2).Done()
                  .Build();
  popup->AddComponent<Animator>(ControllerBuilder().State("Show", clip).Build());

  Frames(1 + 10);  // 0.2 s
  EXPECT_NEAR(title->transform.position.y, 2, 1e-3);
  EXPECT_FALSE(title->ActiveSelf());
  EXPECT_EQ(panel->transform.scale.x, 2) << "a missing target leaves the other tracks alone";
  Frames(15);  // 0.5 s
  EXPECT_TRUE(title->ActiveSelf()) << "the step key switches it on at its time";

  Destroy(title);
  Frames(1);
  // The clip has gone on to 0.52 s without a Title. The next frame reaches 0.54 s, and 0.54 * 10
  // gives the new object y = 5.4.
  GameObject* newTitle = CreateObject("Title", panel);
  Frames(1);
  EXPECT_NEAR(newTitle->transform.position.y, 5.4f, 1e-3) << "a track finds its target again by path";
}

struct Gauge : Component {
  float level = 0;
  // Starts at -1, so a written 0 can be told from no write at all.
  int frame = -1;
};

TEST_F(AnimatorTest, RegisteredPropertiesAreAnimatedWhereTheirComponentIs) {
  RegisterComponentProperty<Gauge>("test.gauge.level", [](Gauge& g, float v) { g.level = v; });
  // The general form of registration: given an object, it returns the setter for the track, or an
  // empty one if the object has nothing to animate.
  RegisterAnimatableProperty("test.gauge.frame", [](GameObject* o) -> PropertySetter {
    // The setter can outlive the component, so it holds a Ref and looks it up on every call
    // instead of keeping a raw pointer.
    Ref<Gauge> gauge(o->GetComponent<Gauge>());
    if (!gauge) return {};
    return [gauge](float v) {
      if (Gauge* g = gauge.Get()) g->frame = static_cast<int>(v);
    };
  });
  auto clip = ClipBuilder("Fill", 1)
                  .Track("", "test.gauge.level").Key(0, 0).Key(1, 1).Done()
                  .Track("", "test.gauge.frame").KeyInt(0, 0).KeyInt(0.3f, 2).KeyInt(0.6f, 5).Done()
                  .Track("", "position.x").Key(0, 0).Key(1, 100).Done()
                  .Build();
  auto controller = ControllerBuilder().State("Fill", clip).Build();
  GameObject* withGauge = CreateObject("WithGauge");
  auto* gauge = withGauge->AddComponent<Gauge>();
  withGauge->AddComponent<Animator>(controller);
  GameObject* plain = CreateObject("Plain");
  plain->AddComponent<Animator>(controller);

  Frames(1 + 14);  // 0.28 s
  EXPECT_NEAR(gauge->level, 0.28f, 1e-4);
  EXPECT_EQ(gauge->frame, 0);
  EXPECT_NEAR(plain->transform.position.x, 28, 1e-2) << "a track without its component does nothing";
  Frames(1);  // 0.3 s
  EXPECT_EQ(gauge->frame, 2) << "an int key steps at its own time";

  auto* late = plain->AddComponent<Gauge>();
  // Added at 0.3 s, so 16 frames lead to 0.62 s, past the key at 0.6. The late gauge can show 5
  // only if its track looked for the component again after finding none at first.
  Frames(16);  // 0.62 s
  EXPECT_EQ(gauge->frame, 5);
  EXPECT_EQ(late->frame, 5) << "a component added later is picked up";
}

TEST_F(AnimatorTest, EachKeysEaseShapesTheWayIntoIt) {
  struct Case {
    Ease ease;
    float t;
    float lo, hi;  // the value at t lies in [lo, hi]
  };
  // Each track goes from 0 to 10 in one second. Halfway, In gives 2.5 and Out 7.5, mirror images
  // around the linear 5. OutBack is already above 10 at 0.8 yet ends on 10, and Constant holds 0
  // until its key is reached.
  for (const Case& c : {Case{Ease::Linear, 0.5f, 5, 5}, Case{Ease::InOut, 0.5f, 5, 5}, Case{Ease::In, 0.5f, 2.5f, 2.5f},
                        Case{Ease::Out, 0.5f, 7.5f, 7.5f}, Case{Ease::OutBack, 0.8f, 10.01f, 12},
                        Case{Ease::OutBack, 1, 10, 10}, Case{Ease::Constant, 0.999f, 0, 0},
                        Case{Ease::Constant, 1, 10, 10}}) {
    AnimationTrack track{"", "position.x", {{0, 0}, {1, 10, c.ease}}};
    const float v = track.Evaluate(c.t);
    EXPECT_GE(v, c.lo - 1e-4f) << static_cast<int>(c.ease) << " at " << c.t;
    EXPECT_LE(v, c.hi + 1e-4f) << static_cast<int>(c.ease) << " at " << c.t;
  }
  // The ease belongs to the key being approached: at 1.5 the constant key at 2 keeps the value at
  // 10, where linear would give 5. Times outside the keys take the nearest key's value.
  AnimationTrack track{"", "position.x", {{0, 0}, {1, 10}, {2, 0, Ease::Constant}}};
  EXPECT_EQ(track.Evaluate(-1), 0);
  EXPECT_EQ(track.Evaluate(1.5f), 10) << "the second segment's own ease (step) applies";
  EXPECT_EQ(track.Evaluate(5), 0);
}

// ---- Tweens ----

TEST_F(AnimatorTest, ValueTweenIsLinearAtHalfTimeAndCompletesOnce) {
  float value = -1;
  int completed = 0;
  TweenHandle h = Tween::Value(0, 10, 1, Ease::Linear, [&](float v) { value = v; }).OnComplete([&] { ++completed; });
  // Half a second is exactly 25 frames here, because a tween already moves in its first frame.
  Frames(25);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_TRUE(h.IsActive());
  Frames(25);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(h.IsActive());
  Frames(5);
  EXPECT_EQ(completed, 1);
}

TEST_F(AnimatorTest, TweensDieWithTheirTargetWithoutCompleting) {
  GameObject* a = CreateObject("A");
  GameObject* b = CreateObject("B");
  GameObject* c = CreateObject("C");
  int completed = 0;
  float linked = 0;
  Tween::Move(a, {10, 0, 0}, 1).OnComplete([&] { ++completed; });
  // A value tween has no object of its own; the link gives it one to die with.
  Tween::Value(0, 1, 1, Ease::Linear, [&](float v) { linked = v; }).LinkTo(b);
  TweenHandle spin = Tween::Rotate(c, 90, 1).OnComplete([&] { ++completed; });
  Frames(10);
  Destroy(a);
  Destroy(b);
  // Returns how many tweens it ended. Killing one does not run its completion callback, just as
  // destroying its target does not.
  EXPECT_EQ(Tween::KillTweensOf(c), 1);
  const float spunTo = c->transform.rotation;
  const float linkedTo = linked;
  // 1.2 s, longer than any of the three tweens, so a survivor would have moved its value or called
  // its callback by now.
  Frames(60);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(spin.IsActive());
  EXPECT_EQ(c->transform.rotation, spunTo);
  EXPECT_EQ(linked, linkedTo);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

class TweenWaiter : public Script {
 public:
  bool done = false;
  // Starts out true, so the test cannot pass on a value that the sequence never wrote.
  bool stillActive = true;
  Vec3 seen;
  void Start() override { StartSequence(Run()); }

 private:
  Sequence Run() {
    TweenHandle h = Tween::Move(gameObject(), {3, 4, 0}, 0.3f, Ease::OutBack).Delay(0.1f);
    // The duration has to include the delay, 0.1 + 0.3 = 0.4 s. Otherwise the sequence would
    // resume with the tween still active and short of its target.
    co_await Wait(h.Duration());
    seen = transform().position;
    stillActive = h.IsActive();
    done = true;
  }
};

TEST_F(AnimatorTest, WaitingATweensDurationResumesAfterItsLastStep) {
  GameObject* o = CreateObject("Waiter");
  auto* waiter = o->AddComponent<TweenWaiter>();
  // 0.6 s leaves room for the 0.4 s wait. The position is the one noted on resuming, so the extra
  // frames cannot hide a wait that ended too soon.
  Frames(30);
  ASSERT_TRUE(waiter->done);
  EXPECT_FALSE(waiter->stillActive);
  EXPECT_EQ(waiter->seen, (Vec3{3, 4, 0}));
}

}  // namespace
}  // namespace engine
