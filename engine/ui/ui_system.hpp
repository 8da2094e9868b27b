#pragma once
/// Draws every canvas in the frame's render phase: canvases by sorting order, each in tree order
/// (later siblings on top), with the group faders' alpha.
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

class UiRenderSystem : public System {
 public:
  static UiRenderSystem& Get();
  /// The colour behind everything.
  Color clearColor{0.12f, 0.09f, 0.16f, 1};
  void Render() override;
  /// Draws the scene into the current target of `renderer` (no BeginFrame).
  void DrawScene(Renderer& renderer);
};

}  // namespace engine
