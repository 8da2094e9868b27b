#pragma once
// The decorations menu of the workshop's decorating pages.
//
// Two levels. The bottom menu (below the menu's object at "UIFooterHolder1") shows the group
// buttons of one of two pages: groups 1–3 (pearls, fruits and cakes, hearts and flowers: things
// stuck on the candy) on page 1 at "UIFooterHolder1/Decorations1/ButtonDecoration<group>", groups
// 4–7 (cotton bags, bows, toys, backgrounds: things around it) on page 2 at
// "UIFooterHolder1/Decorations2/ButtonDecoration<group>". Touching a group button opens the top
// menu, a horizontally scrolling strip with one item button per item of the group. The strip's
// buttons are pooled: `CreateDecorations` reuses the buttons the strip holds, takes more from
// `HiddenButtonsHolder` and gives the surplus back, so switching groups makes no objects.
//
// Touching an item: a locked one asks for a rewarded video (it unlocks for good when the video is
// watched to the end); an unlocked one places a new decoration (groups 1–3 on the candy, toys
// beside it), cross-fades the cotton bag or the bow to it, or sets the background.
//
// Animator states on the menu's own object: "ShowDecorationsBottom" (the bottom menu arrives),
// "ShowDecorationsBottom1" / "ShowDecorationsBottom2" (switch to page 1 or 2; the top menu goes),
// "ShowDecorationsTop" (the top menu comes in) and "HideAndShowDecorationsTop" (the top menu goes
// down and comes back with another group). Both top-menu states call `CreateDecorations` by an
// animation event while the strip is out of sight.
//
// Item i of a group is picture i of its sprite array and flag i of its unlock array in GameData
// (the same array, so an unlock is seen everywhere at once and saved under "Data<group>").
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/particles/particles.hpp"
#include "engine/physics/collider.hpp"
#include "engine/script.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/ui.hpp"

class DecorationTransform;

class DecorationsMenuScript : public engine::Script {
 public:
  /// The menu's animator, taken from the menu's own object when the scene starts.
  engine::Ref<engine::Animator> animDecorations;
  /// Looks of the selected group button and of the others.
  engine::TexturePtr buttonOnSprite, buttonOffSprite;
  bool bTopMenuVisible = false;

  /// The items of the seven groups, as their buttons show them. Groups 1–3 and 6 are placed with
  /// these pictures too; the bags, bows and backgrounds are shown at full size with `FullPicture`.
  std::vector<engine::TexturePtr> Pearls, FruitsCakes, HeartsFlowers, CottonBagSpites, BowSpites, ToysSpites,
      BackgroundSpites;
  /// The picture of a bag, bow or background (group 4, 5 or 7) as it is shown around the candy.
  /// The buttons' pictures are small; the big ones are made only when the child chooses one, so
  /// sixteen full-screen scenes do not slow the workshop's opening. Empty: the button's picture.
  std::function<engine::TexturePtr(int group, int index)> FullPicture;
  /// Starts making, on workers, the big picture of an item the child can choose now (each unlocked
  /// item of a group as the group opens, an item as its video unlocks it), so the touch that shows
  /// it has it ready instead of painting it then. Empty: made at the touch.
  std::function<void(int group, int index)> PrepareFullPicture;
  /// Lets go of the big pictures made ahead but never shown (the menu goes with its scene).
  std::function<void()> ForgetPreparedPictures;

  /// The scene's background, the cotton bag behind the candy and the bow at the bag's neck; the
  /// capture hands their pictures to the eating scene.
  engine::Ref<engine::UiImage> Background, CottonBag, Bow;
  /// Parent of the toys ("ToysHolder") and of the decorations on the candy.
  engine::Ref<engine::GameObject> ToysHolder;
  engine::Ref<engine::GameObject> StickDecorationsHolder;
  /// Sparkles that puff where a new decoration lands (none: no sparkles).
  engine::Ref<engine::ParticleSystem> psDecorationPlaced;

  /// The selected group button's image (empty when none) and its group, 1..7 (0 = none).
  engine::Ref<engine::UiImage> SelectedGroupButton;
  int selectedGroup = 0;

  /// The strip's content (one child per visible item button), the pool of spare buttons, and the
  /// scroll view that shows the content.
  engine::Ref<engine::GameObject> DecorationsButtonsHolder;
  engine::Ref<engine::GameObject> HiddenButtonsHolder;
  engine::Ref<engine::ScrollView> scrollRect;

  engine::Ref<DecorationTransform> decorationTransform;
  /// The decoration every placed item is a copy of: picture, circle collider on the layer
  /// "Decoration", body and `Decoration` script. Its name makes every copy's begin with
  /// "_prefabDecoration".
  engine::Ref<engine::GameObject> prefabDecotation;

  /// The selected group's pictures and its unlock array (GameData's own, not a copy).
  std::span<const engine::TexturePtr> items;
  std::span<bool> unlocked;
  /// The locked item whose video is running.
  int decorationToUnlock = 0;

  /// Colliders of the placed decorations on the candy (page 1) and of the toys (page 2), in the
  /// order they were placed.
  std::vector<engine::Ref<engine::CircleCollider2D>> decorationsGroup1;
  std::vector<engine::Ref<engine::CircleCollider2D>> decorationsGroup2;

  /// The bottom menu's page: 1 (groups 1–3) or 2 (groups 4–7).
  int MenuNo = 1;
  /// "MoveLeft", "MoveRight" or "" while no scroll arrow is held.
  std::string scrollMenu;
  /// The strip's scroll speed while an arrow is held, normalized positions per second.
  float speedSubMenu = 1;

  /// Item buttons on a strip, canvas units of the strip's content.
  static constexpr float kItemButtonWidth = 150, kItemButtonHeight = 100;
  /// Placed items start within this distance of their holder's origin (canvas units).
  static constexpr float kStickDecorationSpread = 50, kToySpread = 100;
  /// Seconds every item touch blocks input.
  static constexpr float kItemTouchBlock = 0.5f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const engine::MessageTable& Messages() const override;

  /// Decorating begins: the bottom menu arrives (page 1).
  void ShowBotttomMenu();
  /// Switches the bottom menu to page `_MenuNo` (1 or 2): the top menu goes, no group stays
  /// selected, and only the decorations of that page can be picked.
  void ChangeBottomMenu(int _MenuNo);
  /// Selects a group (1..7) and brings in the top menu, or swaps its content.
  void ButtonDecorationsGroupClicked(int group);
  /// Fills the strip with the selected group's items (called by the top menu's animations).
  void CreateDecorations();
  /// An item of the strip was touched.
  void ButtonSelectDecoration(int decorationInex);
  /// A rewarded video was watched to the end: the item waiting for it unlocks for good.
  void EndWatchingVideoDecoration();
  /// A decoration of the current page was deleted: forgets its collider.
  void RemoveFromDecorationsList(const engine::Collider2D* col);
  /// Cross-fades an image to another picture: out at 5 per second, swap, in at 2 per second.
  engine::Sequence ChangeSpite(engine::Ref<engine::UiImage> _img, engine::TexturePtr _sprite);

  /// The scroll arrows: pressed ("MoveLeft" or "MoveRight") and let go.
  void ButtonPointerDown(const std::string& direction);
  void ButtonPointerUp();
  /// One frame of scrolling while an arrow is held.
  void SubMenuScrollLeft();
  void SubMenuScrollRight();

  /// The sprite array and the unlock array of group 1..7 (empty for any other number).
  std::span<const engine::TexturePtr> GroupItems(int group) const;
  static std::span<bool> GroupUnlocks(int group);
  /// The group button's image of group 1..7, or null.
  engine::UiImage* GroupButton(int group) const;
  /// Item button i of the strip (a child of DecorationsButtonsHolder), or null.
  engine::GameObject* ItemButton(int i) const;

 private:
  void GroupMessage(const std::string& arg);
  /// Item i of the selected group is locked (an item without a flag counts as locked).
  bool IsLocked(int i) const;
  /// Places a copy of the template under `holder` for item `index`; returns it, or null.
  engine::GameObject* PlaceDecoration(engine::GameObject* holder, int index, float spread, bool toy);
  engine::TexturePtr ShownPicture(int group, int index) const;

  /// The group the pending video's item was asked for from.
  int m_groupToUnlock = 0;
};
