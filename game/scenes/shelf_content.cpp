#include "game/scenes/shelf_content.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/screen.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/art/shelf_pictures.hpp"
#include "game/progress/parent_options.hpp"
#include "game/scenes/catalog.hpp"
#include "game/scenes/popup_catalog.hpp"
#include "game/scenes/popups_content.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/scenes/shelf_catalog.hpp"
#include "game/scenes/workshop_catalog.hpp"
#include "game/shelf/candy_pictures.hpp"
#include "game/shelf/shelf_scene.hpp"
#include "game/utility/scroll_rect_snap_controller.hpp"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace sc = shelf_catalog;

constexpr engine::Color kWall{0.99f, 0.90f, 0.94f, 1};
constexpr engine::Color kCardCream{1.0f, 0.98f, 0.95f, 1};
/// The cards' bottom edge, where they stand on the plank.
constexpr float kCardsBottom = sc::kCarouselY - sc::kCardUnits.y * 0.5f;

/// The whole screen in canvas units (the reference area and what a wider or taller screen adds).
Vec2 ScreenUnits() {
  const float k = PixelsPerUnit();
  return {static_cast<float>(engine::Screen::Width()) / k, static_cast<float>(engine::Screen::Height()) / k};
}
/// Where the plank's top edge is: right under the cards' feet (their frame's shadow hangs below).
constexpr float kPlankTop = kCardsBottom + sc::kCardUnits.x * art::kCandyFrameFoot;

/// One candy's card "Candy<i>/Face": the card's cream, the soft placeholder over it, the picture
/// (shown once it has loaded) and the frame over them all, which takes the swipes for the carousel.
CandyPictures::Card MakeCard(GameObject* content, int index) {
  GameObject* card = engine::CreateObject("Candy" + std::to_string(index), content);
  // Standing on its bottom edge: a card made smaller stays on the plank.
  Place(card, {0.5f, 0.5f}, {0, 0}, sc::kCardUnits, {0.5f, 0});
  GameObject* face = engine::CreateObject("Face", card);
  Stretch(face);
  // A candy kept without its background (clear around it) shows on the card's cream.
  GameObject* back = engine::CreateObject("Back", face);
  Place(back, {0.5f, 0.5f}, {0, 0}, sc::PictureUnits());
  AddImage(back, nullptr, kCardCream)->raycastTarget = false;
  GameObject* placeholder = MakeImage(face, "Placeholder", Picture(sc::Placeholder()), {0.5f, 0.5f}, {0, 0}, sc::PictureUnits());
  placeholder->GetComponent<engine::UiImage>()->raycastTarget = false;
  GameObject* picture = engine::CreateObject("Picture", face);
  Place(picture, {0.5f, 0.5f}, {0, 0}, sc::PictureUnits());
  auto* raw = picture->AddComponent<engine::RawImage>();
  raw->raycastTarget = false;
  picture->SetActive(false);
  MakeImage(face, "Frame", Picture(sc::CardFrame()), {0.5f, 0.5f}, {0, 0}, sc::kCardUnits);
  return {engine::Ref<GameObject>(placeholder), engine::Ref<engine::RawImage>(raw), engine::Ref<GameObject>(face)};
}

void BuildCarousel(GameObject* canvas, GameObject* cam, ShelfScene* scene) {
  const int n = static_cast<int>(scene->candies.size());
  GameObject* view = engine::CreateObject("Carousel", canvas);
  Place(view, {0.5f, 0.5f}, {0, sc::kCarouselY}, sc::kCardUnits);
  AddImage(view, nullptr, {1, 1, 1, 0});  // clear: takes the swipes between the cards
  // A swipe anywhere across the shelf's width moves it, not only on the cards.
  GameObject* swipe = engine::CreateObject("SwipeArea", view);
  Place(swipe, {0.5f, 0.5f}, {0, 0}, {4000, sc::kCardUnits.y});
  AddImage(swipe, nullptr, {1, 1, 1, 0});
  auto* scroll = view->AddComponent<engine::ScrollView>();
  scroll->movementType = engine::ScrollView::MovementType::Elastic;

  GameObject* content = engine::CreateObject("Content", view);
  content->SetActive(false);  // the carousel lays itself out once its cards are there
  Place(content, {0.5f, 0.5f}, {0, 0}, sc::kCardUnits);
  scroll->content = content;
  auto* grid = content->AddComponent<engine::GridLayout>();
  grid->cellSize = sc::kCardUnits;
  grid->spacing = {sc::kCardSpacing, 0};
  std::vector<CandyPictures::Card> cards;
  cards.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) cards.push_back(MakeCard(content, i));

  const Vec2 arrow{sc::kArrowUnits, sc::kArrowUnits};
  const float arrowsY = kCardsBottom - 250;
  engine::Button* back = MakeButton(canvas, "ButtonBackward", Picture(sc::Arrow(false)), {0.5f, 0.5f}, {-280, arrowsY},
                                    arrow, cam, "ButtonBackwardClicked");
  engine::Button* forward = MakeButton(canvas, "ButtonForward", Picture(sc::Arrow(true)), {0.5f, 0.5f}, {280, arrowsY},
                                       arrow, cam, "ButtonForwardClicked");

  auto* snap = content->AddComponent<ScrollRectSnapController>();
  snap->horizontalList = true;
  snap->lerpingSpeed = sc::kGlideShare;
  snap->focusedElementScale = sc::kFocusedScale;
  snap->unfocusedElementsScale = sc::kUnfocusedScale;
  snap->backwardButton = back->gameObject();
  snap->forwardButton = forward->gameObject();
  content->SetActive(true);  // laid out when the scene's objects wake; the scene opens on the newest
  scene->carousel = snap;

  const float holeUnits = sc::PictureUnits().y;
  const int large = static_cast<int>(std::ceil(holeUnits * PixelsPerUnit()));
  const int small = static_cast<int>(std::ceil(holeUnits * PixelsPerUnit() * sc::kUnfocusedScale));
  auto* pictures = view->AddComponent<CandyPictures>();
  auto load = [source = scene->source, entries = scene->candies](int i, int side) -> std::optional<engine::Image> {
    if (!source || i < 0 || i >= static_cast<int>(entries.size())) return std::nullopt;
    return source->LoadThumbnail(entries[static_cast<size_t>(i)], side);
  };
  auto focus = [carousel = engine::Ref<ScrollRectSnapController>(snap)] {
    const ScrollRectSnapController* c = carousel.Get();
    return c ? c->currentCharacter : 0;
  };
  pictures->Setup(load, focus, std::move(cards), small, large, sc::PictureUnits().x / sc::PictureUnits().y);
  scene->pictures = pictures;
}

}  // namespace

void BuildShelf() {
  std::vector<PictureSpec> pictures = sc::All();
  pictures.push_back(sc::Backdrop(ScreenUnits()));
  pictures.push_back(workshop_catalog::HomeButton());
  for (const PictureSpec& p : popup_catalog::All()) pictures.push_back(p);
  pictures.push_back(catalog::PlayButton());
  PreparePictures(pictures);

  GameObject* cam = MakeMainCamera(kWall);
  auto* scene = cam->AddComponent<ShelfScene>();
  scene->source = shelf::GameShelf();
  if (scene->source) scene->candies = scene->source->List();

  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* wall = engine::CreateObject("Backdrop", canvas);
  Stretch(wall);
  AddImage(wall, Picture(sc::Backdrop(ScreenUnits())))->raycastTarget = false;
  // The plank's upper 60 % is wood, the rest its shadow.
  GameObject* plank = MakeImage(canvas, "Plank", Picture(sc::Plank()), {0.5f, 0.5f}, {0, kPlankTop}, sc::kPlankUnits);
  plank->Rect().pivot = {0.5f, 1};
  plank->GetComponent<engine::UiImage>()->raycastTarget = false;

  if (scene->candies.empty()) {
    // Standing on the plank like the candies will (the jar's foot is 92 % down the picture), and
    // below it the way to make the first one.
    GameObject* empty = MakeImage(canvas, "EmptyShelf", Picture(sc::EmptyShelf()), {0.5f, 0.5f},
                                  {0, kPlankTop - sc::kEmptyUnits.y * 0.08f}, sc::kEmptyUnits);
    empty->Rect().pivot = {0.5f, 0};
    empty->GetComponent<engine::UiImage>()->raycastTarget = false;
    MakeButton(canvas, "ButtonPlay", Picture(catalog::PlayButton()), {0.5f, 0.5f}, {0, kPlankTop - 330},
               {sc::kEmptyPlayUnits, sc::kEmptyPlayUnits}, cam, "ButtonPlayClicked");
  } else {
    BuildCarousel(canvas, cam, scene);
    engine::Button* save = MakeButton(canvas, "ButtonSave", Picture(sc::SaveButton()), {1, 1}, {-130, -130},
                                      {sc::kSaveButtonUnits, sc::kSaveButtonUnits}, cam, "ButtonSaveClicked");
    save->gameObject()->GetComponent<engine::UiImage>()->color = {1, 1, 1, 0.85f};
  }

  engine::Button* home = MakeButton(canvas, "ButtonHome", Picture(workshop_catalog::HomeButton()), {0, 1}, {150, -150},
                                    {200, 200}, cam, "ButtonHomeClicked");
  WidenHitArea(home, {progress::kLargeTargetMargin, progress::kLargeTargetMargin});

  GameObject* popups = BuildPopUps(canvas);
  // The shelf's only message is the grown-ups' save: its picture says so.
  if (GameObject* picture = popups->Find("PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/Picture")) {
    picture->GetComponent<engine::UiImage>()->sprite = Picture(sc::SaveMessagePicture());
  }
  AddMenuManager(canvas, {popups->Find("PopUpMessage")});
  MakeBlockAll(canvas, true);
}

engine::Button* MakeShelfButton(GameObject* canvas, GameObject* target) {
  PreparePictures({sc::ShelfButton()});
  engine::Button* button = MakeButton(canvas, "ButtonShelf", Picture(sc::ShelfButton()), {0, 1}, {150, -390},
                                      {sc::kShelfButtonUnits, sc::kShelfButtonUnits}, target, "btnShelfClick");
  WidenHitArea(button, {progress::kLargeTargetMargin, progress::kLargeTargetMargin});
  return button;
}

}  // namespace scenes
