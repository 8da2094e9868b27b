/*
 * Builds the frame and animation that centred popups share, the message popup made from them, and
 * the container that holds a scene's popups. A popup's root object carries the animator, whose
 * clips move two children by name: Shade, the veil, and AnimationHolder, the part that pops.
 * Triggers start the clips, and each clip reports its end with an event. The message popup is left
 * active, so the scene has to list it for the MenuManager; the gate popup hides itself.
 */
#include "game/scenes/popups_content.hpp"

#include "engine/anim/builder.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "game/popups/menu.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/progress/parent_options.hpp"
#include "game/scenes/gate_content.hpp"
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

constexpr Color kVeil{0.23f, 0.12f, 0.29f, 1};  // a deep plum, so the screen below dims warmly
// Used by the veil's image and by both clips, so the opening ends at the same dimness the closing
// starts from.
constexpr float kVeilAlpha = 0.6f;
constexpr Color kTitle{1, 1, 1, 1};
constexpr Color kTitleOutline{0.42f, 0.27f, 0.66f, 1};
constexpr Color kMessage{0.42f, 0.20f, 0.45f, 1};

constexpr float kOpenSeconds = 0.45f;
constexpr float kCloseSeconds = 0.3f;
// Hidden and the start of Open share this size, so the pop begins without a jump.
constexpr float kHiddenScale = 0.3f;

GameObject* BuildMessagePopUp(GameObject* popups) {
  GameObject* body = MakePopUpFrame(popups, "PopUpMessage", "");
  GameObject* panel = body->Parent()->Parent();
  // The title is empty here and its length is not known yet, so it may break into lines.
  body->Find("HeaderHolder/TextHeader")->GetComponent<engine::Text>()->wrap = true;

  // The message on its lighter panel.
  GameObject* content = engine::CreateObject("ContentHolder", body);
  Place(content, {0.5f, 0.5f}, {0, 20}, popup_catalog::kInnerPanelUnits);
  GameObject* textBg = engine::CreateObject("TextBG", content);
  Stretch(textBg);
  AddImage(textBg, Picture(popup_catalog::InnerPanel()))->raycastTarget = false;
  // The picture says it to a child who cannot read yet; the words below are for grown-ups.
  const float pic = popup_catalog::kMessagePictureUnits;
  // The picture spans 10 to 240 below the top of the 440-unit panel. The words take the lowest 10
  // to 190, which leaves 60 units of height between top margin and text to share out only if one
  // of them shrinks.
  MakeImage(textBg, "Picture", Picture(popup_catalog::VideoMissing()), {0.5f, 1}, {0, -pic * 0.5f - 10}, {pic, pic});
  engine::Text* message = MakeText(textBg, "TextMessage", "", 40, {0.5f, 0}, {0, 100},
                                   {popup_catalog::kInnerPanelUnits.x - 80, 180}, kMessage);
  message->wrap = true;

  // The big OK button, sitting on the panel's bottom edge.
  const float ok = popup_catalog::kOkButtonUnits;
  // Centred 46 above the panel's lower edge, the 240-unit button hangs 74 below it and reaches 166
  // above, short of the message panel, which begins at 250.
  MakeButton(body, "ButtonOK", Picture(popup_catalog::OkButton()), {0.5f, 0}, {0, 46}, {ok, ok}, panel,
             "CloseThisMenu");

  panel->AddComponent<Menu>();
  return panel;
}

}  // namespace

/// The popup's animator: hidden until "tOpen" pops it in; "tClose" pops it out. Either can
/// interrupt the other.
engine::ControllerPtr PopUpController() {
  // Clip paths are relative to the popup's root, so they must match the child names given in
  // MakePopUpFrame. This clip has no length: it just sets the values, and it is needed because the
  // veil is created at its full dimness.
  const auto hidden = ClipBuilder("PopUpHidden", 0)
                          .Set("Shade", "color.a", 0)
                          .Set("AnimationHolder", "alpha", 0)
                          .Set("AnimationHolder", "scale", kHiddenScale)
                          .Build();
  // All movement is over by 0.4 s and the event follows at 0.45 s, so MenuOpened comes when the
  // popup already stands still. The easing of the pop is asked for while the clip is built, so a
  // later change of that option does not reach controllers that already exist.
  const auto open = ClipBuilder("PopUpOpen", kOpenSeconds)
                        .Track("Shade", "color.a").Key(0, 0).Key(0.25f, kVeilAlpha, Ease::Out).Done()
                        .Track("AnimationHolder", "alpha").Key(0, 0).Key(0.18f, 1, Ease::Out).Done()
                        .Track("AnimationHolder", "scale").Key(0, kHiddenScale).Key(0.4f, 1, progress::ArrivalEase()).Done()
                        .Event(kOpenSeconds, "MenuOpened")
                        .Build();
  // The panel first swells to 1.05 and stays opaque until 0.1 s, then shrinks and fades together
  // with the veil. It ends at scale 0.5 rather than the hidden 0.3, which cannot be seen because
  // its alpha is 0 by then.
  const auto close = ClipBuilder("PopUpClose", kCloseSeconds)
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

GameObject* MakePopUpFrame(GameObject* popups, const std::string& name, const std::string& title) {
  GameObject* panel = engine::CreateObject(name, popups);
  Stretch(panel);

  // The veil: dims the screen and takes every touch that misses the panel's controls.
  GameObject* shade = engine::CreateObject("Shade", panel);
  Stretch(shade);
  // Unlike the panel and the ribbon, this image keeps taking touches. Those two let a touch
  // through, so one that lands between the controls ends on the veil and not on the scene below.
  AddImage(shade, nullptr, {kVeil.r, kVeil.g, kVeil.b, kVeilAlpha});

  GameObject* holder = engine::CreateObject("AnimationHolder", panel);
  Place(holder, {0.5f, 0.5f}, {0, 0}, popup_catalog::kPanelUnits);
  // Provides the "alpha" that the clips drive, so the panel and everything on it fade as one.
  holder->AddComponent<engine::GroupFader>();

  GameObject* body = engine::CreateObject("Body", holder);
  Stretch(body);
  AddImage(body, Picture(popup_catalog::PopupPanel()))->raycastTarget = false;

  // The title on its ribbon across the panel's top edge.
  GameObject* header = engine::CreateObject("HeaderHolder", body);
  // The ribbon is 1000 wide on a 920 panel, so it sticks out 40 at each side; it rises 56 above
  // the panel's top edge and hangs 184 below it.
  Place(header, {0.5f, 1}, {0, -64}, popup_catalog::kRibbonUnits);
  AddImage(header, Picture(popup_catalog::PopupRibbon()))->raycastTarget = false;
  engine::Text* text = MakeText(header, "TextHeader", title, 80, {0.5f, 0.5f}, {0, 22}, {730, 150}, kTitle);
  text->outline = 7;
  text->outlineColor = kTitleOutline;

  panel->AddComponent<engine::Animator>(PopUpController());
  return body;
}


GameObject* BuildPopUps(GameObject* canvas) {
  PreparePictures(popup_catalog::All());
  GameObject* popups = engine::CreateObject("PopUps", canvas);
  Stretch(popups);
  // The gate comes second so that it lies above the message popup.
  BuildMessagePopUp(popups);
  BuildGatePopUp(popups);
  return popups;
}

MenuManager* AddMenuManager(GameObject* canvas, std::vector<GameObject*> disabledObjects) {
  auto* manager = canvas->AddComponent<MenuManager>();
  // Entries are taken over as given, in order, without a check for null or duplicates.
  for (GameObject* o : disabledObjects) manager->disabledObjects.emplace_back(o);
  return manager;
}

}  // namespace scenes
