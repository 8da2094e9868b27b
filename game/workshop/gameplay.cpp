#include "game/workshop/gameplay.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/camera.hpp"
#include "engine/physics/collider.hpp"
#include "engine/prefs.hpp"
#include "engine/runtime.hpp"
#include "engine/time.hpp"
#include "engine/ui/ui_world.hpp"
#include "game/decoration/decoration_transform.hpp"
#include "game/decoration/decorations_menu_script.hpp"
#include "game/progress/game_data.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/shop.hpp"
#include "game/services/sound_manager.hpp"
#include "game/shell/block_clicks.hpp"
#include "game/shell/level_transition.hpp"
#include "game/workshop/cotton_stick.hpp"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

constexpr int kMagicFlavor = 4;
constexpr const char* kTutorialKey = "TUTORIAL";

void Block(bool block) {
  if (BlockClicks* b = BlockClicks::Instance.Get()) b->SetBlockAll(block);
}
void BlockFor(float seconds) {
  if (BlockClicks* b = BlockClicks::Instance.Get()) {
    b->SetBlockAll(true);
    b->SetBlockAllDelay(seconds, false);
  }
}
void PlayClick() {
  if (SoundManager* s = SoundManager::Instance()) s->Play_ButtonClick();
}
template <class Pick>
void PlaySound(Pick pick) {
  if (SoundManager* s = SoundManager::Instance()) s->Play_Sound(pick(*s));
}
void SetFaderAlpha(const Ref<engine::GroupFader>& fader, float alpha) {
  if (engine::GroupFader* f = fader.Get()) f->alpha = alpha;
}
GameObject* ObjectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }
GameObject* ParentOf(const GameObject* o) { return o ? o->Parent() : nullptr; }
GameObject* ChildOf(const GameObject* o, int index) { return o ? o->GetChild(index) : nullptr; }
void SetActive(GameObject* o, bool active) {
  if (o) o->SetActive(active);
}
engine::Vec3 Lerp3(Vec3 a, Vec3 b, float t) {
  return {engine::Lerp(a.x, b.x, t), engine::Lerp(a.y, b.y, t), engine::Lerp(a.z, b.z, t)};
}
engine::Color LerpColor(engine::Color a, engine::Color b, float t) {
  return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t), engine::Lerp(a.a, b.a, t)};
}
/// Puts an item back where it came from, as it was in its place.
void PutBack(GameObject* item, GameObject* parent) {
  if (!item || !parent) return;
  item->SetParent(parent);
  item->transform.position = {0, 0, 0};
  item->transform.rotation = 0;
  item->transform.scale = {1, 1, 1};
  if (item->HasRect()) item->Rect().anchoredPosition = {0, 0};
}
/// A transparent picture that takes no touches, made over a screen as it comes in.
GameObject* MakeDummy(GameObject* parent) {
  if (!parent) return nullptr;
  GameObject* dummy = engine::CreateObject("dummy", parent);
  dummy->Rect().Stretch();
  auto* image = dummy->AddComponent<engine::UiImage>();
  image->color = {0, 0, 0, 0};
  image->raycastTarget = false;
  return dummy;
}
int ParseIndex(const std::string& arg) { return std::atoi(arg.c_str()); }

}  // namespace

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

void Gameplay::ShapeMessage(const std::string& arg) { ButtonChooseShapeClicked(ParseIndex(arg)); }
void Gameplay::StickMessage(const std::string& arg) { ButtonChooseStickClicked(ParseIndex(arg)); }
void Gameplay::FlavorMessage(const std::string& arg) { ButtonChooseFlavorClicked(ParseIndex(arg)); }

// ---- Scene layout ----

GameObject* Gameplay::ShapeScreenRoot() const { return ParentOf(ObjectOf(AnimMiniGames[0].Get())); }
GameObject* Gameplay::StickScreenRoot() const { return ParentOf(ObjectOf(AnimMiniGames[1].Get())); }
GameObject* Gameplay::FlavorScreenRoot() const { return ParentOf(ObjectOf(AnimMiniGames[2].Get())); }
GameObject* Gameplay::MachineScreenRoot() const { return ParentOf(ParentOf(ObjectOf(AnimMiniGames[3].Get()))); }

GameObject* Gameplay::ItemBody(int screen, int item) const {
  return ChildOf(ChildOf(ObjectOf(AnimMiniGames[static_cast<size_t>(screen)].Get()), item), 0);
}
engine::UiImage* Gameplay::StickLock(int stick) const {
  GameObject* mark = ChildOf(ItemBody(1, stick), 5);
  return mark ? mark->GetComponent<engine::UiImage>() : nullptr;
}
engine::UiImage* Gameplay::FlavorLock(int flavor) const {
  GameObject* mark = ChildOf(ItemBody(2, flavor), 8);
  return mark ? mark->GetComponent<engine::UiImage>() : nullptr;
}

// ---- Scene start ----

void Gameplay::Start() { StartSequence("SceneStart", SceneStart()); }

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
    a->speed = 0;
  }
  BlockFor(1.1f);
  co_await engine::Wait(0.8f);
  if (engine::Animator* a = AnimMiniGames[0].Get()) a->speed = 1;
  if (CottonStick* stick = cottonStick.Get()) stick->gameObject()->SetActive(false);
}

void Gameplay::SetUIBittons(const std::string& s) {
  auto show = [&s](const Ref<GameObject>& button, char letter) {
    if (GameObject* b = button.Get()) b->SetActive(s.find(letter) != std::string::npos);
  };
  show(ButtonHome, 'H');
  show(ButtonBack, 'B');
  show(ButtonNext, 'N');
  show(ButtonReplay, 'R');
}

void Gameplay::SetUnlockedSticks() {
  for (int i = 0; i < 12; ++i) {
    if (engine::UiImage* lock = StickLock(i + 1)) lock->SetEnabled(!GameData::UnlockedSticks[static_cast<size_t>(i)]);
  }
}

void Gameplay::SetUnlockedFlavors() {
  for (int i = 0; i < 12; ++i) {
    if (engine::UiImage* lock = FlavorLock(i + 1)) lock->SetEnabled(!GameData::UnlockedFlavors[static_cast<size_t>(i)]);
  }
}

// ---- Presentations ----

float Gameplay::ConvergingMove(GameObject* item, Vec3 target, float timeMove) {
  timeMove += engine::Time::Delta() / kMovePeriod;
  const Vec3 now = engine::UiWorldPosition(item);
  engine::SetUiWorldPosition(item, Lerp3(now, target, std::min(timeMove, 1.0f)));
  if (engine::ParticleSystem* sparkles = ParticlesSelectShape.Get()) {
    engine::SetUiWorldPosition(sparkles->gameObject(), engine::UiWorldPosition(item));
  }
  if (timeMove < 0.25f) SetFaderAlpha(Vignete, timeMove * 4);
  return timeMove;
}

void Gameplay::ShowVignette() {
  if (engine::GroupFader* v = Vignete.Get()) {
    v->gameObject()->SetActive(true);
    v->alpha = 0;
  }
}

float Gameplay::FadeOutStep(float timeMove) {
  timeMove -= 2 * engine::Time::Delta();
  SetFaderAlpha(SelectedItemHolder, timeMove * 0.5f);
  SetFaderAlpha(Vignete, timeMove * 0.5f);
  return timeMove;
}

void Gameplay::BringInScreen(int screen) {
  GameObject* shelf = ObjectOf(AnimMiniGames[static_cast<size_t>(screen)].Get());
  SetActive(ParentOf(shelf), true);
  if (engine::Animator* a = AnimMiniGames[static_cast<size_t>(screen)].Get()) a->SetEnabled(true);
}

GameObject* Gameplay::ShelfArrives(int screen) {
  GameObject* dummy = MakeDummy(ObjectOf(AnimMiniGames[static_cast<size_t>(screen)].Get()));
  PlaySound([](SoundManager& s) { return s.ShowShelf; });
  return dummy;
}

bool Gameplay::AskForVideoIfLocked(std::span<const bool> unlocked, int item, int& waiting) {
  if (unlocked[static_cast<size_t>(item - 1)]) return false;
  waiting = item - 1;
  if (Shop* shop = Shop::Instance.Get()) shop->WatchVideo();
  return true;
}

void Gameplay::ButtonChooseShapeClicked(int shapeIndex) {
  if (GamePhase != 1 || GameData::SelectedShape != 0) return;
  if (shapeIndex < 1 || shapeIndex > 4) return;
  Block(true);
  GameData::SelectedShape = shapeIndex;
  engine::ParticleSystem* sparkles = ParticlesSelectShape.Get();
  GameObject* button = ChildOf(ParentOf(ObjectOf(sparkles)), shapeIndex);
  GameObject* icon = button ? button->Find("ShapeHolder1/ShapeIcon") : nullptr;
  if (sparkles && icon) {
    engine::SetUiWorldPosition(sparkles->gameObject(), engine::UiWorldPosition(icon));
    sparkles->gameObject()->SetActive(true);
  }
  PlayClick();
  BlockFor(3.0f);
  GamePhase = 2;
  StartSequence("AnimateSelectShape", AnimateSelectShape(Ref<GameObject>(icon)));
}

engine::Sequence Gameplay::AnimateSelectShape(Ref<GameObject> iconRef) {
  co_await engine::EndOfFrame();
  GameObject* icon = iconRef.Get();
  if (!icon) co_return;
  float timeMove = 0;
  Ref<GameObject> parentOld(icon->Parent());
  SetFaderAlpha(SelectedItemHolder, 1);
  if (engine::GroupFader* holder = SelectedItemHolder.Get()) engine::SetParentKeepingPlace(icon, holder->gameObject());
  PlaySound([](SoundManager& s) { return s.SelectStick; });
  ShowVignette();
  while (timeMove < 1) {
    icon = iconRef.Get();
    if (!icon) co_return;
    timeMove = ConvergingMove(icon, {0, 0, 0}, timeMove);
    const float k = std::min(timeMove, 1.0f);
    Vec3& s = icon->transform.scale;
    s = Lerp3(s, {3, 3, 3}, k);
    if (timeMove > 0.1f && timeMove < 0.15f) PlaySound([](SoundManager& m) { return m.SelectFlavor; });
    co_await engine::NextFrame();
  }
  timeMove = 1;
  co_await engine::Wait(0.5f);
  while (timeMove > 0) {
    timeMove = FadeOutStep(timeMove);
    co_await engine::NextFrame();
  }
  SetFaderAlpha(SelectedItemHolder, 0);
  Block(false);
  if (engine::GroupFader* v = Vignete.Get()) v->gameObject()->SetActive(false);
  BringInScreen(1);
  co_await engine::EndOfFrame();
  Ref<GameObject> dummy(ShelfArrives(1));
  co_await engine::Wait(1.0f);
  PutBack(iconRef.Get(), parentOld.Get());
  SetActive(ShapeScreenRoot(), false);
  co_await engine::EndOfFrame();
  if (GameObject* d = dummy.Get()) engine::Destroy(d);
}

void Gameplay::ButtonChooseStickClicked(int stickIndex) {
  if (GamePhase != 2) return;
  if (stickIndex < 1 || stickIndex > 12) return;
  if (AskForVideoIfLocked(GameData::UnlockedSticks, stickIndex, stickToUnlock)) return;
  if (GameData::SelectedStick != 0) return;
  Block(true);
  GameObject* body = ItemBody(1, stickIndex);
  if (!body) return;
  // Dress the cotton stick in the chosen stick's picture.
  GameObject* picture = body->GetChild(4);
  engine::UiImage* chosen = picture ? picture->GetComponent<engine::UiImage>() : nullptr;
  if (CottonStick* stick = cottonStick.Get(); stick && chosen) {
    for (int child : {0, 3}) {
      GameObject* o = stick->gameObject()->GetChild(child);
      if (auto* image = o ? o->GetComponent<engine::UiImage>() : nullptr) {
        image->sprite = chosen->sprite;
        image->color = {1, 1, 1, 1};
      }
    }
  }
  if (auto* a = body->GetComponent<engine::Animator>()) a->SetTrigger("tStickSelected");
  GameData::SelectedStick = stickIndex;
  GamePhase = 3;
  StartSequence("AnimateSelectStick", AnimateSelectStick(Ref<GameObject>(body)));
}

engine::Sequence Gameplay::AnimateSelectStick(Ref<GameObject> bodyRef) {
  GameObject* body = bodyRef.Get();
  if (!body) co_return;
  float timeMove = 0;
  PlaySound([](SoundManager& s) { return s.SelectStick; });
  Ref<GameObject> parentOld(body->Parent());
  SetFaderAlpha(SelectedItemHolder, 1);
  const Vec3 endPos{-0.11f, 0, 0};
  if (engine::GroupFader* holder = SelectedItemHolder.Get()) engine::SetParentKeepingPlace(body, holder->gameObject());
  co_await engine::Wait(0.8f);
  PlaySound([](SoundManager& s) { return s.SelectFlavor; });
  co_await engine::Wait(0.2f);
  ShowVignette();
  while (timeMove < 1) {
    body = bodyRef.Get();
    if (!body) co_return;
    timeMove = ConvergingMove(body, endPos, timeMove);
    co_await engine::NextFrame();
  }
  timeMove = 1;
  co_await engine::Wait(0.5f);
  while (timeMove > 0) {
    timeMove = FadeOutStep(timeMove);
    co_await engine::NextFrame();
  }
  SetFaderAlpha(SelectedItemHolder, 0);
  if (engine::GroupFader* v = Vignete.Get()) v->gameObject()->SetActive(false);
  BringInScreen(2);
  co_await engine::EndOfFrame();
  Ref<GameObject> dummy(ShelfArrives(2));
  co_await engine::Wait(1.0f);
  PutBack(bodyRef.Get(), parentOld.Get());
  SetActive(StickScreenRoot(), false);
  Block(false);
  co_await engine::EndOfFrame();
  if (GameObject* d = dummy.Get()) engine::Destroy(d);
}

void Gameplay::ButtonChooseFlavorClicked(int flavorIndex) {
  if (GamePhase != 3) return;
  if (flavorIndex < 1 || flavorIndex > 12) return;
  if (AskForVideoIfLocked(GameData::UnlockedFlavors, flavorIndex, flavorToUnlock)) return;
  if (GameData::SelectedFlavor != 0) return;
  Block(true);
  GameObject* body = ItemBody(2, flavorIndex);
  if (!body) return;
  if (auto* a = body->GetComponent<engine::Animator>()) a->SetTrigger("tFlavorSelected");
  GameData::SelectedFlavor = flavorIndex;
  GamePhase = 4;
  StartSequence("AnimateSelectFlavor", AnimateSelectFlavor(Ref<GameObject>(body)));
}

engine::Sequence Gameplay::AnimateSelectFlavor(Ref<GameObject> bodyRef) {
  GameObject* body = bodyRef.Get();
  if (!body) co_return;
  tmp_selectedFlavor = body;
  float timeMove = 0;
  PlaySound([](SoundManager& s) { return s.SelectStick; });
  tmp_parentOld = body->Parent();
  SetFaderAlpha(SelectedItemHolder, 1);
  if (engine::GroupFader* holder = SelectedItemHolder.Get()) engine::SetParentKeepingPlace(body, holder->gameObject());
  co_await engine::Wait(1.0f);
  ShowVignette();
  while (timeMove < 1) {
    body = bodyRef.Get();
    if (!body) co_return;
    timeMove = ConvergingMove(body, {0, 0, 0}, timeMove);
    if (timeMove > 0.6f && timeMove < 0.65f) PlaySound([](SoundManager& s) { return s.SelectFlavor; });
    co_await engine::NextFrame();
  }
  timeMove = 1;
  co_await engine::Wait(2.0f);
  if (GameObject* b = bodyRef.Get()) {
    if (GameObject* ps = b->Find("Particle System")) {
      if (auto* system = ps->GetComponent<engine::ParticleSystem>()) system->Stop();
      if (GameObject* inner = ps->GetChild(0)) {
        if (auto* system = inner->GetComponent<engine::ParticleSystem>()) system->Stop();
      }
    }
  }
  co_await engine::Wait(1.0f);
  while (timeMove > 0) {
    timeMove -= engine::Time::Delta();
    SetFaderAlpha(Vignete, timeMove);
    co_await engine::NextFrame();
  }
  if (engine::GroupFader* v = Vignete.Get()) v->gameObject()->SetActive(false);
  if (GameObject* b = bodyRef.Get()) ApplyFlavor(b);
  co_await engine::Wait(1.0f);
  GamePhase = 5;
  StartSequence("ShowMakeCottonGame", ShowMakeCottonGame());
  Block(true);
}

void Gameplay::ApplyFlavor(GameObject* body) {
  auto imageOf = [body](const char* name) -> engine::UiImage* {
    GameObject* o = body->Find(name);
    return o ? o->GetComponent<engine::UiImage>() : nullptr;
  };
  if (engine::UiImage* cream = FlavorCream.Get(); cream && imageOf("FlavorCream")) cream->sprite = imageOf("FlavorCream")->sprite;
  if (engine::UiImage* label = JarLabel.Get(); label && imageOf("Label")) label->sprite = imageOf("Label")->sprite;
  if (engine::UiImage* text = JarText.Get(); text && imageOf("Text")) {
    text->sprite = imageOf("Text")->sprite;
    text->gameObject()->Rect().size = body->Find("Text")->Rect().size;
  }
  // The machine's jar wears the chosen jar's lid as well.
  if (engine::UiImage* label = JarLabel.Get(); label && imageOf("Lid")) {
    GameObject* jarLid = label->gameObject()->Parent() ? label->gameObject()->Parent()->Find("Lid") : nullptr;
    if (auto* lid = jarLid ? jarLid->GetComponent<engine::UiImage>() : nullptr) lid->sprite = imageOf("Lid")->sprite;
  }
  GameObject* psObject = body->Find("Particle System");
  engine::ParticleSystem* source = psObject ? psObject->GetComponent<engine::ParticleSystem>() : nullptr;
  engine::ParticleSystem* flavorPs = PSFlavor.Get();
  if (flavorPs && source) flavorPs->startColor = source->startColor;
  CottonStick* stick = cottonStick.Get();
  engine::UiImage* shape = stick ? stick->CottonShape.Get() : nullptr;
  const size_t shapeIndex = static_cast<size_t>(std::max(GameData::SelectedShape - 1, 0));
  if (GameData::SelectedFlavor == kMagicFlavor) {
    if (flavorPs && psHolder) engine::SetParentKeepingPlace(flavorPs->gameObject(), psHolder.Get());
    if (engine::ParticleSystem* magic = PSFlavorMagic.Get()) {
      if (engine::UiImage* cream = FlavorCream.Get()) engine::SetParentKeepingPlace(magic->gameObject(), cream->gameObject()->Parent());
    }
    for (size_t i = 0; i < 7 && i < CottonImages.size(); ++i) {
      if (engine::UiImage* image = CottonImages[i].Get()) {
        if (i < MagicCottonSprites.size()) image->sprite = MagicCottonSprites[i];
        image->color = {1, 1, 1, 1};
      }
    }
    if (shape) {
      if (shapeIndex < ShapeSpritesMagic.size()) shape->sprite = ShapeSpritesMagic[shapeIndex];
      shape->color = {1, 1, 1, 1};
    }
  } else {
    engine::UiImage* sugar = CottonSpriteSugar.Get();
    const engine::Color flavor = flavorPs ? flavorPs->startColor : engine::Color{1, 1, 1, 1};
    if (sugar) sugar->color = flavor;
    const engine::Color tint = sugar ? sugar->color : flavor;
    for (size_t i = 0; i < 7 && i < CottonImages.size(); ++i) {
      if (engine::UiImage* image = CottonImages[i].Get()) {
        if (i < WhiteCottonSprites.size()) image->sprite = WhiteCottonSprites[i];
        image->color = tint;
      }
    }
    if (CottonImages.size() > 7) {
      if (engine::UiImage* half = CottonImages[7].Get()) half->color = LerpColor({1, 1, 1, 1}, tint, 0.5f);
    }
    if (shape) {
      if (shapeIndex < ShapeSprites.size()) shape->sprite = ShapeSprites[shapeIndex];
      shape->color = tint;
    }
    // The cotton flying onto the stick has the flavour's colour too (its alpha is the stick's
    // animation's).
    if (engine::UiImage* strand = stick ? stick->AddCottonImage.Get() : nullptr) {
      strand->color = {tint.r, tint.g, tint.b, strand->color.a};
    }
  }
}

void Gameplay::UnlockStick() {
  const int i = std::clamp(stickToUnlock, 0, 11);
  GameData::UnlockedSticks[static_cast<size_t>(i)] = true;
  if (engine::UiImage* lock = StickLock(i + 1)) lock->SetEnabled(false);
  GameData::SaveUnlocekedItemsToPP(8, GameData::UnlockedSticks);
}

void Gameplay::UnlockFlavor() {
  const int i = std::clamp(flavorToUnlock, 0, 11);
  GameData::UnlockedFlavors[static_cast<size_t>(i)] = true;
  if (engine::UiImage* lock = FlavorLock(i + 1)) lock->SetEnabled(false);
  GameData::SaveUnlocekedItemsToPP(9, GameData::UnlockedFlavors);
}

// ---- The machine ----

engine::Sequence Gameplay::ShowMakeCottonGame() {
  GamePhase = 6;
  SetUIBittons("H");
  if (GameObject* root = ShapeScreenRoot()) engine::Destroy(root);
  if (GameObject* root = StickScreenRoot()) engine::Destroy(root);
  co_await engine::Wait(0.2f);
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
  const int shape = std::clamp(GameData::SelectedShape, 1, 4);
  SetActive(shapeEdgeColliders[static_cast<size_t>(shape - 1)].Get(), true);
  SetActive(shapeEdgeColliders[4].Get(), false);
}

// ---- Navigation ----

void Gameplay::btnHomeClicked() {
  if (SoundManager* s = SoundManager::Instance()) {
    s->Play_ButtonClick();
    s->Stop_Sound(s->CottonMachine);
  }
  StopAllSequences();
  if (LevelTransition* t = LevelTransition::Instance.Get()) t->HideSceneAndLoadNext("HomeScene");
  BlockFor(1.0f);
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowVorta();
}

void Gameplay::ButtonReplayClicked() {
  PlayClick();
  if (LevelTransition* t = LevelTransition::Instance.Get()) t->HideSceneAndLoadNext("Gameplay");
  BlockFor(1.0f);
}

void Gameplay::ButtonNextClicked() {
  PlayClick();
  if (GamePhase == 10) {
    GamePhase = 11;
    SetUIBittons("HNRB");
    const int shape = std::clamp(GameData::SelectedShape, 1, 4);
    SetActive(shapeEdgeColliders[static_cast<size_t>(shape - 1)].Get(), false);
    SetActive(shapeEdgeColliders[4].Get(), true);
    if (DecorationsMenuScript* menu = decorationsMenu.Get()) menu->ChangeBottomMenu(2);
    BlockFor(1.0f);
  }
  // Phase 11 leads on to the capture and the eating scene, which come with the decorating.
}

void Gameplay::ButtonBackClicked() {
  PlayClick();
  if (GamePhase != 11) return;
  GamePhase = 10;
  SetUIBittons("HNR");
  if (DecorationsMenuScript* menu = decorationsMenu.Get()) menu->ChangeBottomMenu(1);
  const int shape = std::clamp(GameData::SelectedShape, 1, 4);
  SetActive(shapeEdgeColliders[static_cast<size_t>(shape - 1)].Get(), true);
  SetActive(shapeEdgeColliders[4].Get(), false);
  BlockFor(1.0f);
}

void Gameplay::EndWatchingVideo() {
  if (GamePhase == 10 || GamePhase == 11) {
    if (DecorationsMenuScript* menu = decorationsMenu.Get()) menu->EndWatchingVideoDecoration();
  } else if (GamePhase == 2) {
    UnlockStick();
  } else if (GamePhase == 3) {
    UnlockFlavor();
  }
  if (SoundManager* s = SoundManager::Instance()) s->StopAndPlay_Sound(s->UnlockedDecoration);
}
