// The decorations menu and what stands around the finished candy.
//
// The menu lies along the bottom of the screen, anchored there, so taller phones keep it at the
// bottom edge and tablets centre it: the bottom menu ("UIFooterHolder1") with the group buttons of
// one page, and above it the strip of items ("UIHeaderHolder/TopMenu"), which slides up from behind
// the bottom menu. The strip's buttons show 150 x 100 units of content, drawn 1.6 times larger, so
// each is a big target (240 x 160 on the reference screen) and about three and a half are seen at
// once; the arrows on its ends scroll it while they are held.
#include "game/scenes/decorations_menu_content.hpp"

#include <string>

#include "engine/anim/builder.hpp"
#include "engine/particles/particles.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/pointer_trigger.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/decoration/decorations_menu_script.hpp"
#include "game/progress/item_counts.hpp"
#include "game/scenes/button_look.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/scenes/workshop_catalog.hpp"

namespace scenes {
namespace {

namespace wc = workshop_catalog;
using engine::ClipBuilder;
using engine::ControllerBuilder;
using engine::Ease;
using engine::GameObject;
using engine::UiImage;
using engine::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 0};

// Where new toys stand, around the candy's lower half.
constexpr Vec2 kToysPlace{0, -100};

// The bottom menu and the strip, canvas units from the bottom edge.
constexpr Vec2 kFooterSize{1060, 300};
constexpr float kFooterShownY = 12, kFooterHiddenY = -380;
constexpr Vec2 kStripSize{1060, 200};
constexpr float kStripShownY = 296, kStripHiddenY = 110;
constexpr float kStripScale = 1.6f;
// The strip's viewport, in its own (scaled) units: a little over three buttons wide.
constexpr Vec2 kViewport{506, 106};
// With the "larger buttons" option: how far the strip's arrows take touches beyond their picture
// (outwards, and up and down), and the group buttons up and down.
constexpr Vec2 kArrowMargin{40, 30};
constexpr float kGroupButtonMarginY = 40;
// Item buttons waiting in the pool: enough for the largest group.
constexpr int kPooledButtons = 24;

GameObject* Empty(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                  Vec2 pivot = {0.5f, 0.5f}) {
  GameObject* o = engine::CreateObject(name, parent);
  Place(o, anchor, position, size, pivot);
  return o;
}

UiImage* Pic(GameObject* parent, const std::string& name, const PictureSpec& spec, Vec2 position, Vec2 size) {
  GameObject* o = MakeImage(parent, name, Picture(spec), kCentre, position, size);
  return o->GetComponent<UiImage>();
}

// ---- The menu's animations ----

engine::ControllerPtr MenuController() {
  const std::string footer = "UIFooterHolder1";
  const std::string page1 = footer + "/Decorations1", page2 = footer + "/Decorations2";
  const std::string header = "UIHeaderHolder", strip = "UIHeaderHolder/TopMenu";

  // Before decorating: everything below the screen.
  ClipBuilder idle("Idle", 0);
  idle.Set(footer, "anchoredPosition.y", kFooterHiddenY);
  idle.Set(page1, "active", 1).Set(page2, "active", 0).Set(header, "active", 0);

  // The bottom menu rises with page 1.
  ClipBuilder arrive("ShowDecorationsBottom", 0.6f);
  arrive.Track(footer, "anchoredPosition.y").Key(0, kFooterHiddenY).Key(0.6f, kFooterShownY, Ease::OutBack).Done();
  arrive.Track(page1, "active").KeyInt(0, 1).Done();
  arrive.Track(page2, "active").KeyInt(0, 0).Done();
  arrive.Track(header, "active").KeyInt(0, 0).Done();

  // A page switch: the bottom menu dips below the edge, the pages swap out of sight and it comes
  // back up. The strip (whatever it showed) fades as the menu dips and is put away.
  auto pageSwitch = [&](const char* name, int page) {
    ClipBuilder c(name, 0.75f);
    c.Track(footer, "anchoredPosition.y")
        .Key(0, kFooterShownY)
        .Key(0.3f, kFooterHiddenY, Ease::In)
        .Key(0.75f, kFooterShownY, Ease::OutBack)
        .Done();
    c.Track(page1, "active").KeyInt(0, page == 1 ? 0 : 1).KeyInt(0.3f, page == 1 ? 1 : 0).Done();
    c.Track(page2, "active").KeyInt(0, page == 2 ? 0 : 1).KeyInt(0.3f, page == 2 ? 1 : 0).Done();
    c.Track(header, "alpha").Key(0, 1).Key(0.2f, 0).Done();
    c.Track(header, "active").KeyInt(0, 1).KeyInt(0.3f, 0).Done();
    return c.Build();
  };

  // The strip slides up from behind the bottom menu, filled while it is out of sight.
  ClipBuilder top("ShowDecorationsTop", 0.4f);
  top.Track(header, "active").KeyInt(0, 1).Done();
  top.Track(header, "alpha").Key(0, 1).Done();
  top.Track(strip, "anchoredPosition.y").Key(0, kStripHiddenY).Key(0.4f, kStripShownY, Ease::OutBack).Done();
  top.Track(strip, "alpha").Key(0, 0).Key(0.15f, 1).Done();
  top.Track(strip, "interactable").KeyInt(0, 1).Done();
  top.Event(0, "CreateDecorations");

  // Another group while the strip is up: it drops, takes the new items and comes back.
  ClipBuilder swap("HideAndShowDecorationsTop", 0.55f);
  swap.Track(header, "active").KeyInt(0, 1).Done();
  swap.Track(header, "alpha").Key(0, 1).Done();
  swap.Track(strip, "anchoredPosition.y")
      .Key(0, kStripShownY)
      .Key(0.15f, kStripHiddenY, Ease::In)
      .Key(0.55f, kStripShownY, Ease::OutBack)
      .Done();
  swap.Track(strip, "alpha").Key(0, 1).Key(0.15f, 0).Key(0.3f, 1).Done();
  swap.Track(strip, "interactable").KeyInt(0, 0).KeyInt(0.15f, 1).Done();
  swap.Event(0.15f, "CreateDecorations");

  return ControllerBuilder()
      .State("Idle", idle.Build())
      .State("ShowDecorationsBottom", arrive.Build())
      .State("ShowDecorationsBottom1", pageSwitch("ShowDecorationsBottom1", 1))
      .State("ShowDecorationsBottom2", pageSwitch("ShowDecorationsBottom2", 2))
      .State("ShowDecorationsTop", top.Build())
      .State("HideAndShowDecorationsTop", swap.Build())
      .Build();
}

// ---- The parts ----

void BuildGroupButtons(GameObject* footer, GameObject* menuObject, engine::TexturePtr off) {
  GameObject* pages[2] = {Empty(footer, "Decorations1", kCentre, {0, 0}, kFooterSize),
                          Empty(footer, "Decorations2", kCentre, {0, 0}, kFooterSize)};
  for (int group = 1; group <= progress::kDecorationGroupCount; ++group) {
    const int page = progress::DecorationGroupPage(group);
    const int first = page == 1 ? progress::kGroupPearls : progress::kGroupCottonBags;
    const int count = page == 1 ? 3 : 4;
    const float spacing = page == 1 ? 300.0f : 250.0f;
    const float x = (static_cast<float>(group - first) - 0.5f * static_cast<float>(count - 1)) * spacing;
    GameObject* o = Empty(pages[page - 1], "ButtonDecoration" + std::to_string(group), kCentre, {x, 4}, {200, 200});
    auto* face = AddImage(o, off);
    auto* button = o->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->AddTarget(menuObject, "ButtonDecorationsGroupClicked", std::to_string(group));
    AddPressFeedback(o);
    Pic(o, "Icon", wc::DecorationGroupIcon(group), {0, 4}, {150, 150});
    // Wider by under half the gap to the next button, taller up to the panel's edges.
    WidenHitArea(button, {(spacing - 200) * 0.5f - 10, kGroupButtonMarginY});
  }
}

/// One item button of the strip: the slot (its own picture), the item (child 0), the lock (child 1).
GameObject* MakeItemButton(GameObject* parent, int n) {
  GameObject* o = Empty(parent, "ItemButton" + std::to_string(n), {0, 1}, {0, 0}, {150, 100});
  auto* slot = AddImage(o, Picture(wc::ItemSlot()));
  auto* button = o->AddComponent<engine::Button>();
  button->targetGraphic = slot;
  AddPressFeedback(o);
  MakeImage(o, "Item", nullptr, kCentre, {0, 2}, {86, 86})->GetComponent<UiImage>()->preserveAspect = true;
  Pic(o, "Lock", wc::Lock(), {46, -24}, {48, 48});
  return o;
}

void BuildStrip(GameObject* menuObject, DecorationsMenuScript& menu) {
  GameObject* header = engine::CreateObject("UIHeaderHolder", menuObject);
  Stretch(header);
  header->AddComponent<engine::GroupFader>();
  GameObject* strip = Empty(header, "TopMenu", kBottom, {0, kStripHiddenY}, kStripSize, {0.5f, 0});
  strip->AddComponent<engine::GroupFader>()->alpha = 0;
  AddImage(strip, Picture(wc::TopMenuPanel()))->raycastTarget = true;  // presses between items stop here

  GameObject* view = Empty(strip, "ScrollView", kCentre, {0, 4}, kViewport);
  view->transform.scale = {kStripScale, kStripScale, 1};
  AddImage(view, nullptr, {1, 1, 1, 0});  // the gaps between buttons take drags too
  auto* scroll = view->AddComponent<engine::ScrollView>();
  scroll->vertical = false;
  scroll->clipChildren = true;
  scroll->movementType = engine::ScrollView::MovementType::Elastic;
  GameObject* content = Empty(view, "DecorationsButtonsHolder", {0, 0.5f}, {0, 0},
                              {DecorationsMenuScript::kItemButtonWidth, DecorationsMenuScript::kItemButtonHeight},
                              {0, 0.5f});
  auto* grid = content->AddComponent<engine::GridLayout>();
  grid->cellSize = {DecorationsMenuScript::kItemButtonWidth, DecorationsMenuScript::kItemButtonHeight};
  grid->constraint = engine::GridLayout::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  scroll->content = content;

  for (int right = 0; right < 2; ++right) {
    GameObject* arrow = Empty(strip, right ? "ButtonRight" : "ButtonLeft", kCentre, {right ? 468.0f : -468.0f, 4},
                              {120, 120});
    AddImage(arrow, Picture(wc::ScrollArrow(right != 0)));
    // The arrow almost touches the strip's window on its inner side: it grows outwards and
    // within the strip's height only.
    const float outwards = right ? kArrowMargin.x : -kArrowMargin.x;
    WidenHitArea(arrow, {kArrowMargin.x * 0.5f, kArrowMargin.y}, {outwards * 0.5f, 0});
    auto* trigger = arrow->AddComponent<engine::PointerTrigger>();
    trigger->onDown.push_back({engine::Ref<GameObject>(menuObject), "ButtonPointerDown", right ? "MoveRight" : "MoveLeft"});
    trigger->onUp.push_back({engine::Ref<GameObject>(menuObject), "ButtonPointerUp", std::nullopt});
  }

  GameObject* pool = engine::CreateObject("HiddenButtonsHolder", menuObject);
  Place(pool, kBottom, {0, -400}, {150, 100});
  for (int i = 0; i < kPooledButtons; ++i) MakeItemButton(pool, i + 1);
  pool->SetActive(false);

  menu.DecorationsButtonsHolder = content;
  menu.HiddenButtonsHolder = pool;
  menu.scrollRect = scroll;
}

}  // namespace

CandySurroundings BuildCandySurroundings(GameObject* candyArea) {
  CandySurroundings around;
  // The bag stands behind the candy with its neck where the stick leaves the cotton.
  GameObject* bag = Empty(candyArea, "CottonBag", kCentre, wc::kCottonBagNeck, wc::kCottonBagUnits, {0.5f, 0});
  around.cottonBag = AddImage(bag, nullptr, {1, 1, 1, 0});
  around.cottonBag->raycastTarget = false;
  around.cottonBag->preserveAspect = true;

  GameObject* holder = engine::CreateObject("DecorationsHolder", candyArea);
  Stretch(holder);
  around.holder = holder;
  GameObject* bow = Empty(holder, "Bow", kCentre, wc::kBowKnot, wc::kBowUnits);
  around.bow = AddImage(bow, nullptr, {1, 1, 1, 0});
  around.bow->raycastTarget = false;
  around.bow->preserveAspect = true;
  around.toys = Empty(holder, "ToysHolder", kCentre, kToysPlace, {600, 600});

  // A puff of sparkles where a new decoration lands.
  GameObject* fx = Empty(holder, "PlacedSparkles", kCentre, {0, 0}, {10, 10});
  auto* ps = fx->AddComponent<engine::ParticleSystem>();
  ps->raycastTarget = false;
  ps->sprite = Picture(wc::Sparkle());
  ps->blend = engine::BlendMode::Additive;
  ps->rate = 0;
  ps->shape = engine::ParticleSystem::Shape::Circle;
  ps->shapeRadius = 40;
  ps->spread = 360;
  ps->speedMin = 80;
  ps->speedMax = 220;
  ps->damping = 2;
  ps->lifetimeMin = 0.4f;
  ps->lifetimeMax = 0.7f;
  ps->startSize = 44;
  ps->endSize = 6;
  ps->fadeOut = 0.3f;
  ps->startColor = {1, 0.95f, 0.75f, 1};
  return around;
}

DecorationsMenuScript* BuildDecorationsMenu(GameObject* canvas, const CandySurroundings& around, UiImage* background) {
  GameObject* o = engine::CreateObject("DecorationsMenu", canvas);
  Stretch(o);
  auto* menu = o->AddComponent<DecorationsMenuScript>();
  menu->buttonOnSprite = Picture(wc::GroupButton(true));
  menu->buttonOffSprite = Picture(wc::GroupButton(false));

  BuildStrip(o, *menu);
  GameObject* footer = Empty(o, "UIFooterHolder1", kBottom, {0, kFooterHiddenY}, kFooterSize, {0.5f, 0});
  AddImage(footer, Picture(wc::MenuPanel()));
  BuildGroupButtons(footer, o, menu->buttonOffSprite);

  std::vector<engine::TexturePtr>* arrays[progress::kDecorationGroupCount] = {
      &menu->Pearls, &menu->FruitsCakes, &menu->HeartsFlowers, &menu->CottonBagSpites,
      &menu->BowSpites, &menu->ToysSpites, &menu->BackgroundSpites};
  for (int group = 1; group <= progress::kDecorationGroupCount; ++group) {
    for (int i = 0; i < progress::DecorationGroupSize(group); ++i) {
      arrays[group - 1]->push_back(PictureWhenDrawn(wc::DecorationItem(group, i)));
    }
  }
  // The big pictures are started on workers when the child opens their group, and taken at the
  // first draw after the touch that chooses one.
  menu->FullPicture = [](int group, int index) { return PictureWhenDrawn(wc::DecorationFull(group, index)); };
  menu->PrepareFullPicture = [](int group, int index) {
    if (engine::Assets::DrawsPixels()) StartPreparingPictures({wc::DecorationFull(group, index)});
  };
  menu->ForgetPreparedPictures = [] { ForgetStartedPictures(wc::DecorationFullPictures()); };
  menu->Background = background;
  menu->CottonBag = around.cottonBag;
  menu->Bow = around.bow;
  menu->ToysHolder = around.toys;
  menu->StickDecorationsHolder = around.holder;
  if (GameObject* fx = around.holder->Find("PlacedSparkles")) menu->psDecorationPlaced = fx->GetComponent<engine::ParticleSystem>();
  o->AddComponent<engine::Animator>(MenuController());
  return menu;
}

}  // namespace scenes
