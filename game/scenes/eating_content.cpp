// The eating scene "Gameplay2": the chosen background, the stick, the bag behind the candy, the
// captured candy (eaten through its mask) and toys, the bow, the wrapping with its tap-to-eat
// button, the crumbs, and the end popup.
//
// The captured pictures are screen-sized (the workshop's capture camera is the screen's size),
// so they are stretched over the whole canvas and every captured pixel falls on the screen pixel
// it was taken from; the bite mask is laid over the candy picture with the same texture
// coordinates, so it lines up on any screen shape. The chosen stick, bag and bow stand where the
// workshop keeps the finished candy, anchored at the canvas's centre as there.
#include "game/scenes/eating_content.hpp"

#include "engine/anim/builder.hpp"
#include "engine/particles/particles.hpp"
#include "engine/runtime.hpp"
#include "game/art/sounds.hpp"
#include "game/eating/gamepaly_eat_cotton.hpp"
#include "game/popups/menu.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/progress/parent_options.hpp"
#include "game/scenes/eating_catalog.hpp"
#include "game/scenes/popup_catalog.hpp"
#include "game/scenes/popups_content.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/scenes/workshop_catalog.hpp"
#include "game/workshop/cotton_stick.hpp"

namespace scenes {
namespace {

namespace ec = eating_catalog;
namespace wc = workshop_catalog;
using engine::ClipBuilder;
using engine::ControllerBuilder;
using engine::Ease;
using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};
/// One world unit of the workshop's camera in canvas units.
constexpr float kUnitsPerWorldUnit = 192;
/// The finished candy's stick in the workshop: its middle, its size; the cotton's middle.
constexpr Vec2 kStickAt{CottonStick::kEndX * kUnitsPerWorldUnit, CottonStick::kEndY * kUnitsPerWorldUnit};
constexpr Vec2 kStickUnits{80, 560};
constexpr Vec2 kCottonAt{kStickAt.x, kStickAt.y + 368};

GameObject* FullScreen(GameObject* parent, const std::string& name) {
  GameObject* o = engine::CreateObject(name, parent);
  Stretch(o);
  return o;
}

engine::UiImage* ImageAt(GameObject* parent, const std::string& name, engine::TexturePtr sprite, Vec2 at, Vec2 size,
                         Vec2 pivot = {0.5f, 0.5f}) {
  GameObject* o = engine::CreateObject(name, parent);
  Place(o, kCentre, at, size, pivot);
  engine::UiImage* image = AddImage(o, std::move(sprite));
  image->raycastTarget = false;
  return image;
}

engine::RawImage* Captured(GameObject* parent, const std::string& name) {
  GameObject* o = FullScreen(parent, name);
  auto* image = o->AddComponent<engine::RawImage>();
  image->raycastTarget = false;
  image->SetEnabled(false);
  return image;
}

engine::ControllerPtr WrappingController(float baseY) {
  const auto still = ClipBuilder("Wrapped", 0).Track("", "color.a").Key(0, 1).Done().Build();
  ClipBuilder unwrap("unwrap", 1.0f);
  unwrap.Track("", "anchoredPosition.y").Key(0, baseY).Key(0.25f, baseY - 30, Ease::InOut).Key(1.0f, baseY + 900, Ease::In).Done();
  unwrap.Track("", "scale").Key(0, 1).Key(0.25f, 1.06f, Ease::Out).Key(1.0f, 1.3f).Done();
  unwrap.Track("", "rotation").Key(0, 0).Key(0.25f, -3).Key(1.0f, 14, Ease::In).Done();
  unwrap.Track("", "color.a").Key(0, 1).Key(0.5f, 0.9f).Key(1.0f, 0, Ease::In).Done();
  return ControllerBuilder().State("Wrapped", still).State("unwrap", unwrap.Build()).Build();
}

engine::ParticleSystem* Crumbs(GameObject* canvas) {
  GameObject* o = engine::CreateObject("Crumbs", canvas);
  Place(o, {0, 0}, {0, 0}, {10, 10});
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  ps->raycastTarget = false;
  ps->sprite = Picture(ec::Crumb());
  ps->space = engine::ParticleSystem::Space::World;
  ps->playOnEnable = false;
  ps->loop = false;
  ps->rate = 0;
  ps->shape = engine::ParticleSystem::Shape::Circle;
  ps->shapeRadius = 50;
  ps->direction = 90;
  ps->spread = 160;
  ps->speedMin = 250;
  ps->speedMax = 650;
  ps->gravity = {0, -2200};
  ps->lifetimeMin = 0.5f;
  ps->lifetimeMax = 0.9f;
  ps->startSize = 42;
  ps->endSize = 26;
  ps->sizeVariation = 0.5f;
  ps->fadeOut = 0.4f;
  ps->randomStartRotation = true;
  ps->rotationSpeedMin = -400;
  ps->rotationSpeedMax = 400;
  return ps;
}

GameObject* EndMenu(GameObject* popups, GameObject* cam) {
  GameObject* body = MakePopUpFrame(popups, "EndMenu", "Yummy!");
  GameObject* panel = body->Parent()->Parent();
  // No words needed: a face licking its lips, "this candy once more" and the house.
  ImageAt(body, "Face", Picture(ec::EndFace()), {0, 60}, {ec::kEndFaceUnits, ec::kEndFaceUnits});
  const Vec2 button{ec::kEndButtonUnits, ec::kEndButtonUnits};
  engine::Button* replay = MakeButton(body, "ButtonReplay", Picture(ec::EatAgainButton()), {0.5f, 0}, {-170, 60},
                                      button, cam, "ButtonReplayClicked");
  engine::Button* home = MakeButton(body, "ButtonHome", Picture(wc::HomeButton()), {0.5f, 0}, {170, 60}, button,
                                    cam, "ButtonHomeClicked");
  // 100 units apart: each may grow by 40 towards the other, and downwards, never upwards: above
  // them lies the last of the candy, where a child's bites still land as the popup opens.
  const float m = progress::kLargeTargetMargin;
  for (engine::Button* b : {replay, home}) WidenHitArea(b->gameObject(), {m, m * 0.5f}, {0, -m * 0.5f});
  panel->AddComponent<Menu>();
  return panel;
}

}  // namespace

void BuildEating() {
  std::vector<PictureSpec> pictures = ec::All();
  for (auto& p : popup_catalog::All()) pictures.push_back(std::move(p));
  pictures.insert(pictures.end(), {wc::Backdrop(), wc::Stick(1), wc::HomeButton()});
  PreparePictures(pictures);

  GameObject* cam = MakeMainCamera({0.98f, 0.86f, 0.92f, 1});
  cam->GetComponent<engine::Camera>()->canvasUnitsPerUnit = kUnitsPerWorldUnit;
  auto* game = cam->AddComponent<GamepalyEatCotton>();
  game->BiteTex = ec::BitePattern();
  game->biteSounds = art::sounds::BiteTakes();

  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* background = FullScreen(canvas, "Background");
  game->ImageBackground = AddImage(background, Picture(wc::Backdrop()));
  game->ImageBackground.Get()->raycastTarget = false;

  GameObject* candy = FullScreen(canvas, "CandyHolder");
  // Back to front as in the workshop: the bag, the stick, the cotton, the bow, the toys.
  game->ImageCottonBag = ImageAt(candy, "CottonBag", nullptr, wc::kCottonBagNeck, wc::kCottonBagUnits, {0.5f, 0});
  game->ImageCottonBag.Get()->SetEnabled(false);
  game->ImageCottonBag.Get()->preserveAspect = true;
  game->ImageStick = ImageAt(candy, "Stick", Picture(wc::Stick(1)), kStickAt, kStickUnits);
  game->cottonImage = Captured(candy, "Cotton");
  game->ImageBow = ImageAt(candy, "Bow", nullptr, wc::kBowKnot, wc::kBowUnits);
  game->ImageBow.Get()->SetEnabled(false);
  game->ImageBow.Get()->preserveAspect = true;
  game->toysImage = Captured(candy, "Toys");

  game->crumbs = Crumbs(canvas);

  const float wrapY = kCottonAt.y - 40;
  GameObject* wrapping = engine::CreateObject("CottonWrapping", canvas);
  Place(wrapping, kCentre, {kCottonAt.x, wrapY}, ec::kWrappingUnits);
  AddImage(wrapping, Picture(ec::Wrapping()))->raycastTarget = false;
  game->animCottonWrapping = wrapping->AddComponent<engine::Animator>(WrappingController(wrapY));

  const float tap = ec::kTapToEatUnits;
  game->ButtonTapToEat = MakeButton(canvas, "ButtonTapToEat", Picture(ec::TapToEatButton()), {0.5f, 0},
                                    {300, 300}, {tap, tap}, cam, "ButtonTapToEatClicked")
                             ->gameObject();

  GameObject* popups = BuildPopUps(canvas);
  GameObject* end = EndMenu(popups, cam);
  game->EndMenu = end;
  game->menuManager = AddMenuManager(canvas, {popups->Find("PopUpMessage"), end});
  MakeBlockAll(canvas, true);
}

}  // namespace scenes
