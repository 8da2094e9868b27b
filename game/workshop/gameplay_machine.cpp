// The workshop's machine: it arrives with the flavour, its tutorial, its start button, and the
// end of the winding that leads to the decorating.
#include <algorithm>

#include "game/workshop/gameplay.hpp"

#include "engine/physics/collider.hpp"
#include "engine/prefs.hpp"
#include "engine/runtime.hpp"
#include "engine/time.hpp"
#include "game/decoration/decoration_transform.hpp"
#include "game/decoration/decorations_menu_script.hpp"
#include "game/progress/game_data.hpp"
#include "game/progress/item_counts.hpp"
#include "game/services/sound_manager.hpp"
#include "game/workshop/cotton_stick.hpp"
#include "game/workshop/gameplay_kit.hpp"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using namespace gameplay_kit;

namespace {
// Carries the workshop from the chosen flavour to the decorating: the machine arrives, its button
// sets it running, and the finished cotton opens the decoration menu. ShowMakeCottonGame clears
// the earlier screens, StartTutorial enables the button, MachineStarted wakes the stick, and
// AddCottonFinished starts the wait that ends in GamePhase 10. What the player has been shown is
// kept in prefs under this key: 0 on a first visit, 1 after the machine's tutorial, 2 after the
// stick's.
constexpr const char* kTutorialKey = "TUTORIAL";
}  // namespace

// ---- The machine ----

engine::Sequence Gameplay::ShowMakeCottonGame() {
  GamePhase = 6;
  SetUIBittons("H");
  if (GameObject* root = ShapeScreenRoot()) engine::Destroy(root);
  if (GameObject* root = StickScreenRoot()) engine::Destroy(root);
  co_await engine::Wait(0.2f);
  // Fades the held jar by 2 alpha a second, so from 1 it takes half a second. The holder is looked
  // up again after each wait because it may be gone by then, and the 0 set after the loop corrects
  // a last step that went below it.
  while (SelectedItemHolder && SelectedItemHolder->alpha > 0) {
    co_await engine::EndOfFrame();
    if (engine::GroupFader* h = SelectedItemHolder.Get()) h->alpha -= 2 * engine::Time::Delta();
  }
  SetFaderAlpha(SelectedItemHolder, 0);
  PlaySound([](SoundManager& s) { return s.ShowShelf; });
  if (GameObject* flavorRoot = FlavorScreenRoot()) {
    if (auto* a = flavorRoot->GetComponent<engine::Animator>()) a->SetTrigger("tHideGame");
  }
  SetActive(MachineScreenRoot(), true);
  if (engine::Animator* a = AnimMiniGames[3].Get()) {
    a->SetEnabled(true);
    a->Play("GameplayArrivalAnimation");
  }
  co_await engine::EndOfFrame();
  // The arrival gets one frame to begin, then stands still for a second until the jar is back
  // under the parent saved by AnimateSelectFlavor. Only after that is the flavour screen
  // destroyed.
  if (engine::Animator* a = AnimMiniGames[3].Get()) a->SetEnabled(false);
  co_await engine::Wait(1.0f);
  PutBack(tmp_selectedFlavor.Get(), tmp_parentOld.Get());
  if (engine::Animator* a = AnimMiniGames[3].Get()) a->SetEnabled(true);
  co_await engine::EndOfFrame();
  if (GameObject* flavorRoot = FlavorScreenRoot()) {
    flavorRoot->SetActive(false);
    engine::Destroy(flavorRoot);
  }
  co_await engine::Wait(3.2f);
  PlaySound([](SoundManager& s) { return s.InsertSugar; });
  co_await engine::Wait(3.8f);
  PlaySound([](SoundManager& s) { return s.ShowShelf; });
  co_await engine::Wait(1.0f);
  Block(false);
  SetUIBittons("H");
}

void Gameplay::StartTutorial() {
  // A returning player gets the hint only after nine idle seconds, and ButtonMachineOnClicked
  // stops that wait. A first visit plays it at once and stores 1, which still lets MachineStarted
  // show the stick's tutorial.
  if (engine::Prefs().GetInt(kTutorialKey, 0) != 0) {
    StartSequence("DelayTutorial", DelayTutorial());
  } else {
    if (engine::Animator* a = AnimMiniGames[3].Get()) a->Play("MachineTutorial");
    engine::Prefs().SetInt(kTutorialKey, 1);
  }
  Block(false);
  if (engine::Button* button = ButtonMachineOn.Get()) {
    button->SetEnabled(true);
    if (auto* c = button->gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetEnabled(true);
  }
}

engine::Sequence Gameplay::DelayTutorial() {
  co_await engine::Wait(9.0f);
  if (engine::Animator* a = AnimMiniGames[3].Get()) a->Play("MachineTutorial");
}

void Gameplay::ButtonMachineOnClicked() {
  StopSequence("DelayTutorial");
  PlaySound([](SoundManager& s) { return s.MachineOn; });
  if (engine::Button* button = ButtonMachineOn.Get()) {
    button->SetEnabled(false);
    if (auto* c = button->gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetEnabled(false);
  }
  if (engine::Animator* a = AnimMiniGames[3].Get()) a->Play("ScaleUp");
  PlaySound([](SoundManager& s) { return s.CottonMachine; });
}

void Gameplay::MachineStarted() {
  CottonStick* stick = cottonStick.Get();
  if (stick) stick->gameObject()->SetActive(true);
  Block(false);
  if (engine::Prefs().GetInt(kTutorialKey, 0) > 1) {
    if (stick) stick->TutorialCottonStickAnimationFinished();
  } else {
    if (stick) stick->StartTutorial();
    engine::Prefs().SetInt(kTutorialKey, 2);
  }
}

void Gameplay::AddCottonFinished() {
  if (engine::ParticleSystem* ps = psAddCottonFinished.Get()) ps->gameObject()->SetActive(true);
  if (engine::Animator* a = AnimMiniGames[3].Get()) a->Play("AddCottonFinished");
  StartSequence("ShowBottomMenuDly", ShowBottomMenuDly());
  if (SoundManager* s = SoundManager::Instance()) s->Stop_Sound(s->CottonMachine);
}

engine::Sequence Gameplay::ShowBottomMenuDly() {
  co_await engine::Wait(4.0f);
  if (DecorationsMenuScript* menu = decorationsMenu.Get()) menu->ShowBotttomMenu();
  co_await engine::Wait(1.0f);
  if (GameObject* machine = ObjectOf(AnimMiniGames[3].Get())) machine->SetActive(false);
  if (DecorationTransform* tool = decorationTransform.Get()) tool->bMoveDecoratins = true;
  SetUIBittons("HNR");
  Block(false);
  GamePhase = 10;
  // The clamp keeps the index valid when no shape is set: 0 becomes 1, so collider 0 is used.
  // Collider 4 belongs to the second decoration page and stays off here.
  const int shape = std::clamp(GameData::SelectedShape, 1, progress::kShapeCount);
  SetActive(shapeEdgeColliders[static_cast<size_t>(shape - 1)].Get(), true);
  SetActive(shapeEdgeColliders[4].Get(), false);
}
