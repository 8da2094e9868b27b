// The workshop's first three phases: a shape, a stick and a flavour are chosen, each presented
// in the middle of the screen before the next screen comes in; locked items ask for a video.
#include <algorithm>

#include "game/workshop/gameplay.hpp"

#include "engine/runtime.hpp"
#include "engine/time.hpp"
#include "engine/ui/ui_world.hpp"
#include "game/progress/game_data.hpp"
#include "game/progress/item_counts.hpp"
#include "game/services/shop.hpp"
#include "game/services/sound_manager.hpp"
#include "game/workshop/cotton_stick.hpp"
#include "game/workshop/gameplay_kit.hpp"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using namespace gameplay_kit;

// Takes the player through shape, stick and flavour in GamePhase 1, 2 and 3. Each click handler
// checks the phase and the index, blocks input, records the choice in GameData, moves the phase on
// and starts a sequence. The sequence lifts the item into SelectedItemHolder and draws it to the
// middle of the screen. Shape and stick then share HandOverToScreen, while the flavour dresses the
// machine through ApplyFlavor and passes on to ShowMakeCottonGame. Locked sticks and flavours ask
// for a video instead and leave the phase as it was.
void Gameplay::SetUnlockedSticks() {
  for (int i = 0; i < progress::kStickCount; ++i) {
    if (engine::UiImage* lock = StickLock(i + 1)) lock->SetEnabled(!GameData::UnlockedSticks[static_cast<size_t>(i)]);
  }
}

void Gameplay::SetUnlockedFlavors() {
  // Flags count from 0 and locks from 1, so flag 0 drives lock 1.
  for (int i = 0; i < progress::kFlavorCount; ++i) {
    if (engine::UiImage* lock = FlavorLock(i + 1)) lock->SetEnabled(!GameData::UnlockedFlavors[static_cast<size_t>(i)]);
  }
}

// ---- Presentations ----

float Gameplay::ConvergingMove(GameObject* item, Vec3 target, float timeMove) {
  // Callers start at 0 and pass the returned value back in each frame. The blend runs from where
  // the item is now, not from where it started, so each frame covers a growing share of what is
  // left: at 0.2 an item 10 units away moves 2, leaving 8. The cap at 1 lands it exactly on the
  // target in the last step.
  timeMove += engine::Time::Delta() / kMovePeriod;
  const Vec3 now = engine::UiWorldPosition(item);
  engine::SetUiWorldPosition(item, Lerp3(now, target, std::min(timeMove, 1.0f)));
  if (engine::ParticleSystem* sparkles = ParticlesSelectShape.Get()) {
    engine::SetUiWorldPosition(sparkles->gameObject(), engine::UiWorldPosition(item));
  }
  // The vignette darkens during the first quarter of the move: 0.1 gives alpha 0.4. After that it
  // keeps its last value.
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
  // Counts down by 2 a second, so a start of 1 lasts half a second. Both alphas are half the
  // counter, 0.3 at 0.6, and the last step can fall below 0, which is why HandOverToScreen sets
  // the holder to 0 afterwards.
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
  // The caller has to destroy the returned object; HandOverToScreen does so as its last step.
  GameObject* dummy = MakeDummy(ObjectOf(AnimMiniGames[static_cast<size_t>(screen)].Get()));
  PlaySound([](SoundManager& s) { return s.ShowShelf; });
  return dummy;
}

bool Gameplay::AskForVideoIfLocked(std::span<const bool> unlocked, int item, int& waiting) {
  // The item counts from 1 and must already be in range, as both callers check first. The slot is
  // remembered from 0, so item 3 stores 2, and UnlockStick or UnlockFlavor reads it once the video
  // ends. A true result means the click is used up and nothing may be selected.
  if (unlocked[static_cast<size_t>(item - 1)]) return false;
  waiting = item - 1;
  if (Shop* shop = Shop::Instance.Get()) shop->WatchVideo();
  return true;
}

// Shared ending for shape and stick: fade the item out, bring in the next screen, then return the
// item to its old parent and hide the screen it came from. The item goes back only after the
// holder is at alpha 0, so the player doesn't see it jump. Objects are passed as Ref because they
// may be destroyed during the waits. With unblockAtOnce input opens right after the fade,
// otherwise once the item is back.
engine::Sequence Gameplay::HandOverToScreen(Ref<GameObject> itemRef, Ref<GameObject> parentOld, int nextScreen,
                                            bool unblockAtOnce) {
  float timeMove = 1;
  co_await engine::Wait(0.5f);
  while (timeMove > 0) {
    timeMove = FadeOutStep(timeMove);
    co_await engine::NextFrame();
  }
  SetFaderAlpha(SelectedItemHolder, 0);
  if (unblockAtOnce) Block(false);
  if (engine::GroupFader* v = Vignete.Get()) v->gameObject()->SetActive(false);
  BringInScreen(nextScreen);
  co_await engine::EndOfFrame();
  Ref<GameObject> dummy(ShelfArrives(nextScreen));
  co_await engine::Wait(1.0f);
  PutBack(itemRef.Get(), parentOld.Get());
  // The screen being left is the one before: nextScreen 2 hides the parent of entry 1.
  SetActive(ParentOf(ObjectOf(AnimMiniGames[static_cast<size_t>(nextScreen - 1)].Get())), false);
  if (!unblockAtOnce) Block(false);
  co_await engine::EndOfFrame();
  if (GameObject* d = dummy.Get()) engine::Destroy(d);
}

void Gameplay::ButtonChooseShapeClicked(int shapeIndex) {
  if (GamePhase != 1 || GameData::SelectedShape != 0) return;
  if (shapeIndex < 1 || shapeIndex > progress::kShapeCount) return;
  Block(true);
  GameData::SelectedShape = shapeIndex;
  engine::ParticleSystem* sparkles = ParticlesSelectShape.Get();
  // The button is found by its place among the children of the particle object's parent, so the
  // order of those children must match the shape numbers.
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
  // Read before the icon moves into the holder, as afterwards Parent() would give the holder and
  // the icon could not be put back.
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
    // Grows towards 3 in the same converging way as the position, with the factor capped at 1 so
    // it ends at exactly 3.
    s = Lerp3(s, {3, 3, 3}, k);
    if (timeMove > 0.1f && timeMove < 0.15f) PlaySound([](SoundManager& m) { return m.SelectFlavor; });
    co_await engine::NextFrame();
  }
  engine::Sequence tail = HandOverToScreen(iconRef, parentOld, 1, true);
  co_await tail;
}

void Gameplay::ButtonChooseStickClicked(int stickIndex) {
  if (GamePhase != 2) return;
  if (stickIndex < 1 || stickIndex > progress::kStickCount) return;
  // Comes before anything is changed, so after a video the same stick can be clicked again in the
  // same phase.
  if (AskForVideoIfLocked(GameData::UnlockedSticks, stickIndex, stickToUnlock)) return;
  if (GameData::SelectedStick != 0) return;
  Block(true);
  GameObject* body = ItemBody(1, stickIndex);
  if (!body) return;
  // Dress the cotton stick in the chosen stick's picture.
  GameObject* picture = body->GetChild(4);
  engine::UiImage* chosen = picture ? picture->GetComponent<engine::UiImage>() : nullptr;
  if (CottonStick* stick = cottonStick.Get(); stick && chosen) {
    // Both images take the chosen sprite, and white keeps the sprite's own colours.
    // CaptureAndLoadNext later reads child 0 for the eating scene.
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
  // The two waits add up to one second, in which the animation triggered by the click can play
  // before the stick starts to move.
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
  engine::Sequence tail = HandOverToScreen(bodyRef, parentOld, 2, false);
  co_await tail;
}

void Gameplay::ButtonChooseFlavorClicked(int flavorIndex) {
  if (GamePhase != 3) return;
  if (flavorIndex < 1 || flavorIndex > progress::kFlavorCount) return;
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
  // Kept in members, not locals, because ShowMakeCottonGame puts the jar back after this sequence
  // has ended.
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
  // Only the vignette fades here, over one second. The jar stays visible in the holder until
  // ShowMakeCottonGame fades it.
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
  // Input stays blocked through the machine's arrival; ShowMakeCottonGame opens it at its end.
  Block(true);
}

void Gameplay::ApplyFlavor(GameObject* body) {
  // Gives null when the child or its image is missing, so each picture below is copied only if
  // both sides exist.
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
  // Has to come before the tinting below, which reads the colour back from this system.
  if (flavorPs && source) flavorPs->startColor = source->startColor;
  CottonStick* stick = cottonStick.Get();
  engine::UiImage* shape = stick ? stick->CottonShape.Get() : nullptr;
  // Without the max, an unset shape of 0 would give -1 and turn into a huge index.
  const size_t shapeIndex = static_cast<size_t>(std::max(GameData::SelectedShape - 1, 0));
  // CottonImages: the bowl's puffs, then the haze over them.
  const size_t puffs = std::min(static_cast<size_t>(progress::kCottonPuffCount), CottonImages.size());
  if (GameData::SelectedFlavor == progress::kMagicFlavor) {
    // The magic flavour swaps the particle systems' places: the plain one goes to psHolder and the
    // magic one in beside the cream. Its sprites bring their own colours, so the images are set to
    // white, not tinted.
    if (flavorPs && psHolder) engine::SetParentKeepingPlace(flavorPs->gameObject(), psHolder.Get());
    if (engine::ParticleSystem* magic = PSFlavorMagic.Get()) {
      if (engine::UiImage* cream = FlavorCream.Get()) engine::SetParentKeepingPlace(magic->gameObject(), cream->gameObject()->Parent());
    }
    for (size_t i = 0; i < puffs; ++i) {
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
    for (size_t i = 0; i < puffs; ++i) {
      if (engine::UiImage* image = CottonImages[i].Get()) {
        if (i < WhiteCottonSprites.size()) image->sprite = WhiteCottonSprites[i];
        image->color = tint;
      }
    }
    // The entry right after the puffs is the haze, tinted halfway to white: a pure red flavour
    // gives 1, 0.5, 0.5.
    if (CottonImages.size() > puffs) {
      if (engine::UiImage* half = CottonImages[puffs].Get()) half->color = LerpColor({1, 1, 1, 1}, tint, 0.5f);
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
  // The clamp keeps a stray value inside the array, so -1 would unlock the first stick. The flag
  // is set before saving because the whole array is what gets written.
  const int i = std::clamp(stickToUnlock, 0, progress::kStickCount - 1);
  GameData::UnlockedSticks[static_cast<size_t>(i)] = true;
  if (engine::UiImage* lock = StickLock(i + 1)) lock->SetEnabled(false);
  GameData::SaveUnlocekedItemsToPP(progress::kStickDataNo, GameData::UnlockedSticks);
}

void Gameplay::UnlockFlavor() {
  const int i = std::clamp(flavorToUnlock, 0, progress::kFlavorCount - 1);
  GameData::UnlockedFlavors[static_cast<size_t>(i)] = true;
  if (engine::UiImage* lock = FlavorLock(i + 1)) lock->SetEnabled(false);
  GameData::SaveUnlocekedItemsToPP(progress::kFlavorDataNo, GameData::UnlockedFlavors);
}
