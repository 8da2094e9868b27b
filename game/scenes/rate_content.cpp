/*
 * Builds the panel that asks whether the player likes the game: a face, a row of five star buttons
 * and a way to decline. BuildRatePopUp first has the pictures painted as one batch, then asks for
 * the same ones again while it assembles the objects. The buttons are bound to the panel object by
 * method name, so the Rate script can be added to the panel after them.
 */
#include "game/scenes/rate_content.hpp"

#include <string>

#include "engine/ui/ui.hpp"
#include "game/art/pictures.hpp"
#include "game/art/rate_pictures.hpp"
#include "game/popups/menu.hpp"
#include "game/popups/rate.hpp"
#include "game/scenes/popup_catalog.hpp"
#include "game/scenes/popups_content.hpp"
#include "game/scenes/scene_kit.hpp"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

/// The game's store page, opened when a star is tapped.
constexpr const char* kStoreAddress = "https://sugarspin.example/store";

constexpr Color kButtonText{0.42f, 0.20f, 0.45f, 1};

// Big enough for a small finger: five stars across the panel with a little air between them.
constexpr float kStarUnits = 150;
constexpr float kStarGap = 12;
constexpr float kFaceUnits = 260;
constexpr Vec2 kDeclineUnits{460, 150};

PictureSpec StarEmpty() {
  return {"rate-star-empty", {kStarUnits, kStarUnits}, 1, [](int w, int) { return art::StarEmpty(w); }};
}
PictureSpec StarLit() {
  return {"rate-star-lit", {kStarUnits, kStarUnits}, 1, [](int w, int) { return art::StarLit(w); }};
}
constexpr float kDeclineMarkUnits = 104;
/// The cross on "No, thanks": a child who cannot read it sees "close this".
PictureSpec DeclineMark() {
  return {"rate-decline-mark", {kDeclineMarkUnits, kDeclineMarkUnits}, 1,
          [](int w, int) { return art::RoundButton(w, {0.80f, 0.70f, 0.94f, 1}, art::kIconClose); }};
}
PictureSpec HappyFace() {
  return {"rate-face", {kFaceUnits, kFaceUnits}, 1, [](int w, int) { return art::HappyFace(w); }};
}

}  // namespace

GameObject* BuildRatePopUp(GameObject* popups) {
  std::vector<PictureSpec> pictures = popup_catalog::All();
  pictures.insert(pictures.end(), {StarEmpty(), StarLit(), HappyFace(), DeclineMark()});
  PreparePictures(pictures);

  GameObject* body = MakePopUpFrame(popups, "PopUpRate", "Do you like it?");
  // The frame returns its body, but the scripts and the buttons' targets belong to the panel two
  // levels up, past the animation holder.
  GameObject* panel = body->Parent()->Parent();

  GameObject* content = engine::CreateObject("ContentHolder", body);
  Place(content, {0.5f, 0.5f}, {0, 10}, {popup_catalog::kPanelUnits.x - 80, 560});
  // Hung from the top edge and lowered by half its height, 130 units, so the face's top meets the
  // holder's top.
  MakeImage(content, "Face", Picture(HappyFace()), {0.5f, 1}, {0, -kFaceUnits * 0.5f}, {kFaceUnits, kFaceUnits})
      ->GetComponent<engine::UiImage>()
      ->raycastTarget = false;

  GameObject* stars = engine::CreateObject("StarsHolder", content);
  // Five stars and four gaps make 5 * 150 + 4 * 12 = 798 units. The centres then fall at -324,
  // -162, 0, 162 and 324, so the third star is in the middle.
  const float rowWidth = 5 * kStarUnits + 4 * kStarGap;
  Place(stars, {0.5f, 0}, {0, kStarUnits * 0.5f + 60}, {rowWidth, kStarUnits});
  for (int n = 1; n <= 5; ++n) {
    const std::string index = std::to_string(n);
    const float x = -rowWidth * 0.5f + kStarUnits * 0.5f + static_cast<float>(n - 1) * (kStarUnits + kStarGap);
    // Made without a target, because MakeButton binds a method with no argument; the AddTarget
    // call below also passes the star's number as text.
    engine::Button* star = MakeButton(stars, "StarBG" + index, Picture(StarEmpty()), {0.5f, 0.5f}, {x, 0},
                                      {kStarUnits, kStarUnits}, nullptr, "");
    star->AddTarget(panel, "RateClicked", index);
    GameObject* lit = MakeImage(star->gameObject(), "Star" + index, Picture(StarLit()), {0.5f, 0.5f}, {0, 0},
                                {kStarUnits, kStarUnits});
    lit->GetComponent<engine::UiImage>()->raycastTarget = false;
    lit->SetActive(false);
  }

  engine::Button* decline = MakeButton(body, "ButtonNoThanks", Picture(popup_catalog::InnerPanel()), {0.5f, 0},
                                       {0, 112}, kDeclineUnits, panel, "NoThanks");
  // The cross at the left says it; the words beside it are for grown-ups.
  const float markX = -kDeclineUnits.x * 0.5f + kDeclineMarkUnits * 0.5f + 18;
  // The mark's centre is at -230 + 52 + 18 = -160, which leaves 18 units between it and the
  // button's left edge.
  MakeImage(decline->gameObject(), "Mark", Picture(DeclineMark()), {0.5f, 0.5f}, {markX, 0},
            {kDeclineMarkUnits, kDeclineMarkUnits})
      ->GetComponent<engine::UiImage>()
      ->raycastTarget = false;
  // The words get what the mark leaves: from -160 + 52 = -108 to 10 units short of the right edge
  // at 230, so the box is 328 wide and centred on 56.
  const float textLeft = markX + kDeclineMarkUnits * 0.5f;
  const float textWidth = kDeclineUnits.x * 0.5f - textLeft - 10;
  MakeText(decline->gameObject(), "Text", "No, thanks", 56, {0.5f, 0.5f}, {textLeft + textWidth * 0.5f, 0},
           {textWidth, kDeclineUnits.y}, kButtonText);

  panel->AddComponent<Menu>();
  panel->AddComponent<Rate>()->rateUrlAndroid = kStoreAddress;
  return panel;
}

}  // namespace scenes
