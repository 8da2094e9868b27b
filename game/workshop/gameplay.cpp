// The workshop controller: its messages, the scene layout its handlers use, and the scene's start.
// The phases' handlers are in gameplay_selection.cpp (shape, stick, flavour),
// gameplay_machine.cpp (the machine and the winding) and gameplay_navigation.cpp (the buttons).
#include "game/workshop/gameplay.hpp"

#include "engine/runtime.hpp"
#include "game/progress/game_data.hpp"
#include "game/shell/level_transition.hpp"
#include "game/workshop/cotton_stick.hpp"
#include "game/workshop/gameplay_kit.hpp"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using namespace gameplay_kit;

const engine::MessageTable& Gameplay::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<Gameplay>({
      {"btnHomeClicked", &Gameplay::btnHomeClicked},
      {"ButtonNextClicked", &Gameplay::ButtonNextClicked},
      {"ButtonBackClicked", &Gameplay::ButtonBackClicked},
      {"ButtonReplayClicked", &Gameplay::ButtonReplayClicked},
      {"ButtonChooseShapeClicked", &Gameplay::ShapeMessage},
      {"ButtonChooseStickClicked", &Gameplay::StickMessage},
      {"ButtonChooseFlavorClicked", &Gameplay::FlavorMessage},
      {"ButtonMachineOnClicked", &Gameplay::ButtonMachineOnClicked},
      {"StartTutorial", &Gameplay::StartTutorial},
      {"MachineStarted", &Gameplay::MachineStarted},
      {"AddCottonFinished", &Gameplay::AddCottonFinished},
      {"EndWatchingVideo", &Gameplay::EndWatchingVideo},
  });
  return table;
}

// The choice arrives as text and is read with atoi, so text that does not start with a number
// becomes 0.
void Gameplay::ShapeMessage(const std::string& arg) { ButtonChooseShapeClicked(ParseIndex(arg)); }
void Gameplay::StickMessage(const std::string& arg) { ButtonChooseStickClicked(ParseIndex(arg)); }
void Gameplay::FlavorMessage(const std::string& arg) { ButtonChooseFlavorClicked(ParseIndex(arg)); }

// ---- Scene layout ----

GameObject* Gameplay::ShapeScreenRoot() const { return ParentOf(ObjectOf(AnimMiniGames[0].Get())); }
// The screen roots are found by walking up from each screen's animator, so moving an animator in
// the tree changes what gets shown and hidden.
GameObject* Gameplay::StickScreenRoot() const { return ParentOf(ObjectOf(AnimMiniGames[1].Get())); }
GameObject* Gameplay::FlavorScreenRoot() const { return ParentOf(ObjectOf(AnimMiniGames[2].Get())); }
// Two levels up, because the machine's animator sits one level deeper than the others.
GameObject* Gameplay::MachineScreenRoot() const { return ParentOf(ParentOf(ObjectOf(AnimMiniGames[3].Get()))); }

// The item number is used directly as the child index, so child 0 of the screen is not an item:
// ItemBody(1, 3) is child 0 of the stick screen's child 3. A missing link gives null.
GameObject* Gameplay::ItemBody(int screen, int item) const {
  return ChildOf(ChildOf(ObjectOf(AnimMiniGames[static_cast<size_t>(screen)].Get()), item), 0);
}
engine::UiImage* Gameplay::StickLock(int stick) const {
  // Found by position: a child inserted before it in the body shifts the lock. Flavour bodies keep
  // theirs at 8.
  GameObject* mark = ChildOf(ItemBody(1, stick), 5);
  return mark ? mark->GetComponent<engine::UiImage>() : nullptr;
}
engine::UiImage* Gameplay::FlavorLock(int flavor) const {
  GameObject* mark = ChildOf(ItemBody(2, flavor), 8);
  return mark ? mark->GetComponent<engine::UiImage>() : nullptr;
}

// ---- Scene start ----

void Gameplay::Start() { StartSequence("SceneStart", SceneStart()); }

// Sets the selections, locks and screens to their starting state, then holds the shape screen's
// arrival for 0.8 seconds before letting it run.
engine::Sequence Gameplay::SceneStart() {
  SetUIBittons("H");
  GameData::SelectedStick = 0;
  GameData::SelectedShape = 0;
  GameData::SelectedFlavor = 0;
  SetUnlockedSticks();
  SetUnlockedFlavors();
  SetActive(ShapeScreenRoot(), true);
  SetActive(StickScreenRoot(), false);
  SetActive(FlavorScreenRoot(), false);
  SetActive(MachineScreenRoot(), false);
  for (int i : {1, 2}) {
    if (GameObject* o = ObjectOf(AnimMiniGames[i].Get())) {
      // Transparent as well as inactive, so activating one of these screens later does not by
      // itself show it at full strength.
      if (auto* f = o->GetComponent<engine::GroupFader>()) f->alpha = 0;
    }
  }
  if (LevelTransition* t = LevelTransition::Instance.Get()) t->ShowScene();
  if (engine::GroupFader* v = Vignete.Get()) {
    v->alpha = 0;
    v->gameObject()->SetActive(false);
  }
  if (engine::Animator* a = AnimMiniGames[0].Get()) {
    a->Play("ChooseShapeScreenArrival");
    // Speed 0 right after Play holds the arrival at its start until the wait is over.
    a->speed = 0;
  }
  // Longer than the 0.8 s wait, so taps stay blocked for about the first 0.3 s of the arrival.
  BlockFor(1.1f);
  co_await engine::Wait(0.8f);
  // Fetched again, since the animator may have gone during the wait.
  if (engine::Animator* a = AnimMiniGames[0].Get()) a->speed = 1;
  if (CottonStick* stick = cottonStick.Get()) stick->gameObject()->SetActive(false);
}
