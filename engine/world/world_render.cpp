/*
 * Turns the active objects' sprites into batched triangles for a camera. The tree is walked once
 * to gather sprites with their world poses and sort them; the list can then be drawn by several
 * cameras, each skipping what its depth range, layers or viewport leave out. Drawing keeps the
 * list's order, so only neighbours in it can share a batch.
 */
#include "engine/world/world_render.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "engine/render/assets.hpp"

namespace engine {
namespace {

// An inactive object ends the walk for its whole subtree. Parents are added before their children,
// siblings in order.
void Collect(GameObject* o, const WorldPose& parent, std::vector<WorldSprite>& out) {
  if (!o->ActiveInHierarchy()) return;
  const WorldPose pose = parent.Child(o->transform);
  for (const auto& c : o->Components()) {
    auto* s = dynamic_cast<SpriteRenderer*>(c.get());
    if (s && s->enabled() && !s->IsDestroyed()) out.push_back({s, pose});
  }
  for (const auto& child : o->Children()) Collect(child.get(), pose, out);
}

}  // namespace

std::vector<WorldSprite> CollectWorldSprites() {
  std::vector<WorldSprite> sprites;
  for (GameObject* root : Runtime::Get().Roots()) Collect(root, WorldPose{}, sprites);
  // The sort must be stable: sprites equal in sortingOrder and z keep the tree order they were
  // collected in.
  std::stable_sort(sprites.begin(), sprites.end(), [](const WorldSprite& a, const WorldSprite& b) {
    if (a.sprite->sortingOrder != b.sprite->sortingOrder) return a.sprite->sortingOrder < b.sprite->sortingOrder;
    return a.pose.z > b.pose.z;
  });
  return sprites;
}

int DrawWorldSprites(Renderer& renderer, const Camera& camera, std::span<const WorldSprite> sprites, int width,
                     int height) {
  if (sprites.empty() || width <= 0 || height <= 0) return 0;
  const Affine2 toPixels = camera.WorldToPixels(width, height);
  const float cameraZ = ComputeWorldPose(camera.gameObject()).z;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Consecutive sprites with the same picture and blend go to the renderer as one batch.
  static std::vector<Vertex> batch;
  // Static so that the buffers keep their capacity between calls; two calls must therefore not
  // overlap.
  static std::vector<int> indices;
  batch.clear();
  indices.clear();
  const Texture* batchTexture = nullptr;
  BlendMode batchBlend = BlendMode::Alpha;
  auto flush = [&] {
    if (!batch.empty()) renderer.DrawTriangles(batchTexture, batch, indices, batchBlend);
    batch.clear();
    indices.clear();
  };
  int drawn = 0;
  for (const WorldSprite& ws : sprites) {
    const SpriteRenderer& s = *ws.sprite;
    const float depth = ws.pose.z - cameraZ;
    if (depth < camera.nearClip || depth > camera.farClip) continue;
    if (!camera.SeesLayer(ws.sprite->gameObject()->layer)) continue;
    if (s.color.a <= 0.001f) continue;
    const Vec2 size = s.Size();
    const float x0 = -s.pivot.x * size.x, x1 = x0 + size.x;
    const float y0 = -s.pivot.y * size.y, y1 = y0 + size.y;
    const Affine2 m = toPixels * ws.pose.matrix;
    // Corners bottom-left, bottom-right, top-right, top-left, in pixels with y down.
    const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    Vec2 px[4];
    // Starting from the opposite edges makes the view test work for a quad wholly outside: with
    // every x beyond w, minX stays at w and the sprite is skipped.
    float minX = w, maxX = 0, minY = h, maxY = 0;
    for (int i = 0; i < 4; ++i) {
      const Vec2 p = m.Apply(local[i]);
      px[i] = {p.x, h - p.y};
      minX = std::min(minX, px[i].x), maxX = std::max(maxX, px[i].x);
      minY = std::min(minY, px[i].y), maxY = std::max(maxY, px[i].y);
    }
    if (maxX <= 0 || minX >= w || maxY <= 0 || minY >= h) continue;  // out of view
    // Texture v runs down the picture.
    float u0 = 0, u1 = 1, v0 = 1, v1 = 0;  // v at the bottom, v at the top
    if (s.flipX) std::swap(u0, u1);
    if (s.flipY) std::swap(v0, v1);
    const Vertex v[4] = {{px[0], s.color, {u0, v0}},
                         {px[1], s.color, {u1, v0}},
                         {px[2], s.color, {u1, v1}},
                         {px[3], s.color, {u0, v1}}};
    const Texture* texture = s.sprite ? s.sprite.get() : Assets::White().get();
    if (texture != batchTexture || s.blend != batchBlend) {
      // The quads gathered so far must go out with the old texture and blend before those are
      // replaced.
      flush();
      batchTexture = texture;
      batchBlend = s.blend;
    }
    const int base = static_cast<int>(batch.size());
    batch.insert(batch.end(), v, v + 4);
    // Both triangles share the diagonal from corner 0 to corner 2. The second quad of a batch has
    // base 4 and adds 4, 5, 6, 4, 6, 7.
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    ++drawn;
  }
  flush();
  return drawn;
}

}  // namespace engine
