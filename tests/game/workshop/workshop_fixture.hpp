#pragma once
// The workshop scene "Gameplay" on the headless game: the run's long-lived objects come from the
// boot scene (cover, sound manager, ads manager, rewarded-video service), then the workshop is
// loaded directly. Helpers move the workshop on to a later phase with the controller's own
// handlers, where the way there is not what a test is about, and push pointer input for the
// stick stories.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "app/harness/game_app.hpp"
#include "engine/ads/ad_networks.hpp"
#include "engine/ads/scripted_networks.hpp"
#include "engine/anim/animator.hpp"
#include "engine/camera.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/null/null_audio.hpp"
#include "engine/prefs.hpp"
#include "engine/runtime.hpp"
#include "engine/time.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_world.hpp"
#include "game/progress/game_data.hpp"
#include "game/services/sound_manager.hpp"
#include "game/shell/block_clicks.hpp"
#include "game/workshop/cotton_stick.hpp"
#include "game/workshop/gameplay.hpp"

namespace workshop_test {

constexpr const char* kMachinePath = "Canvas/MachineScreen/MachineHolder/Machine";
constexpr const char* kMachineButtonPath = "Canvas/MachineScreen/MachineHolder/Machine/Frame/ButtonMachineOn";
constexpr const char* kMessagePopUp = "Canvas/PopUps/PopUpMessage";
constexpr const char* kMessageTitle = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";

class WorkshopFixture : public ::testing::Test {
 protected:
  void SetUp() override { engine::SetLogEcho(false); }
  void TearDown() override {
    game.reset();
    engine::SetAdNetworks(nullptr, nullptr);
    engine::SetLogEcho(true);
  }

  /// Boots the run and opens the workshop; returns right after the workshop's first frame (its
  /// start), whose time is `openedAt`. `scriptedAds` puts networks in that answer only when told;
  /// `beforeLoad` runs once the run's services are up, before the workshop is loaded.
  void Open(bool scriptedAds = false, const std::function<void()>& beforeLoad = {}) {
    if (scriptedAds) {
      first = std::make_shared<engine::ScriptedFirstNetwork>();
      second = std::make_shared<engine::ScriptedSecondNetwork>();
      engine::SetAdNetworks(first, second);
    } else {
      engine::SetAdNetworks(nullptr, nullptr);  // networks that never have an ad
    }
    game = std::make_unique<app::Headless>(headlessOptions);
    ASSERT_TRUE(game->Boot());
    game->Frames(1);  // the run's services start
    if (beforeLoad) beforeLoad();
    ASSERT_TRUE(engine::Runtime::Get().LoadScene("Gameplay"));
    game->Frames(1);  // the load takes effect at this frame's end
    ASSERT_EQ(engine::Runtime::Get().ActiveSceneName(), "Gameplay");
    game->Frames(1);  // the workshop's start
    openedAt = engine::Time::Now();
    ASSERT_NE(Controller(), nullptr);
  }

  // ---- What the tests look at ----
  static Gameplay* Controller() {
    engine::GameObject* cam = engine::Find("Main Camera");
    return cam ? cam->GetComponent<Gameplay>() : nullptr;
  }
  Gameplay& G() { return *Controller(); }
  CottonStick& Stick() { return *G().cottonStick.Get(); }
  engine::Animator& Machine() { return *G().AnimMiniGames[3].Get(); }
  static SoundManager& Sound() { return *SoundManager::Instance(); }
  static bool Blocked() { return BlockClicks::Instance && BlockClicks::Instance->IsBlocking(); }
  static bool Active(const std::string& path) { return engine::Find(path) != nullptr; }
  static bool Enabled(const engine::Component* c) { return c && c->enabled(); }
  engine::Collider2D* StickCollider() { return Stick().StickArea()->GetComponent<engine::Collider2D>(); }
  engine::Vec3 Head() { return engine::UiWorldPosition(Stick().AddCottonTarget.Get()); }
  /// How many times the clip has been started since the process began (the null audio device's log).
  static int Started(const std::string& clip) {
    const auto& log = static_cast<engine::NullAudioBackend&>(engine::AudioSystem::Get().Backend()).StartedClips();
    return static_cast<int>(std::count(log.begin(), log.end(), clip));
  }
  double Since(double t) const { return engine::Time::Now() - t; }
  double SinceOpened() const { return Since(openedAt); }

  // ---- The clock ----
  void Run(double seconds) { game->Seconds(seconds); }
  /// Steps frame by frame until `done` holds (checked before each frame). Returns the seconds
  /// that took, or -1 when it did not happen within `limit` seconds.
  double RunUntil(const std::function<bool()>& done, double limit) {
    const double from = engine::Time::Now();
    const auto frames = static_cast<int>(limit * 60.0);
    for (int i = 0; i <= frames; ++i) {
      if (done()) return engine::Time::Now() - from;
      game->Frames(1);
    }
    return -1;
  }

  // ---- Moving the workshop on with the controller's handlers ----
  /// Shape `shape` chosen and its presentation over: the stick choice, input free.
  void ChooseShape(int shape) {
    G().ButtonChooseShapeClicked(shape);
    ASSERT_GE(RunUntil([&] { return !G().IsSequenceRunning("AnimateSelectShape") && !Blocked(); }, 6), 0);
  }
  /// Stick `stick` (unlocked) chosen and presented: the flavour choice, input free.
  void ChooseStick(int stick) {
    G().ButtonChooseStickClicked(stick);
    ASSERT_GE(RunUntil([&] { return !G().IsSequenceRunning("AnimateSelectStick") && !Blocked(); }, 8), 0);
  }
  /// Flavour `flavor` (unlocked) chosen and presented: phase 6, the machine coming in.
  void ChooseFlavor(int flavor) {
    G().ButtonChooseFlavorClicked(flavor);
    ASSERT_GE(RunUntil([&] { return G().GamePhase == 6; }, 12), 0);
  }
  /// The machine's sugar is in ("StartTutorial" came): the start button waits.
  void WaitForMachineButton() {
    ASSERT_GE(RunUntil([&] { return Enabled(G().ButtonMachineOn.Get()); }, 12), 0);
  }
  /// The start button tapped and the machine started ("MachineStarted"): the stick is out.
  void StartMachine() {
    ASSERT_TRUE(game->Tap(kMachineButtonPath, nullptr));
    ASSERT_GE(RunUntil([&] { return G().cottonStick->gameObject()->ActiveInHierarchy(); }, 4), 0);
  }
  /// The stick's report that the cotton is complete, sent here directly: phase 10 follows.
  void FinishCotton() {
    engine::SendMessage(G().gameObject(), "AddCottonFinished");
    ASSERT_GE(RunUntil([&] { return G().GamePhase == 10; }, 7), 0);
  }

  void ToFlavorChoice(int shape = 1, int stick = 1) {
    ASSERT_NO_FATAL_FAILURE(ChooseShape(shape));
    ChooseStick(stick);
  }
  void ToMachine(int shape = 1, int stick = 1, int flavor = 1) {
    ASSERT_NO_FATAL_FAILURE(ToFlavorChoice(shape, stick));
    ChooseFlavor(flavor);
  }
  void ToMachineReady(int shape = 1, int stick = 1, int flavor = 1) {
    ASSERT_NO_FATAL_FAILURE(ToMachine(shape, stick, flavor));
    WaitForMachineButton();
  }
  void ToWinding(int shape = 1, int stick = 1, int flavor = 1) {
    ASSERT_NO_FATAL_FAILURE(ToMachineReady(shape, stick, flavor));
    StartMachine();
  }
  /// Phase 10, the stick tutorial seen before (no hand over the stick).
  void ToDecorating(int shape = 1) {
    engine::Prefs().SetInt("TUTORIAL", 2);
    ASSERT_NO_FATAL_FAILURE(ToWinding(shape));
    FinishCotton();
  }

  // ---- The pointer ----
  engine::Vec2 Grip() { return engine::ComputeGeometry(Stick().StickArea()).ScreenCenter(); }
  void Push(engine::InputType type, engine::Vec2 p) {
    engine::Runtime::Get().PushInput({type, p});
    pointer = p;
  }
  void Press(engine::Vec2 p) {
    Push(engine::InputType::PointerDown, p);
    game->Frames(1);
  }
  void MoveTo(engine::Vec2 p) {
    Push(engine::InputType::PointerMove, p);
    game->Frames(1);
  }
  void Release() {
    Push(engine::InputType::PointerUp, pointer);
    game->Frames(1);
  }
  /// Presses on the stick's grip and moves past the drag threshold: the drag has begun.
  void GrabStick() {
    const engine::Vec2 g = Grip();
    Press(g);
    MoveTo({g.x + 30, g.y});
  }
  /// Moves the pointer every frame for `seconds`, sideways around `centre` (a new point each frame).
  void Wiggle(double seconds, engine::Vec2 centre) {
    const auto frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      ++wiggle;
      MoveTo({centre.x + static_cast<float>(wiggle % 2 == 0 ? 25 : -25), centre.y});
    }
  }

  /// The screen and renderer the workshop is opened with (default: 1080 x 1920, null renderer).
  app::Headless::Options headlessOptions;
  std::unique_ptr<app::Headless> game;
  std::shared_ptr<engine::ScriptedFirstNetwork> first;
  std::shared_ptr<engine::ScriptedSecondNetwork> second;
  double openedAt = 0;
  engine::Vec2 pointer;
  int wiggle = 0;
};

}  // namespace workshop_test
