#include "game/decoration/capture_cotton_stick_img.hpp"

#include <string_view>
#include <vector>

#include "engine/instantiate.hpp"
#include "engine/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/assets.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/cpu_compose.hpp"
#include "engine/ui/ui_world.hpp"
#include "engine/device.hpp"
#include "engine/screen.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/decoration/decoration.hpp"
#include "game/shelf/candy_shelf.hpp"

std::shared_ptr<engine::Texture2D> CaptureCottonStickImg::cottonStickFinished;
std::shared_ptr<engine::Texture2D> CaptureCottonStickImg::cottonStickToys;

namespace {

using engine::GameObject;

/// The placed items on the holders: copies of the decoration template.
constexpr std::string_view kItemPrefix = "_prefabDecoration";

bool IsItem(const GameObject* o) { return o && o->Name().starts_with(kItemPrefix); }

/// Makes `copy` lie on its canvas exactly where `source` lies on the screen (position, size,
/// rotation and scale): it is put beside the source, given the source's rectangle and transform,
/// and moved back keeping its place. The capture canvas is laid out as the workshop's, so that
/// is also where the capture camera sees it.
void PlaceLike(GameObject* copy, const GameObject* source) {
  GameObject* home = copy->Parent();
  GameObject* besideSource = source->Parent();
  if (!home || !besideSource) return;
  copy->SetParent(besideSource);
  copy->transform = source->transform;
  if (const engine::RectTransform* rect = source->RectOrNull()) copy->Rect() = *rect;
  engine::SetParentKeepingPlace(copy, home);
}

/// A plain picture: no collider, body or script of the placed item.
void Strip(GameObject* copy) {
  for (auto* c : copy->GetComponents<engine::CircleCollider2D>()) engine::Destroy(c);
  if (auto* body = copy->GetComponent<engine::Rigidbody2D>()) engine::Destroy(body);
  if (auto* script = copy->GetComponent<Decoration>()) engine::Destroy(script);
}

/// Copies every placed item directly below `from` under `to`, at the item's own place, in
/// place of the copies an earlier capture left there.
void CopyItems(const GameObject* from, GameObject* to) {
  if (!from || !to) return;
  for (const auto& old : to->Children()) engine::Destroy(old.get());
  // The items are listed first: placing a copy puts it beside its source for a moment, which
  // changes the source holder's list of children.
  std::vector<const GameObject*> items;
  for (const auto& child : from->Children()) {
    if (IsItem(child.get())) items.push_back(child.get());
  }
  for (const GameObject* item : items) {
    GameObject* copy = engine::Instantiate(item, to);
    if (!copy) continue;
    Strip(copy);
    PlaceLike(copy, item);
  }
}

}  // namespace

void CaptureCottonStickImg::ResetStatics() {
  cottonStickFinished.reset();
  cottonStickToys.reset();
}

void CaptureCottonStickImg::Screenshot1() {
  GameObject* captureCanvas = canvas2.Get();
  engine::Camera* camera = camera2.Get();
  if (!captureCanvas || !camera) return;
  camera->gameObject()->SetActive(true);
  captureCanvas->SetActive(true);

  GameObject* holder = RTDecorationHolder.Get();
  const GameObject* source = holder ? holder->Find(kCottonPath) : nullptr;
  GameObject* cotton = captureCanvas->Find("Cotton");
  if (source && cotton) {
    if (auto* from = source->GetComponent<engine::UiImage>()) {
      if (auto* to = cotton->GetComponent<engine::UiImage>()) {
        to->sprite = from->sprite;
        to->color = from->color;
        to->preserveAspect = from->preserveAspect;
        to->SetEnabled(true);
      }
    }
    PlaceLike(cotton, source);
  }
  // A capture after an earlier one (the player came back to decorate): what Screenshot2 hid is
  // shown again, so the new picture holds the new candy.
  GameObject* decorations = captureCanvas->Find("DecorationsHolder");
  if (decorations) decorations->SetActive(true);
  CopyItems(holder, decorations);
  cottonStickFinished = Render();
}

void CaptureCottonStickImg::Screenshot2() {
  GameObject* captureCanvas = canvas2.Get();
  if (!captureCanvas || !camera2) return;
  if (GameObject* cotton = captureCanvas->Find("Cotton")) {
    if (auto* image = cotton->GetComponent<engine::UiImage>()) image->SetEnabled(false);
  }
  if (GameObject* decorations = captureCanvas->Find("DecorationsHolder")) decorations->SetActive(false);

  GameObject* holder = RTDecorationHolder.Get();
  const GameObject* toysFrom = holder ? holder->Find("ToysHolder") : nullptr;
  GameObject* toysTo = captureCanvas->Find("ToysHolder");
  if (toysFrom && toysTo) {
    PlaceLike(toysTo, toysFrom);
    CopyItems(toysFrom, toysTo);
  }
  cottonStickToys = Render();
}

namespace {

/// `top` over `bottom` (straight alpha, same size) into `bottom`.
void Over(engine::Image& bottom, const engine::Image& top) {
  if (top.width != bottom.width || top.height != bottom.height) return;
  for (size_t i = 0; i < bottom.pixels.size(); i += 4) {
    const uint8_t* t = &top.pixels[i];
    uint8_t* b = &bottom.pixels[i];
    if (t[3] == 0) continue;
    const float ta = t[3] / 255.0f, ba = b[3] / 255.0f * (1 - ta), a = ta + ba;
    for (int k = 0; k < 3; ++k) b[k] = static_cast<uint8_t>((t[k] * ta + b[k] * ba) / a + 0.5f);
    b[3] = static_cast<uint8_t>(a * 255 + 0.5f);
  }
}

}  // namespace

void CaptureCottonStickImg::KeepOnShelf() {
  engine::Image picture = ShelfPicture();
  if (!picture.Empty()) shelf::KeepCandy(std::move(picture), shelf::LocalSeconds(engine::Dev().Now()));
}

engine::Image CaptureCottonStickImg::ShelfPicture() {
  engine::Renderer* renderer = engine::Runtime::Get().GetRenderer();
  engine::Image picture;
  if (!renderer) return picture;
  if (!renderer->DrawsPixels()) {
    if (!cottonStickFinished) return picture;
    picture = cottonStickFinished->ToImage();
    if (cottonStickToys) Over(picture, cottonStickToys->ToImage());
  } else {
    const int screenW = std::max(1, renderer->OutputWidth()), screenH = std::max(1, renderer->OutputHeight());
    const int h = std::min(screenH, shelf::kPictureHeight);
    const int w = std::max(1, static_cast<int>(static_cast<int64_t>(screenW) * h / screenH));
    engine::TexturePtr target = renderer->CreateRenderTarget(w, h);
    if (!target) return picture;
    for (const auto& layer : candyView) {
      if (const GameObject* o = layer.Get()) engine::UiRenderSystem::Get().DrawSubtree(*o, *renderer, *target);
    }
    const engine::Texture* previous = renderer->GetRenderTarget();
    renderer->SetRenderTarget(target.get());
    picture = renderer->ReadPixels();
    renderer->SetRenderTarget(previous);
    engine::UnpremultiplyAlpha(picture);
  }
  return picture;
}

std::shared_ptr<engine::Texture2D> CaptureCottonStickImg::Render() {
  engine::Camera* camera = camera2.Get();
  engine::Renderer* renderer = engine::Runtime::Get().GetRenderer();
  const int w = camera->PixelWidth(), h = camera->PixelHeight();
  auto picture = engine::Texture2D::Create(w, h);
  if (!renderer) return picture;

  if (!renderer->DrawsPixels()) {
    // No pixels on this renderer: the capture canvas is composited on the CPU from the pictures'
    // own pixels, so the candy keeps its real shape in logic runs too.
    const engine::Image image = engine::ComposeOnCpu(canvas2.Get(), w, h, [](const engine::Texture& t) {
      return engine::Assets::PixelsOf(t);
    });
    picture = engine::Texture2D::FromImage(image);
    picture->Apply();
    return picture;
  }

  engine::TexturePtr target = renderer->CreateRenderTarget(w, h);
  camera->targetTexture = target;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->clearColor = {0, 0, 0, 0};
  camera->Render();
  const engine::Texture* previous = renderer->GetRenderTarget();
  renderer->SetRenderTarget(target.get());
  picture->ReadPixels(*renderer, 0, 0, w, h, 0, 0);
  renderer->SetRenderTarget(previous);
  picture->Apply();
  camera->targetTexture = nullptr;
  return picture;
}
