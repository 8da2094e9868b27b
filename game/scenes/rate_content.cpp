#include "game/scenes/rate_content.hpp"

#include <string>

#include "engine/anim/builder.hpp"
#include "engine/ui/ui.hpp"
#include "game/art/rate_pictures.hpp"
#include "game/popups/menu.hpp"
#include "game/popups/rate.hpp"
#include "game/scenes/popup_catalog.hpp"
#include "game/scenes/scene_kit.hpp"

namespace scenes {
namespace {

using engine::ClipBuilder;
using engine::Color;
using engine::ControllerBuilder;
using engine::Ease;
using engine::GameObject;
using engine::Vec2;

/// The game's store page, opened when a star is tapped.
constexpr const char* kStoreAddress = "https://sugarspin.example/store";

constexpr Color kVeil{0.23f, 0.12f, 0.29f, 1};
constexpr float kVeilAlpha = 0.6f;
constexpr Color kTitle{1, 1, 1, 1};
constexpr Color kTitleOutline{0.42f, 0.27f, 0.66f, 1};
constexpr Color kButtonText{0.42f, 0.20f, 0.45f, 1};

constexpr float kOpenSeconds = 0.45f;
constexpr float kCloseSeconds = 0.3f;
constexpr float kHiddenScale = 0.3f;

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
PictureSpec HappyFace() {
  return {"rate-face", {kFaceUnits, kFaceUnits}, 1, [](int w, int) { return art::HappyFace(w); }};
}

/// Pops in on "tOpen" and out on "tClose", like the message popup, so both feel the same.
engine::ControllerPtr RateController() {
  const auto hidden = ClipBuilder("RateHidden", 0)
                          .Set("Shade", "color.a", 0)
                          .Set("AnimationHolder", "alpha", 0)
                          .Set("AnimationHolder", "scale", kHiddenScale)
                          .Build();
  const auto open = ClipBuilder("RateOpen", kOpenSeconds)
                        .Track("Shade", "color.a").Key(0, 0).Key(0.25f, kVeilAlpha, Ease::Out).Done()
                        .Track("AnimationHolder", "alpha").Key(0, 0).Key(0.18f, 1, Ease::Out).Done()
                        .Track("AnimationHolder", "scale").Key(0, kHiddenScale).Key(0.4f, 1, Ease::OutBack).Done()
                        .Event(kOpenSeconds, "MenuOpened")
                        .Build();
  const auto close = ClipBuilder("RateClose", kCloseSeconds)
                         .Track("Shade", "color.a").Key(0, kVeilAlpha).Key(kCloseSeconds, 0, Ease::In).Done()
                         .Track("AnimationHolder", "alpha").Key(0, 1).Key(0.1f, 1).Key(kCloseSeconds, 0, Ease::In).Done()
                         .Track("AnimationHolder", "scale").Key(0, 1).Key(0.08f, 1.05f, Ease::Out)
                         .Key(kCloseSeconds, 0.5f, Ease::In).Done()
                         .Event(kCloseSeconds, "MenuClosed")
                         .Build();
  return ControllerBuilder()
      .State("Hidden", hidden)
      .State("Open", open)
      .State("Close", close)
      .Trigger("tOpen")
      .Trigger("tClose")
      .TransitionFromAny("Open").WhenTrigger("tOpen")
      .TransitionFromAny("Close").WhenTrigger("tClose")
      .Build();
}

}  // namespace

GameObject* BuildRatePopUp(GameObject* popups) {
  std::vector<PictureSpec> pictures = popup_catalog::All();
  pictures.insert(pictures.end(), {StarEmpty(), StarLit(), HappyFace()});
  PreparePictures(pictures);

  GameObject* panel = engine::CreateObject("PopUpRate", popups);
  Stretch(panel);

  GameObject* shade = engine::CreateObject("Shade", panel);
  Stretch(shade);
  AddImage(shade, nullptr, {kVeil.r, kVeil.g, kVeil.b, kVeilAlpha});

  GameObject* holder = engine::CreateObject("AnimationHolder", panel);
  Place(holder, {0.5f, 0.5f}, {0, 0}, popup_catalog::kPanelUnits);
  holder->AddComponent<engine::GroupFader>();

  GameObject* body = engine::CreateObject("Body", holder);
  Stretch(body);
  AddImage(body, Picture(popup_catalog::PopupPanel()))->raycastTarget = false;

  GameObject* header = engine::CreateObject("HeaderHolder", body);
  Place(header, {0.5f, 1}, {0, -64}, popup_catalog::kRibbonUnits);
  AddImage(header, Picture(popup_catalog::PopupRibbon()))->raycastTarget = false;
  engine::Text* title = MakeText(header, "TextHeader", "Do you like it?", 80, {0.5f, 0.5f}, {0, 22}, {730, 150}, kTitle);
  title->outline = 7;
  title->outlineColor = kTitleOutline;

  GameObject* content = engine::CreateObject("ContentHolder", body);
  Place(content, {0.5f, 0.5f}, {0, 10}, {popup_catalog::kPanelUnits.x - 80, 560});
  MakeImage(content, "Face", Picture(HappyFace()), {0.5f, 1}, {0, -kFaceUnits * 0.5f}, {kFaceUnits, kFaceUnits})
      ->GetComponent<engine::UiImage>()
      ->raycastTarget = false;

  GameObject* stars = engine::CreateObject("StarsHolder", content);
  const float rowWidth = 5 * kStarUnits + 4 * kStarGap;
  Place(stars, {0.5f, 0}, {0, kStarUnits * 0.5f + 60}, {rowWidth, kStarUnits});
  for (int n = 1; n <= 5; ++n) {
    const std::string index = std::to_string(n);
    const float x = -rowWidth * 0.5f + kStarUnits * 0.5f + static_cast<float>(n - 1) * (kStarUnits + kStarGap);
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
  MakeText(decline->gameObject(), "Text", "No, thanks", 56, {0.5f, 0.5f}, {0, 0}, kDeclineUnits, kButtonText);

  panel->AddComponent<engine::Animator>(RateController());
  panel->AddComponent<Menu>();
  panel->AddComponent<Rate>()->rateUrlAndroid = kStoreAddress;
  return panel;
}

}  // namespace scenes
