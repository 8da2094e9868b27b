// Timed sequences and delayed calls, and the frame timing rules they follow.
//
// Frames are exact 1/60 s steps: frame n ends at n·10⁶/60 µs rounded down, so frame 1 is at
// 16666 µs, frame 3 at exactly 50000 µs and frame 60 at exactly one second.
#include "engine/sequence.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/script.hpp"

namespace engine {
namespace {

// Checks when timed sequences and delayed calls run, when they stop and when their locals are
// freed. Each test gives a Host script coroutines, callbacks or delayed calls, steps the runtime
// and compares the "what@frame" entries in g_log. Coroutine bodies, Guard destructors and Host's
// handlers all write to that one log, so its order is the order of events. The runtime is global
// too, so the fixture and each round of a table loop reset it first and clear the log after. Frame
// lengths are differences of rounded end times (16666, 16667, 16667, 16666 µs), so they add up
// without drift.
int64_t FrameMicros(int64_t n) { return n * 1000000 / 60 - (n - 1) * 1000000 / 60; }
int64_t Frame() { return Runtime::Get().FrameCount(); }

// What the sequences and handlers of a test did, as "what@frame".
std::vector<std::string> g_log;
/// "what@frame", as Note writes it.
std::string At(const std::string& what, int64_t frame) { return what + "@" + std::to_string(frame); }
void Note(const std::string& what) { g_log.push_back(At(what, Frame())); }

// A sequence's local: notes when the sequence's frame is freed.
struct Guard {
  std::string tag;
  // Runs when the body ends or throws, and also when a suspended sequence's frame is destroyed.
  // The entry alone does not tell which, so tests read it together with the "ends" or "never"
  // notes.
  ~Guard() { Note(tag + " freed"); }
};

class Host : public Script {
 public:
  std::function<void(Host&)> onStart, onUpdate;
  /// Runs inside the handlers A, B and C, after they note their call.
  std::function<void(Host&, const std::string&)> onCall;

  void Start() override {
    if (onStart) onStart(*this);
  }
  void Update() override {
    if (onUpdate) onUpdate(*this);
  }
  const MessageTable& Messages() const override {
    // Built on first use and shared by all Hosts, since the function returns a reference to it.
    // The strings are the names that Invoke goes by.
    static const MessageTable table = MakeMessages<Host>({{"A", &Host::A}, {"B", &Host::B}, {"C", &Host::C}});
    return table;
  }
  void A() { Called("A"); }
  void B() { Called("B"); }
  void C() { Called("C"); }

 private:
  void Called(const std::string& name) {
    Note(name);
    if (onCall) onCall(*this, name);
  }
};

class SequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogEcho(false);
    Runtime::Get().Reset();
    // Cleared last, because Guards of sequences that are still alive may add entries while Reset
    // runs.
    g_log.clear();
  }
  void TearDown() override { Runtime::Get().Reset(); }

  static void Frames(int n = 1) {
    // Frame() is 0 before the first step, so the frame about to run is Frame() + 1. Reading the
    // count each time lets a test call Frames in several parts and stay on the exact time grid.
    for (int i = 0; i < n; ++i) Runtime::Get().Step(FrameMicros(Frame() + 1));
  }
  static Host* MakeHost(const std::string& name = "Host", GameObject* parent = nullptr) {
    return CreateObject(name, parent)->AddComponent<Host>();
  }
  static int CountOf(const std::string& entry) {
    return static_cast<int>(std::count(g_log.begin(), g_log.end(), entry));
  }
};

// ---- Coroutines (parameters by value, co_await only as whole statements) ----

enum class Await { Wait, NextFrame, EndOfFrame };

// The tag is taken by value because the coroutine's frame outlives the call: a reference to the
// temporary string would dangle after the first suspension. `seconds` matters only for
// Await::Wait.
Sequence AwaitOnce(std::string tag, Await what, float seconds) {
  Note(tag + " begins");
  if (what == Await::Wait) {
    co_await Wait(seconds);
  } else if (what == Await::NextFrame) {
    co_await NextFrame();
  } else {
    co_await EndOfFrame();
  }
  Note(tag);
}

/// `prelude` first (to begin the measured await in another phase), then AwaitOnce's await.
Sequence AwaitAfter(std::string tag, Await prelude, Await what, float seconds) {
  // Any prelude other than NextFrame is treated as EndOfFrame. For a sequence started before frame
  // 1, NextFrame puts the measured await in frame 1's sequence pass and EndOfFrame puts it at that
  // frame's end.
  if (prelude == Await::NextFrame) {
    co_await NextFrame();
  } else {
    co_await EndOfFrame();
  }
  Note(tag + " begins");
  if (what == Await::Wait) {
    co_await Wait(seconds);
  } else if (what == Await::NextFrame) {
    co_await NextFrame();
  } else {
    co_await EndOfFrame();
  }
  Note(tag);
}

Sequence Ticker(std::string tag) {
  Guard guard{tag};
  for (;;) {
    co_await NextFrame();
    Note(tag);
  }
}

// ---- Timing ----

TEST_F(SequenceTest, AwaitsResumeInTheFirstFrameWhoseTimeHasComeButNeverTheFrameThatBeganThem) {
  enum class From { BeforeFirstFrame, Update, SequencePass, EndOfFramePass };
  // A wait is due at the time of the frame it begins in plus its length, and resumes in the first
  // later frame at or past that time. Wait(0.0167) in Update is due at 16666 + 16700 = 33366 µs,
  // past frame 2 at 33333, so it resumes in frame 3. Wait(0.05) is due at 66666, exactly frame 4,
  // while 0.05001 gives 66676 and slips to frame 5. Only EndOfFrame can resume in the frame that
  // began it.
  struct Case {
    const char* label;
    From from;
    Await what;
    float seconds;
    int64_t frame;  // the frame it resumes in
  };
  // Waits begun in frame 1 start at 16666 µs; frame 2 is at 33333, frame 4 at 66666, frame 61
  // at 1016666. Waits begun before the first frame start at 0.
  const std::vector<Case> cases = {
      {"Wait(0) in Update", From::Update, Await::Wait, 0.0f, 2},
      {"Wait(-1) in Update", From::Update, Await::Wait, -1.0f, 2},
      {"Wait(1 us) in Update", From::Update, Await::Wait, 0.000001f, 2},
      {"Wait(1/60) in Update lands exactly on frame 2", From::Update, Await::Wait, 1.0f / 60.0f, 2},
      {"Wait(0.0167) in Update is just past frame 2", From::Update, Await::Wait, 0.0167f, 3},
      {"Wait(0.05) in Update lands exactly on frame 4", From::Update, Await::Wait, 0.05f, 4},
      {"Wait(0.05001) in Update", From::Update, Await::Wait, 0.05001f, 5},
      {"Wait(1) in Update lands exactly on frame 61", From::Update, Await::Wait, 1.0f, 61},
      {"NextFrame in Update", From::Update, Await::NextFrame, 0, 2},
      {"EndOfFrame in Update: the same frame", From::Update, Await::EndOfFrame, 0, 1},
      {"Wait(0) before the first frame", From::BeforeFirstFrame, Await::Wait, 0.0f, 1},
      {"Wait(0.05) before the first frame", From::BeforeFirstFrame, Await::Wait, 0.05f, 3},
      {"Wait(1) before the first frame", From::BeforeFirstFrame, Await::Wait, 1.0f, 60},
      {"NextFrame before the first frame", From::BeforeFirstFrame, Await::NextFrame, 0, 1},
      {"EndOfFrame before the first frame", From::BeforeFirstFrame, Await::EndOfFrame, 0, 1},
      {"Wait(0) in the sequence pass", From::SequencePass, Await::Wait, 0.0f, 2},
      {"Wait(0.05) in the sequence pass", From::SequencePass, Await::Wait, 0.05f, 4},
      {"NextFrame in the sequence pass", From::SequencePass, Await::NextFrame, 0, 2},
      {"EndOfFrame in the sequence pass: the same frame", From::SequencePass, Await::EndOfFrame, 0, 1},
      {"Wait(0) at the end of the frame", From::EndOfFramePass, Await::Wait, 0.0f, 2},
      {"Wait(0.05) at the end of the frame", From::EndOfFramePass, Await::Wait, 0.05f, 4},
      {"NextFrame at the end of the frame", From::EndOfFramePass, Await::NextFrame, 0, 2},
      {"EndOfFrame at the end of the frame: the next frame's", From::EndOfFramePass, Await::EndOfFrame, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Runtime::Get().Reset();
    g_log.clear();
    Host* host = MakeHost();
    const int64_t began = c.from == From::BeforeFirstFrame ? 0 : 1;
    switch (c.from) {
      case From::BeforeFirstFrame:
        host->StartSequence(AwaitOnce("s", c.what, c.seconds));
        break;
      case From::Update:
        host->onUpdate = [&c](Host& h) {
          // Update runs every frame; without this check each frame would start another sequence
          // and add entries to the log.
          if (Frame() == 1) h.StartSequence(AwaitOnce("s", c.what, c.seconds));
        };
        break;
      case From::SequencePass:  // started before frame 1, its await begins in frame 1's pass
        host->StartSequence(AwaitAfter("s", Await::NextFrame, c.what, c.seconds));
        break;
      case From::EndOfFramePass:
        host->StartSequence(AwaitAfter("s", Await::EndOfFrame, c.what, c.seconds));
        break;
    }
    Frames(70);
    const std::vector<std::string> expected = {At("s begins", began), At("s", c.frame)};
    EXPECT_EQ(g_log, expected);
  }
}

TEST_F(SequenceTest, EndOfFrameResumesAfterRenderingOfTheSameFrame) {
  struct Recorder : System {
    void Render() override { Note("render"); }
  } recorder;
  Runtime::Get().AddSystem(&recorder);
  Host* host = MakeHost();
  Phase phaseSeen = Phase::Idle;
  host->onUpdate = [&](Host& h) {
    if (Frame() != 2) return;
    h.StartSequence(AwaitOnce("eof", Await::EndOfFrame, 0));
    phaseSeen = Runtime::Get().CurrentPhase();
  };
  Frames(3);
  // The runtime was given the address of a local, so the system has to be removed before the test
  // returns.
  Runtime::Get().RemoveSystem(&recorder);
  EXPECT_EQ(g_log, (std::vector<std::string>{"render@1", "eof begins@2", "render@2", "eof@2", "render@3"}));
  EXPECT_EQ(phaseSeen, Phase::Update);
}

TEST_F(SequenceTest, StartingRunsTheBodyAtOnceUpToItsFirstAwait) {
  Host* host = MakeHost();
  host->StartSequence("s", AwaitOnce("s", Await::Wait, 0.5f));
  EXPECT_EQ(g_log, (std::vector<std::string>{"s begins@0"}));
  EXPECT_TRUE(host->IsSequenceRunning("s"));
  EXPECT_EQ(host->RunningSequenceCount(), 1);
  EXPECT_EQ(Runtime::Get().WaitingSequenceCount(), 1u);
}

TEST_F(SequenceTest, SimultaneousResumesFollowStartOrder) {
  // A starts first but re-enqueues later (after a NextFrame); B and C are queued before it. All
  // three become due at 516666 µs (frame 31).
  Host* host = MakeHost();
  host->StartSequence(AwaitAfter("A", Await::NextFrame, Await::Wait, 0.5f));
  // B and C count from time 0, so 0.516666 s meets A's due time of 16666 + 500000 µs. Frame 31
  // ends at 31·10⁶/60 rounded down, which is the same 516666.
  host->StartSequence(AwaitOnce("B", Await::Wait, 0.516666f));
  host->StartSequence(AwaitOnce("C", Await::Wait, 0.516666f));
  Frames(40);
  const std::vector<std::string> expected = {"B begins@0", "C begins@0", "A begins@1", "A@31", "B@31", "C@31"};
  EXPECT_EQ(g_log, expected);
}

TEST_F(SequenceTest, ASequenceStartedDuringTheSequencePassWaitsForTheNextPass) {
  Host* host = MakeHost();
  // The host comes in as a parameter, not a capture: captures live in the lambda object, a
  // temporary that is gone when this statement ends, while parameters are copied into the
  // coroutine's frame.
  host->StartSequence([](Host* h) -> Sequence {
    co_await NextFrame();
    Note("outer");
    // These three have nothing left to wait for, yet the running pass must leave them alone. Both
    // sequences still note "begins" in frame 1, because starting runs a body immediately; the
    // resumes and handler A come in frame 2.
    h->StartSequence(AwaitOnce("wait0", Await::Wait, 0));
    h->StartSequence(AwaitOnce("next", Await::NextFrame, 0));
    h->Invoke("A", 0);
  }(host));
  Frames(3);
  const std::vector<std::string> expected = {"outer@1", "wait0 begins@1", "next begins@1", "wait0@2", "next@2", "A@2"};
  EXPECT_EQ(g_log, expected);
}

TEST_F(SequenceTest, TwentyWaitsOfFiftyMillisecondsTakeSixtyFrames) {
  // The splash screen's loader: 20 steps of 0.05 s started in Start (frame 1).
  auto loader = [](Host* h) -> Sequence {
    (void)h;
    // Each wait takes three frames: begun at 16666 µs it is due at 66666, which is frame 4, so 20
    // of them lead from frame 1 to frame 61. With steps of 16667 three frames last 50001 µs, still
    // enough; steps of 16666 would give 49998 and fall short.
    for (int i = 0; i < 20; ++i) co_await Wait(0.05f);
    Note("loaded");
  };
  for (const int64_t fixed : {int64_t{0}, int64_t{16667}}) {
    SCOPED_TRACE(fixed ? "steps of 16667 us" : "exact 1/60 s steps");
    Runtime::Get().Reset();
    g_log.clear();
    Host* host = MakeHost();
    host->onStart = [&](Host& h) {
      Note("start");
      h.StartSequence(loader(&h));
    };
    for (int i = 0; i < 70; ++i) Runtime::Get().Step(fixed ? fixed : FrameMicros(Frame() + 1));
    EXPECT_EQ(g_log, (std::vector<std::string>{"start@1", "loaded@61"}));
  }
}

// ---- Stopping ----

TEST_F(SequenceTest, StopSequenceStopsEveryRunOfThatNameAndFreesItsLocals) {
  Host* host = MakeHost();
  host->StartSequence("A", Ticker("A"));
  host->StartSequence("A", Ticker("A2"));
  host->StartSequence("B", Ticker("B"));
  Frames(1);
  host->StopSequence("A");
  // No frame is stepped after StopSequence, so these entries show that the locals go during the
  // call itself. Counting them leaves the order of the two runs open.
  EXPECT_EQ(CountOf("A freed@1"), 1);
  EXPECT_EQ(CountOf("A2 freed@1"), 1);
  EXPECT_FALSE(host->IsSequenceRunning("A"));
  EXPECT_TRUE(host->IsSequenceRunning("B"));
  EXPECT_EQ(host->RunningSequenceCount(), 1);
  g_log.clear();
  Frames(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"B@2", "B@3"}));
}

TEST_F(SequenceTest, StopAllSequencesStopsEveryOne) {
  Host* host = MakeHost();
  host->StartSequence("A", Ticker("A"));
  host->StartSequence(Ticker("B"));
  Frames(1);
  g_log.clear();
  host->StopAllSequences();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A freed@1", "B freed@1"}));
  EXPECT_EQ(host->RunningSequenceCount(), 0);
  EXPECT_EQ(Runtime::Get().WaitingSequenceCount(), 0u);
  Frames(2);
  EXPECT_EQ(g_log.size(), 2u);
}

TEST_F(SequenceTest, ASequenceDiesWithItsObjectAndWithItsScript) {
  for (const bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "Destroy(object)" : "Destroy(script)");
    Runtime::Get().Reset();
    g_log.clear();
    Host* host = MakeHost();
    GameObject* object = host->gameObject();
    host->StartSequence(Ticker("T"));
    Frames(1);
    if (wholeObject) {
      Destroy(object);
    } else {
      Destroy(host);
    }
    Frames(3);
    // Destroy is called between frames 1 and 2 and takes effect at the end of frame 2, so the
    // sequence is freed then and not during the call. The check below allows a last tick in frame
    // 2 but does not demand it.
    EXPECT_EQ(CountOf("T freed@2"), 1);
    for (const auto& entry : g_log) EXPECT_TRUE(entry == "T@1" || entry == "T@2" || entry == "T freed@2") << entry;
    EXPECT_EQ(Runtime::Get().WaitingSequenceCount(), 0u);
  }
}

TEST_F(SequenceTest, DeactivatingTheObjectOrAnAncestorStopsItsSequences) {
  for (const bool ancestor : {false, true}) {
    SCOPED_TRACE(ancestor ? "an ancestor" : "the object");
    Runtime::Get().Reset();
    g_log.clear();
    GameObject* top = CreateObject("Top");
    GameObject* mid = CreateObject("Mid", top);
    Host* host = MakeHost("Leaf", mid);
    host->StartSequence("T", Ticker("T"));
    Frames(1);
    (ancestor ? top : host->gameObject())->SetActive(false);
    // Freed in frame 1 without another step: unlike Destroy, deactivation stops the sequence
    // during the call, even from two levels up.
    EXPECT_EQ(g_log, (std::vector<std::string>{"T@1", "T freed@1"}));
    EXPECT_FALSE(host->IsSequenceRunning("T"));
    (ancestor ? top : host->gameObject())->SetActive(true);
    Frames(2);
    EXPECT_EQ(g_log.size(), 2u) << "reactivation does not restart a stopped sequence";
  }
}

TEST_F(SequenceTest, ASequenceThatStopsItselfFinishesAtItsNextSuspension) {
  enum class How { StopAll, StopByName, DeactivateObject, DestroyObject, DestroyScript };
  struct Case {
    const char* label;
    How how;
    bool freedAtOnce;  // freed when it suspends (else with its object, at the frame's end)
  };
  const std::vector<Case> cases = {
      {"StopAllSequences", How::StopAll, true},
      {"StopSequence(its own name)", How::StopByName, true},
      {"SetActive(false) on its object", How::DeactivateObject, true},
      {"Destroy(its object)", How::DestroyObject, false},
      {"Destroy(its script)", How::DestroyScript, false},
  };
  auto body = [](Host* h, How how) -> Sequence {
    Guard guard{"self"};
    co_await NextFrame();
    Note("stopping");
    // Each way of stopping is called from inside the run it ends. A frame cannot be freed while
    // its body is executing, so the stop takes hold at the next suspension, and the note after the
    // switch is still expected.
    switch (how) {
      case How::StopAll:
        h->StopAllSequences();
        break;
      case How::StopByName:
        h->StopSequence("self");
        break;
      case How::DeactivateObject:
        h->gameObject()->SetActive(false);
        break;
      case How::DestroyObject:
        Destroy(h->gameObject());
        break;
      case How::DestroyScript:
        Destroy(h);
        break;
    }
    Note("goes on to its next await");
    // Control does not come back from here. In the first three cases the frame is freed at this
    // suspension, in the two Destroy cases at the end of the same frame; both give "self freed@1".
    co_await NextFrame();
    Note("never");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Runtime::Get().Reset();
    g_log.clear();
    Host* host = MakeHost();
    // Tells whether the script still exists after the frames have run. The raw `host` must not be
    // used then, since two of the cases destroy it.
    Ref<Host> ref(host);
    host->StartSequence("self", body(host, c.how));
    Frames(3);
    const std::vector<std::string> expected = {"stopping@1", "goes on to its next await@1", "self freed@1"};
    EXPECT_EQ(g_log, expected);
    if (c.freedAtOnce) {
      ASSERT_TRUE(ref);
      EXPECT_EQ(ref->RunningSequenceCount(), 0);
    } else {
      EXPECT_FALSE(ref);
    }
    EXPECT_EQ(Runtime::Get().WaitingSequenceCount(), 0u);
  }
}

TEST_F(SequenceTest, AStartOnAnInactiveObjectIsRefusedAndItsSequenceFreed) {
  Host* host = MakeHost();
  host->gameObject()->SetActive(false);
  LogCapture log;
  // Calling the lambda only creates the sequence; its body waits for a start, which is refused
  // here.
  host->StartSequence("s", [](std::string tag) -> Sequence {
    Guard guard{tag};
    Note("ran");
    co_await NextFrame();
  }("s"));
  EXPECT_TRUE(g_log.empty()) << "the body never runs, so not even its locals exist";
  EXPECT_FALSE(host->IsSequenceRunning("s"));
  EXPECT_TRUE(log.Contains("not started"));
}

// ---- Child sequences ----

enum class Step { None, Wait50ms, NextFrame, EndOfFrame, Grandchild, Throw };

Sequence Child(std::string tag, Step step) {
  Guard guard{tag};
  Note(tag + " begins");
  if (step == Step::Wait50ms) {
    co_await Wait(0.05f);
  } else if (step == Step::NextFrame) {
    co_await NextFrame();
  } else if (step == Step::EndOfFrame) {
    co_await EndOfFrame();
  } else if (step == Step::Grandchild) {
    Sequence inner = Child(tag + "'s child", Step::NextFrame);
    co_await inner;
  } else if (step == Step::Throw) {
    // The exception leaves the body at once, so the guard notes "freed" but "ends" is not written.
    throw std::runtime_error("no sugar");
  }
  Note(tag + " ends");
}

Sequence Parent(Step step) {
  Guard guard{"parent"};
  Note("parent begins");
  // Declared after the guard and so destroyed before it: if the run is stopped during the await,
  // "child freed" comes before "parent freed". Creating the child runs nothing yet; its body
  // begins at the co_await.
  Sequence child = Child("child", step);
  co_await child;
  Note("parent goes on");
  co_await NextFrame();
  Note("parent ends");
}

TEST_F(SequenceTest, AwaitingAChildRunsItAtOnceAndGoesOnAsItEnds) {
  struct Case {
    const char* label;
    Step step;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"a child without waits runs through in the parent's start",
       Step::None,
       {"parent begins@0", "child begins@0", "child ends@0", "child freed@0", "parent goes on@0", "parent ends@1",
        "parent freed@1"}},
      {"a child's wait is the run's: 50 ms from the start is frame 3",
       Step::Wait50ms,
       {"parent begins@0", "child begins@0", "child ends@3", "child freed@3", "parent goes on@3", "parent ends@4",
        "parent freed@4"}},
      {"next frame", Step::NextFrame,
       {"parent begins@0", "child begins@0", "child ends@1", "child freed@1", "parent goes on@1", "parent ends@2",
        "parent freed@2"}},
      {"end of frame: the parent goes on at the end of frame 1 too", Step::EndOfFrame,
       {"parent begins@0", "child begins@0", "child ends@1", "child freed@1", "parent goes on@1", "parent ends@2",
        "parent freed@2"}},
      {"a grandchild hands back to the child, then the parent, in the same pass", Step::Grandchild,
       {"parent begins@0", "child begins@0", "child's child begins@0", "child's child ends@1",
        "child's child freed@1", "child ends@1", "child freed@1", "parent goes on@1", "parent ends@2",
        "parent freed@2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Runtime::Get().Reset();
    g_log.clear();
    Host* host = MakeHost();
    // Even when the child has no waits, the run outlives this call, because Parent itself waits
    // for a next frame. With Wait50ms the child ends at 50000 µs, frame 3, the parent goes on in
    // that same frame, and its own NextFrame ends it in frame 4.
    host->StartSequence("run", Parent(c.step));
    EXPECT_TRUE(host->IsSequenceRunning("run"));
    Frames(6);
    EXPECT_EQ(g_log, c.expected);
    EXPECT_FALSE(host->IsSequenceRunning("run"));
    EXPECT_EQ(Runtime::Get().WaitingSequenceCount(), 0u);
  }
}

Sequence StopsItsRun(Host* h) {
  Guard guard{"child"};
  co_await NextFrame();
  Note("child stops the run");
  // This is the name the whole run was started under, so the child stops its parent too. It still
  // goes on to its next co_await, and there both frames are freed.
  h->StopSequence("run");
  co_await NextFrame();
  Note("never");
}

Sequence ParentOfAStopper(Host* h) {
  Guard guard{"parent"};
  Sequence child = StopsItsRun(h);
  co_await child;
  Note("never");
}

TEST_F(SequenceTest, StoppingARunFreesTheChildItAwaitsThenTheParent) {
  enum class How { StopByName, StopAll, Deactivate, DestroyScript, StopFromInsideTheChild };
  struct Case {
    const char* label;
    How how;
    int64_t freedIn;  // a destroyed script goes at the end of the next frame
  };
  for (const Case& c : {Case{"StopSequence", How::StopByName, 1}, Case{"StopAllSequences", How::StopAll, 1},
                        Case{"SetActive(false)", How::Deactivate, 1}, Case{"Destroy(script)", How::DestroyScript, 2},
                        Case{"the child stops its own run", How::StopFromInsideTheChild, 1}}) {
    SCOPED_TRACE(c.label);
    Runtime::Get().Reset();
    g_log.clear();
    Host* host = MakeHost();
    if (c.how == How::StopFromInsideTheChild) {
      host->StartSequence("run", ParentOfAStopper(host));
    } else {
      // The child waits until frame 3, so it is still suspended when the switch below stops the
      // run after frame 1. A script destroyed there goes at the end of frame 2, also before the
      // wait is due.
      host->StartSequence("run", Parent(Step::Wait50ms));
    }
    Frames(1);
    switch (c.how) {
      case How::StopByName: host->StopSequence("run"); break;
      case How::StopAll: host->StopAllSequences(); break;
      case How::Deactivate: host->gameObject()->SetActive(false); break;
      case How::DestroyScript: Destroy(host); break;
      case How::StopFromInsideTheChild: break;
    }
    Frames(5);
    EXPECT_EQ(CountOf("never@1") + CountOf("never@2") + CountOf("parent goes on@3"), 0);
    // Protects the index below, which would wrap around on a shorter log because size() is
    // unsigned.
    ASSERT_GE(g_log.size(), 2u);
    // The child's locals go first, then the parent's, both at once.
    EXPECT_EQ(g_log[g_log.size() - 2], At("child freed", c.freedIn)) << ::testing::PrintToString(g_log);
    EXPECT_EQ(g_log.back(), At("parent freed", c.freedIn));
    EXPECT_EQ(Runtime::Get().WaitingSequenceCount(), 0u);
  }
}

TEST_F(SequenceTest, AChildIsRunOnceAnAwaitedOrEmptySequenceDoesNothingAndAnErrorEndsOnlyTheChild) {
  Host* host = MakeHost();
  LogCapture log;
  host->StartSequence("run", []() -> Sequence {
    Sequence child = Child("child", Step::NextFrame);
    co_await child;
    co_await child;  // over and freed: nothing more
    Sequence none;
    co_await none;
    Sequence failing = Child("failing", Step::Throw);
    // The child's error message goes to the log and the await returns normally, so the parent
    // still finishes in frame 1.
    co_await failing;
    Note("parent goes on");
  }());
  Frames(3);
  const std::vector<std::string> expected = {"child begins@0", "child ends@1", "child freed@1", "failing begins@1",
                                             "failing freed@1", "parent goes on@1"};
  EXPECT_EQ(g_log, expected);
  EXPECT_TRUE(log.Contains("no sugar"));
  EXPECT_FALSE(host->IsSequenceRunning("run"));
}

// ---- Delayed calls ----

TEST_F(SequenceTest, InvokeCallsTheHandlerInTheFrameItIsDue) {
  struct Case {
    const char* label;
    bool inStart;  // else before the first frame
    float seconds;
    int64_t frame;
  };
  const std::vector<Case> cases = {
      {"0 s in Start", true, 0.0f, 2},
      {"negative in Start", true, -2.0f, 2},
      {"1/60 s in Start", true, 1.0f / 60.0f, 2},
      {"0.0167 s in Start", true, 0.0167f, 3},
      {"0.05 s in Start", true, 0.05f, 4},
      {"1 s in Start", true, 1.0f, 61},
      {"0 s before the first frame", false, 0.0f, 1},
      {"0.05 s before the first frame", false, 0.05f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Runtime::Get().Reset();
    g_log.clear();
    Host* host = MakeHost();
    if (c.inStart) {
      // Start runs in frame 1, so the delay counts from 16666 µs: 0.0167 s is due at 33366, past
      // frame 2 at 33333, and the call comes in frame 3. In the other branch it counts from 0, so
      // 0.05 s is due at 50000, exactly frame 3.
      host->onStart = [&c](Host& h) { h.Invoke("A", c.seconds); };
    } else {
      host->Invoke("A", c.seconds);
    }
    Frames(70);
    EXPECT_EQ(g_log, (std::vector<std::string>{At("A", c.frame)}));
  }
}

TEST_F(SequenceTest, DelayedCallsDueTogetherRunInTheOrderTheyWereMade) {
  Host* host = MakeHost();
  host->Invoke("C", 0.05f);
  host->Invoke("A", 0.05f);
  host->Invoke("B", 0.05f);
  Frames(4);
  EXPECT_EQ(g_log, (std::vector<std::string>{"C@3", "A@3", "B@3"}));
}

TEST_F(SequenceTest, CancelInvokeByNameAndAll) {
  Host* host = MakeHost();
  host->Invoke("A", 0.05f);
  host->Invoke("A", 0.1f);
  host->Invoke("B", 0.05f);
  EXPECT_TRUE(host->IsInvoking("A"));
  // Drops both pending A calls; the one due at 100000 µs, frame 6, would otherwise show up in the
  // ten frames below.
  host->CancelInvoke("A");
  EXPECT_FALSE(host->IsInvoking("A"));
  EXPECT_TRUE(host->IsInvoking("B"));
  Frames(10);
  EXPECT_EQ(g_log, (std::vector<std::string>{"B@3"}));

  g_log.clear();
  // Made after frame 10, at 166666 µs, so these calls would be due in frames 13 and 16, which the
  // next ten frames cover.
  host->Invoke("A", 0.05f);
  host->Invoke("B", 0.1f);
  host->CancelInvoke();
  EXPECT_FALSE(host->IsInvoking("A"));
  EXPECT_FALSE(host->IsInvoking("B"));
  Frames(10);
  EXPECT_TRUE(g_log.empty());
}

TEST_F(SequenceTest, AHandlerCanCancelACallDueInTheSamePass) {
  for (const bool all : {false, true}) {
    SCOPED_TRACE(all ? "CancelInvoke()" : "CancelInvoke(\"B\")");
    Runtime::Get().Reset();
    g_log.clear();
    Host* host = MakeHost();
    host->onCall = [all](Host& h, const std::string& name) {
      if (name != "A") return;
      // A runs in the pass in which B is due as well, so a cancellation must still count in the
      // middle of the pass, not just before it begins.
      EXPECT_TRUE(h.IsInvoking("B")) << "B is still to come in this pass";
      if (all) {
        h.CancelInvoke();
      } else {
        h.CancelInvoke("B");
      }
    };
    host->Invoke("A", 0.05f);
    host->Invoke("B", 0.05f);
    Frames(5);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A@3"}));
  }
}

TEST_F(SequenceTest, ADelayedCallCanScheduleAnotherOneForTheNextFrame) {
  Host* host = MakeHost();
  host->onCall = [](Host& h, const std::string& name) {
    // A zero delay asked for during the pass waits for the next one, so B comes in frame 2.
    // Testing the name keeps B from scheduling itself again.
    if (name == "A") h.Invoke("B", 0);
  };
  host->Invoke("A", 0);
  Frames(3);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A@1", "B@2"}));
}

TEST_F(SequenceTest, DelayedCallsDieWithTheirScript) {
  for (const bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "Destroy(object)" : "Destroy(script)");
    Runtime::Get().Reset();
    g_log.clear();
    Host* host = MakeHost();
    host->Invoke("A", 0.05f);
    // One frame leaves the call pending: it is due in frame 3, while a Destroy made now takes
    // effect at the end of frame 2.
    Frames(1);
    if (wholeObject) {
      Destroy(host->gameObject());
    } else {
      Destroy(host);
    }
    Frames(10);
    EXPECT_TRUE(g_log.empty());
  }
}

TEST_F(SequenceTest, ADelayedCallWithoutAHandlerIsReported) {
  Host* host = MakeHost("Lonely");
  LogCapture log;
  // This name is not in Host's message table. The test asks only that a log message mentions it
  // within two frames, not at which moment.
  host->Invoke("NoSuchHandler", 0);
  Frames(2);
  EXPECT_TRUE(log.Contains("NoSuchHandler"));
  EXPECT_TRUE(g_log.empty());
}

}  // namespace
}  // namespace engine
