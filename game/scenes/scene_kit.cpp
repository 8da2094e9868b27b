/*
 * Turns short calls into engine objects: a builder creates an object, places it and adds the
 * components it needs. Pictures go through a cache keyed by name and pixel size. PreparePictures
 * fills it from worker threads, and Picture reads it or paints what is not there yet. Both take
 * the size from PixelsFor, so a prepared picture is found again as long as the screen size stays
 * the same.
 */
#include "game/scenes/scene_kit.hpp"

#include <algorithm>
#include <cmath>
#include <future>

#include "engine/screen.hpp"
#include "game/shell/block_clicks.hpp"

namespace scenes {

using engine::GameObject;
using engine::Vec2;

GameObject* MakeMainCamera(engine::Color clear) {
  GameObject* cam = engine::CreateObject("Main Camera");
  cam->transform.position = {0, 0, -10};
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->clearColor = clear;
  return cam;
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
  GameObject* canvas = engine::CreateObject(name);
  canvas->layer = "UI";
  canvas->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  return canvas;
}

// `blocking` only sets the state the fader starts in. The blocker script goes on the canvas, not
// on the overlay.
GameObject* MakeBlockAll(GameObject* canvas, bool blocking) {
  GameObject* overlay = engine::CreateObject("BlockAll", canvas);
  Stretch(overlay);
  auto* img = overlay->AddComponent<engine::UiImage>();
  img->color = {0, 0, 0, 0};
  auto* fader = overlay->AddComponent<engine::GroupFader>();
  fader->blocksInput = blocking;
  canvas->AddComponent<BlockClicks>();
  return overlay;
}

// Both anchors are the same point, so the size is fixed and does not follow the parent. The
// position runs from that point to the pivot: anchor {1, 1}, position {-150, -150} and size 200
// leave 50 units to the top and right edges.
void Place(GameObject* o, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
  auto& r = o->Rect();
  r.anchorMin = r.anchorMax = anchor;
  r.anchoredPosition = position;
  r.size = size;
  r.pivot = pivot;
}

void Stretch(GameObject* o) { o->Rect().Stretch(); }

engine::UiImage* AddImage(GameObject* o, engine::TexturePtr sprite, engine::Color color) {
  auto* img = o->AddComponent<engine::UiImage>();
  img->sprite = std::move(sprite);
  img->color = color;
  return img;
}

GameObject* MakeImage(GameObject* parent, const std::string& name, engine::TexturePtr sprite, Vec2 anchor,
                      Vec2 position, Vec2 size) {
  GameObject* o = engine::CreateObject(name, parent);
  Place(o, anchor, position, size);
  // A plain picture lets taps through to what lies under it; a caller that wants them must turn
  // this back on.
  AddImage(o, std::move(sprite))->raycastTarget = false;
  return o;
}

engine::Text* MakeText(GameObject* parent, const std::string& name, const std::string& text, int fontSize, Vec2 anchor,
                       Vec2 position, Vec2 size, engine::Color color) {
  GameObject* o = engine::CreateObject(name, parent);
  Place(o, anchor, position, size);
  auto* t = o->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

engine::Button* MakeButton(GameObject* parent, const std::string& name, engine::TexturePtr sprite, Vec2 anchor,
                           Vec2 position, Vec2 size, GameObject* target, const std::string& method) {
  GameObject* o = engine::CreateObject(name, parent);
  Place(o, anchor, position, size);
  auto* img = AddImage(o, std::move(sprite));
  auto* button = o->AddComponent<engine::Button>();
  button->targetGraphic = img;
  // A null target leaves the button unbound, and `method` is then ignored.
  if (target) button->AddTarget(target, method);
  return button;
}

namespace {
struct PixelSize {
  int w, h;
};
// A 540 x 1920 screen gives min(0.5, 1) = 0.5, so 150 units become 75 pixels at detail 1 and 38 at
// detail 0.5. The floor of 8 keeps a tiny picture from rounding down to nothing.
PixelSize PixelsFor(const PictureSpec& spec) {
  // Pixels per canvas unit on this screen, so pictures are made at the size they are shown.
  const float scale = std::min(static_cast<float>(engine::Screen::Width()) / 1080.0f,
                               static_cast<float>(engine::Screen::Height()) / 1920.0f) *
                      spec.detail;
  return {std::max(8, static_cast<int>(std::lround(spec.units.x * scale))),
          std::max(8, static_cast<int>(std::lround(spec.units.y * scale)))};
}
}  // namespace

engine::TexturePtr Picture(const PictureSpec& spec) {
  const PixelSize px = PixelsFor(spec);
  return engine::Assets::Generated(spec.key, px.w, px.h, [&] { return spec.paint(px.w, px.h); });
}

// The jobs point into `specs`, which is fine because all of them are collected before this
// returns. Nothing enters the cache until the second loop, so a picture listed twice is painted
// twice.
void PreparePictures(const std::vector<PictureSpec>& specs) {
  if (!engine::Assets::DrawsPixels()) return;
  std::vector<std::pair<const PictureSpec*, std::future<engine::Image>>> jobs;
  for (const PictureSpec& spec : specs) {
    const PixelSize px = PixelsFor(spec);
    if (engine::Assets::HasGenerated(spec.key, px.w, px.h)) continue;
    // Painters are pure functions of the size: safe on worker threads.
    jobs.emplace_back(&spec, std::async(std::launch::async, spec.paint, px.w, px.h));
  }
  // Workers only paint; the textures are registered here, on the calling thread. get() waits for
  // its job and rethrows what the painter threw.
  for (auto& [spec, job] : jobs) {
    engine::Image img = job.get();
    const PixelSize px = PixelsFor(*spec);
    engine::Assets::Generated(spec->key, px.w, px.h, [&] { return std::move(img); });
  }
}

}  // namespace scenes
