// The engine core: objects, references, lookups, messages, the lifecycle, scenes, the frame's
// phases and input. Sequences and delayed calls: sequence_test.cpp.
#include "engine/runtime.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/script.hpp"
#include "engine/time.hpp"

namespace engine {
namespace {

// Length of frame n as the difference of two rounded end times, so rounding never adds up: the
// first three frames last 16666, 16667 and 16667 microseconds, exactly 50000 together.
int64_t FrameMicros(int64_t n) { return n * 1000000 / 60 - (n - 1) * 1000000 / 60; }
// Still 0 before the first Step, so whatever a test's set-up causes is noted as @0.
int64_t Frame() { return Runtime::Get().FrameCount(); }

// What the scripts of a test were told, as "Tag.What@frame".
std::vector<std::string> g_log;
/// "what@frame", as Note writes it.
std::string At(const std::string& what, int64_t frame) { return what + "@" + std::to_string(frame); }
// Stamps the entry with the frame running now, which lets one log check both the order and the
// time of calls.
void Note(const std::string& what) { g_log.push_back(At(what, Frame())); }

class Probe;
// Callbacks a test plugs into one Probe. An empty one is skipped, so a test sets only what it
// needs.
struct Hooks {
  std::function<void(Probe&)> awake, start, update, destroy;
  std::function<void(Probe&, const std::string&)> ping;  // inside the handler of "Ping"/"Say"
};
Hooks OnAwake(std::function<void(Probe&)> fn) {
  Hooks h;
  h.awake = std::move(fn);
  return h;
}
Hooks OnUpdate(std::function<void(Probe&)> fn) {
  Hooks h;
  h.update = std::move(fn);
  return h;
}

/// Notes every lifecycle call and message it gets. Hooks run after the note.
class Probe : public Script {
 public:
  // The hooks arrive with the constructor because Awake can run while the component is being
  // added; set afterwards, an awake hook would come too late. The tag need not be the object's
  // name, which lets several probes on one object be told apart.
  explicit Probe(std::string tag, Hooks hooks = {}) : tag(std::move(tag)), hooks(std::move(hooks)) {}
  std::string tag;
  Hooks hooks;
  bool quiet = false;  ///< no notes for Update

  void Awake() override { Call("Awake", hooks.awake); }
  void OnEnable() override { Note(tag + ".OnEnable"); }
  void Start() override { Call("Start", hooks.start); }
  // Being quiet silences the note only; the hook runs all the same.
  void Update() override {
    if (!quiet) Note(tag + ".Update");
    if (hooks.update) hooks.update(*this);
  }
  void OnDisable() override { Note(tag + ".OnDisable"); }
  void OnDestroy() override { Call("OnDestroy", hooks.destroy); }
  void OnApplicationPause(bool paused) override { Note(tag + (paused ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { Note(tag + ".Quit"); }

  // Maps message names to member functions, one without an argument and one taking a string. The
  // table is static, so it is built on the first call and shared by all probes.
  const MessageTable& Messages() const override {
    static const MessageTable table = MakeMessages<Probe>({{"Ping", &Probe::Ping}, {"Say", &Probe::Say}});
    return table;
  }
  void Ping() {
    Note(tag + ".Ping");
    if (hooks.ping) hooks.ping(*this, "");
  }
  void Say(const std::string& text) {
    Note(tag + ".Say " + text);
    if (hooks.ping) hooks.ping(*this, text);
  }

 private:
  // The note comes before the hook, so whatever the hook sets off is logged after the call that
  // caused it.
  void Call(const char* what, const std::function<void(Probe&)>& hook) {
    Note(tag + "." + what);
    if (hook) hook(*this);
  }
};

/// A component without handlers.
class Plain : public Component {};

// The Runtime is a single shared object, so it is reset both before and after each test and no
// object carries over.
class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogEcho(false);
    Runtime::Get().Reset();
    ClearQuitRequest();
    // Cleared last, so that nothing noted during the Reset above can end up in the test's log.
    g_log.clear();
  }
  void TearDown() override {
    Runtime::Get().Reset();
    // A hook set by a test may refer to that test's local variables, so it must not stay installed
    // once they are gone.
    Runtime::Get().SetPauseFlushHook(nullptr);
    ClearQuitRequest();
  }

  // Frame() + 1 is the number of the frame about to run, so the steps follow the exact sixtieths
  // of FrameMicros from wherever the count stands.
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) Runtime::Get().Step(FrameMicros(Frame() + 1));
  }
  /// A scene name unique to this test.
  static std::string SceneName(const std::string& suffix) {
    // Being static, it can be called from scene builders and hooks that capture nothing, and it
    // gives the same name there as in the test body.
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." + suffix;
  }
  // The object and its tag share the name. Outside a scene builder and below active parents, Awake
  // and OnEnable have already run when this returns.
  static Probe* MakeProbe(const std::string& name, GameObject* parent = nullptr, Hooks hooks = {}) {
    return CreateObject(name, parent)->AddComponent<Probe>(name, std::move(hooks));
  }
  static int CountOf(const std::string& entry) {
    // Counts whole entries, frame number included; Logged matches just the beginning and so finds
    // an event in whatever frame it came.
    return static_cast<int>(std::count(g_log.begin(), g_log.end(), entry));
  }
  static bool Logged(const std::string& prefix) {
    return std::any_of(g_log.begin(), g_log.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  }
};

using Log = std::vector<std::string>;

// ---- Deferred destroy and references ----

TEST_F(RuntimeTest, DestroyMarksAtOnceAndFreesTheSubtreeAtTheEndOfTheFrame) {
  Ref<GameObject> doomed, kid;
  Ref<Component> doomedScript, kidScript, kidPlain;
  bool checked = false;
  // The killer is created first, so its Update runs before the victims'.
  MakeProbe("Killer", nullptr, OnUpdate([&](Probe& p) {
              // Frame 1 is left for the Starts. The references are empty when this hook is created
              // and filled further down, before the first frame runs.
              if (Frame() != 2) return;
              Destroy(doomed.Get());
              Destroy(doomed.Get());  // twice: still one OnDestroy
              // One Destroy marks the whole subtree at once: the child is gone for lookups too,
              // though it was never named.
              EXPECT_TRUE(doomed->IsDestroyed());
              EXPECT_TRUE(kid->IsDestroyed());
              EXPECT_FALSE(doomed->ActiveInHierarchy());
              EXPECT_EQ(Find("Doomed"), nullptr);
              EXPECT_EQ(Find("Kid"), nullptr);
              EXPECT_EQ(Find("Doomed/Kid"), nullptr);
              // Still there until the frame ends, but missing for the game.
              EXPECT_TRUE(doomed && kid && doomedScript && kidScript);
              // The two questions differ: a Ref tests true as long as the object exists in memory,
              // while Missing already answers true once it is marked.
              EXPECT_TRUE(doomed.Missing());
              EXPECT_FALSE(doomedScript->IsActiveAndEnabled());
              // Keeps the killer's later Updates out of the log; its note for this frame has been
              // written already.
              p.quiet = true;
              checked = true;
            }));
  Probe* d = MakeProbe("Doomed");
  Probe* k = MakeProbe("Kid", d->gameObject());
  doomed = d->gameObject();
  kid = k->gameObject();
  doomedScript = d;
  kidScript = k;
  kidPlain = kid->AddComponent<Plain>();
  Frames(1);
  g_log.clear();

  Frames(1);
  // Without this the test would pass even if the hook with all its checks never ran.
  ASSERT_TRUE(checked);
  EXPECT_FALSE(doomed);
  EXPECT_FALSE(kid);
  EXPECT_FALSE(doomedScript);
  EXPECT_FALSE(kidScript);
  EXPECT_FALSE(kidPlain);
  EXPECT_TRUE(doomed.Missing());
  // The parent goes before the child, and each gets OnDisable directly followed by OnDestroy.
  const Log expected = {"Killer.Update@2", "Doomed.OnDisable@2", "Doomed.OnDestroy@2", "Kid.OnDisable@2",
                        "Kid.OnDestroy@2"};
  EXPECT_EQ(g_log, expected) << "no Update after Destroy; OnDisable and OnDestroy once each";
  Frames(2);
  EXPECT_EQ(g_log.size(), expected.size());
}

TEST_F(RuntimeTest, DestroyingAComponentLeavesItsObject) {
  Probe* p = MakeProbe("Host");
  GameObject* host = p->gameObject();
  Ref<Component> ref(p);
  Frames(1);
  g_log.clear();
  // Called between frames 1 and 2. The lookup misses the script at once, but its OnDisable and
  // OnDestroy wait for the end of frame 2.
  Destroy(p);
  EXPECT_TRUE(p->IsDestroyed());
  EXPECT_EQ(host->GetComponent<Probe>(), nullptr);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Find("Host"), host);
  EXPECT_EQ(g_log, (Log{"Host.OnDisable@2", "Host.OnDestroy@2"}));
}

TEST_F(RuntimeTest, AReusedHandleDoesNotReviveAnOldReference) {
  GameObject* old = CreateObject("Old");
  Ref<GameObject> ref(old);
  // A handle is a slot index plus a generation. The slot is used again for the next object, and
  // the changed generation is what tells an old handle from the new one.
  const Handle oldHandle = old->GetHandle();
  Destroy(old);
  Frames(1);
  GameObject* fresh = CreateObject("Fresh");
  ASSERT_EQ(fresh->GetHandle().index, oldHandle.index) << "the test needs the slot to be reused";
  EXPECT_NE(fresh->GetHandle().generation, oldHandle.generation);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(IsAlive(oldHandle));
  EXPECT_TRUE(IsAlive(fresh->GetHandle()));
}

TEST_F(RuntimeTest, AnObjectMadeOrMovedBelowADestroyedOneGoesWithIt) {
  for (const bool moved : {false, true}) {
    for (const bool alsoDestroyed : {false, true}) {
      SCOPED_TRACE(std::string(moved ? "moved" : "made") + (alsoDestroyed ? ", then destroyed itself" : ""));
      Runtime::Get().Reset();
      g_log.clear();
      GameObject* parent = CreateObject("Parent");
      // The moved probe was awake before it came under the destroyed parent. The made one is added
      // below a parent already marked, so it never becomes active and logs nothing.
      GameObject* loose = moved ? MakeProbe("Loose")->gameObject() : nullptr;
      Destroy(parent);
      GameObject* child = moved ? loose : CreateObject("Child", parent);
      if (moved) {
        child->SetParent(parent);
      } else {
        child->AddComponent<Probe>("Child");
      }
      EXPECT_FALSE(child->ActiveInHierarchy());
      // Marks the child a second time, directly and through its parent; it must still be freed
      // just once.
      if (alsoDestroyed) Destroy(child);
      Ref<GameObject> childRef(child);
      Ref<Component> scriptRef(child->GetComponent<Probe>());
      Frames(2);
      EXPECT_FALSE(childRef);
      EXPECT_FALSE(scriptRef);
      EXPECT_EQ(Runtime::Get().Roots().size(), 0u);
      // In the rounds with "Child" there is no Loose and the count is 0, hence at most one rather
      // than exactly one.
      EXPECT_LE(CountOf("Loose.OnDestroy@1"), 1);
      EXPECT_FALSE(Logged("Child.")) << "never active, so never woken";
    }
  }
}

// ---- Lookups ----

TEST_F(RuntimeTest, LookupsByNamePathAndIndex) {
  GameObject* canvas = CreateObject("Canvas");
  GameObject* block = CreateObject("BlockAll", canvas);
  GameObject* popups = CreateObject("PopUps", canvas);
  GameObject* message = CreateObject("PopUpMessage", popups);
  GameObject* holder = CreateObject("AnimationHolder", message);
  popups->SetActive(false);
  GameObject* first = CreateObject("Item", canvas);
  GameObject* second = CreateObject("Item", canvas);
  GameObject* kept = CreateObject("Kept");
  CreateObject("Inner", kept);
  Runtime::Get().DontDestroyOnLoad(kept);
  // No frame runs afterwards, so the first Item is still in the tree, merely marked. The lookups
  // must step over it to reach its twin.
  Destroy(first);

  struct Case {
    const char* query;
    GameObject* expected;
  };
  // The global search sees active objects only, and one inactive step hides everything below it. A
  // path may begin at an object anywhere in the tree, but its parts must lead downwards, so
  // "BlockAll/Canvas" finds nothing.
  const std::vector<Case> global = {
      {"Canvas", canvas},
      {"BlockAll", block},
      {"Canvas/BlockAll", block},
      {"PopUps", nullptr},  // inactive
      {"Canvas/PopUps", nullptr},
      {"PopUpMessage", nullptr},  // below an inactive object
      {"Canvas/PopUps/PopUpMessage", nullptr},
      {"Item", second},  // the destroyed twin is skipped
      {"Canvas/Item", second},
      {"Inner", kept->GetChild(0)},  // the persistent set is searched too
      {"Kept/Inner", kept->GetChild(0)},
      {"Nobody", nullptr},
      {"Canvas/Nobody", nullptr},
      {"BlockAll/Canvas", nullptr},
  };
  for (const Case& c : global) EXPECT_EQ(Find(c.query), c.expected) << "Runtime::Find(" << c.query << ")";

  // Searching from an object is different: it starts with its children and finds inactive ones
  // too, such as PopUps and all below it.
  const std::vector<Case> below = {
      {"PopUps", popups},
      {"PopUps/PopUpMessage", message},
      {"PopUps/PopUpMessage/AnimationHolder", holder},
      {"BlockAll", block},
      {"Item", second},
      {"PopUps/Nobody", nullptr},
      {"Nobody/PopUpMessage", nullptr},
  };
  for (const Case& c : below) EXPECT_EQ(canvas->Find(c.query), c.expected) << "Canvas->Find(" << c.query << ")";

  EXPECT_EQ(canvas->GetChild(0), block);
  EXPECT_EQ(canvas->GetChild(1), popups);
  // Canvas was given four children, numbered 0 to 3, so 4 is the first index past the end. Both
  // that and a negative index give null.
  EXPECT_EQ(canvas->GetChild(4), nullptr);
  EXPECT_EQ(canvas->GetChild(-1), nullptr);
  EXPECT_EQ(holder->Path(), "Canvas/PopUps/PopUpMessage/AnimationHolder");
}

TEST_F(RuntimeTest, SiblingOrderMovesByIndexAndToTheEnd) {
  GameObject* parent = CreateObject("Parent");
  GameObject* a = CreateObject("A", parent);
  GameObject* b = CreateObject("B", parent);
  GameObject* c = CreateObject("C", parent);
  CreateObject("Inner", a);  // a child of its own does not count
  // Spells out the children in order. Each move below starts from the result of the one before:
  // ABC, BCA, CAB, BCA, BAC, CBA.
  auto order = [&] {
    std::string s;
    for (int i = 0; i < parent->ChildCount(); ++i) s += parent->GetChild(i)->Name();
    return s;
  };
  a->SetAsLastSibling();
  EXPECT_EQ(order(), "BCA");
  b->SetAsLastSibling();
  EXPECT_EQ(order(), "CAB");
  b->SetSiblingIndex(0);
  EXPECT_EQ(order(), "BCA");
  c->SetSiblingIndex(99);  // past the end: last
  EXPECT_EQ(order(), "BAC");
  c->SetSiblingIndex(-3);  // before the start: first
  EXPECT_EQ(order(), "CBA");
}

// ---- Messages ----

TEST_F(RuntimeTest, SendMessageReachesEveryHandlerInComponentOrder) {
  GameObject* o = CreateObject("Target");
  o->AddComponent<Probe>("First");
  // Has no handlers, so it is passed over and not counted.
  o->AddComponent<Plain>();
  o->AddComponent<Probe>("Second");
  g_log.clear();
  // The result is the number of handlers called. They run inside the call and not in the next
  // frame, so the log is complete right after it.
  EXPECT_EQ(SendMessage(o, "Ping"), 2);
  EXPECT_EQ(SendMessage(o, "Say", std::string("hello")), 2);
  EXPECT_EQ(g_log, (Log{"First.Ping@0", "Second.Ping@0", "First.Say hello@0", "Second.Say hello@0"}));
  g_log.clear();
  EXPECT_EQ(SendMessage(o, "Nobody"), 0);
  EXPECT_EQ(SendMessage(nullptr, "Ping"), 0);
  Destroy(o);
  EXPECT_EQ(SendMessage(o, "Ping"), 0) << "a destroyed object gets no messages";
  EXPECT_TRUE(g_log.empty());
}

TEST_F(RuntimeTest, AHandlerThatDestroysThingsDuringASendIsSafe) {
  // Receivers are collected before the first call and each is checked alive before
  // its call. A receiver marked for destruction (itself, or with its object) counts as gone, as
  // it does for Update; a component added during the send was not collected.
  enum class Does { DestroyLaterReceiver, DestroyObject, DestroyItself, AddReceiver };
  struct Case {
    const char* label;
    Does does;
    int handled;
    Log log;
  };
  const std::vector<Case> cases = {
      {"destroys a later receiver", Does::DestroyLaterReceiver, 2, {"A.Ping@0", "B.Ping@0"}},
      {"destroys the object", Does::DestroyObject, 1, {"A.Ping@0"}},
      {"destroys itself", Does::DestroyItself, 3, {"A.Ping@0", "B.Ping@0", "C.Ping@0"}},
      {"adds a receiver", Does::AddReceiver, 3, {"A.Ping@0", "B.Ping@0", "C.Ping@0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Also takes the frame count back to 0; the previous round ran a frame, and the expected logs
    // say @0.
    Runtime::Get().Reset();
    GameObject* o = CreateObject("Target");
    Probe* a = o->AddComponent<Probe>("A");
    Probe* b = o->AddComponent<Probe>("B");
    Probe* cc = o->AddComponent<Probe>("C");
    // The middle receiver acts, so that one call has already been made and another is still to
    // come. Destroying itself is possible inside its own handler because the memory is only freed
    // at the end of a frame.
    b->hooks.ping = [&](Probe& self, const std::string&) {
      switch (c.does) {
        case Does::DestroyLaterReceiver:
          Destroy(cc);
          break;
        case Does::DestroyObject:
          Destroy(self.gameObject());
          break;
        case Does::DestroyItself:
          Destroy(&self);
          break;
        case Does::AddReceiver:
          self.gameObject()->AddComponent<Probe>("Late");
          break;
      }
    };
    if (c.does == Does::DestroyObject) {
      // The object's destroyer is the first receiver here.
      b->hooks.ping = nullptr;
      // Acting from A leaves both B and C without a call, which gives the count of 1.
      a->hooks.ping = [](Probe& self, const std::string&) { Destroy(self.gameObject()); };
    }
    g_log.clear();
    EXPECT_EQ(SendMessage(o, "Ping"), c.handled);
    // The hooks can cause other notes as well, such as the Awake of the added receiver, so only
    // the pings are compared.
    Log pings;
    for (const auto& e : g_log) {
      if (e.find(".Ping@") != std::string::npos) pings.push_back(e);
    }
    EXPECT_EQ(pings, c.log);
    Frames(1);  // the flush frees what was destroyed
  }
}

// ---- Lifecycle ----

TEST_F(RuntimeTest, AwakeRunsWhenCreatedActiveOrWhenFirstActivated) {
  MakeProbe("Active");
  EXPECT_EQ(g_log, (Log{"Active.Awake@0", "Active.OnEnable@0"}));
  g_log.clear();

  GameObject* parent = CreateObject("Parent");
  // Switched off before the probe below is added, or Awake would run straight away. Sleeper itself
  // stays active and is held back only by its parent.
  parent->SetActive(false);
  GameObject* sleeper = CreateObject("Sleeper", parent);
  sleeper->AddComponent<Probe>("Sleeper");
  GameObject* off = CreateObject("Off");
  off->SetActive(false);
  off->AddComponent<Probe>("Off");
  Frames(2);
  EXPECT_FALSE(Logged("Sleeper") || Logged("Off")) << "nothing runs on an inactive object";

  g_log.clear();
  // Waking happens inside SetActive and not in the next frame. Two frames have passed by now,
  // hence the @2 in the log.
  parent->SetActive(true);
  off->SetActive(true);
  EXPECT_EQ(g_log, (Log{"Sleeper.Awake@2", "Sleeper.OnEnable@2", "Off.Awake@2", "Off.OnEnable@2"}));
  g_log.clear();
  off->SetActive(false);
  off->SetActive(true);
  EXPECT_EQ(g_log, (Log{"Off.OnDisable@2", "Off.OnEnable@2"})) << "Awake runs once";
}

TEST_F(RuntimeTest, ASceneIsBuiltWholeBeforeAnyAwake) {
  const std::string scene = SceneName("Scene");
  bool firstSawSecond = false;
  // While a builder runs, Awake is held back until it has finished. That is why both "built" notes
  // come before any Awake and why First can find Second.
  Runtime::Get().RegisterScene(scene, [&] {
    MakeProbe("First", nullptr, OnAwake([&](Probe&) { firstSawSecond = Find("Second") != nullptr; }));
    Note("built First");
    GameObject* second = CreateObject("Second");
    second->AddComponent<Probe>("Second");
    GameObject* hidden = CreateObject("Hidden", second);
    hidden->AddComponent<Probe>("Hidden");
    // Turned off after its script was added. What counts is the state at the end of the build, so
    // this Awake never runs.
    hidden->SetActive(false);
    Note("built all");
  });
  ASSERT_TRUE(Runtime::Get().LoadSceneNow(scene));
  EXPECT_TRUE(firstSawSecond) << "a script's Awake finds objects its builder made after it";
  const Log expected = {"built First@0",    "built all@0",    "First.Awake@0",
                        "First.OnEnable@0", "Second.Awake@0", "Second.OnEnable@0"};
  EXPECT_EQ(g_log, expected);
  EXPECT_EQ(Runtime::Get().ActiveSceneName(), scene);
}

TEST_F(RuntimeTest, OnEnableAndOnDisableComeInPairs) {
  GameObject* parent = CreateObject("Parent");
  Probe* p = MakeProbe("P", parent);
  p->quiet = true;
  Frames(1);
  p->SetEnabled(false);
  // Repeating the same state does nothing. In all, frame 1 brings disable, enable, disable through
  // the parent and enable again, which are the four @1 entries expected.
  p->SetEnabled(false);
  p->SetEnabled(true);
  parent->SetActive(false);
  p->SetEnabled(false);  // disabled while inactive: no second OnDisable
  // The script is still disabled itself, so the parent's return brings no OnEnable; that comes
  // with the next line.
  parent->SetActive(true);
  p->SetEnabled(true);
  Frames(1);
  // Two frames have run, so the last OnDisable, and the OnDestroy with it, carry @3.
  Destroy(parent);
  Frames(1);
  Log pairs;
  for (const auto& e : g_log) {
    if (e.find(".OnEnable@") != std::string::npos || e.find(".OnDisable@") != std::string::npos) pairs.push_back(e);
  }
  const Log expected = {"P.OnEnable@0",  "P.OnDisable@1", "P.OnEnable@1",
                        "P.OnDisable@1", "P.OnEnable@1",  "P.OnDisable@3"};
  EXPECT_EQ(pairs, expected);
  EXPECT_EQ(CountOf("P.OnDestroy@3"), 1);
}

TEST_F(RuntimeTest, StartRunsOnceBeforeTheFirstUpdateAlsoForObjectsActivatedLater) {
  GameObject* late = CreateObject("Late");
  late->SetActive(false);
  late->AddComponent<Probe>("Late");
  MakeProbe("Early", nullptr, OnUpdate([&](Probe&) {
              // Awake and OnEnable follow at once, but this frame's Starts are over: Late gets its
              // Start and first Update in frame 3.
              if (Frame() == 2) late->SetActive(true);  // during Update
            }));
  Frames(4);
  // Off and on again between frames: it logs another OnDisable and OnEnable but no second Start.
  late->SetActive(false);
  late->SetActive(true);
  Frames(1);
  // Late was created first, so it updates first once it has started.
  const Log expected = {"Early.Awake@0",    "Early.OnEnable@0", "Early.Start@1",   "Early.Update@1",
                        "Early.Update@2",   "Late.Awake@2",     "Late.OnEnable@2", "Late.Start@3",
                        "Late.Update@3",    "Early.Update@3",   "Late.Update@4",   "Early.Update@4",
                        "Late.OnDisable@4", "Late.OnEnable@4",  "Late.Update@5",   "Early.Update@5"};
  EXPECT_EQ(g_log, expected);
}

TEST_F(RuntimeTest, UpdatesRunInCreationOrder) {
  GameObject* c = CreateObject("C");
  c->AddComponent<Probe>("C");
  GameObject* a = CreateObject("A");
  a->AddComponent<Probe>("A");
  GameObject* b = CreateObject("B", c);
  b->AddComponent<Probe>("B");
  c->AddComponent<Probe>("C2");  // a second script on the first object
  b->SetParent(nullptr);         // moving in the tree changes nothing
  a->SetSiblingIndex(0);
  g_log.clear();
  Frames(2);
  // All Starts come before the first Update. Both follow the order in which the scripts were
  // added, so C2 is last although it sits on the first object.
  const Log expected = {"C.Start@1",  "A.Start@1",   "B.Start@1",  "C2.Start@1", "C.Update@1", "A.Update@1",
                        "B.Update@1", "C2.Update@1", "C.Update@2", "A.Update@2", "B.Update@2", "C2.Update@2"};
  EXPECT_EQ(g_log, expected);
}

TEST_F(RuntimeTest, SetAsLastSiblingPutsAnObjectAfterAllItsSiblingsWhateverItHolds) {
  GameObject* parent = CreateObject("Parent");
  GameObject* first = CreateObject("First", parent);
  for (const char* name : {"Second", "Third", "Fourth"}) CreateObject(name, parent);
  CreateObject("Inner", first);  // its own children do not count
  // Inner must not be counted among the siblings. First ends at index 3, the last of four, and
  // Second moves up to the front.
  first->SetAsLastSibling();
  EXPECT_EQ(parent->GetChild(3), first);
  EXPECT_EQ(parent->GetChild(0)->Name(), "Second");
}

// ---- Scenes ----

TEST_F(RuntimeTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
  const std::string oldScene = SceneName("Old"), newScene = SceneName("New");
  Runtime::Get().RegisterScene(oldScene, [] {
    MakeProbe("OldThing", nullptr, OnUpdate([](Probe&) {
                if (Frame() == 2) {
                  // Only accepts the request: the old scene lives on through the rest of this
                  // frame.
                  EXPECT_TRUE(LoadScene(SceneName("New")));
                }
              }));
  });
  Runtime::Get().RegisterScene(newScene, [] { MakeProbe("NewThing"); });
  ASSERT_TRUE(Runtime::Get().LoadSceneNow(oldScene));
  Frames(1);
  g_log.clear();
  // Looks at the scene during Render, which comes after the request but before the change.
  struct Renders : System {
    void Render() override { Note(std::string("render sees ") + (Find("OldThing") ? "OldThing" : "nothing")); }
  } renders;
  Runtime::Get().AddSystem(&renders);
  Frames(1);
  // The runtime was given a pointer to a local variable, so it has to be taken out before the test
  // ends.
  Runtime::Get().RemoveSystem(&renders);
  EXPECT_EQ(Runtime::Get().ActiveSceneName(), newScene);
  EXPECT_EQ(Find("OldThing"), nullptr);
  EXPECT_NE(Find("NewThing"), nullptr);
  // The old scene is torn down completely before the new one wakes, all in frame 2. NewThing's
  // Start is absent because it waits for frame 3.
  const Log expected = {"OldThing.Update@2",    "render sees OldThing@2", "OldThing.OnDisable@2",
                        "OldThing.OnDestroy@2", "NewThing.Awake@2",       "NewThing.OnEnable@2"};
  EXPECT_EQ(g_log, expected);
}

// Never finishes by itself: it adds one for every frame it lives through. The counter belongs to
// the caller and must outlast the frames that are stepped.
Sequence CountFrames(int* counter) {
  for (;;) {
    co_await NextFrame();
    ++*counter;
  }
}

TEST_F(RuntimeTest, PersistentObjectsSurviveSceneLoadsWithTheirSequences) {
  const std::string first = SceneName("First"), second = SceneName("Second");
  Runtime::Get().RegisterScene(first, [] {
    MakeProbe("SceneThing");
    Probe* keeper = MakeProbe("Keeper");
    MakeProbe("Child", keeper->gameObject());
  });
  Runtime::Get().RegisterScene(second, [] { MakeProbe("Other"); });
  ASSERT_TRUE(Runtime::Get().LoadSceneNow(first));
  // Kept as a plain pointer to check later that the same object is found, not one rebuilt under
  // the same name.
  GameObject* keeper = Find("Keeper");
  ASSERT_NE(keeper, nullptr);
  Runtime::Get().DontDestroyOnLoad(keeper->GetChild(0));  // moves the whole root
  EXPECT_TRUE(keeper->IsPersistent());
  Ref<GameObject> keeperRef(keeper), childRef(keeper->GetChild(0));
  int frames = 0;
  // Five frames follow: two before the load, one that performs it and two after. Any other count
  // would mean that the sequence was stopped, restarted or held up.
  keeper->GetComponent<Probe>()->StartSequence(CountFrames(&frames));
  Frames(2);
  ASSERT_TRUE(LoadScene(second));
  Frames(1);
  EXPECT_EQ(Runtime::Get().ActiveSceneName(), second);
  EXPECT_EQ(Find("SceneThing"), nullptr);
  EXPECT_EQ(Find("Keeper"), keeper);
  EXPECT_EQ(Find("Keeper/Child"), childRef.Get());
  EXPECT_TRUE(keeperRef && childRef);
  Frames(2);
  EXPECT_EQ(frames, 5) << "its sequence went on through the load";
  EXPECT_FALSE(Logged("Keeper.OnDestroy"));
  EXPECT_FALSE(Logged("Child.OnDestroy"));
  EXPECT_TRUE(Logged("SceneThing.OnDestroy"));
}

TEST_F(RuntimeTest, TheSceneLoadedNotificationComesAfterAwakeAndOnEnableAndBeforeStart) {
  const std::string scene = SceneName("Scene");
  Runtime::Get().RegisterScene(scene, [] { MakeProbe("Thing"); });
  Runtime::Get().AddSceneLoadedListener([](const std::string& name) { Note("loaded " + name); });
  // Adding a listener returns a number that identifies it for removal. This one must leave no
  // note, while the first stays installed.
  const int removed = Runtime::Get().AddSceneLoadedListener([](const std::string&) { Note("removed listener"); });
  Runtime::Get().RemoveSceneLoadedListener(removed);
  ASSERT_TRUE(Runtime::Get().LoadSceneNow(scene));
  Frames(1);
  const Log expected = {"Thing.Awake@0", "Thing.OnEnable@0", "loaded " + scene + "@0", "Thing.Start@1",
                        "Thing.Update@1"};
  EXPECT_EQ(g_log, expected);
}

TEST_F(RuntimeTest, ALoadRequestedInAwakeChainsInTheSameFrameEnd) {
  const std::string relay = SceneName("Relay"), target = SceneName("Target"), before = SceneName("Before");
  Runtime::Get().RegisterScene(before, [] { MakeProbe("Before")->quiet = true; });
  Runtime::Get().RegisterScene(
      relay, [] { MakeProbe("Relay", nullptr, OnAwake([](Probe&) { EXPECT_TRUE(LoadScene(SceneName("Target"))); })); });
  Runtime::Get().RegisterScene(target, [] { MakeProbe("Target")->quiet = true; });
  Runtime::Get().AddSceneLoadedListener([](const std::string& name) { Note("loaded " + name); });
  // The first round starts from a direct load outside a frame, the second from a request carried
  // out at the end of one. The chain of scenes must be the same.
  for (const bool now : {true, false}) {
    SCOPED_TRACE(now ? "LoadSceneNow" : "LoadScene in a frame");
    g_log.clear();
    if (now) {
      ASSERT_TRUE(Runtime::Get().LoadSceneNow(relay));
    } else {
      ASSERT_TRUE(Runtime::Get().LoadSceneNow(before));
      // Drops the notes of loading Before, and of the Target left from the first round being torn
      // down.
      g_log.clear();
      ASSERT_TRUE(LoadScene(relay));
      Frames(1);
    }
    EXPECT_EQ(Runtime::Get().ActiveSceneName(), target);
    Frames(3);
    // Finds the frame of the load by counting back over the three just run. The first round loads
    // at 0 and ends at 3; the second loads in frame 4 and ends at 7, so 7 - 3 = 4.
    const std::string f = At("", now ? 0 : Frame() - 3);
    Log expected = {"Relay.Awake" + f,     "Relay.OnEnable" + f, "loaded " + relay + f, "Relay.OnDisable" + f,
                    "Relay.OnDestroy" + f, "Target.Awake" + f,   "Target.OnEnable" + f, "loaded " + target + f};
    if (!now) {
      // Before was loaded ahead of that frame, so it still gets its Start there, and is then
      // removed at the end of the same frame.
      expected.insert(expected.begin(), {"Before.Start" + f, "Before.OnDisable" + f, "Before.OnDestroy" + f});
    }
    // Target wakes at the end of the load and starts one frame later: 3 - 2 = 1 in the first
    // round, 7 - 2 = 5 in the second.
    expected.push_back(At("Target.Start", Frame() - 2));
    EXPECT_EQ(g_log, expected) << "the relay's Start never runs";
  }
}

TEST_F(RuntimeTest, LoadingAnUnknownSceneIsAnErrorAndChangesNothing) {
  const std::string scene = SceneName("Scene");
  Runtime::Get().RegisterScene(scene, [] { MakeProbe("Thing")->quiet = true; });
  ASSERT_TRUE(Runtime::Get().LoadSceneNow(scene));
  LogCapture log;
  // Each way of loading refuses the name straight away and logs one error of its own, which makes
  // the three counted below.
  EXPECT_FALSE(LoadScene("NoSuchScene"));
  EXPECT_FALSE(Runtime::Get().LoadSceneAsync("NoSuchScene"));
  EXPECT_FALSE(Runtime::Get().LoadSceneNow("NoSuchScene"));
  // Runs on to see that none of the refused requests was queued after all.
  Frames(3);
  const auto entries = log.Entries();
  const int errors = static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const LogEntry& e) {
    return e.level == LogLevel::Error && e.text.find("NoSuchScene") != std::string::npos;
  }));
  EXPECT_EQ(errors, 3);
  EXPECT_EQ(Runtime::Get().ActiveSceneName(), scene);
  EXPECT_NE(Find("Thing"), nullptr);
}

TEST_F(RuntimeTest, LoadSceneAsyncTakesEffectAFrameLaterAndCallsItsCallback) {
  const std::string oldScene = SceneName("Old"), newScene = SceneName("New");
  Runtime::Get().RegisterScene(newScene, [] { MakeProbe("NewThing")->quiet = true; });
  Runtime::Get().RegisterScene(oldScene, [] {
    MakeProbe("OldThing", nullptr, OnUpdate([](Probe&) {
                if (Frame() != 2) return;
                // The builder captures nothing, so the name is worked out again. The callback
                // below takes a copy, because this variable is gone by the time it runs.
                const std::string next = SceneName("New");
                EXPECT_TRUE(Runtime::Get().LoadSceneAsync(next, [next] {
                  Note("done in " + Runtime::Get().ActiveSceneName());
                  EXPECT_NE(Find("NewThing"), nullptr);
                }));
              }));
  });
  ASSERT_TRUE(Runtime::Get().LoadSceneNow(oldScene));
  // Includes the frame of the request: unlike LoadScene, the asynchronous form leaves the old
  // scene in place at that frame's end.
  Frames(2);
  EXPECT_EQ(Runtime::Get().ActiveSceneName(), oldScene);
  EXPECT_FALSE(Logged("done"));
  Frames(1);
  EXPECT_EQ(Runtime::Get().ActiveSceneName(), newScene);
  // The callback comes in frame 3, when the new scene is active and its objects can be found. The
  // second check shows that it is not called again.
  EXPECT_EQ(CountOf("done in " + newScene + "@3"), 1);
  Frames(2);
  EXPECT_EQ(CountOf("done in " + newScene + "@3"), 1);
}

TEST_F(RuntimeTest, AnAsyncLoadOfARelaySceneChainsInTheSameFrameEnd) {
  const std::string relay = SceneName("Relay"), target = SceneName("Target");
  Runtime::Get().RegisterScene(
      relay, [] { MakeProbe("Relay", nullptr, OnAwake([](Probe&) { EXPECT_TRUE(LoadScene(SceneName("Target"))); })); });
  Runtime::Get().RegisterScene(target, [] { MakeProbe("Target")->quiet = true; });
  MakeProbe("Starter", nullptr, OnUpdate([](Probe&) {
              if (Frame() == 1) {
                // Requested in frame 1, so the relay loads at the end of frame 2. Its Awake asks
                // for Target, which follows in that same frame end.
                EXPECT_TRUE(Runtime::Get().LoadSceneAsync(SceneName("Relay"), [] { Note("done"); }));
              }
            }))
      ->quiet = true;
  Frames(2);
  EXPECT_EQ(Runtime::Get().ActiveSceneName(), target);
  Frames(2);
  EXPECT_FALSE(Logged("Relay.Start")) << "the relay's Start never runs";
  // One call for the one request; the load chained on by the relay doesn't trigger it again.
  EXPECT_EQ(CountOf("done@2"), 1);
  EXPECT_EQ(CountOf("Target.Start@3"), 1);
}

// ---- The frame ----

/// Records the phases a System is called in.
struct PhaseRecorder : System {
  // Counts upwards only; a test that wants steps per frame sets it to 0 before each one.
  int fixedSteps = 0;
  bool quiet = false;
  void DispatchInput(const FrameInput&) override { Record("2 DispatchInput"); }
  void FixedStep(float dt) override {
    ++fixedSteps;
    // The step length is fixed at a sixtieth of a second, however long the frame was.
    EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
    Record("5 FixedStep");
  }
  void Animate(float) override { Record("6 Animate"); }
  void Render() override { Record("7 Render"); }
  void Record(const char* what) {
    if (!quiet) Note(what);
  }
};

// Has no default label, so a compiler that warns about unhandled enum values will point here when
// a phase is added. The "?" after the switch is for values outside the enum.
const char* PhaseName(Phase p) {
  switch (p) {
    case Phase::Idle:
      return "Idle";
    case Phase::Input:
      return "Input";
    case Phase::Events:
      return "Events";
    case Phase::Update:
      return "Update";
    case Phase::Sequences:
      return "Sequences";
    case Phase::Physics:
      return "Physics";
    case Phase::Animate:
      return "Animate";
    case Phase::Render:
      return "Render";
    case Phase::EndOfFrame:
      return "EndOfFrame";
    case Phase::Flush:
      return "Flush";
  }
  return "?";
}

/// Notes its lifecycle calls with the phase they come in. Each script is tagged with the phase it
/// stands for and notes only the calls of that phase, so that the record has one line per phase.
class PhaseScript : public Script {
 public:
  explicit PhaseScript(std::string tag) : m_tag(std::move(tag)) {}
  void OnApplicationPause(bool) override { RecordIf("1", "OnApplicationPause"); }
  void Start() override { RecordIf("3", "Start"); }
  void Update() override { RecordIf("3", "Update"); }
  void Awake() override { RecordIf("9", "Awake"); }
  void OnDestroy() override { RecordIf("9", "OnDestroy"); }
  // "Call" is there for Invoke, which finds the handler by its name.
  const MessageTable& Messages() const override {
    static const MessageTable table = MakeMessages<PhaseScript>({{"Call", &PhaseScript::Call}});
    return table;
  }
  void Call() { Record("Invoke"); }
  // Reads the phase at the moment of the call, so the entry shows where in the frame the runtime
  // really was.
  void Record(const std::string& what) { Note(m_tag + " " + what + " in " + PhaseName(Runtime::Get().CurrentPhase())); }

 private:
  // Drops calls that belong to another phase than the script's tag. Otherwise every PhaseScript
  // would add its own Start and Update to the record.
  void RecordIf(const char* tag, const std::string& what) {
    if (m_tag == tag) Record(what);
  }
  std::string m_tag;
};

// Waits once and then notes the phase in which it was resumed. A wait of 0 still suspends: it goes
// on in the Sequences phase of the next frame and not at once.
Sequence RecordAfter(PhaseScript* s, bool endOfFrame) {
  if (endOfFrame) {
    co_await EndOfFrame();
    s->Record("EndOfFrame");
  } else {
    co_await Wait(0);
    s->Record("Wait");
  }
}

TEST_F(RuntimeTest, AFramesPhasesComeInTheDocumentedOrder) {
  PhaseRecorder recorder;
  Runtime::Get().AddSystem(&recorder);
  const std::string next = SceneName("Next");
  Runtime::Get().RegisterScene(next, [] { CreateObject("Newcomer")->AddComponent<PhaseScript>("9"); });
  // Everything is set up before the first frame, which is the one recorded.
  auto* script = CreateObject("Phases")->AddComponent<PhaseScript>("3");
  auto* doomed = CreateObject("Doomed")->AddComponent<PhaseScript>("9");
  auto* seq4 = CreateObject("Seq4")->AddComponent<PhaseScript>("4");
  auto* seq8 = CreateObject("Seq8")->AddComponent<PhaseScript>("8");
  auto* invoker = CreateObject("Invoker")->AddComponent<PhaseScript>("4");
  auto* input = CreateObject("Input")->AddComponent<PhaseScript>("1");
  (void)script;
  (void)input;
  // Started before the other sequence, yet expected after it: the phase decides the order, not the
  // order of starting.
  seq8->StartSequence(RecordAfter(seq8, true));
  seq4->StartSequence(RecordAfter(seq4, false));
  invoker->Invoke("Call", 0);
  // Destroy, load and pause are all only queued here. Each takes effect in its own phase of the
  // recorded frame.
  Destroy(doomed->gameObject());
  ASSERT_TRUE(LoadScene(next));
  Runtime::Get().PushInput({InputType::Pause, {}});
  // Throws away what the set-up itself noted, such as the Awake of the doomed script.
  g_log.clear();
  Frames(1);
  Runtime::Get().RemoveSystem(&recorder);
  std::vector<std::string> got;
  for (const auto& e : g_log) {
    // Everything must have happened in frame 1. The suffix is then cut off, so that the table
    // below shows phases alone.
    EXPECT_EQ(e.substr(e.rfind('@')), "@1");
    got.push_back(e.substr(0, e.rfind('@')));
  }
  // The leading digits are only labels; the vector fixes the order. Within the flush, destroyed
  // objects go before the new scene wakes.
  const Log expected = {
      "1 OnApplicationPause in Input",
      "2 DispatchInput",
      "3 Start in Update",
      "3 Update in Update",
      "4 Wait in Sequences",
      "4 Invoke in Sequences",
      "5 FixedStep",
      "6 Animate",
      "7 Render",
      "8 EndOfFrame in EndOfFrame",
      "9 OnDestroy in Flush",
      "9 Awake in Flush",
  };
  EXPECT_EQ(got, expected);
  EXPECT_EQ(Runtime::Get().CurrentPhase(), Phase::Idle);
}

TEST_F(RuntimeTest, ExactSixtiethsGiveOnePhysicsStepPerFrame) {
  struct Case {
    const char* label;
    int64_t perSecond;  // frames of exactly 1/perSecond s, in whole microseconds
    int stepsPerFrame;
  };
  const std::vector<Case> cases = {{"60 fps", 60, 1}, {"30 fps", 30, 2}, {"20 fps", 20, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Runtime::Get().Reset();
    PhaseRecorder recorder;
    recorder.quiet = true;
    Runtime::Get().AddSystem(&recorder);
    for (int64_t n = 1; n <= 12; ++n) {
      recorder.fixedSteps = 0;
      // Whole microseconds make some frames a little short: the first at 60 fps lasts 16666 and
      // not 16666.67. It must still give its one step, and the shortfall must not cost a step in
      // the frames after it.
      Runtime::Get().Step(n * 1000000 / c.perSecond - (n - 1) * 1000000 / c.perSecond);
      EXPECT_EQ(recorder.fixedSteps, c.stepsPerFrame) << "frame " << n;
    }
    Runtime::Get().RemoveSystem(&recorder);
  }
}

TEST_F(RuntimeTest, TheClockMovesOnlyInStep) {
  MakeProbe("Clock", nullptr, OnUpdate([](Probe&) {
              // Leaves out the frame of the negative step below, for which these formulas don't
              // hold.
              if (Frame() > 6) return;
              // The clock is the sum of the frame lengths: after 6 frames 6 * 1000000 / 60 =
              // 100000 microseconds.
              EXPECT_EQ(Time::NowMicros(), Frame() * 1000000 / 60);
              EXPECT_FLOAT_EQ(Time::Delta(), static_cast<float>(FrameMicros(Frame())) * 1e-6f);
            }))
      ->quiet = true;
  Frames(6);
  EXPECT_EQ(Time::NowMicros(), 100000);
  EXPECT_DOUBLE_EQ(Time::Now(), 0.1);
  Runtime::Get().Step(-5);  // a negative length counts as none
  EXPECT_EQ(Time::NowMicros(), 100000);
}

// ---- Input ----

TEST_F(RuntimeTest, QueuedInputBecomesTheNextFramesInput) {
  struct Case {
    const char* label;
    std::vector<InputEvent> events;
    bool down, up, held, back;
    Vec2 pointer;
  };
  // The rows are consecutive frames and build on each other: held and the pointer's position carry
  // over, while down, up and back last one frame. A tap within a frame sets down and up together
  // and ends not held. When there are several moves, the last position counts.
  const std::vector<Case> cases = {
      {"press", {{InputType::PointerDown, {10, 20}}}, true, false, true, false, {10, 20}},
      {"nothing: the press is held", {}, false, false, true, false, {10, 20}},
      {"move",
       {{InputType::PointerMove, {30, 40}}, {InputType::PointerMove, {50, 60}}},
       false,
       false,
       true,
       false,
       {50, 60}},
      {"release", {{InputType::PointerUp, {70, 80}}}, false, true, false, false, {70, 80}},
      {"tap within one frame",
       {{InputType::PointerDown, {1, 2}}, {InputType::PointerUp, {3, 4}}},
       true,
       true,
       false,
       false,
       {3, 4}},
      {"back key", {{InputType::Back, {}}}, false, false, false, true, {3, 4}},
      {"nothing: back was one frame", {}, false, false, false, false, {3, 4}},
  };
  // A copy taken during Update, to show that scripts see the same input as a reader after the
  // frame.
  FrameInput seenInUpdate;
  MakeProbe("Reader", nullptr, OnUpdate([&](Probe&) { seenInUpdate = Runtime::Get().Input(); }))->quiet = true;
  size_t previous = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const InputEvent& e : c.events) Runtime::Get().PushInput(e);
    // Pushing only queues: until the next Step, Input() still holds the events of the frame
    // before, of which there are none at the start.
    EXPECT_EQ(Runtime::Get().Input().events.size(), previous) << "queued, not yet a frame's input";
    previous = c.events.size();
    Frames(1);
    // Takes both as const pointers, so that one set of checks covers the runtime's input and the
    // copy.
    for (const FrameInput* in : {&Runtime::Get().Input(), static_cast<const FrameInput*>(&seenInUpdate)}) {
      EXPECT_EQ(in->events.size(), c.events.size());
      EXPECT_EQ(in->pointerDown, c.down);
      EXPECT_EQ(in->pointerUp, c.up);
      EXPECT_EQ(in->pointerHeld, c.held);
      EXPECT_EQ(in->back, c.back);
      EXPECT_EQ(in->pointer.x, c.pointer.x);
      EXPECT_EQ(in->pointer.y, c.pointer.y);
    }
  }
}

TEST_F(RuntimeTest, PauseAndQuitReachScriptsAndFlush) {
  int flushes = 0;
  // Counts how often the runtime asks for data to be written. It refers to a local variable, which
  // is why TearDown removes the hook.
  Runtime::Get().SetPauseFlushHook([&] { ++flushes; });
  MakeProbe("App")->quiet = true;
  Frames(1);
  g_log.clear();

  Runtime::Get().PushInput({InputType::Pause, {}});
  EXPECT_EQ(flushes, 0) << "queued input waits for its frame";
  Frames(1);
  EXPECT_EQ(g_log, (Log{"App.Pause@2"}));
  EXPECT_EQ(flushes, 1);

  Runtime::Get().PushInput({InputType::Resume, {}});
  Frames(1);
  EXPECT_EQ(g_log, (Log{"App.Pause@2", "App.Resume@3"}));
  EXPECT_EQ(flushes, 1) << "resuming writes nothing";

  EXPECT_FALSE(QuitRequested());
  Runtime::Get().PushInput({InputType::Quit, {}});
  Frames(1);
  EXPECT_EQ(g_log, (Log{"App.Pause@2", "App.Resume@3", "App.Quit@4"}));
  // Quitting flushes once more after the earlier pause, so the total is 2.
  EXPECT_EQ(flushes, 2);
  // The request stays set until it is cleared explicitly, which is also why SetUp and TearDown
  // clear it.
  EXPECT_TRUE(QuitRequested());
  ClearQuitRequest();
  EXPECT_FALSE(QuitRequested());
}

}  // namespace
}  // namespace engine
