/*
 * Builds the popup in which a grown-up types digits to answer a challenge, laid out inside the
 * frame that all centred popups share. The layout starts blank: the challenge line is empty, the
 * filled dots are hidden and so is the popup itself. The keys and the close button only send
 * method names to the popup's root object, which gets its Menu and ParentalGate once the layout
 * stands.
 */
#include "game/scenes/gate_content.hpp"

#include <string>

#include "engine/ui/ui.hpp"
#include "game/art/pictures.hpp"
#include "game/popups/menu.hpp"
#include "game/popups/parental_gate.hpp"
#include "game/scenes/popup_catalog.hpp"
#include "game/scenes/popups_content.hpp"
#include "game/scenes/scene_kit.hpp"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr float kKeyUnits = 150;  // a grown-up's fingertip, and the studio's smallest target
constexpr float kKeyGap = 16;
constexpr float kCloseUnits = popup_catalog::kCloseButtonUnits;
constexpr float kDotUnits = 56;
constexpr Color kInk{0.42f, 0.20f, 0.45f, 1};

PictureSpec Key() {
  return {"gate-key", {kKeyUnits, kKeyUnits}, 1, [](int w, int) { return art::RoundButton(w, {0.80f, 0.71f, 0.96f, 1}, -1); }};
}
PictureSpec DotEmpty() {
  return {"gate-dot-empty", {kDotUnits, kDotUnits}, 1, [](int w, int) { return art::RoundButton(w, {0.90f, 0.88f, 0.94f, 1}, -1); }};
}
PictureSpec DotFilled() {
  return {"gate-dot-filled", {kDotUnits, kDotUnits}, 1, [](int w, int) { return art::RoundButton(w, {1.0f, 0.45f, 0.70f, 1}, -1); }};
}

}  // namespace

GameObject* BuildGatePopUp(GameObject* popups) {
  std::vector<PictureSpec> pictures = popup_catalog::All();
  pictures.insert(pictures.end(), {Key(), popup_catalog::CloseButton(), DotEmpty(), DotFilled()});
  PreparePictures(pictures);

  GameObject* body = MakePopUpFrame(popups, "PopUpGate", "Grown-ups only");
  // The frame hands back Body, which sits inside AnimationHolder; the object two levels up is the
  // popup itself, the one that receives the clicks, carries the components and is hidden.
  GameObject* panel = body->Parent()->Parent();

  MakeButton(body, "ButtonClose", Picture(popup_catalog::CloseButton()), {1, 1}, {-40, -40}, {kCloseUnits, kCloseUnits}, panel,
             "ButtonCloseClicked");

  GameObject* content = engine::CreateObject("ContentHolder", body);
  // The area is 840 x 640 and sits 30 below the middle, so it runs from 160 under the panel's top,
  // where the ribbon hangs, to 100 above its bottom.
  Place(content, {0.5f, 0.5f}, {0, -30}, popup_catalog::kPanelUnits - Vec2{80, 260});
  engine::Text* challenge = MakeText(content, "TextChallenge", "", 54, {0.5f, 1}, {0, -80}, {800, 150}, kInk);
  challenge->wrap = true;

  GameObject* progress = engine::CreateObject("Progress", content);
  // The gaps are 24 wide. With four digits the row is 4 * 56 + 3 * 24 = 296 and the dot centres
  // fall at -120, -40, 40 and 120.
  const float dotsWidth = GateChallenge::kDigits * kDotUnits + (GateChallenge::kDigits - 1) * 24;
  Place(progress, {0.5f, 1}, {0, -205}, {dotsWidth, kDotUnits});
  for (int i = 1; i <= GateChallenge::kDigits; ++i) {
    const float x = -dotsWidth * 0.5f + kDotUnits * 0.5f + (i - 1) * (kDotUnits + 24);
    GameObject* dot = MakeImage(progress, "Dot" + std::to_string(i), Picture(DotEmpty()), {0.5f, 0.5f}, {x, 0},
                                {kDotUnits, kDotUnits});
    // Same size as the empty dot and its child, so showing it covers the empty one and hiding it
    // brings that back.
    GameObject* filled = MakeImage(dot, "Filled", Picture(DotFilled()), {0.5f, 0.5f}, {0, 0}, {kDotUnits, kDotUnits});
    filled->SetActive(false);
  }

  GameObject* keypad = engine::CreateObject("Keypad", content);
  const float rowWidth = 5 * kKeyUnits + 4 * kKeyGap;
  Place(keypad, {0.5f, 0}, {0, kKeyUnits + 10}, {rowWidth, 2 * kKeyUnits + kKeyGap});
  for (int d = 0; d <= 9; ++d) {
    // 1 2 3 4 5 over 6 7 8 9 0, as on a phone's number row.
    const int slot = d == 0 ? 9 : d - 1;
    // Columns are 166 apart, from -332 to 332, and the rows lie at 83 and -83. Digit 6 has slot 5
    // and opens the lower row; digit 0 has slot 9 and ends it.
    const float x = -rowWidth * 0.5f + kKeyUnits * 0.5f + static_cast<float>(slot % 5) * (kKeyUnits + kKeyGap);
    const float y = slot < 5 ? (kKeyUnits + kKeyGap) * 0.5f : -(kKeyUnits + kKeyGap) * 0.5f;
    const std::string digit = std::to_string(d);
    engine::Button* key = MakeButton(keypad, "Key" + digit, Picture(Key()), {0.5f, 0.5f}, {x, y},
                                     {kKeyUnits, kKeyUnits}, nullptr, "");
    // The button is made without a target because this call also passes the digit: all ten keys
    // share one method and differ only in that string.
    key->AddTarget(panel, "ButtonDigitClicked", digit);
    MakeText(key->gameObject(), "Text", digit, 80, {0.5f, 0.5f}, {0, 4}, {kKeyUnits, kKeyUnits}, {1, 1, 1, 1})
        ->outline = 5;
  }

  panel->AddComponent<Menu>();
  panel->AddComponent<ParentalGate>();
  panel->SetAsLastSibling();
  panel->SetActive(false);
  return panel;
}

}  // namespace scenes
