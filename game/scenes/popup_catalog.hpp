#pragma once
// The pictures the popups paint, with the size they are shown at and how finely they are
// painted. Scenes that show popups may add these to their own PreparePictures list so they are
// painted alongside the scene's other pictures.
#include "game/art/corner_pictures.hpp"
#include "game/art/pictures.hpp"
#include "game/art/popup_pictures.hpp"
#include "game/scenes/scene_kit.hpp"

namespace scenes::popup_catalog {

/// The message popup's layout, in canvas units.
inline constexpr engine::Vec2 kPanelUnits{920, 900};
inline constexpr engine::Vec2 kRibbonUnits{1000, 240};
inline constexpr engine::Vec2 kInnerPanelUnits{760, 440};
inline constexpr float kOkButtonUnits = 240;

inline PictureSpec PopupPanel() {
  return {"popup-panel", kPanelUnits, 1, [](int w, int h) { return art::PopupPanel(w, h); }};
}
inline PictureSpec PopupRibbon() {
  return {"popup-ribbon", kRibbonUnits, 1, [](int w, int h) { return art::PopupRibbon(w, h); }};
}
inline PictureSpec InnerPanel() {
  return {"popup-inner-panel", kInnerPanelUnits, 1, [](int w, int h) { return art::InnerPanel(w, h); }};
}
inline PictureSpec OkButton() {
  return {"popup-button-ok", {kOkButtonUnits, kOkButtonUnits}, 1, [](int w, int) { return art::OkButton(w); }};
}

inline constexpr float kMessagePictureUnits = 230;
/// The message popup's picture: the video that is not there (its only message).
inline PictureSpec VideoMissing() {
  return {"popup-video-missing", {kMessagePictureUnits, kMessagePictureUnits}, 1, [](int w, int) { return art::VideoMissing(w); }};
}
inline constexpr float kCloseButtonUnits = 150;
/// The round close button of the grown-ups' popups.
inline PictureSpec CloseButton() {
  return {"gate-close", {kCloseButtonUnits, kCloseButtonUnits}, 1,
          [](int w, int) { return art::RoundButton(w, {0.98f, 0.55f, 0.62f, 1}, art::kIconClose); }};
}

/// Every picture of the message popup.
inline std::vector<PictureSpec> All() { return {PopupPanel(), PopupRibbon(), InnerPanel(), OkButton(), VideoMissing()}; }

}  // namespace scenes::popup_catalog
