#pragma once
/// The UI canvas: layout of rectangles, graphics (image, raw image, text), the group fader,
/// buttons, and the pointer-event handlers the event system calls.
///
/// Canvas units: a canvas lays out a reference 1080 x 1920 portrait screen. It scales by the
/// largest factor that keeps the whole reference area visible, so taller phones show more height
/// and tablets more width; nothing of the reference area is ever cut off. Positions are canvas
/// units from the bottom-left, y up, like the screen's pixels.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/instantiate.hpp"
#include "engine/object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/script.hpp"

namespace engine {

/// A root of UI. Graphics below it are drawn in tree order (later siblings on top); canvases
/// are drawn by `sortingOrder`, higher on top.
class Canvas : public Component {
 public:
  float referenceWidth = 1080;
  float referenceHeight = 1920;
  int sortingOrder = 0;

  /// Screen pixels per canvas unit for the current screen.
  float ScaleFactor() const;
  /// The canvas's own size in canvas units (at least the reference size).
  Vec2 Size() const;
};

/// Where a UI object is: its rectangle (size and pivot, in its own units) and the transform from
/// its pivot-centred space to screen pixels (bottom-left origin).
struct UiGeometry {
  Affine2 toScreen;
  Vec2 size;
  Vec2 pivot{0.5f, 0.5f};
  bool valid = false;  ///< false when the object is under no canvas

  /// The rectangle's corners in local space: bottom-left and top-right.
  Vec2 LocalMin() const { return {-pivot.x * size.x, -pivot.y * size.y}; }
  Vec2 LocalMax() const { return {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}; }
  /// The centre of the rectangle on the screen.
  Vec2 ScreenCenter() const;
  /// True when a screen point lies inside the rectangle.
  bool Contains(Vec2 screenPoint) const;
};

/// Computes an object's geometry from its canvas down (objects without a RectTransform stretch
/// over their parent).
UiGeometry ComputeGeometry(const GameObject* object);
/// The geometry of `object` placed in its parent's (already computed) geometry.
UiGeometry ChildGeometry(const UiGeometry& parent, const GameObject* object);
/// The canvas an object belongs to, or null.
Canvas* FindCanvas(const GameObject* object);
/// Every enabled canvas on an active root or on a child of a root (a persistent object may carry
/// its own canvas), by sorting order, lowest (drawn first) first.
std::vector<Canvas*> AllCanvases();

/// Fades and gates a whole subtree: alpha multiplies down, interactable gates buttons, and a
/// subtree whose `blocksInput` is off takes no hits.
class GroupFader : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksInput = true;
  /// Ignore the faders above this one.
  bool ignoreParentGroups = false;
};

/// Alpha of an object after every fader above it (and on it).
float EffectiveAlpha(const GameObject* object);
/// The alpha below `object` given its parent's: each enabled fader on it multiplies it in, or
/// replaces it when the fader ignores the groups above. The one rule tree walks draw by.
float FaderAlpha(const GameObject* object, float parentAlpha);
/// False when a fader on the object or above it is not interactable.
bool GroupsInteractable(const GameObject* object);
/// False when a fader on the object or above it does not block input.
bool GroupsBlockInput(const GameObject* object);

/// What a graphic is drawn with. Pixel positions are bottom-left screen pixels.
struct DrawContext {
  Renderer* renderer = nullptr;
  float alpha = 1;  ///< from the group faders
  void Quad(const Texture* texture, const UiGeometry& g, Vec2 localMin, Vec2 localMax, Vec2 uvMin, Vec2 uvMax,
            Color color) const;
  /// Draws triangles whose positions are in the local space of `g` (canvas units, y up) in one
  /// call: converts `vertices` to output pixels in place and applies the faders' alpha.
  void Mesh(const Texture* texture, const UiGeometry& g, std::span<Vertex> vertices, std::span<const int> indices,
            BlendMode blend = BlendMode::Alpha) const;
};

/// A component that may refuse pointer hits for the graphic on its object (hit testing asks every
/// filter on the object; any "no" lets the touch pass through to what lies behind).
class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vec2 screenPoint) const = 0;
};

/// A drawable UI element.
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  /// Takes pointer hits.
  bool raycastTarget = true;
  virtual void Draw(const DrawContext& ctx, const UiGeometry& geometry) = 0;
  /// True when a screen point hits this graphic (its rectangle by default).
  virtual bool Hit(const UiGeometry& geometry, Vec2 screenPoint) const { return geometry.Contains(screenPoint); }
};

/// The border widths of a nine-slice picture: left, bottom, right, top.
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  friend bool operator==(const SliceBorder&, const SliceBorder&) = default;
};

/// A picture on the canvas, whole, filled in part or nine-sliced.
class UiImage : public Graphic {
 public:
  enum class FillMethod { Horizontal, Vertical };
  TexturePtr sprite;  ///< null = a solid rectangle of `color`
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;  ///< 0..1 of the picture shown from the left (or bottom)
  bool preserveAspect = false;
  /// Nine-slice drawing: the corners keep their size, the edges stretch along their length and
  /// the centre both ways, so a rounded panel scales without distortion. Needs a sprite; fill
  /// and preserveAspect do not apply to a sliced image.
  bool sliced = false;
  /// The corners' extent in texture pixels from each edge of the sprite.
  SliceBorder border;
  /// Texture pixels per canvas unit of the border: 2 draws a 40-pixel corner 20 units wide.
  float pixelsPerUnit = 1;
  /// Leave the middle piece out: a frame with a hole.
  bool hollow = false;

  void Draw(const DrawContext& ctx, const UiGeometry& geometry) override;

 private:
  void DrawSliced(const DrawContext& ctx, const UiGeometry& g);
};

/// A texture drawn as it is (render targets, generated pictures, Texture2D). A render target is
/// taken to hold premultiplied colour, as a camera's capture does, and composited that way.
///
/// With a material that holds an "_AlphaTex" texture, the picture's alpha is multiplied by that
/// texture's alpha at the same texture coordinates: the picture is drawn into a layer of the
/// image's size on the screen, masked there, and the layer composited (three draws, one layer
/// kept by the image between frames).
class RawImage : public Graphic {
 public:
  TexturePtr texture;
  Vec2 uvMin{0, 0}, uvMax{1, 1};
  MaterialPtr material;
  void Draw(const DrawContext& ctx, const UiGeometry& geometry) override;
  /// A copy draws through a layer of its own.
  std::unique_ptr<Component> Clone() const override;

 private:
  void DrawLayer(const DrawContext& ctx, const UiGeometry& geometry, const Texture* picture, const Texture* mask);
  TexturePtr m_layer;
};

/// A line or paragraph of text, rasterized when it changes.
class Text : public Graphic {
 public:
  enum class Align { Left, Center, Right };
  std::string text;
  int fontSize = 64;  ///< canvas units
  Align align = Align::Center;
  int outline = 0;  ///< canvas units of outline, 0 = none
  Color outlineColor{0.3f, 0.15f, 0.3f, 1};
  bool wrap = false;

  Text() { raycastTarget = false; }
  void Draw(const DrawContext& ctx, const UiGeometry& geometry) override;

 private:
  std::string m_cacheKey;
  TexturePtr m_texture;
  Vec2 m_texturePixels;
  float m_rasterScale = 0;  ///< screen pixels per canvas unit the picture was made at
};

struct PointerEvent {
  Vec2 position;       ///< screen pixels, bottom-left
  Vec2 pressPosition;  ///< where the press began
  Vec2 delta;          ///< movement since the last event of this press
};

/// Components that take pointer events from the event system. The object that took the
/// pointer-down keeps the drag and up events of that press, wherever the pointer goes. Down, up,
/// click, enter and exit reach every enabled handler on that object, in component order; drags
/// go to the one handler that wants them.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  /// Return true to take drags of presses that begin on this object (or below it).
  virtual bool WantsDrag() const { return false; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

/// A method reached by name on an object: how scenes bind buttons to scripts.
struct MessageTarget {
  Ref<GameObject> target;
  std::string method;
  std::optional<std::string> argument;
  void Send() const;
};

/// A pressable control. A click (press and release over it, while interactable and every fader
/// above is interactable) calls its targets in order. The press tints `targetGraphic`.
class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  std::vector<MessageTarget> onClick;
  std::vector<std::function<void()>> listeners;
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.82f, 0.82f, 0.82f, 1};

  /// Binds a click to `method` of the scripts on `target`.
  void AddTarget(GameObject* target, std::string method, std::optional<std::string> argument = std::nullopt);
  bool IsInteractable() const;
  /// Runs the click as a press would.
  void Click();

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;
  void RemapReferences(const CopyMap& map) override;

 private:
  void ShowPressed(bool pressed);
  bool m_pressed = false;
  bool m_inside = false;
};

/// Lets animation clips drive "alpha" and "interactable" (group fader), "color.r/g/b/a" (graphic) and "fillAmount".
void RegisterUiAnimationProperties();

}  // namespace engine
