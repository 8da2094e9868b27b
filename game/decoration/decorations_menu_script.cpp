/*
 * Turns touches on group and item buttons into placed decorations, swapped pictures or video
 * unlocks. A group button records the selected group and starts a strip animation, whose event
 * calls back into CreateDecorations to fill the strip, so the selection has to be stored before
 * the animation plays. An item touch then reads the pictures and unlock flags stored by that fill,
 * and either remembers the item for a video or applies it. Placed decorations are handed to the
 * transform tool and their colliders go into one list per page, which the page switch uses to
 * decide what can be picked.
 */
#include "game/decoration/decorations_menu_script.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/instantiate.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "engine/time.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/ui_world.hpp"
#include "game/decoration/decoration.hpp"
#include "game/decoration/decoration_transform.hpp"
#include "game/progress/game_data.hpp"
#include "game/progress/item_counts.hpp"
#include "game/services/shop.hpp"
#include "game/services/sound_manager.hpp"
#include "game/shell/block_clicks.hpp"

using engine::GameObject;
using engine::Ref;

namespace {

/// Sets an object's world z (the sum of the local z positions down to it), keeping x and y.
void SetWorldZ(GameObject* o, float z) {
  // A null object is accepted, so callers can pass the tool's active decoration without checking
  // that there is one.
  if (!o) return;
  // The summed depth minus the object's own z is what its parents contribute. If the parents add
  // up to 5 and the target is -1, the object's own z becomes -6.
  const float parents = engine::UiWorldPosition(o).z - o->transform.position.z;
  o->transform.position.z = z - parents;
}

Decoration* DecorationOf(const engine::Component* c) {
  return c ? c->gameObject()->GetComponent<Decoration>() : nullptr;
}

// On item buttons child 0 is the picture and child 1 the lock. A null object, a missing child and
// a child without an image all give null, so callers test just the result.
engine::UiImage* ImageOfChild(const GameObject* o, int child) {
  GameObject* c = o ? o->GetChild(child) : nullptr;
  return c ? c->GetComponent<engine::UiImage>() : nullptr;
}

}  // namespace

const engine::MessageTable& DecorationsMenuScript::Messages() const {
  // The keys are matched as text by whoever sends the message, so renaming one here also means
  // renaming it in the animation events and senders that use it.
  static const engine::MessageTable table = engine::MakeMessages<DecorationsMenuScript>({
      {"ShowBotttomMenu", &DecorationsMenuScript::ShowBotttomMenu},
      {"ButtonDecorationsGroupClicked", &DecorationsMenuScript::GroupMessage},
      {"CreateDecorations", &DecorationsMenuScript::CreateDecorations},
      {"EndWatchingVideoDecoration", &DecorationsMenuScript::EndWatchingVideoDecoration},
      {"ButtonPointerDown", &DecorationsMenuScript::ButtonPointerDown},
      {"ButtonPointerUp", &DecorationsMenuScript::ButtonPointerUp},
  });
  return table;
}

// Text that is not a number becomes 0 through atoi, and ButtonDecorationsGroupClicked ignores 0 as
// out of range.
void DecorationsMenuScript::GroupMessage(const std::string& arg) { ButtonDecorationsGroupClicked(std::atoi(arg.c_str())); }

// ---- Groups and their items ----

std::span<const engine::TexturePtr> DecorationsMenuScript::GroupItems(int group) const {
  // The returned span looks straight into the member vector. Growing or replacing one of these
  // vectors while the strip shows it would leave `items` pointing at freed memory.
  switch (group) {
    case progress::kGroupPearls: return Pearls;
    case progress::kGroupFruitsCakes: return FruitsCakes;
    case progress::kGroupHeartsFlowers: return HeartsFlowers;
    case progress::kGroupCottonBags: return CottonBagSpites;
    case progress::kGroupBows: return BowSpites;
    case progress::kGroupToys: return ToysSpites;
    case progress::kGroupBackgrounds: return BackgroundSpites;
    default: return {};
  }
}

std::span<bool> DecorationsMenuScript::GroupUnlocks(int group) {
  // The unlock store keeps each group's array under the group's own number.
  return group >= 1 && group <= progress::kDecorationGroupCount ? GameData::ArrayForKey(group) : std::span<bool>{};
}

engine::UiImage* DecorationsMenuScript::GroupButton(int group) const {
  if (group < 1 || group > progress::kDecorationGroupCount) return nullptr;
  // Group 5 is on page 2, so the path becomes "UIFooterHolder1/Decorations2/ButtonDecoration5".
  // The scene's object names have to keep this pattern or the button is not found.
  const std::string page = progress::DecorationGroupPage(group) == 1 ? "Decorations1" : "Decorations2";
  GameObject* o = gameObject()->Find("UIFooterHolder1/" + page + "/ButtonDecoration" + std::to_string(group));
  return o ? o->GetComponent<engine::UiImage>() : nullptr;
}

GameObject* DecorationsMenuScript::ItemButton(int i) const {
  GameObject* holder = DecorationsButtonsHolder.Get();
  return holder && i >= 0 && i < holder->ChildCount() ? holder->GetChild(i) : nullptr;
}

bool DecorationsMenuScript::IsLocked(int i) const {
  // The bounds are tested before the flag is read: with 8 flags, index 8 counts as locked and
  // nothing past the end is touched.
  return i < 0 || static_cast<size_t>(i) >= unlocked.size() || !unlocked[static_cast<size_t>(i)];
}

engine::TexturePtr DecorationsMenuScript::ShownPicture(int group, int index) const {
  // The callback may be unset or may return null for a picture it does not have; both cases fall
  // through to the small button picture, and an index outside the group gives null.
  if (FullPicture) {
    if (engine::TexturePtr full = FullPicture(group, index)) return full;
  }
  const auto pictures = GroupItems(group);
  return index >= 0 && static_cast<size_t>(index) < pictures.size() ? pictures[static_cast<size_t>(index)] : nullptr;
}

// ---- The scene's start and the bottom menu ----

void DecorationsMenuScript::Start() {
  animDecorations = gameObject()->GetComponent<engine::Animator>();
  // The bag and bow begin fully transparent, so the first ChangeSpite on them skips its fade-out
  // loop and goes straight to the swap and fade-in.
  for (engine::UiImage* image : {CottonBag.Get(), Bow.Get()}) {
    if (image) image->color = {1, 1, 1, 0};
  }
}

void DecorationsMenuScript::OnDestroy() {
  if (ForgetPreparedPictures) ForgetPreparedPictures();
}

void DecorationsMenuScript::ShowBotttomMenu() {
  if (engine::Animator* a = animDecorations.Get()) a->Play("ShowDecorationsBottom");
}

void DecorationsMenuScript::ChangeBottomMenu(int _MenuNo) {
  MenuNo = _MenuNo;
  if (engine::Animator* a = animDecorations.Get()) a->Play("ShowDecorationsBottom" + std::to_string(MenuNo));
  bTopMenuVisible = false;
  scrollMenu.clear();  // the strip and its arrows go with the old page
  if (engine::UiImage* button = SelectedGroupButton.Get()) button->sprite = buttonOffSprite;
  SelectedGroupButton = {};
  // With 0 selected, an item touch matches no case in ButtonSelectDecoration and places nothing,
  // and a video that ends now falls back on m_groupToUnlock.
  selectedGroup = 0;
  // Only the current page's decorations can be picked and dragged; none stays the tool's.
  auto switchList = [](const std::vector<Ref<engine::CircleCollider2D>>& list, bool enabled) {
    for (const auto& col : list) {
      engine::CircleCollider2D* c = col.Get();
      // Refs whose collider is gone stay in the list until removed, so they are skipped here.
      if (!c) continue;
      c->SetEnabled(enabled);
      if (Decoration* d = DecorationOf(c)) d->decorationTransform = {};
    }
  };
  switchList(decorationsGroup1, MenuNo == 1);
  switchList(decorationsGroup2, MenuNo == 2);
  if (DecorationTransform* tool = decorationTransform.Get()) {
    if (GameObject* active = tool->ActiveDecoration.Get()) {
      // The active decoration stands in front at world z -1. It is put back to 0 before the tool
      // forgets it, because afterwards nothing here would know which one to lower.
      SetWorldZ(active, 0);
      if (auto* d = active->GetComponent<Decoration>()) d->decorationTransform = {};
      tool->ActiveDecoration = {};
    }
  }
}

void DecorationsMenuScript::ButtonDecorationsGroupClicked(int group) {
  // The range check comes before the sound and the state changes, so a bad number leaves the
  // current selection as it was.
  if (group < 1 || group > progress::kDecorationGroupCount) return;
  SoundManager::PlayClick();
  if (engine::UiImage* button = SelectedGroupButton.Get()) button->sprite = buttonOffSprite;
  selectedGroup = group;
  // These are the same three groups whose items go through ShownPicture when chosen; the others
  // are placed with their button pictures and need nothing prepared.
  const bool shownBig = group == progress::kGroupCottonBags || group == progress::kGroupBows || group == progress::kGroupBackgrounds;
  if (PrepareFullPicture && shownBig) {
    const std::span<bool> flags = GroupUnlocks(group);
    for (size_t i = 0; i < flags.size(); ++i)
      if (flags[i]) PrepareFullPicture(group, static_cast<int>(i));
  }
  SelectedGroupButton = GroupButton(group);
  if (engine::UiImage* button = SelectedGroupButton.Get()) button->sprite = buttonOnSprite;
  engine::Animator* a = animDecorations.Get();
  // A strip already on screen has to leave before it is refilled, so it plays the hide-and-show
  // state; a hidden one just comes in.
  if (bTopMenuVisible) {
    if (a) a->Play("HideAndShowDecorationsTop", 0);
  } else {
    bTopMenuVisible = true;
    if (a) a->Play("ShowDecorationsTop", 0);
  }
}

// ---- The top menu ----

void DecorationsMenuScript::CreateDecorations() {
  const auto groupItems = GroupItems(selectedGroup);
  if (!groupItems.empty()) {
    items = groupItems;
    unlocked = GroupUnlocks(selectedGroup);
  } else {
    items = Pearls;
  }
  GameObject* holder = DecorationsButtonsHolder.Get();
  if (!holder) return;
  const int n = static_cast<int>(items.size());
  // The content is sized from the item count, so 7 items give 1050 by 100 units.
  holder->Rect().size = {kItemButtonWidth * static_cast<float>(n), kItemButtonHeight};
  Ref<DecorationsMenuScript> self(this);
  for (int i = 0; i < n; ++i) {
    GameObject* button = holder->GetChild(i);
    if (!button) {
      GameObject* pool = HiddenButtonsHolder.Get();
      GameObject* spare = pool ? pool->GetChild(0) : nullptr;
      if (!spare) {
        // More items than buttons: the strip shows what it can rather than fail.
        engine::LogWarning("DecorationsMenuScript: no spare item button for item " + std::to_string(i) + " of group " +
                           std::to_string(selectedGroup));
        break;
      }
      // Moving the spare out of the pool makes the next one the pool's child 0, which is why the
      // lookup above can keep asking for index 0. Item i has to end up as the holder's child i,
      // since ItemButton finds it by that index.
      spare->SetParent(holder);
      button = spare;
    }
    if (engine::UiImage* picture = ImageOfChild(button, 0)) picture->sprite = items[static_cast<size_t>(i)];
    if (engine::UiImage* lock = ImageOfChild(button, 1)) lock->SetEnabled(IsLocked(i));
    if (auto* b = button->GetComponent<engine::Button>()) {
      // Buttons are reused between groups. Without clearing, a touch would also run the listener
      // from the previous fill, with its old index.
      b->listeners.clear();
      b->listeners.push_back([self, i] {
        if (DecorationsMenuScript* menu = self.Get()) menu->ButtonSelectDecoration(i);
      });
    }
  }
  if (GameObject* pool = HiddenButtonsHolder.Get()) {
    // Runs from the end so that removing a child does not shift those still to be visited: with 10
    // children and 7 items it moves 9, 8 and 7.
    for (int k = holder->ChildCount() - 1; k >= n; --k) {
      GameObject* surplus = holder->GetChild(k);
      surplus->SetParent(pool);
      surplus->transform.position = {0, 0, 0};
      surplus->Rect().anchoredPosition = {0, 0};
    }
  }
  // The layout and the scroll reset wait until the strip has its final set of children; position 0
  // is the left end.
  if (auto* grid = holder->GetComponent<engine::GridLayout>()) grid->Rebuild();
  if (engine::ScrollView* scroll = scrollRect.Get()) scroll->SetHorizontalNormalizedPosition(0);
}

void DecorationsMenuScript::ButtonSelectDecoration(int decorationInex) {
  // Blocks input before the checks, so a locked item or a stale touch also holds off a quick
  // second tap.
  BlockClicks::BlockAllFor(kItemTouchBlock);
  // A touch that reaches a button the strip no longer shows (while it swaps groups) does nothing.
  if (decorationInex < 0 || static_cast<size_t>(decorationInex) >= items.size()) return;
  if (IsLocked(decorationInex)) {
    // Item and group are remembered together because the page may change while the video runs,
    // which resets selectedGroup.
    decorationToUnlock = decorationInex;
    m_groupToUnlock = selectedGroup;
    if (Shop* shop = Shop::Instance.Get()) shop->WatchVideo();
    return;
  }
  switch (selectedGroup) {
    case progress::kGroupPearls:
    case progress::kGroupFruitsCakes:
    case progress::kGroupHeartsFlowers:
      PlaceDecoration(StickDecorationsHolder.Get(), decorationInex, kStickDecorationSpread, false);
      break;
    case progress::kGroupCottonBags:
    case progress::kGroupBows: {
      // A second choice while the first still fades takes over from where the first had got to.
      const bool bag = selectedGroup == progress::kGroupCottonBags;
      const char* name = bag ? "ChangeSpite/CottonBag" : "ChangeSpite/Bow";
      // The bag and the bow use separate sequence names, so restarting one fade does not cut off
      // the other.
      StopSequence(name);
      StartSequence(name, ChangeSpite(bag ? CottonBag : Bow, ShownPicture(selectedGroup, decorationInex)));
      break;
    }
    case progress::kGroupToys:
      PlaceDecoration(ToysHolder.Get(), decorationInex, kToySpread, true);
      break;
    case progress::kGroupBackgrounds:
      if (engine::UiImage* background = Background.Get()) background->sprite = ShownPicture(selectedGroup, decorationInex);
      break;
    default:
      break;
  }
  if (SoundManager* s = SoundManager::Instance()) s->StopAndPlay_Sound(s->SelectDecoration);
}

GameObject* DecorationsMenuScript::PlaceDecoration(GameObject* holder, int index, float spread, bool toy) {
  const GameObject* original = prefabDecotation.Get();
  if (!holder || !original) return nullptr;
  GameObject* copy = engine::Instantiate(original, holder);
  if (!copy) return nullptr;
  copy->SetActive(true);
  const engine::Vec2 at = engine::Random::InsideUnitCircle();
  // The random point lies within a circle of radius 1, so scaling keeps it within `spread` of the
  // origin: (0.6, -0.4) with a spread of 50 lands at (30, -20).
  copy->Rect().anchoredPosition = {at.x * spread, at.y * spread};
  copy->transform.position = {0, 0, 0};
  copy->transform.scale = {1, 1, 1};
  if (auto* image = copy->GetComponent<engine::UiImage>()) image->sprite = items[static_cast<size_t>(index)];
  DecorationTransform* tool = decorationTransform.Get();
  if (tool) {
    // A fresh decoration fills a fresh frame, less the frame's margin. (A tool without a frame
    // yet leaves the template's size.)
    const engine::Vec2 size{tool->startSizeDelta.x - tool->offsetSizeDelta.x, tool->startSizeDelta.y - tool->offsetSizeDelta.y};
    if (size.x > 0 && size.y > 0) copy->Rect().size = size;
    // The previous decoration is lowered before the reference is replaced, otherwise two would
    // stand at -1. The new one is set as active before the tool is shown, because showing it
    // brings it to the active decoration.
    SetWorldZ(tool->ActiveDecoration.Get(), 0);
    tool->ActiveDecoration = copy;
    tool->ResetDecorationTransform();
    tool->ShowDecorationTransformTool();
  }
  if (toy) {
    copy->SetAsLastSibling();
  } else {
    // The holder's last four other children (the bow, the toys, ...) stay drawn above it.
    copy->SetSiblingIndex(std::max(holder->ChildCount() - 5, 0));
  }
  if (auto* circle = copy->GetComponent<engine::CircleCollider2D>()) {
    (toy ? decorationsGroup2 : decorationsGroup1).emplace_back(circle);
  }
  // Needs the copy to be under its holder already, since the parents' depth is subtracted from the
  // target.
  SetWorldZ(copy, -1);
  if (engine::ParticleSystem* sparkles = psDecorationPlaced.Get()) {
    engine::SetUiWorldPosition(sparkles->gameObject(), engine::UiWorldPosition(copy));
    sparkles->Emit(14);
  }
  return copy;
}

void DecorationsMenuScript::EndWatchingVideoDecoration() {
  // The reward goes to the group on show. Should none be (the page changed under the video), it
  // goes to the group the item was asked for from: the child has paid for that item.
  const int group = selectedGroup != 0 ? selectedGroup : m_groupToUnlock;
  const std::span<bool> flags = GroupUnlocks(group);
  // Also stops the case where no group is known, because group 0 has an empty flag span.
  if (decorationToUnlock < 0 || static_cast<size_t>(decorationToUnlock) >= flags.size()) return;
  // Writes into GameData's own array. If the strip shows this group, `unlocked` views the same
  // flags, so the next touch finds the item open without a refill.
  flags[static_cast<size_t>(decorationToUnlock)] = true;
  if (PrepareFullPicture) PrepareFullPicture(group, decorationToUnlock);
  // The strip's button at this index belongs to another group unless the rewarded group is the
  // selected one, so the lock picture is left alone otherwise.
  if (group == selectedGroup) {
    if (engine::UiImage* lock = ImageOfChild(ItemButton(decorationToUnlock), 1)) lock->SetEnabled(false);
  }
  GameData::SaveUnlocekedItemsToPP(group, flags);
}

void DecorationsMenuScript::RemoveFromDecorationsList(const engine::Collider2D* col) {
  // The list is chosen by the current page, so this has to run before the page changes. A collider
  // that is not in that list leaves it untouched.
  auto& list = MenuNo == 2 ? decorationsGroup2 : decorationsGroup1;
  const auto it = std::find_if(list.begin(), list.end(), [col](const Ref<engine::CircleCollider2D>& c) {
    return static_cast<const engine::Collider2D*>(c.Get()) == col;
  });
  if (it != list.end()) list.erase(it);
}

engine::Sequence DecorationsMenuScript::ChangeSpite(Ref<engine::UiImage> _img, engine::TexturePtr _sprite) {
  engine::UiImage* image = _img.Get();
  if (!image) co_return;
  // Starting from the present alpha lets a restarted fade carry on smoothly. From fully opaque,
  // the fade-out takes about 0.2 seconds and the fade-in about 0.5.
  float alpha = image->color.a;
  image->SetEnabled(true);
  while (alpha > 0) {
    alpha -= 5 * engine::Time::Delta();
    image->color = {1, 1, 1, std::max(alpha, 0.0f)};
    co_await engine::EndOfFrame();
    // The image may be destroyed during the wait, so it is fetched again after each one and the
    // sequence ends if it is gone.
    image = _img.Get();
    if (!image) co_return;
  }
  // The picture changes while the image is fully transparent, so the swap is not seen.
  image->sprite = _sprite;
  while (alpha < 1) {
    alpha += 2 * engine::Time::Delta();
    // Alpha can start slightly below 0, since the last fade-out step may overshoot, and can pass 1
    // at the end, so both sides are clamped.
    image->color = {1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)};
    co_await engine::EndOfFrame();
    image = _img.Get();
    if (!image) co_return;
  }
  image->color = {1, 1, 1, 1};
}

// ---- Scrolling the strip with the arrows ----

void DecorationsMenuScript::ButtonPointerDown(const std::string& direction) {
  scrollMenu = direction;
  SoundManager::PlayClick();
  const GameObject* holder = DecorationsButtonsHolder.Get();
  const int n = holder ? holder->ChildCount() : 0;
  // Longer strips get a smaller normalized speed: 9 buttons give 3 / 6 = 0.5, or two seconds from
  // end to end. Below 4 buttons the divisor would be zero or negative, so the speed is fixed at 1.
  speedSubMenu = n >= 4 ? 3.0f / static_cast<float>(n - 3) : 1.0f;
}

void DecorationsMenuScript::ButtonPointerUp() { scrollMenu.clear(); }

void DecorationsMenuScript::Update() {
  // Text other than these two directions scrolls nothing, which is how releasing the arrow stops
  // the strip.
  if (scrollMenu == "MoveLeft") {
    SubMenuScrollLeft();
  } else if (scrollMenu == "MoveRight") {
    SubMenuScrollRight();
  }
}

void DecorationsMenuScript::SubMenuScrollLeft() {
  engine::ScrollView* scroll = scrollRect.Get();
  if (!scroll) return;
  // The step is scaled by frame time, so the pace does not depend on the frame rate: speed 0.5
  // over a 0.02 second frame moves 0.01. It stops at 0, the left end.
  scroll->SetHorizontalNormalizedPosition(
      std::max(0.0f, scroll->HorizontalNormalizedPosition() - speedSubMenu * engine::Time::Delta()));
}

void DecorationsMenuScript::SubMenuScrollRight() {
  engine::ScrollView* scroll = scrollRect.Get();
  if (!scroll) return;
  // Mirrors the left scroll and stops at 1, the right end.
  scroll->SetHorizontalNormalizedPosition(
      std::min(1.0f, scroll->HorizontalNormalizedPosition() + speedSubMenu * engine::Time::Delta()));
}
