// The workshop scene "Gameplay": four screens (shapes, sticks, flavours, the machine), the cotton
// stick, the presentation layers, the navigation buttons and the decorations menu.
//
// Everything the player plays with is anchored at the canvas's centre, because the main camera's
// world (one unit = 192 canvas units, origin at the screen's centre) carries the bowl, the stick's
// places and the presentation targets: on a taller or wider screen the play stays where the
// world is, and only the backdrop and the corner buttons reach further out.
#include "game/scenes/workshop_content.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/builder.hpp"
#include "engine/particles/particles.hpp"
#include "engine/physics/collider.hpp"
#include "engine/runtime.hpp"
#include "game/decoration/decoration_transform.hpp"
#include "game/decoration/decorations_menu_script.hpp"
#include "game/progress/item_counts.hpp"
#include "game/progress/parent_options.hpp"
#include "game/scenes/button_look.hpp"
#include "game/scenes/capture_content.hpp"
#include "game/scenes/decoration_tool_content.hpp"
#include "game/scenes/decorations_menu_content.hpp"
#include "game/scenes/popups_content.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/scenes/workshop_catalog.hpp"
#include "game/workshop/animation_events.hpp"
#include "game/workshop/cotton_stick.hpp"
#include "game/workshop/gameplay.hpp"

namespace scenes {
namespace {

namespace wc = workshop_catalog;
using engine::Animator;
using engine::ClipBuilder;
using engine::Color;
using engine::ControllerBuilder;
using engine::Ease;
using engine::GameObject;
using engine::ParticleSystem;
using engine::UiImage;
using engine::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kUnitsPerWorld = 192;  // the main camera's canvas units per world unit

GameObject* Empty(GameObject* parent, const std::string& name, Vec2 position = {0, 0}, Vec2 size = {100, 100}) {
  GameObject* o = engine::CreateObject(name, parent);
  Place(o, kCentre, position, size);
  return o;
}
GameObject* Layer(GameObject* parent, const std::string& name) {
  GameObject* o = engine::CreateObject(name, parent);
  Stretch(o);
  return o;
}
UiImage* Pic(GameObject* parent, const std::string& name, const PictureSpec& spec, Vec2 position, Vec2 size,
             Color color = {1, 1, 1, 1}) {
  GameObject* o = MakeImage(parent, name, Picture(spec), kCentre, position, size);
  auto* image = o->GetComponent<UiImage>();
  image->color = color;
  return image;
}
/// A transparent picture that takes the item's touches.
void HitArea(GameObject* o) {
  auto* image = o->AddComponent<UiImage>();
  image->color = {1, 1, 1, 0};
}
/// The shop's wall behind a screen, so a screen that fades in covers the one before it.
void Wall(GameObject* parent) {
  GameObject* wall = Layer(parent, "Wall");
  AddImage(wall, Picture(wc::Backdrop()))->raycastTarget = false;
}
std::string Num(const char* base, int n) { return std::string(base) + std::to_string(n); }

ParticleSystem* Sparkles(GameObject* parent, const std::string& name, Vec2 position, Color colour, float rate) {
  GameObject* o = Empty(parent, name, position, {10, 10});
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->raycastTarget = false;
  ps->sprite = Picture(wc::Sparkle());
  ps->blend = engine::BlendMode::Additive;
  ps->rate = rate * progress::ParticleShare();
  ps->shape = ParticleSystem::Shape::Circle;
  ps->shapeRadius = 130;
  ps->lifetimeMin = 0.6f;
  ps->lifetimeMax = 1.2f;
  ps->speedMin = 20;
  ps->speedMax = 70;
  ps->spread = 360;
  ps->startSize = 46;
  ps->endSize = 8;
  ps->sizeVariation = 0.5f;
  ps->fadeIn = 0.2f;
  ps->fadeOut = 0.5f;
  ps->startColor = colour;
  ps->randomStartRotation = true;
  ps->rotationSpeedMin = -90;
  ps->rotationSpeedMax = 90;
  return ps;
}

// ---- Shape screen ----

void BuildShapeScreen(GameObject* canvas, Gameplay& game, GameObject* cam) {
  const engine::Ease arrive = progress::ArrivalEase();  // a calm stop with reduced motion
  GameObject* root = Layer(canvas, "ShapeScreen");
  GameObject* shelf = Layer(root, "ShapeShelf");
  Wall(shelf);
  GameObject* buttons = Layer(shelf, "ShapeButtons");
  Pic(buttons, "Stage", wc::Shelf(), {0, -620}, {1040, 60});
  const Vec2 places[4] = {{-255, 300}, {255, 300}, {-255, -260}, {255, -260}};
  ClipBuilder arrival("ChooseShapeScreenArrival", 1.3f);
  for (int n = 1; n <= progress::kShapeCount; ++n) {
    GameObject* item = Empty(buttons, Num("ShapeButton", n), places[n - 1], {400, 400});
    HitArea(item);
    auto* button = item->AddComponent<engine::Button>();
    button->AddTarget(cam, "ButtonChooseShapeClicked", std::to_string(n));
    AddPressFeedback(item);
    GameObject* holder = Empty(item, "ShapeHolder1", {0, 0}, {400, 400});
    Pic(holder, "Plate", wc::ShapePlate(), {0, 0}, {360, 360});
    Pic(holder, "ShapeIcon", wc::CandyShape(n, false), {0, 10}, {290, 290}, {1.0f, 0.80f, 0.90f, 1});
    const float t0 = 0.12f * static_cast<float>(n - 1);
    const std::string path = "ShapeButtons/" + item->Name() + "/ShapeHolder1";
    arrival.Track(path, "scale").Key(0, 0).Key(t0, 0).Key(t0 + 0.55f, 1, arrive).Done();
  }
  arrival.Track("ShapeButtons/Stage", "color.a").Key(0, 0).Key(0.4f, 1).Done();
  auto* sparkles = Sparkles(buttons, "ParticlesSelectShape", {0, 0}, {1, 0.95f, 0.7f, 1}, 40);
  sparkles->space = ParticleSystem::Space::World;
  sparkles->gameObject()->SetActive(false);
  game.ParticlesSelectShape = sparkles;
  auto controller = ControllerBuilder().State("ChooseShapeScreenArrival", arrival.Build()).Build();
  game.AnimMiniGames[0] = shelf->AddComponent<Animator>(controller);
}

// ---- Stick screen ----

engine::ControllerPtr ItemBodyController(const char* trigger) {
  ClipBuilder idle("Idle", 0);
  ClipBuilder selected("Selected", 0.9f);
  selected.Track("Glow", "color.a").Key(0, 0).Key(0.15f, 1).Key(0.9f, 0.6f).Done();
  selected.Track("Glow", "scale").Key(0, 0.6f).Key(0.3f, 1.15f, Ease::OutBack).Key(0.9f, 1.0f).Done();
  return ControllerBuilder()
      .State("Idle", idle.Build())
      .State("Selected", selected.Build())
      .Transition("Idle", "Selected")
      .WhenTrigger(trigger)
      .Build();
}

void BuildStickScreen(GameObject* canvas, Gameplay& game, GameObject* cam) {
  const engine::Ease arrive = progress::ArrivalEase();  // a calm stop with reduced motion
  GameObject* root = Layer(canvas, "StickScreen");
  GameObject* shelf = Layer(root, "StickShelf");
  shelf->AddComponent<engine::GroupFader>();
  GameObject* boards = Layer(shelf, "Shelves");
  Wall(boards);
  Pic(boards, "Upper", wc::Shelf(), {0, -15}, {1040, 60});
  Pic(boards, "Lower", wc::Shelf(), {0, -705}, {1040, 60});
  ClipBuilder arrival("StickScreenArrival", 1.4f);
  arrival.Track("", "alpha").Key(0, 0).Key(0.25f, 1).Done();
  const auto body = ItemBodyController("tStickSelected");
  for (int n = 1; n <= progress::kStickCount; ++n) {
    const int row = (n - 1) / 6, col = (n - 1) % 6;
    const Vec2 place{-425.0f + 170.0f * static_cast<float>(col), row == 0 ? 300.0f : -390.0f};
    GameObject* item = Empty(shelf, Num("Stick", n), place, {160, 600});
    HitArea(item);
    item->AddComponent<engine::Button>()->AddTarget(cam, "ButtonChooseStickClicked", std::to_string(n));
    AddPressFeedback(item);
    GameObject* b = Empty(item, "Body", {0, 0}, {160, 600});
    Pic(b, "Shadow", wc::Stick(n), {10, -8}, {80, 560}, {0.25f, 0.1f, 0.3f, 0.25f});
    Pic(b, "Glow", wc::Sparkle(), {0, 0}, {300, 300}, {1, 1, 0.8f, 0});
    Empty(b, "Spare1");
    Empty(b, "Spare2");
    Pic(b, "StickPicture", wc::Stick(n), {0, 0}, {80, 560});
    Pic(b, "Lock", wc::Lock(), {0, 40}, {130, 130});
    b->AddComponent<Animator>(body);
    // The upper shelf's sticks drop in from above, the lower shelf's rise from below, so no
    // stick passes over another on its way (a tap meant for one never lands on another).
    const float t0 = 0.06f * static_cast<float>(n - 1);
    const float from = place.y + (row == 0 ? 1500.0f : -1500.0f);
    arrival.Track(item->Name(), "anchoredPosition.y")
        .Key(0, from)
        .Key(t0, from)
        .Key(t0 + 0.6f, place.y, arrive)
        .Done();
  }
  auto controller = ControllerBuilder().State("StickScreenArrival", arrival.Build()).Build();
  auto* anim = shelf->AddComponent<Animator>(controller);
  anim->SetEnabled(false);
  game.AnimMiniGames[1] = anim;
}

// ---- Flavour screen ----

void BuildFlavorScreen(GameObject* canvas, Gameplay& game, GameObject* cam) {
  const engine::Ease arrive = progress::ArrivalEase();  // a calm stop with reduced motion
  GameObject* root = Layer(canvas, "FlavorScreen");
  GameObject* shelf = Layer(root, "FlavorShelf");
  shelf->AddComponent<engine::GroupFader>();
  const float rows[3] = {395, -5, -400};
  GameObject* boards = Layer(shelf, "Shelves");
  Wall(boards);
  for (int r = 0; r < 3; ++r) Pic(boards, Num("Board", r + 1), wc::Shelf(), {0, rows[r] - 178}, {1040, 60});
  ClipBuilder arrival("FlavorScreenArrival", 1.5f);
  arrival.Track("", "alpha").Key(0, 0).Key(0.25f, 1).Done();
  const auto body = ItemBodyController("tFlavorSelected");
  for (int n = 1; n <= progress::kFlavorCount; ++n) {
    const int row = (n - 1) / 4, col = (n - 1) % 4;
    const Vec2 place{-390.0f + 260.0f * static_cast<float>(col), rows[row]};
    GameObject* item = Empty(shelf, Num("Flavor", n), place, {250, 340});
    HitArea(item);
    item->AddComponent<engine::Button>()->AddTarget(cam, "ButtonChooseFlavorClicked", std::to_string(n));
    AddPressFeedback(item);
    GameObject* b = Empty(item, "Body", {0, 0}, {250, 340});
    Pic(b, "Glow", wc::Sparkle(), {0, 0}, {420, 420}, {1, 1, 0.85f, 0});
    Pic(b, "JarBack", wc::JarBack(), {0, 0}, {240, 320});
    Pic(b, "FlavorCream", wc::Cream(n), {0, -45}, {200, 200});
    Pic(b, "JarFront", wc::JarFront(), {0, 0}, {240, 320});
    Pic(b, "Label", wc::Label(n), {0, -25}, {200, 90});
    Pic(b, "Text", wc::FlavorIcon(n), {0, -25}, {100, 100});
    Pic(b, "Lid", wc::JarLid(n), {0, 140}, {200, 70});
    // The jar's sparkles carry the flavour's colour, which the machine's sugar and the cotton
    // take on: a little lighter than the jar's sugar, as spun sugar is.
    const Color full = wc::FlavorColour(n);
    const Color colour{full.r + (1 - full.r) * 0.3f, full.g + (1 - full.g) * 0.3f, full.b + (1 - full.b) * 0.3f, 1};
    auto* ps = Sparkles(b, "Particle System", {0, 20}, colour, 5);
    ps->shapeRadius = 110;
    if (n == 4) ps->colorMode = ParticleSystem::ColorMode::RainbowOverLife;
    auto* inner = Sparkles(ps->gameObject(), "Glints", {0, 0}, {1, 1, 1, 1}, 3);
    inner->startSize = 24;
    Pic(b, "Lock", wc::Lock(), {70, -110}, {120, 120});
    b->AddComponent<Animator>(body);
    const float t0 = 0.05f * static_cast<float>(n - 1);
    arrival.Track(item->Name() + "/Body", "scale").Key(0, 0).Key(t0, 0).Key(t0 + 0.5f, 1, arrive).Done();
  }
  auto controller = ControllerBuilder().State("FlavorScreenArrival", arrival.Build()).Build();
  auto* anim = shelf->AddComponent<Animator>(controller);
  anim->SetEnabled(false);
  game.AnimMiniGames[2] = anim;
  // The whole screen slides away when the machine comes in.
  ClipBuilder shown("Shown", 0);
  ClipBuilder hide("HideGame", 0.6f);
  hide.Track("FlavorShelf", "anchoredPosition.y").Key(0, 0).Key(0.6f, 2000, Ease::In).Done();
  root->AddComponent<Animator>(ControllerBuilder()
                                   .State("Shown", shown.Build())
                                   .State("HideGame", hide.Build())
                                   .Transition("Shown", "HideGame")
                                   .WhenTrigger("tHideGame")
                                   .Build());
}

// ---- The machine ----

// Where the machine's parts sit, from the canvas's centre. The bowl's inside matches the box the
// stick's head is kept in (x -1.7..0.9, y -3.3..-2.5 world units).
constexpr float kBowlX = -77;
constexpr float kBowlY = -560;
constexpr Vec2 kJarRest{330, 250};
constexpr Vec2 kJarPour{80, -250};
constexpr Vec2 kButtonPlace{230, -815};

engine::ControllerPtr MachineController() {
  const engine::Ease arrive = progress::ArrivalEase();  // a calm stop with reduced motion
  // The machine rises from below, the jar comes in, tips its sugar into the bowl and goes back.
  ClipBuilder arrival("GameplayArrivalAnimation", 6.5f);
  arrival.Track("Frame", "anchoredPosition.y").Key(0, -1100).Key(1.1f, 0, arrive).Done();
  arrival.Track("Jar", "anchoredPosition.x").Key(0, 900).Key(1.2f, 900).Key(2.0f, kJarRest.x, arrive).Key(2.6f, kJarRest.x).Key(3.2f, kJarPour.x, Ease::InOut).Key(5.4f, kJarPour.x).Key(6.1f, kJarRest.x, Ease::InOut).Done();
  arrival.Track("Jar", "anchoredPosition.y").Key(0, kJarRest.y).Key(2.6f, kJarRest.y).Key(3.2f, kJarPour.y, Ease::InOut).Key(5.4f, kJarPour.y).Key(6.1f, kJarRest.y, Ease::InOut).Done();
  arrival.Track("Jar", "rotation").Key(0, 0).Key(2.8f, 0).Key(3.4f, 125, Ease::InOut).Key(5.2f, 125).Key(5.9f, 0, Ease::InOut).Done();
  arrival.Track("Frame/Sugar", "color.a").Key(0, 0).Key(3.5f, 0).Key(5.0f, 1).Done();
  arrival.Track("Frame/Sugar", "scale").Key(0, 0.3f).Key(3.5f, 0.3f).Key(5.2f, 1, arrive).Done();
  arrival.Track("Hand", "active").KeyInt(0, 0).Done();
  arrival.Event(3.3f, "StartParticles");
  arrival.Event(6.4f, "InsertFlavorAnimationFinished");

  // The pointing hand taps the start button three times.
  ClipBuilder tutorial("MachineTutorial", 3.2f);
  tutorial.Track("Hand", "active").KeyInt(0, 1).KeyInt(3.1f, 0).Done();
  tutorial.Track("Hand", "color.a").Key(0, 0).Key(0.3f, 1).Key(2.8f, 1).Key(3.1f, 0).Done();
  {
    auto y = tutorial.Track("Hand", "anchoredPosition.y");
    auto s = tutorial.Track("Frame/ButtonMachineOn/Face", "scale");
    for (int i = 0; i < 3; ++i) {
      const float t = 0.3f + 0.9f * static_cast<float>(i);
      y.Key(t, kButtonPlace.y + 70).Key(t + 0.35f, kButtonPlace.y + 15, Ease::InOut).Key(t + 0.8f, kButtonPlace.y + 70, Ease::InOut);
      s.Key(t + 0.3f, 1).Key(t + 0.4f, 0.88f).Key(t + 0.6f, 1, Ease::OutBack);
    }
  }

  // The button goes down, the bowl shakes and spins up, cotton gathers in it.
  ClipBuilder scaleUp("ScaleUp", 1.8f);
  scaleUp.Track("Hand", "active").KeyInt(0, 0).Done();
  scaleUp.Track("Frame/ButtonMachineOn/Face", "scale").Key(0, 1).Key(0.12f, 0.82f).Key(0.5f, 1, Ease::OutBack).Done();
  // Once pressed, the button stays dimmed: the machine is on and the button has done its job.
  for (const char* channel : {"color.r", "color.g", "color.b"}) {
    scaleUp.Track("Frame/ButtonMachineOn/Face", channel).Key(0, 1).Key(0.3f, 0.62f).Done();
  }
  scaleUp.Track("Frame", "rotation").Key(0.2f, 0).Key(0.3f, -1.5f).Key(0.4f, 1.5f).Key(0.5f, -1.0f).Key(0.6f, 1.0f).Key(0.7f, 0).Done();
  scaleUp.Track("Frame/Cotton/Haze", "color.a").Key(0, 0).Key(1.2f, 0.9f).Done();
  for (int i = 0; i < progress::kCottonPuffCount; ++i) {
    const float t0 = 0.4f + 0.15f * static_cast<float>(i);
    scaleUp.Track("Frame/Cotton/" + Num("Puff", i + 1), "scale").Key(0, 0).Key(t0, 0).Key(t0 + 0.5f, 1, Ease::OutBack).Done();
  }
  scaleUp.Event(1.6f, "MachineStartingAnimationFinished");

  // While it runs, the cotton in the bowl swirls.
  ClipBuilder running("Running", 4.0f);
  running.Loop();
  for (int i = 0; i < progress::kCottonPuffCount; ++i) {
    const float dir = i % 2 == 0 ? 1.0f : -1.0f;
    running.Track("Frame/Cotton/" + Num("Puff", i + 1), "rotation").Key(0, 0).Key(4.0f, dir * 360).Done();
    running.Track("Frame/Cotton/" + Num("Puff", i + 1), "scale")
        .Key(0, 1)
        .Key(1.0f + 0.2f * static_cast<float>(i % 3), 1.08f, Ease::InOut)
        .Key(4.0f, 1, Ease::InOut)
        .Done();
  }

  // Done: the cotton is on the stick; the bowl empties and the machine goes away.
  ClipBuilder finished("AddCottonFinished", 2.2f);
  for (int i = 0; i < progress::kCottonPuffCount; ++i) {
    finished.Track("Frame/Cotton/" + Num("Puff", i + 1), "scale").Key(0, 1).Key(0.6f, 0, Ease::In).Done();
  }
  finished.Track("Frame/Cotton/Haze", "color.a").Key(0, 0.9f).Key(0.6f, 0).Done();
  finished.Track("Frame", "anchoredPosition.y").Key(0, 0).Key(1.0f, 0).Key(2.0f, -1300, Ease::In).Done();
  finished.Track("Jar", "anchoredPosition.x").Key(0, kJarRest.x).Key(1.0f, kJarRest.x).Key(1.8f, 1000, Ease::In).Done();

  return ControllerBuilder()
      .State("GameplayArrivalAnimation", arrival.Build())
      .State("MachineTutorial", tutorial.Build())
      .State("ScaleUp", scaleUp.Build())
      .State("Running", running.Build())
      .State("AddCottonFinished", finished.Build())
      .Transition("ScaleUp", "Running")
      .AtEnd()
      .Build();
}

void BuildMachineScreen(GameObject* canvas, Gameplay& game, GameObject* cam) {
  GameObject* root = Layer(canvas, "MachineScreen");
  GameObject* holder = Layer(root, "MachineHolder");
  GameObject* machine = Layer(holder, "Machine");
  GameObject* frame = Layer(machine, "Frame");
  Pic(frame, "Body", wc::MachineBody(), {kBowlX, -795}, wc::kMachineBodyUnits);
  Pic(frame, "BowlBack", wc::BowlBack(), {kBowlX, kBowlY}, {820, 300});
  UiImage* sugar = Pic(frame, "Sugar", wc::Sugar(), {kBowlX, kBowlY - 26}, {200, 140});
  game.CottonSpriteSugar = sugar;
  GameObject* cotton = Layer(frame, "Cotton");
  const Vec2 puffs[progress::kCottonPuffCount] = {{-300, -540}, {-170, -500}, {-40, -530}, {90, -495},
                                        {200, -545}, {-230, -590}, {120, -600}};
  game.CottonImages.clear();
  for (int i = 0; i < progress::kCottonPuffCount; ++i) {
    UiImage* puff = Pic(cotton, Num("Puff", i + 1), wc::CottonPuff(i, false), {kBowlX + puffs[i].x + 77, puffs[i].y},
                        {240, 240});
    puff->gameObject()->transform.scale = {0, 0, 1};
    game.CottonImages.emplace_back(puff);
    game.WhiteCottonSprites.push_back(Picture(wc::CottonPuff(i, false)));
    game.MagicCottonSprites.push_back(Picture(wc::CottonPuff(i, true)));
  }
  UiImage* haze = Pic(cotton, "Haze", wc::CottonHaze(), {kBowlX, kBowlY - 20}, {700, 220}, {1, 1, 1, 0});
  game.CottonImages.emplace_back(haze);
  Pic(frame, "BowlFront", wc::BowlFront(), {kBowlX, kBowlY - 95}, {820, 200});
  // The little shelf the jar stands on before and after it pours.
  Pic(frame, "JarShelf", wc::Shelf(), {kJarRest.x, kJarRest.y - 166}, {320, 44});

  // The start button: pressed once, it starts the machine; it and its round hit area start off.
  GameObject* button = Empty(frame, "ButtonMachineOn", kButtonPlace, {200, 200});
  HitArea(button);
  auto* press = button->AddComponent<engine::Button>();
  press->AddTarget(cam, "ButtonMachineOnClicked");
  press->SetEnabled(false);
  auto* circle = button->AddComponent<engine::CircleCollider2D>();
  circle->radius = 100;
  circle->SetEnabled(false);
  Pic(button, "Face", wc::StartButton(), {0, 0}, {200, 200});
  game.ButtonMachineOn = press;

  // The flavour's jar, dressed for the chosen flavour when it is picked.
  GameObject* jar = Empty(machine, "Jar", {900, kJarRest.y}, {240, 320});
  Pic(jar, "JarBack", wc::JarBack(), {0, 0}, {240, 320});
  GameObject* creamHolder = Empty(jar, "CreamHolder", {0, 0}, {240, 320});
  game.FlavorCream = Pic(creamHolder, "FlavorCream", wc::Cream(1), {0, -45}, {200, 200});
  Pic(jar, "JarFront", wc::JarFront(), {0, 0}, {240, 320});
  game.JarLabel = Pic(jar, "Label", wc::Label(1), {0, -25}, {200, 90});
  game.JarText = Pic(jar, "Text", wc::FlavorIcon(1), {0, -25}, {100, 100});
  // Sugar pours out of the jar's mouth while it is tipped.
  auto makePour = [&](GameObject* parent, const std::string& name) {
    GameObject* o = Empty(parent, name, {0, 150}, {10, 10});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->raycastTarget = false;
    ps->playOnEnable = false;
    ps->loop = false;
    ps->duration = 2.2f;
    ps->rate = 70;
    ps->shape = ParticleSystem::Shape::Circle;
    ps->shapeRadius = 40;
    ps->space = ParticleSystem::Space::World;
    ps->direction = 90;  // out of the jar's mouth, wherever the jar is tipped
    ps->spread = 30;
    ps->speedMin = 120;
    ps->speedMax = 260;
    ps->gravity = {0, -900};
    ps->lifetimeMin = 0.5f;
    ps->lifetimeMax = 0.8f;
    ps->startSize = 22;
    ps->endSize = 12;
    ps->sizeVariation = 0.5f;
    ps->fadeOut = 0.3f;
    return ps;
  };
  auto* pour = makePour(creamHolder, "PSFlavor");
  pour->startColor = wc::FlavorColour(1);
  game.PSFlavor = pour;
  Pic(jar, "Lid", wc::JarLid(1), {0, 140}, {200, 70});

  // The hand points down at the button from above (the picture points up-left; its fingertip is
  // the pivot, so turning it round leaves the fingertip on the button).
  GameObject* hand = Empty(machine, "Hand", {kButtonPlace.x, kButtonPlace.y + 70}, {220, 220});
  auto* handImage = AddImage(hand, Picture(wc::Hand()));
  handImage->raycastTarget = false;
  hand->Rect().pivot = {0.22f, 0.9f};
  hand->transform.rotation = 180;
  hand->SetActive(false);

  machine->AddComponent<AnimationEvents>();
  game.AnimMiniGames[3] = machine->AddComponent<Animator>(MachineController());

  // Off the screen: where the plain pouring is put away for the magic flavour, and where the
  // rainbow one waits.
  GameObject* away = Empty(root, "psHolder", {900, kJarRest.y}, {10, 10});
  away->SetActive(false);
  game.psHolder = away;
  auto* magic = makePour(away, "PSFlavorMagic");
  magic->colorMode = ParticleSystem::ColorMode::RainbowOverLife;
  magic->rainbowSaturation = 0.7f;
  game.PSFlavorMagic = magic;
}

// ---- The cotton stick ----

engine::ControllerPtr StickController() {
  ClipBuilder idle("Default", 0);
  idle.Set("Hand", "active", 0);
  idle.Set("AddCottonImage", "color.a", 0);
  ClipBuilder tutorial("tutorial", 3.0f);
  tutorial.Track("Hand", "active").KeyInt(0, 1).KeyInt(2.95f, 0).Done();
  tutorial.Track("Hand", "color.a").Key(0, 0).Key(0.3f, 1).Key(2.6f, 1).Key(2.95f, 0).Done();
  tutorial.Track("Hand", "anchoredPosition.x")
      .Key(0, 20)
      .Key(0.8f, -130, Ease::InOut)
      .Key(1.6f, 150, Ease::InOut)
      .Key(2.4f, 20, Ease::InOut)
      .Done();
  tutorial.Track("AddCottonImage", "color.a").Key(0, 0).Done();
  tutorial.Event(3.0f, "TutorialCottonStickAnimationFinished");
  ClipBuilder winding("Winding", 0.7f);
  winding.Loop();
  winding.Track("AddCottonImage", "color.a").Key(0, 0.95f).Done();
  winding.Track("AddCottonImage", "rotation").Key(0, 0).Key(0.7f, -360).Done();
  winding.Track("Hand", "active").KeyInt(0, 0).Done();
  ClipBuilder finished("AddCottonFinished", 0.5f);
  finished.Track("AddCottonImage", "color.a").Key(0, 0.95f).Key(0.4f, 0).Done();
  finished.Track("Hand", "active").KeyInt(0, 0).Done();
  return ControllerBuilder()
      .State("Default", idle.Build())
      .State("tutorial", tutorial.Build())
      .State("Winding", winding.Build())
      .State("AddCottonFinished", finished.Build())
      .Transition("Default", "Winding")
      .WhenBool("AddCotton", true)
      .Transition("Winding", "Default")
      .WhenBool("AddCotton", false)
      .Transition("tutorial", "Default")
      .AtEnd()
      .Build();
}

// The stick's shape on the screen: its head (where the cotton winds) is 200 units above its
// middle, so a finger on the stick's lower half keeps the head in the bowl.
constexpr float kHeadAbove = 200;

void BuildStickArea(GameObject* canvas, Gameplay& game, CandySurroundings* around) {
  GameObject* area = Layer(canvas, "CandyArea");
  GameObject* holder = Layer(area, "StickHolder");
  GameObject* stickObject = Empty(holder, "CottonStick", {kBowlX, kBowlY + 40 - kHeadAbove}, {80, 560});
  auto* stick = stickObject->AddComponent<CottonStick>();
  Pic(stickObject, "StickImage", wc::Stick(1), {0, 0}, {80, 560});
  UiImage* shape = Pic(stickObject, "CottonShape", wc::CandyShape(1, false), {0, kHeadAbove}, {600, 600});
  shape->gameObject()->Rect().pivot = {0.5f, 0.22f};
  shape->gameObject()->transform.scale = {0.3f, 0.3f, 0.3f};
  shape->SetEnabled(false);
  stick->CottonShape = shape;
  UiImage* strand = Pic(stickObject, "AddCottonImage", wc::Strand(), {0, kHeadAbove}, {260, 260}, {1, 1, 1, 0});
  stick->AddCottonImage = strand;
  // The stick's lower part in front of the cotton, so the candy sits on the stick.
  UiImage* front = Pic(stickObject, "StickFront", wc::Stick(1), {0, 0}, {80, 560});
  front->filled = true;
  front->fillMethod = UiImage::FillMethod::Vertical;
  front->fillAmount = 0.45f;
  stick->AddCottonTarget = Empty(stickObject, "AddCottonTarget", {0, kHeadAbove}, {10, 10});
  GameObject* grip = Empty(stickObject, "Stick", {0, -20}, {240, 640});
  auto* box = grip->AddComponent<engine::BoxCollider2D>();
  box->size = {240, 640};
  box->SetEnabled(false);
  GameObject* hand = Empty(stickObject, "Hand", {20, 20}, {220, 220});
  hand->Rect().pivot = {0.22f, 0.9f};
  AddImage(hand, Picture(wc::Hand()))->raycastTarget = false;
  hand->SetActive(false);
  stick->animCottonStick = stickObject->AddComponent<Animator>(StickController());
  game.cottonStick = stick;

  *around = BuildCandySurroundings(area);
  // The candy's outlines for the decorations, one per shape, and the second page's box. The
  // finished candy's picture has the stick's head at its pivot, kHeadAbove over the stick's end.
  GameObject* edges = Layer(area, "ShapeEdges");
  const Vec2 head{CottonStick::kEndX * kUnitsPerWorld, CottonStick::kEndY * kUnitsPerWorld + kHeadAbove};
  const auto made = decoration_tool::BuildEdges(edges, head);
  for (size_t i = 0; i < made.size(); ++i) game.shapeEdgeColliders[i] = made[i];
}

// ---- Decorations menu and navigation ----

void BuildDecorating(GameObject* canvas, Gameplay& game, const CandySurroundings& around, UiImage* background) {
  DecorationsMenuScript* menu = BuildDecorationsMenu(canvas, around, background);
  // The tool comes last in the decorations' holder, above the bow, the toys and the sparkles.
  DecorationTransform* tool = decoration_tool::BuildTool(around.holder, menu);
  menu->decorationTransform = tool;
  menu->prefabDecotation = decoration_tool::BuildTemplate(canvas);
  game.decorationsMenu = menu;
  game.decorationTransform = tool;
}

void BuildNavigation(GameObject* canvas, Gameplay& game, GameObject* cam) {
  const Vec2 size{200, 200};
  game.ButtonHome = MakeButton(canvas, "ButtonHome", Picture(wc::HomeButton()), {0, 1}, {150, -150}, size, cam,
                               "btnHomeClicked")->gameObject();
  game.ButtonReplay = MakeButton(canvas, "ButtonReplay", Picture(wc::ReplayButton()), {0, 1}, {380, -150}, size, cam,
                                 "ButtonReplayClicked")->gameObject();
  game.ButtonBack = MakeButton(canvas, "ButtonBack", Picture(wc::BackButton()), {1, 1}, {-380, -150}, size, cam,
                               "ButtonBackClicked")->gameObject();
  game.ButtonNext = MakeButton(canvas, "ButtonNext", Picture(wc::NextButton()), {1, 1}, {-150, -150}, size, cam,
                               "ButtonNextClicked")->gameObject();
  // Neighbours stand 30 units apart, so the sides widen by less than half of that.
  for (GameObject* b : {game.ButtonHome.Get(), game.ButtonReplay.Get(), game.ButtonBack.Get(), game.ButtonNext.Get()}) {
    WidenHitArea(b->GetComponent<engine::Button>(), {14, progress::kLargeTargetMargin});
  }
}

}  // namespace

void BuildGameplay() {
  std::vector<PictureSpec> pictures = wc::All();
  for (const PictureSpec& p : decoration_tool::All()) pictures.push_back(p);
  PreparePictures(pictures);
  GameObject* cam = MakeMainCamera({0.98f, 0.86f, 0.92f, 1});
  cam->GetComponent<engine::Camera>()->canvasUnitsPerUnit = kUnitsPerWorld;
  auto* game = cam->AddComponent<Gameplay>();
  for (int s = 1; s <= progress::kShapeCount; ++s) {
    game->ShapeSprites.push_back(Picture(wc::CandyShape(s, false)));
    game->ShapeSpritesMagic.push_back(Picture(wc::CandyShape(s, true)));
  }

  GameObject* canvas = MakeCanvas("Canvas", 0);
  // The backdrop is the scene's background, which the decorations menu's backgrounds replace.
  GameObject* bg = Layer(canvas, "Backdrop");
  UiImage* background = AddImage(bg, Picture(wc::Backdrop()));
  background->raycastTarget = false;

  BuildMachineScreen(canvas, *game, cam);
  CandySurroundings around;
  BuildStickArea(canvas, *game, &around);
  BuildCapture(cam, canvas, around.holder);
  BuildShapeScreen(canvas, *game, cam);
  BuildStickScreen(canvas, *game, cam);
  BuildFlavorScreen(canvas, *game, cam);

  GameObject* vignette = Layer(canvas, "Vignete");
  AddImage(vignette, Picture(wc::Vignette()))->raycastTarget = false;
  game->Vignete = vignette->AddComponent<engine::GroupFader>();
  vignette->SetActive(false);
  GameObject* presented = Layer(canvas, "SelectedItemHolder");
  auto* holderFader = presented->AddComponent<engine::GroupFader>();
  holderFader->blocksInput = false;
  game->SelectedItemHolder = holderFader;

  // The celebration when the cotton is done, over the candy's place.
  GameObject* fx = Layer(canvas, "CelebrationHolder");
  GameObject* burst = Empty(fx, "psAddCottonFinished", {0, 60}, {10, 10});
  auto* ps = burst->AddComponent<ParticleSystem>();
  ps->raycastTarget = false;
  ps->sprite = Picture(wc::Star());
  ps->loop = false;
  ps->duration = 2.0f;
  ps->rate = 0;
  ps->bursts = {{0, 70, 2, 0.35f}};
  ps->shape = ParticleSystem::Shape::Circle;
  ps->shapeRadius = 60;
  ps->spread = 360;
  ps->speedMin = 450;
  ps->speedMax = 1000;
  ps->damping = 1.6f;
  ps->gravity = {0, -700};
  ps->lifetimeMin = 1.4f;
  ps->lifetimeMax = 2.2f;
  ps->startSize = 54;
  ps->endSize = 30;
  ps->sizeVariation = 0.4f;
  ps->randomStartRotation = true;
  ps->rotationSpeedMin = -300;
  ps->rotationSpeedMax = 300;
  ps->colorMode = ParticleSystem::ColorMode::RandomFromList;
  ps->colors = {{1, 0.55f, 0.75f, 1}, {1, 0.85f, 0.35f, 1}, {0.55f, 0.85f, 1, 1}, {0.6f, 0.95f, 0.6f, 1}, {0.8f, 0.6f, 1, 1}};
  burst->SetActive(false);
  game->psAddCottonFinished = ps;

  BuildDecorating(canvas, *game, around, background);
  BuildNavigation(canvas, *game, cam);

  GameObject* popups = BuildPopUps(canvas);
  AddMenuManager(canvas, {popups->Find("PopUpMessage")});
  MakeBlockAll(canvas, true);
  // The decorations' pictures are painted on workers from now on: decorating begins some forty
  // seconds later, and the strip takes each picture when it first shows it.
  if (engine::Assets::DrawsPixels()) StartPreparingPictures(wc::DecorationItemPictures());
}

}  // namespace scenes
