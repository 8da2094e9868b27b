// The decorations menu on the real workshop scene: the strip's pooled buttons over groups of every
// size, item touches (the input block, locks, placing, the bag, the bow and the background), the
// cross-fades, the page switch, the scroll arrows, and unlocks paid for with a video that survive
// the program's end.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/harness/autoplay.hpp"
#include "game/decoration/decoration.hpp"
#include "game/decoration/decoration_transform.hpp"
#include "game/decoration/decorations_menu_script.hpp"
#include "game/progress/item_counts.hpp"
#include "game/progress/parent_options.hpp"
#include "game/services/shop.hpp"
#include "tests/game/popups/larger_targets.hpp"
#include "tests/game/workshop/workshop_fixture.hpp"

namespace workshop_test {
namespace {

using engine::GameObject;

// Scene paths of the menu and of its header. The header holds the strip and the scroll arrows and
// is inactive until a group is opened, so anything below kHeaderPath can be tapped only after
// OpenGroup.
constexpr const char* kMenuPath = "Canvas/DecorationsMenu";
constexpr const char* kHeaderPath = "Canvas/DecorationsMenu/UIHeaderHolder";

// Drives the real scene through taps and the menu's own handlers, then reads the result back from
// its objects. The accessors look their object up at each call, so they follow whichever game is
// open; a reference kept from one Open must not be used after the next, as several tests open a
// game more than once.
class DecorationsMenuTest : public WorkshopFixture {
 protected:
  DecorationsMenuScript& Menu() { return *G().decorationsMenu.Get(); }
  DecorationTransform& Tool() { return *G().decorationTransform.Get(); }
  GameObject* Strip() { return Menu().DecorationsButtonsHolder.Get(); }
  GameObject* Pool() { return Menu().HiddenButtonsHolder.Get(); }
  GameObject* Holder() { return Menu().StickDecorationsHolder.Get(); }
  GameObject* Toys() { return Menu().ToysHolder.Get(); }

  // Groups 1 to 3 have their buttons under Decorations1 and the later ones under Decorations2:
  // group 5 gives "Canvas/DecorationsMenu/UIFooterHolder1/Decorations2/ButtonDecoration5". A tap
  // on it needs the page with that group to be showing.
  static std::string GroupPath(int group) {
    return std::string(kMenuPath) + "/UIFooterHolder1/Decorations" + (group <= 3 ? "1" : "2") + "/ButtonDecoration" +
           std::to_string(group);
  }
  /// Opens a group by its button and lets the strip come up (the animation fills it).
  void OpenGroup(int group) {
    ASSERT_TRUE(game->Tap(GroupPath(group), nullptr)) << "group " << group;
    Run(0.6);
  }
  /// Touches item i of the open strip.
  void TouchItem(int i) {
    // The item number is the button's child index in the strip, counted from 0. The tap goes to
    // the button's place on the screen, so an item beyond the right edge has to be scrolled into
    // view first.
    GameObject* button = Strip()->GetChild(i);
    ASSERT_NE(button, nullptr) << "item " << i;
    ASSERT_TRUE(game->Tap(button->Path(), nullptr)) << "item " << i;
  }
  // Calls the handler of Next directly and waits a little over a second, by which time the strip
  // of the old page is gone and the group buttons of the new page are active.
  void ToPageTwo() {
    G().ButtonNextClicked();
    Run(1.05);
  }
  // On a strip button child 0 is the item's picture and child 1 the lock mark. The result is null
  // when the object, the child or its image is missing.
  static engine::UiImage* ChildImage(const GameObject* o, int child) {
    GameObject* c = o ? o->GetChild(child) : nullptr;
    return c ? c->GetComponent<engine::UiImage>() : nullptr;
  }
  // The "<absent>" mark keeps a key that was never written apart from one saved with empty text;
  // the tests use it to show that nothing was saved at all.
  static std::string Pref(const std::string& key) {
    return engine::Prefs().HasKey(key) ? engine::Prefs().GetString(key, "") : std::string("<absent>");
  }
  /// The placed decorations below a holder, in child order.
  static std::vector<GameObject*> Placed(const GameObject* holder) {
    std::vector<GameObject*> out;
    for (int i = 0; i < holder->ChildCount(); ++i) {
      GameObject* c = holder->GetChild(i);
      // The candy's holder also carries the bow, the toys' holder, the sparkles and the tool, so
      // decorations are told by the start of their name. A destroyed object that is still listed
      // as a child is not counted.
      if (c->Name().rfind("_prefabDecoration", 0) == 0 && !c->IsDestroyed()) out.push_back(c);
    }
    return out;
  }
  static float WorldZ(const GameObject* o) { return engine::UiWorldPosition(o).z; }
};

// ---- The strip's pool ----

TEST_F(DecorationsMenuTest, TheStripTakesButtonsFromThePoolAndGivesTheSurplusBackLastFirst) {
  // Steps through groups of different sizes within one scene, since the order of the pooled
  // buttons depends on what the steps before left behind. A step added or moved shifts the
  // hard-coded step numbers used further down.
  Open();
  ASSERT_NO_FATAL_FAILURE(ToDecorating());
  // Item 5 belongs to group 3 and would start locked, as odd items do. Setting its flag before the
  // group opens shows that the lock marks are read from the flags.
  GameData::UnlockedHeartsFlowers[5] = true;  // a lock mark follows the flag, whatever the pattern
  std::vector<GameObject*> firstButtons;  // the strip's buttons after the 24-item group
  // The strip and the pool share 24 buttons, the size of the largest group, so the two counts of a
  // step must add up to 24: 16 and 8, 24 and 0, 8 and 16.
  struct Step {
    int group;
    int strip, pool;
  };
  // Group sizes 16, 24, 8, 16, 24 and 16 again: every way between the three sizes.
  const Step steps[] = {{1, 16, 8}, {3, 24, 0}, {5, 8, 16}, {2, 16, 8}, {3, 24, 0}, {6, 16, 8}};
  for (size_t s = 0; s < std::size(steps); ++s) {
    const Step& step = steps[s];
    SCOPED_TRACE("step " + std::to_string(s) + ": group " + std::to_string(step.group));
    Menu().scrollRect->SetHorizontalNormalizedPosition(0.8f);  // an earlier group left scrolled
    // Noted before the click, so that the buttons that stay can be compared by identity afterwards
    // and not just by number.
    std::vector<GameObject*> before;
    for (int i = 0; i < Strip()->ChildCount(); ++i) before.push_back(Strip()->GetChild(i));

    Menu().ButtonDecorationsGroupClicked(step.group);
    Run(0.6);
    ASSERT_EQ(Strip()->ChildCount(), step.strip);
    EXPECT_EQ(Pool()->ChildCount(), step.pool);
    // 150 units a button: 2400 for 16 items, 3600 for 24 and 1200 for 8. The height does not
    // depend on the group.
    EXPECT_FLOAT_EQ(Strip()->Rect().size.x, 150.0f * static_cast<float>(step.strip));
    EXPECT_FLOAT_EQ(Strip()->Rect().size.y, 100.0f);
    EXPECT_NEAR(Menu().scrollRect->HorizontalNormalizedPosition(), 0.0f, 1e-4);
    const auto pictures = Menu().GroupItems(step.group);
    const auto flags = DecorationsMenuScript::GroupUnlocks(step.group);
    for (int i = 0; i < step.strip; ++i) {
      const GameObject* b = Strip()->GetChild(i);
      EXPECT_EQ(ChildImage(b, 0)->sprite, pictures[static_cast<size_t>(i)]) << "item " << i;
      // The mark is the opposite of the flag: shown while the item is locked.
      EXPECT_EQ(ChildImage(b, 1)->enabled(), !flags[static_cast<size_t>(i)]) << "lock of item " << i;
    }
    for (int k = 0; k < Pool()->ChildCount(); ++k) {
      GameObject* spare = Pool()->GetChild(k);
      EXPECT_FALSE(spare->ActiveInHierarchy());
      EXPECT_EQ(spare->Rect().anchoredPosition.x, 0.0f);
      EXPECT_EQ(spare->Rect().anchoredPosition.y, 0.0f);
    }
    // The buttons already there are reused in their places.
    for (int i = 0; i < std::min<int>(step.strip, static_cast<int>(before.size())); ++i) {
      EXPECT_EQ(Strip()->GetChild(i), before[static_cast<size_t>(i)]) << "button " << i << " reused";
    }
    // Step 1 is the 24-item group with the pool empty, the one moment when every button is in the
    // strip. The order noted here is what the next two steps are measured against.
    if (s == 1) {
      for (int i = 0; i < Strip()->ChildCount(); ++i) firstButtons.push_back(Strip()->GetChild(i));
    }
    if (s == 2) {
      // 24 down to 8: buttons 23 … 8 went back in that order, so the pool starts with 23.
      for (int k = 0; k < 16; ++k) EXPECT_EQ(Pool()->GetChild(k), firstButtons[static_cast<size_t>(23 - k)]) << k;
    }
    if (s == 3) {
      // 8 up to 16: the first spares, 23 … 16, follow the eight that stayed.
      for (int k = 0; k < 8; ++k) EXPECT_EQ(Strip()->GetChild(8 + k), firstButtons[static_cast<size_t>(23 - k)]) << k;
    }
  }
}

// ---- Touching items ----

TEST_F(DecorationsMenuTest, EveryItemTouchBlocksInputForHalfASecondAndALockedOneOnlyAsksForAVideo) {
  // An even item starts unlocked and an odd one locked, so `locked` follows from the item number;
  // it is written out to keep the table readable. The cases cover both kinds of result, an object
  // placed and a picture changed.
  struct Case {
    const char* name;
    int group;
    int item;
    bool locked;
  };
  const Case cases[] = {
      {"an unlocked pearl", 1, 0, false}, {"a locked pearl", 1, 1, true},   {"an unlocked toy", 6, 2, false},
      {"a locked bow", 5, 1, true},       {"an unlocked bag", 4, 0, false}, {"a locked background", 7, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game for each case, so that no placed decoration or input block carries over. Passing
    // true gives the game the ad network that `second` stands for.
    Open(true);
    ASSERT_NO_FATAL_FAILURE(ToDecorating());
    if (c.group > 3) ToPageTwo();
    ASSERT_NO_FATAL_FAILURE(OpenGroup(c.group));
    // The video has to be ready before the touch. Without one, a locked item leads to the message
    // that the next test looks for, and the count of shows would stay at 0.
    second->SetReady("rewardedVideo", true);
    const int selects = Started("SelectDecoration");
    const size_t placed = Placed(Holder()).size() + Placed(Toys()).size();
    // Kept only for the bag case, where the touch must change the picture; for the other groups it
    // stays null and is not looked at.
    const auto sprite = c.group == 4 ? Menu().CottonBag->sprite : nullptr;
    ASSERT_NO_FATAL_FAILURE(TouchItem(c.item));
    EXPECT_TRUE(Blocked());
    // The two runs bracket the half second: still blocked after 0.45 s, free again after 0.55 s.
    Run(0.45);
    EXPECT_TRUE(Blocked());
    Run(0.1);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(second->Shows().size(), c.locked ? 1u : 0u) << "a video is asked for exactly when locked";
    if (c.locked) {
      EXPECT_EQ(Menu().decorationToUnlock, c.item);
      EXPECT_EQ(Started("SelectDecoration"), selects) << "no sound for a locked item";
      EXPECT_EQ(Placed(Holder()).size() + Placed(Toys()).size(), placed) << "nothing placed";
      EXPECT_FALSE(DecorationsMenuScript::GroupUnlocks(c.group)[static_cast<size_t>(c.item)]);
      // The video is closed before its end: the lock stays.
      ASSERT_TRUE(second->FinishShow(engine::ShowResult::Skipped));
      game->Frames(2);
      EXPECT_FALSE(DecorationsMenuScript::GroupUnlocks(c.group)[static_cast<size_t>(c.item)]);
      EXPECT_TRUE(ChildImage(Strip()->GetChild(c.item), 1)->enabled());
      // An unfinished video must not write the group's key either, or the next start would read a
      // saved list.
      EXPECT_EQ(Pref("Data" + std::to_string(c.group)), "<absent>");
    } else {
      EXPECT_EQ(Started("SelectDecoration"), selects + 1);
      // Groups 1 to 3 and the toys of group 6 add an object to a holder. A bag, a bow or a
      // background changes the picture of an image that is already there, so the count stays the
      // same.
      const size_t more = (c.group <= 3 || c.group == 6) ? 1 : 0;
      EXPECT_EQ(Placed(Holder()).size() + Placed(Toys()).size(), placed + more);
      if (c.group == 4) {
        EXPECT_NE(Menu().CottonBag->sprite, sprite);
      }
    }
  }
}

TEST_F(DecorationsMenuTest, ALockedItemWithNoVideoToBeHadStaysLockedAndThePlayerIsTold) {
  Open();  // no ad networks at all
  ASSERT_NO_FATAL_FAILURE(ToDecorating());
  ASSERT_NO_FATAL_FAILURE(OpenGroup(3));
  ASSERT_NO_FATAL_FAILURE(TouchItem(1));
  // Long enough for the message to come up; the lock, the flag and the holder are then checked to
  // be as they were before the touch.
  Run(1.0);
  EXPECT_TRUE(Active(kMessagePopUp));
  EXPECT_FALSE(GameData::UnlockedHeartsFlowers[1]);
  EXPECT_TRUE(ChildImage(Strip()->GetChild(1), 1)->enabled());
  EXPECT_TRUE(Placed(Holder()).empty());
}

TEST_F(DecorationsMenuTest, ANewDecorationBecomesTheActiveOneAboveTheOthersAndBelowTheHoldersTopFour) {
  Open();
  ASSERT_NO_FATAL_FAILURE(ToDecorating());
  ASSERT_NO_FATAL_FAILURE(OpenGroup(progress::kGroupFruitsCakes));
  std::vector<GameObject*> placed;
  for (int n = 0; n < 12; ++n) {
    // Alternates between items 0 and 2, both unlocked from the start, so the same item is placed
    // six times: a repeated touch has to add another copy, not move the first.
    ASSERT_NO_FATAL_FAILURE(TouchItem(2 * (n % 2)));
    // Just longer than the half-second input block; with a shorter wait the next touch would be
    // lost.
    Run(0.55);
    const auto now = Placed(Holder());
    ASSERT_EQ(now.size(), placed.size() + 1);
    // Finds the one object that was not there before, wherever it stands among the children. The
    // size check above guarantees that there is one, so the search result may be dereferenced.
    GameObject* fresh = *std::find_if(now.begin(), now.end(), [&](GameObject* o) {
      return std::find(placed.begin(), placed.end(), o) == placed.end();
    });
    SCOPED_TRACE("decoration " + std::to_string(n + 1));
    // On top of the ones before, under the bow, the toys, the sparkles and the tool.
    EXPECT_EQ(fresh->SiblingIndex(), Holder()->ChildCount() - 5);
    const char* top[] = {"Bow", "ToysHolder", "PlacedSparkles", "DecorationTransform"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Holder()->GetChild(Holder()->ChildCount() - 4 + k)->Name(), top[k]);
    EXPECT_EQ(Tool().ActiveDecoration.Get(), fresh);
    // The active decoration lies at z -1 and the others at 0, so making a new one active has to
    // put the former one back.
    EXPECT_FLOAT_EQ(WorldZ(fresh), -1.0f);
    for (GameObject* old : placed) EXPECT_FLOAT_EQ(WorldZ(old), 0.0f);
    EXPECT_FLOAT_EQ(fresh->Rect().size.x, Tool().startSizeDelta.x - 20);
    EXPECT_FLOAT_EQ(fresh->Rect().size.y, Tool().startSizeDelta.y - 20);
    EXPECT_FLOAT_EQ(fresh->transform.rotation, 0.0f);
    const engine::Vec2 at = fresh->Rect().anchoredPosition;
    // The place is spread around the holder's middle, so only its distance is checked, with a
    // thousandth of a unit for rounding.
    EXPECT_LE(std::hypot(at.x, at.y), DecorationsMenuScript::kStickDecorationSpread + 1e-3f);
    EXPECT_EQ(fresh->GetComponent<engine::UiImage>()->sprite, Menu().FruitsCakes[static_cast<size_t>(2 * (n % 2))]);
    EXPECT_EQ(fresh->layer, "Decoration");
    ASSERT_EQ(Menu().decorationsGroup1.size(), placed.size() + 1);
    EXPECT_EQ(Menu().decorationsGroup1.back().Get(), fresh->GetComponent<engine::CircleCollider2D>());
    placed.push_back(fresh);
  }
  EXPECT_TRUE(Menu().decorationsGroup2.empty());
}

TEST_F(DecorationsMenuTest, ANewToyStandsAboveTheOtherToysNearTheToysPlace) {
  Open();
  ASSERT_NO_FATAL_FAILURE(ToDecorating());
  ToPageTwo();
  ASSERT_NO_FATAL_FAILURE(OpenGroup(progress::kGroupToys));
  for (int n = 0; n < 8; ++n) {
    ASSERT_NO_FATAL_FAILURE(TouchItem(0));
    Run(0.55);
    // Nothing but toys lives in this holder, so the child count is the number of toys and the
    // newest one is child n. The candy's holder is different: there the new decoration goes below
    // four fixed children.
    ASSERT_EQ(Toys()->ChildCount(), n + 1);
    GameObject* toy = Toys()->GetChild(n);
    EXPECT_EQ(Tool().ActiveDecoration.Get(), toy);
    EXPECT_FLOAT_EQ(WorldZ(toy), -1.0f);
    // Looking at the toy just before is enough: the older ones were checked in their own round.
    if (n > 0) {
      EXPECT_FLOAT_EQ(WorldZ(Toys()->GetChild(n - 1)), 0.0f);
    }
    const engine::Vec2 at = toy->Rect().anchoredPosition;
    EXPECT_LE(std::hypot(at.x, at.y), DecorationsMenuScript::kToySpread + 1e-3f);
    EXPECT_EQ(Menu().decorationsGroup2.back().Get(), toy->GetComponent<engine::CircleCollider2D>());
  }
  EXPECT_TRUE(Menu().decorationsGroup1.empty());
}

// ---- Bag, bow and background ----

TEST_F(DecorationsMenuTest, TheBagAndTheBowCrossFadeAndTheBackgroundChangesAtOnce) {
  Open();
  ASSERT_NO_FATAL_FAILURE(ToDecorating());
  ToPageTwo();
  // At the scene's start the bag and the bow are clear.
  EXPECT_FLOAT_EQ(Menu().CottonBag->color.a, 0.0f);
  EXPECT_FLOAT_EQ(Menu().Bow->color.a, 0.0f);

  struct Case {
    const char* name;
    int group;
    int item;
    double swapAfter;  // seconds until the new picture is on
    double inAfter;    // seconds from then until it is fully shown
  };
  // The times follow from the two speeds: a full fade out at 5 per second takes 0.2 s, a fade in
  // at 2 per second 0.5 s. The order matters: the first item of each pair finds a clear image and
  // swaps at once, the second needs the first fully shown to have something to fade out.
  const Case cases[] = {
      {"the first bag: at once, then in at 2 per second", 4, 0, 0, 0.5},
      {"another bag: out at 5 per second first", 4, 2, 0.2, 0.5},
      {"the first bow", 5, 0, 0, 0.5},
      {"another bow", 5, 2, 0.2, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenGroup(c.group));
    engine::UiImage& image = c.group == 4 ? *Menu().CottonBag.Get() : *Menu().Bow.Get();
    const engine::TexturePtr want = Menu().FullPicture(c.group, c.item);
    ASSERT_NE(want, Menu().GroupItems(c.group)[static_cast<size_t>(c.item)]) << "shown at full size, not the button's";
    ASSERT_NO_FATAL_FAILURE(TouchItem(c.item));
    const double touched = engine::Time::Now() - 1.0 / 60.0;  // the tap's press frame
    double swapped = -1, shown = -1;
    float halfwayOut = -1, halfwayIn = -1;
    // 90 frames are 1.5 s, about twice the longest expected change of 0.7 s, so a fade that never
    // ends fails the checks below and does not hang the test.
    for (int f = 0; f < 90 && shown < 0; ++f) {
      game->Frames(1);
      const double t = engine::Time::Now();
      if (swapped < 0 && image.sprite == want) swapped = t;
      // Sampled 0.1 s after the touch when the old picture fades out first: 1 - 5 x 0.1 = 0.5.
      // With no fade out the sample is taken but not checked.
      if (halfwayOut < 0 && t - touched >= c.swapAfter / 2) halfwayOut = image.color.a;
      // A quarter of a second into the fade in, where 2 x 0.25 = 0.5. The tiny allowance keeps
      // rounding in the summed frame times from pushing the sample one frame on.
      if (swapped >= 0 && halfwayIn < 0 && t - swapped >= 0.25 - 1e-6) halfwayIn = image.color.a;
      if (swapped >= 0 && image.color.a >= 1) shown = t;
    }
    ASSERT_GE(swapped, 0);
    ASSERT_GE(shown, 0);
    // 0.04 s is a little over two frames, room for the swap and the end of a fade to be seen on
    // the frame after they fall due.
    EXPECT_NEAR(swapped - touched, c.swapAfter, 0.04);
    EXPECT_NEAR(shown - swapped, c.inAfter, 0.04);
    if (c.swapAfter > 0) {
      EXPECT_NEAR(halfwayOut, 0.5f, 0.1f) << "out at 5 per second";
    }
    EXPECT_NEAR(halfwayIn, 0.5f, 0.1f) << "in at 2 per second";
    EXPECT_EQ(image.color.r, 1.0f);
    EXPECT_EQ(image.color.a, 1.0f);
    // The first bag is fully shown after about 0.5 s, just as the input block ends; the extra wait
    // makes sure the next tap is taken.
    Run(0.3);
  }

  // A second bag while the first still fades in takes over where it had got to.
  ASSERT_NO_FATAL_FAILURE(OpenGroup(4));
  ASSERT_NO_FATAL_FAILURE(TouchItem(0));
  // 0.55 s is past the input block yet inside the cross-fade: 0.2 s went on fading the old bag
  // out, and 0.35 s of fading in at 2 per second gives about 0.7. The two asserts below make sure
  // that the moment was hit.
  Run(0.55);
  const float midway = Menu().CottonBag->color.a;
  ASSERT_GT(midway, 0.2f);
  ASSERT_LT(midway, 0.95f);
  ASSERT_NO_FATAL_FAILURE(TouchItem(2));
  // Read straight after the touch: the fade out starts from the present value, with no jump to
  // fully shown first.
  EXPECT_LT(Menu().CottonBag->color.a, midway) << "out again from where it had got to";
  Run(1.0);
  EXPECT_EQ(Menu().CottonBag->sprite, Menu().FullPicture(4, 2));
  EXPECT_FLOAT_EQ(Menu().CottonBag->color.a, 1.0f);

  // The background: the big picture, at once, over the workshop's own backdrop.
  ASSERT_NO_FATAL_FAILURE(OpenGroup(7));
  ASSERT_NO_FATAL_FAILURE(TouchItem(2));
  // No time is run between the touch and this check, which is what shows that the background has
  // no cross-fade.
  EXPECT_EQ(Menu().Background->sprite, Menu().FullPicture(7, 2));
  EXPECT_EQ(Menu().Background->gameObject()->Name(), "Backdrop");
  EXPECT_GT(Menu().Background->sprite->Width(), Menu().BackgroundSpites[2]->Width());
}

// ---- Pages ----

TEST_F(DecorationsMenuTest, APageSwitchLeavesOnlyThatPagesDecorationsPickableAndNoneActive) {
  Open();
  ASSERT_NO_FATAL_FAILURE(ToDecorating());
  ASSERT_NO_FATAL_FAILURE(OpenGroup(1));
  for (int i : {0, 2}) {
    ASSERT_NO_FATAL_FAILURE(TouchItem(i));
    Run(0.55);
  }
  ToPageTwo();
  ASSERT_NO_FATAL_FAILURE(OpenGroup(6));
  for (int i : {0, 2}) {
    ASSERT_NO_FATAL_FAILURE(TouchItem(i));
    Run(0.55);
  }
  // The colliders' switches as a list, so that one comparison covers both the number of
  // decorations and the state of each.
  const auto enabled = [](const std::vector<engine::Ref<engine::CircleCollider2D>>& list) {
    std::vector<bool> out;
    for (const auto& c : list) out.push_back(c->enabled());
    return out;
  };
  struct Case {
    const char* name;
    bool next;  // Next from page 1, else Back from page 2
    int page;
  };
  // From page 2 (a toy active, the tool shown) back to 1, and on to 2 again.
  for (const Case c : {Case{"back to page 1", false, 1}, Case{"on to page 2", true, 2}}) {
    SCOPED_TRACE(c.name);
    for (const auto* list : {&Menu().decorationsGroup1, &Menu().decorationsGroup2}) {
      // Hands each decoration the tool by hand, as if it were being worked on. Otherwise the check
      // that the page switch takes it away could pass on pointers that were never set.
      for (const auto& col : *list) col->gameObject()->GetComponent<Decoration>()->decorationTransform = &Tool();
    }
    GameObject* active = Tool().ActiveDecoration.Get();
    const float toolAlpha = Tool().group->alpha;
    // Needed on the way to page 2, because the switch before cleared the active one. It is taken
    // from the page being left: the candy's list when going on to page 2, the toys' list when
    // going back.
    if (!active) {
      // A decoration of this page made active by hand, as a press would.
      active = (c.page == 2 ? Menu().decorationsGroup1 : Menu().decorationsGroup2).front()->gameObject();
      Tool().ActiveDecoration = active;
      active->transform.position.z = -1;
    }
    c.next ? G().ButtonNextClicked() : G().ButtonBackClicked();
    EXPECT_EQ(Menu().MenuNo, c.page);
    // Each list holds the two decorations placed above, so both must match the page: on page 1 the
    // candy's colliders are on and the toys' off, on page 2 the other way round.
    EXPECT_EQ(enabled(Menu().decorationsGroup1), std::vector<bool>(2, c.page == 1));
    EXPECT_EQ(enabled(Menu().decorationsGroup2), std::vector<bool>(2, c.page == 2));
    for (const auto* list : {&Menu().decorationsGroup1, &Menu().decorationsGroup2}) {
      for (const auto& col : *list) EXPECT_FALSE(col->gameObject()->GetComponent<Decoration>()->decorationTransform);
    }
    EXPECT_FALSE(Tool().ActiveDecoration);
    EXPECT_FLOAT_EQ(WorldZ(active), 0.0f);
    EXPECT_FLOAT_EQ(Tool().group->alpha, toolAlpha) << "the tool's own look is left as it is";
    // Groups count from 1, so 0 stands for no group selected.
    EXPECT_EQ(Menu().selectedGroup, 0);
    EXPECT_FALSE(Menu().SelectedGroupButton);
    EXPECT_FALSE(Menu().bTopMenuVisible);
    // The selection is cleared in the click itself, but the header and the group buttons change
    // with the animation, so they are looked at only after it.
    Run(1.05);
    EXPECT_FALSE(Active(kHeaderPath)) << "the strip went with the old page";
    for (int g = 1; g <= progress::kDecorationGroupCount; ++g) {
      EXPECT_EQ(Menu().GroupButton(g)->sprite, Menu().buttonOffSprite) << "group " << g;
      EXPECT_EQ(Active(GroupPath(g)), progress::DecorationGroupPage(g) == c.page) << "group " << g;
    }
  }
}

TEST_F(DecorationsMenuTest, AGroupButtonLightsUpAndOpensOrSwapsTheStrip) {
  Open();
  ASSERT_NO_FATAL_FAILURE(ToDecorating());
  EXPECT_FALSE(Active(kHeaderPath));
  struct Case {
    int group;
    const char* state;
  };
  // The first click finds no strip and opens one; the second swaps it for another group. The third
  // clicks the group already shown, which still plays the swap and leaves its button lit.
  for (const Case c : {Case{2, "ShowDecorationsTop"}, Case{3, "HideAndShowDecorationsTop"}, Case{3, "HideAndShowDecorationsTop"}}) {
    SCOPED_TRACE(c.group);
    const int clicks = Started("ButtonClick");
    ASSERT_TRUE(game->Tap(GroupPath(c.group), nullptr));
    EXPECT_EQ(Started("ButtonClick"), clicks + 1);
    EXPECT_TRUE(Menu().animDecorations->IsInState(c.state));
    EXPECT_TRUE(Menu().bTopMenuVisible);
    for (int g = 1; g <= 3; ++g) {
      EXPECT_EQ(Menu().GroupButton(g)->sprite, g == c.group ? Menu().buttonOnSprite : Menu().buttonOffSprite);
    }
    Run(0.6);
    EXPECT_TRUE(Active(kHeaderPath));
    // Compares addresses, not contents: the menu's items have to be the group's own list, and a
    // copy with equal pictures would fail.
    EXPECT_EQ(Menu().items.data(), Menu().GroupItems(c.group).data());
  }
}

// ---- Scroll arrows ----

TEST_F(DecorationsMenuTest, AHeldArrowScrollsTheWholeStripInAThirdOfASecondPerHiddenButton) {
  Open();
  ASSERT_NO_FATAL_FAILURE(ToDecorating());
  ToPageTwo();
  const std::string arrows = std::string(kHeaderPath) + "/TopMenu/Button";
  for (int group : {progress::kGroupBows, progress::kGroupToys}) {
    const int n = progress::DecorationGroupSize(group);
    SCOPED_TRACE("a strip of " + std::to_string(n));
    ASSERT_NO_FATAL_FAILURE(OpenGroup(group));
    const auto at = app::ScreenCentreOf(arrows + "Right", nullptr);
    ASSERT_TRUE(at);
    const int clicks = Started("ButtonClick");
    // Press leaves the finger down; the runs that follow are the time the arrow is held, until
    // Release.
    Press(*at);
    EXPECT_EQ(Started("ButtonClick"), clicks + 1);
    EXPECT_FLOAT_EQ(Menu().speedSubMenu, 3.0f / static_cast<float>(n - 3));
    const double across = (n - 3) / 3.0;
    Run(across / 2);
    EXPECT_NEAR(Menu().scrollRect->HorizontalNormalizedPosition(), 0.5, 0.03);
    Run(across / 2 + 1.0);  // held past the end: it stays there
    EXPECT_FLOAT_EQ(Menu().scrollRect->HorizontalNormalizedPosition(), 1.0f);
    Release();
    EXPECT_EQ(Menu().scrollMenu, "");
    const auto left = app::ScreenCentreOf(arrows + "Left", nullptr);
    ASSERT_TRUE(left);
    Press(*left);
    Run(0.2);
    Release();
    const float stopped = Menu().scrollRect->HorizontalNormalizedPosition();
    // 0.2 s to the left from the far end: 1 - 0.2 x 0.6 = 0.88 for the bows and about 0.95 for the
    // toys.
    EXPECT_NEAR(stopped, 1.0 - 0.2 * 3.0 / (n - 3), 0.03);
    Run(0.5);
    EXPECT_FLOAT_EQ(Menu().scrollRect->HorizontalNormalizedPosition(), stopped) << "let go, it stops";
  }
}

// With "larger buttons" on, a press a little outside a scroll arrow or a group button still takes
// it; off, the same press lands on the panel around it, as it always has.
TEST_F(DecorationsMenuTest, LargerButtonsTakePressesJustOutsideTheArrowsAndGroupButtonsOnlyWhenOn) {
  using larger_targets::JustOutside;
  using larger_targets::NameOf;
  using larger_targets::Taker;
  // `side` is the direction from the target's middle, {1, 0} for right and {0, -1} for the
  // opposite of {0, 1}, and `units` is how far past that edge the press lands.
  struct Case {
    int page;
    std::string path;
    engine::Vec2 side;
    float units;  ///< beyond the picture's edge
  };
  const std::string arrows = std::string(kHeaderPath) + "/TopMenu/Button";
  const Case cases[] = {
      {1, arrows + "Right", {1, 0}, 10},  {1, arrows + "Left", {-1, 0}, 10}, {1, arrows + "Right", {0, 1}, 25},
      {1, arrows + "Left", {0, -1}, 20},  {1, GroupPath(1), {0, -1}, 25},    {1, GroupPath(2), {0, 1}, 25},
      {1, GroupPath(2), {1, 0}, 25},      {2, arrows + "Left", {0, 1}, 25},  {2, GroupPath(5), {1, 0}, 10},
      {2, GroupPath(7), {0, -1}, 25},
  };
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "larger buttons" : "as always");
    Open(false, [&] { progress::SetOption(progress::ParentOption::LargeTargets, on); });
    ASSERT_NO_FATAL_FAILURE(ToDecorating());
    for (int page : {1, 2}) {
      if (page == 2) ToPageTwo();
      ASSERT_NO_FATAL_FAILURE(OpenGroup(page == 1 ? progress::kGroupPearls : progress::kGroupToys));
      for (const Case& c : cases) {
        if (c.page != page) continue;
        SCOPED_TRACE(c.path + " " + std::to_string(c.side.x) + "," + std::to_string(c.side.y));
        engine::GameObject* target = engine::Find(c.path);
        ASSERT_NE(target, nullptr);
        // Checked with the option on and off: if something else covered the button, the press
        // beside it would prove nothing.
        EXPECT_EQ(Taker(JustOutside(target, {0, 0}, 0)), target) << "its middle";
        engine::GameObject* taker = Taker(JustOutside(target, c.side, c.units));
        // One check for both settings: with the option on the target must take the press, with it
        // off it must not.
        EXPECT_EQ(taker == target, on) << NameOf(taker);
      }
    }
    // Between two neighbours on the busier page, neither takes the press.
    engine::GameObject* between = Taker(JustOutside(engine::Find(GroupPath(5)), {1, 0}, 25));
    EXPECT_NE(between, engine::Find(GroupPath(5)));
    EXPECT_NE(between, engine::Find(GroupPath(6)));
    game.reset();
  }
}

// ---- Unlocks ----

TEST_F(DecorationsMenuTest, AWatchedVideoUnlocksTheItemForGoodInEveryGroup) {
  const std::filesystem::path data = std::filesystem::path(testing::TempDir()) / "decorations-menu-unlocks";
  // A folder left by an earlier run would hold the unlocks already, and the items meant to be
  // locked would open without a video.
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  // Set before the first Open and left in place for the second, so both games use the same saved
  // data.
  headlessOptions.dataDir = data;
  struct Case {
    int group;
    int item;
    float scroll;       // where the strip is scrolled to, so the item shows
    // The unlocked item numbers in rising order, joined by semicolons. For the 8 bows, 0, 2, 4 and
    // 6 are open from the start, and unlocking 7 gives "0;2;4;6;7".
    const char* saved;  // "Data<group>" afterwards
  };
  const Case cases[] = {
      {1, 1, 0, "0;1;2;4;6;8;10;12;14"},
      {2, 15, 1, "0;2;4;6;8;10;12;14;15"},
      {3, 23, 1, "0;2;4;6;8;10;12;14;16;18;20;22;23"},
      {4, 1, 0, "0;1;2;4;6;8;10;12;14"},
      {5, 7, 1, "0;2;4;6;7"},
      {6, 15, 1, "0;2;4;6;8;10;12;14;15"},
      {7, 1, 0, "0;1;2;4;6;8;10;12;14"},
  };
  Open(true);
  ASSERT_NO_FATAL_FAILURE(ToDecorating());
  for (const Case& c : cases) {
    SCOPED_TRACE("group " + std::to_string(c.group));
    // Once is enough: the cases are in group order, so from group 4 on they are all on page two.
    if (c.group == 4) ToPageTwo();
    ASSERT_NO_FATAL_FAILURE(OpenGroup(c.group));
    // Scrolled to the item, as a child would, and touched.
    Menu().scrollRect->SetHorizontalNormalizedPosition(c.scroll);
    // One frame for the new scroll position to reach the buttons before the tap looks for the
    // item's place.
    game->Frames(1);
    second->SetReady("rewardedVideo", true);
    const size_t shows = second->Shows().size();
    ASSERT_NO_FATAL_FAILURE(TouchItem(c.item));
    EXPECT_EQ(Menu().decorationToUnlock, c.item);
    ASSERT_EQ(second->Shows().size(), shows + 1);
    Run(0.6);
    EXPECT_TRUE(ChildImage(Strip()->GetChild(c.item), 1)->enabled()) << "locked until the video is over";
    ASSERT_TRUE(second->FinishShow(engine::ShowResult::Finished));
    game->Frames(2);
    EXPECT_TRUE(DecorationsMenuScript::GroupUnlocks(c.group)[static_cast<size_t>(c.item)]);
    EXPECT_FALSE(ChildImage(Strip()->GetChild(c.item), 1)->enabled());
    EXPECT_EQ(Pref("Data" + std::to_string(c.group)), c.saved);
    EXPECT_EQ(Menu().items.size(), static_cast<size_t>(progress::DecorationGroupSize(c.group))) << "nothing placed";
  }
  // The program ends without a word (no quit, no flush): the next run finds every unlock.
  game.reset();
  // Opened without the ad network: the unlocks have to come from the saved data alone.
  Open();
  for (const Case& c : cases) {
    EXPECT_TRUE(DecorationsMenuScript::GroupUnlocks(c.group)[static_cast<size_t>(c.item)]) << "group " << c.group;
    EXPECT_EQ(Pref("Data" + std::to_string(c.group)), c.saved);
  }
  // The game ends before its data folder is deleted from under it.
  game.reset();
  std::filesystem::remove_all(data);
}

TEST_F(DecorationsMenuTest, ARewardWithNoGroupShownUnlocksTheItemItWasAskedFor) {
  Open(true);
  ASSERT_NO_FATAL_FAILURE(ToDecorating());
  ASSERT_NO_FATAL_FAILURE(OpenGroup(2));
  second->SetReady("rewardedVideo", true);
  ASSERT_NO_FATAL_FAILURE(TouchItem(1));
  Run(0.6);
  // The menu clears its selected group here while the video is still open. The reward therefore
  // has to go by the group remembered from the touch, group 2, and not by the present selection.
  G().ButtonNextClicked();  // the page changes under the video: no group is selected now
  ASSERT_EQ(Menu().selectedGroup, 0);
  ASSERT_TRUE(second->FinishShow(engine::ShowResult::Finished));
  game->Frames(2);
  EXPECT_TRUE(GameData::UnlockedFruitsCakes[1]);
  EXPECT_EQ(Pref("Data2"), "0;1;2;4;6;8;10;12;14");
  // The reward must not end up with another group: group 1 has had no unlock, so its key is still
  // unwritten.
  EXPECT_EQ(Pref("Data1"), "<absent>");
}

}  // namespace
}  // namespace workshop_test

namespace workshop_test {
namespace {

// The big pictures a touch may show next are asked for ahead: each unlocked bag, bow and
// background as its group opens, and an item the moment its video unlocks it; the groups placed
// with their buttons' own pictures ask for nothing.
TEST_F(DecorationsMenuTest, TheBigPicturesAChildCanChooseNextAreStartedWhenTheirGroupOpens) {
  Open(true);
  ASSERT_NO_FATAL_FAILURE(ToDecorating());
  std::vector<std::pair<int, int>> asked;
  // Puts a recorder in place of the menu's hook, so the requests can be compared as pairs of group
  // and item, in the order they were made.
  Menu().PrepareFullPicture = [&](int group, int index) { asked.emplace_back(group, index); };
  // The items unlocked from the start are the even ones: evens(5, 8) gives the pairs (5,0), (5,2),
  // (5,4) and (5,6).
  auto evens = [](int group, int count) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < count; i += 2) out.emplace_back(group, i);
    return out;
  };
  struct Case {
    int group;
    std::vector<std::pair<int, int>> asked;
  };
  const Case cases[] = {{1, {}}, {3, {}}, {4, evens(4, 16)}, {5, evens(5, 8)}, {6, {}}, {7, evens(7, 16)}};
  for (const Case& c : cases) {
    SCOPED_TRACE("group " + std::to_string(c.group));
    if (c.group == 4) ToPageTwo();
    asked.clear();
    ASSERT_NO_FATAL_FAILURE(OpenGroup(c.group));
    EXPECT_EQ(asked, c.asked);
  }
  asked.clear();
  second->SetReady("rewardedVideo", true);
  // Group 7 is still open from the last case, so this is its second background, which is locked.
  ASSERT_NO_FATAL_FAILURE(TouchItem(1));
  Run(0.6);
  EXPECT_TRUE(asked.empty()) << "nothing before the video is watched";
  ASSERT_TRUE(second->FinishShow(engine::ShowResult::Finished));
  game->Frames(2);
  // Just the item that was unlocked: the rest of the group was asked for when it opened and is not
  // asked for again.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{7, 1}}));
}

}  // namespace
}  // namespace workshop_test
