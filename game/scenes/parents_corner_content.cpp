/*
 * Builds the grown-ups' settings popup and the corner button that leads to it. The popup borrows
 * the shared frame, makes it taller and fills it from top to bottom with switches, a note and two
 * wide buttons, plus a question that starts hidden. No setting is read or changed here: each
 * control names a method and sends it to the popup's root object, which carries Menu,
 * SoundSettings and ParentsCorner. Those names are plain strings, so renaming a handler means
 * changing them here too.
 */
#include "game/scenes/parents_corner_content.hpp"

#include <string>
#include <vector>

#include "engine/ui/ui.hpp"
#include "game/art/corner_pictures.hpp"
#include "game/art/pictures.hpp"
#include "game/art/popup_pictures.hpp"
#include "game/popups/menu.hpp"
#include "game/popups/parents_corner.hpp"
#include "game/scenes/popup_catalog.hpp"
#include "game/scenes/popups_content.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/services/sound_settings.hpp"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kPanel{960, 1580};
constexpr float kCornerButtonUnits = 110;
constexpr float kCloseUnits = popup_catalog::kCloseButtonUnits;
constexpr Vec2 kSwitchUnits{190, 100};
constexpr Vec2 kWideButton{390, 130};
// Height of one switch row; the list's height and the note's position are both derived from it.
constexpr float kRowStep = 132;
constexpr Color kInk{0.42f, 0.20f, 0.45f, 1};

// What the game keeps, said plainly for the grown-up.
constexpr const char* kStoredNote =
    "Kept on this device only: the saved game file and its backup copy (unlocks, tutorial, "
    "rewards, settings) and the painted pictures, so they need not be painted again. "
    "Nothing is sent anywhere by the game itself.";

PictureSpec CornerButton() {
  return {"parents-button", {kCornerButtonUnits, kCornerButtonUnits}, 1, [](int w, int) { return art::ParentsButton(w); }};
}
PictureSpec CornerPanel() {
  return {"parents-panel", kPanel, 1, [](int w, int h) { return art::PopupPanel(w, h); }};
}
PictureSpec SwitchOn() {
  return {"switch-on", kSwitchUnits, 1, [](int w, int h) { return art::Switch(w, h, true); }};
}
PictureSpec SwitchOff() {
  return {"switch-off", kSwitchUnits, 1, [](int w, int h) { return art::Switch(w, h, false); }};
}
PictureSpec WideButton() {
  return {"parents-wide-button", kWideButton, 1, [](int w, int h) { return art::InnerPanel(w, h); }};
}

// Makes one setting's line: a label on the left and a switch on the right that sends `method` to
// `panel`. `index` counts from 0 at the top and must stay below the five rows the list has room
// for; row 0 is centred 66 below the list's top and row 4 594 below.
void Row(GameObject* rows, int index, const std::string& name, const std::string& label, const std::string& method,
         GameObject* panel) {
  GameObject* row = engine::CreateObject(name, rows);
  Place(row, {0.5f, 1}, {0, -kRowStep * (static_cast<float>(index) + 0.5f)}, {800, kRowStep});
  MakeText(row, "Label", label, 52, {0, 0.5f}, {250, 0}, {500, kRowStep}, kInk)->wrap = true;
  // The button itself wears the "off" picture. Moving it left by half its width puts its right
  // edge on the row's, at 610 to 800, while the label ends at 500.
  engine::Button* sw = MakeButton(row, "Switch", Picture(SwitchOff()), {1, 0.5f}, {-kSwitchUnits.x * 0.5f, 0},
                                  kSwitchUnits, panel, method);
  // Lies exactly over the "off" picture, so the switch reads as on while this child shows and as
  // off while it is hidden.
  MakeImage(sw->gameObject(), "On", Picture(SwitchOn()), {0.5f, 0.5f}, {0, 0}, kSwitchUnits);
}

// The label is kept 30 units narrower than the button and wraps, so a longer text breaks into
// lines instead of running over the edge.
engine::Button* Wide(GameObject* parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 at,
                     GameObject* panel, const std::string& method) {
  engine::Button* b = MakeButton(parent, name, Picture(WideButton()), anchor, at, kWideButton, panel, method);
  MakeText(b->gameObject(), "Text", label, 46, {0.5f, 0.5f}, {0, 0}, kWideButton - Vec2{30, 10}, kInk)->wrap = true;
  return b;
}

}  // namespace

GameObject* MakeParentsButton(GameObject* canvas, GameObject* target) {
  PreparePictures({CornerButton()});
  // Centred 110 units in from the left and top edges, which leaves a margin of 55 around the
  // 110-unit picture.
  GameObject* button = MakeImage(canvas, "ButtonParents", Picture(CornerButton()), {0, 1}, {110, -110},
                                 {kCornerButtonUnits, kCornerButtonUnits});
  auto* image = button->GetComponent<engine::UiImage>();
  image->color = {1, 1, 1, 0.8f};
  // The picture has to take touches for the hold to be noticed. There is no Button on this object,
  // so a short tap sends no click.
  image->raycastTarget = true;
  auto* hold = button->AddComponent<HoldToOpen>();
  hold->onHeld.target = engine::Ref<GameObject>(target);
  hold->onHeld.method = "ParentsCornerHeld";
  return button;
}

GameObject* BuildParentsCorner(GameObject* popups) {
  PreparePictures({CornerPanel(), SwitchOn(), SwitchOff(), WideButton(), popup_catalog::CloseButton()});
  GameObject* body = MakePopUpFrame(popups, "PopUpParents", "Grown-ups");
  GameObject* holder = body->Parent();
  GameObject* panel = holder->Parent();
  // The frame comes at the message popup's size, 920 x 900. Body is stretched over the holder, so
  // resizing the holder resizes the panel, and the ribbon stays on its top edge.
  Place(holder, {0.5f, 0.5f}, {0, 0}, kPanel);
  // Swapped for a panel painted at 960 x 1580; the frame's own picture would be stretched to
  // nearly twice its height.
  body->GetComponent<engine::UiImage>()->sprite = Picture(CornerPanel());

  MakeButton(body, "ButtonClose", Picture(popup_catalog::CloseButton()), {1, 1}, {-40, -40}, {kCloseUnits, kCloseUnits}, panel,
             "ButtonCloseClicked");

  GameObject* rows = engine::CreateObject("Rows", body);
  // Hung by its top edge, so the list grows downwards: 5 rows of 132 take 660 units and end 850
  // below the panel's top. A sixth row needs the 5 changed here and in the note's position.
  Place(rows, {0.5f, 1}, {0, -190}, {800, 5 * kRowStep}, {0.5f, 1});
  Row(rows, 0, "Music", "Music", "ToggleMusic", panel);
  Row(rows, 1, "Effects", "Sound effects", "ToggleEffects", panel);
  Row(rows, 2, "HoldToWind", "Wind by holding still", "ToggleHoldToWind", panel);
  Row(rows, 3, "LargeTargets", "Larger buttons to tap", "ToggleLargeTargets", panel);
  Row(rows, 4, "ReducedMotion", "Calmer motion", "ToggleReducedMotion", panel);

  // The centre is 1000 below the panel's top, so the note spans 870 to 1130 and begins 20 under
  // the last row.
  engine::Text* note = MakeText(body, "TextStored", kStoredNote, 36, {0.5f, 1}, {0, -190 - 5 * kRowStep - 150},
                                {800, 260}, kInk);
  note->wrap = true;

  GameObject* bottom = engine::CreateObject("Bottom", body);
  // Two buttons of 390 in a width of 820 leave 40 between them.
  Place(bottom, {0.5f, 0}, {0, 170}, {820, kWideButton.y});
  Wide(bottom, "ButtonPrivacy", "Privacy", {0, 0.5f}, {kWideButton.x * 0.5f, 0}, panel, "OpenPrivacy");
  Wide(bottom, "ButtonStartAgain", "Start again", {1, 0.5f}, {-kWideButton.x * 0.5f, 0}, panel, "StartAgain");

  GameObject* question = engine::CreateObject("Question", body);
  // Takes up the same strip as Bottom, 70 to 330 above the panel's lower edge against 105 to 235,
  // so the two are not meant to show together.
  Place(question, {0.5f, 0}, {0, 200}, {820, 260});
  MakeText(question, "TextQuestion", "Forget all progress and start again?", 44, {0.5f, 1}, {0, -40}, {800, 90}, kInk)
      ->wrap = true;
  Wide(question, "ButtonKeep", "No, keep it", {0, 0}, {kWideButton.x * 0.5f, kWideButton.y * 0.5f}, panel,
       "KeepProgress");
  Wide(question, "ButtonConfirm", "Yes, start again", {1, 0}, {-kWideButton.x * 0.5f, kWideButton.y * 0.5f}, panel,
       "ConfirmStartAgain");
  // Hidden at first, so the wide buttons underneath are what the popup opens with.
  question->SetActive(false);

  panel->AddComponent<Menu>();
  panel->AddComponent<SoundSettings>();
  panel->AddComponent<ParentsCorner>();
  panel->SetActive(false);
  return panel;
}

}  // namespace scenes
