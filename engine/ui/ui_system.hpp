#pragma once
/// The frame's render pass (phase 7): the world through the cameras, then the UI on top.
///
/// 1. Every enabled camera on an active object, in depth order (ties in tree order): into its
///    target texture or the screen, its clear, then the world sprites it sees (SpriteRenderer's
///    order), then the canvases drawn through it (CanvasCamera).
/// 2. Every other canvas onto the screen, by sorting order: each in tree order (later siblings
///    on top), with the group faders' alpha.
/// With no camera at all, the screen is cleared to `clearColor` and gets the canvases only.
#include "engine/camera.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world/world_render.hpp"

namespace engine {

class UiRenderSystem : public System {
 public:
  static UiRenderSystem& Get();
  /// The colour behind everything when no camera clears the screen.
  Color clearColor{0.12f, 0.09f, 0.16f, 1};
  /// Starts the frame on the runtime's renderer and draws it (nothing without a renderer).
  void Render() override;
  /// Draws the frame into the current target of `renderer`, which stands for the screen (no
  /// BeginFrame; cameras with a target texture still draw into theirs). Leaves the current target
  /// as it found it.
  void DrawScene(Renderer& renderer);
  /// Draws one camera now (see Camera::Render), leaving the current target as it found it.
  void RenderCamera(Camera& camera, Renderer& renderer);
  /// Draws the canvas subtree of `root` (the object and what lies below it, as the frame draws
  /// them; faders above `root` are not applied) into `target` now, stretched from the screen's
  /// layout to the target's size, over what the target holds. Leaves the current target as it
  /// found it. For a picture of part of the screen; not from inside the render phase's drawing.
  void DrawSubtree(const GameObject& root, Renderer& renderer, const Texture& target);

  /// Figures of the last DrawScene, for benchmarks and tests.
  struct Stats {
    int cameras = 0;
    int sprites = 0;   ///< world sprites drawn, summed over the cameras
    int canvases = 0;  ///< canvases drawn, on the screen and through cameras
    int graphics = 0;  ///< UI graphics drawn (images, texts, ...) on every canvas
  };
  const Stats& LastFrame() const { return m_stats; }

 private:
  /// `screen`: the target standing for the screen (null = the real one). `clear`: whether the
  /// camera clears (false when the frame's start did it already).
  void DrawCamera(Camera& camera, Renderer& renderer, const Texture* screen, bool clear,
                  std::span<const WorldSprite> sprites);
  Stats m_stats;
  /// The camera whose clear the frame's start did already (Render only).
  const Camera* m_clearedByFrame = nullptr;
};

}  // namespace engine
