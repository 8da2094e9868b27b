#pragma once
// Every picture the scenes paint, with the size it is shown at and how finely it is painted.
#include "game/art/pictures.hpp"
#include "game/scenes/scene_kit.hpp"

namespace scenes::catalog {

/// The emblem is painted once, at its largest size, and shown smaller where needed.
inline constexpr float kEmblemUnits = 700;

inline PictureSpec Backdrop() {
  return {"backdrop", {1080, 1920}, 0.5f, [](int w, int h) { return art::Backdrop(w, h); }};
}
inline PictureSpec Emblem() {
  return {"emblem", {kEmblemUnits, kEmblemUnits}, 1, [](int w, int) { return art::CottonCandy(w); }};
}
inline PictureSpec CoverHalf(bool left, float widthUnits) {
  return {left ? "cover-left" : "cover-right", {widthUnits, 1920}, 0.5f,
          [left](int w, int h) { return art::CoverHalf(w, h, left); }};
}
inline PictureSpec CoverBadge() {
  return {"cover-badge", {420, 420}, 1, [](int w, int) { return art::CoverBadge(w); }};
}
inline PictureSpec ProgressFrame() {
  return {"progress-frame", {780, 110}, 1, [](int w, int h) { return art::ProgressFrame(w, h); }};
}
inline PictureSpec ProgressFill() {
  return {"progress-fill", {740, 74}, 1, [](int w, int h) { return art::ProgressFill(w, h); }};
}
inline PictureSpec PlayButton() {
  return {"button-play", {380, 380}, 1, [](int w, int) { return art::RoundButton(w, {0.45f, 0.82f, 0.55f, 1}, 0); }};
}
inline PictureSpec HomeButton() {
  return {"button-home", {200, 200}, 1, [](int w, int) { return art::RoundButton(w, {0.55f, 0.70f, 0.98f, 1}, 3); }};
}

inline PictureSpec SoundButton() {
  return {"button-sound", {200, 200}, 1, [](int w, int) { return art::RoundButton(w, {1.0f, 0.72f, 0.45f, 1}, art::kIconSound); }};
}
inline PictureSpec SoundOffMark() {
  return {"sound-off-mark", {200, 200}, 1, [](int w, int) { return art::SoundOffMark(w); }};
}

}  // namespace scenes::catalog
