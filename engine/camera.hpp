#pragma once
/// Cameras: orthographic views of the world, drawn into the screen or into a render target.
///
/// The main camera is orthographic, 10 world units high (orthographicSize 5), at z -10 looking
/// towards +z; its object ("Main Camera") also carries the scene's controller scripts, which is
/// where scene-wide named messages are sent. At the reference 1080 x 1920 screen one world unit is
/// 192 pixels, which is 192 canvas units.
///
/// Every frame, each enabled camera on an active object renders in `depth` order (lower first):
/// its clear, then the sprites on the layers it sees, then the canvases given to it with a
/// CanvasCamera; then the screen's canvases go on top (see UiRenderSystem). A camera's position
/// and rotation come from its object's world transform (scale is ignored).
///
/// Screen points are pixels from the bottom-left of what the camera draws into: its target
/// texture, or the screen (engine::Screen) when it has none; their z is the depth in front of the
/// camera (world z minus the camera's z). Main thread only.
#include <set>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/instantiate.hpp"
#include "engine/object.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

enum class CameraClearFlags {
  SolidColor,  ///< clear to clearColor first (a fully transparent colour is allowed)
  Nothing,     ///< draw over what the target holds
};

class Camera : public Component {
 public:
  Camera();
  /// A copy (Instantiate) has every setting below.
  Camera(const Camera& other);
  ~Camera() override;

  Color clearColor{0.12f, 0.09f, 0.16f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float orthographicSize = 5;  ///< half the view's height in world units
  /// When above 0, the view follows the canvas instead of `orthographicSize`: one world unit is
  /// this many canvas units on any screen, and the world origin is the screen's centre, so a
  /// canvas and the world line up (192: ten units high on the reference 1080 x 1920 screen; a
  /// taller screen sees more height, a wider one more width).
  float canvasUnitsPerUnit = 0;
  /// Half the view's height in world units for a view `width` x `height` pixels.
  float ViewHalfHeight(int width, int height) const;
  /// Sprites nearer than this or farther than farClip (depth from the camera) aren't drawn.
  float nearClip = 0.3f;
  float farClip = 1000;
  /// The main camera: Main() finds it. Give any other camera false.
  bool isMain = true;
  /// The layers whose sprites this camera draws; empty = every layer.
  std::set<std::string, std::less<>> cullingLayers;
  /// Cameras render in increasing depth; equal depths in tree order.
  float depth = 0;
  /// A render target (Renderer::CreateRenderTarget) to draw into; null = the screen.
  TexturePtr targetTexture;

  /// The active, enabled main camera of the current scene, or null.
  static Camera* Main();
  /// Every enabled camera on an active object (the scene's, then the persistent ones), sorted by
  /// depth, ties in tree order.
  static std::vector<Camera*> AllCameras();

  /// Size in pixels of what the camera draws into.
  int PixelWidth() const;
  int PixelHeight() const;
  /// Width over height of the view.
  float Aspect() const;
  /// True when the camera draws sprites on `layer`.
  bool SeesLayer(std::string_view layer) const;

  /// A world point as a screen point (z: depth in front of the camera).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// A screen point (z: depth in front of the camera) as a world point.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// World x, y to pixels x, y from the bottom-left of a view `width` x `height` pixels.
  Affine2 WorldToPixels(int width, int height) const;

  /// Draws what the camera sees into its target now (clear, sprites, its canvases), whether it
  /// is enabled or not, and leaves the renderer's current target as it was. For cameras drawn
  /// on demand (a capture); a camera that is enabled is drawn every frame anyway. Does nothing
  /// without a renderer. Not from inside the render phase's drawing.
  void Render();
};

/// Put on a canvas's object to draw that canvas through a camera: into the camera's target,
/// after its sprites, whenever the camera renders, and no longer on the screen. The canvas is
/// laid out for the screen and stretched over the camera's target when their sizes differ; the
/// camera's culling layers don't apply to it. With no camera set, the canvas is drawn on the
/// screen as usual.
class CanvasCamera : public Component {
 public:
  Ref<Camera> camera;
  void RemapReferences(const CopyMap& map) override;
};

}  // namespace engine
