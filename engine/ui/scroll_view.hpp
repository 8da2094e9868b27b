#pragma once
/// A scrolling area: the player drags a content rectangle inside a viewport, flings it, and it
/// springs back when pulled past its ends.
///
/// Set-up: the scroll view sits on an object whose rectangle is the viewport (or `viewport` names
/// another one); `content` is an object with a RectTransform, usually a child of the viewport,
/// whose anchoredPosition the scroll view moves. Presses are caught by graphics: give the
/// viewport a graphic (a transparent image will do) so that empty parts of the list take drags
/// too. A press on a button in the list still clicks it unless it moves past the event system's
/// drag threshold, in which case the list takes the drag and the button gets no click.
///
/// Units: everything is in the content's parent's units, which are canvas units unless an
/// ancestor is scaled. Dragging moves the content exactly as far as the pointer moved, whatever
/// the screen's size.
///
/// Timing: the scroll view moves by itself (inertia, springing back) in its Update, with the
/// frame's length from engine::Time::Delta(). A script may move the content or change `velocity`
/// in its own Update; the scroll view takes the content from wherever it is.
#include <functional>
#include <optional>
#include <vector>

#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

class ScrollView : public Component, public PointerHandler {
 public:
  /// What happens at the content's ends.
  enum class MovementType {
    Free,     ///< no ends
    Elastic,  ///< the content may be pulled past an end, with resistance, and springs back
    Clamped,  ///< the content stops at its ends
  };

  /// The rectangle that moves. Needs a RectTransform.
  Ref<GameObject> content;
  /// The visible area; empty = this object's own rectangle.
  Ref<GameObject> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Roughly how long (seconds) the content takes to spring back inside its ends.
  float elasticity = 0.1f;
  /// A released list keeps moving and slows down.
  bool inertia = true;
  /// Share of the speed kept after one second of gliding (0.135: a fling slows smoothly and
  /// stops within a few seconds; 0 stops at once; 1 never slows).
  float decelerationRate = 0.135f;
  /// Current speed of the content, units per second. While dragging, the pointer's recent speed;
  /// after a release, the glide. Scripts may read and set it (zero stops a glide).
  Vec2 velocity{0, 0};
  /// Draw the children only inside the viewport; outside it they take no hits either (hit
  /// testing asks PassesScrollClips).
  bool clipChildren = false;
  /// Called with the normalized position whenever the content moves.
  std::vector<std::function<void(Vec2)>> onValueChanged;

  /// Where the content is between its ends, per axis: 0 = its left (bottom) end is at the
  /// viewport's left (bottom) edge, 1 = its right (top) end at the right (top) edge. Along an
  /// axis where the content fits in the viewport it reads 1 when the content hangs past the
  /// viewport's left (bottom) edge, else 0.
  Vec2 NormalizedPosition() const;
  /// Moves the content to a normalized position (values outside 0..1 pull it past its ends) and
  /// stops the glide along the axes it sets. Only the axes the view scrolls are set.
  void SetNormalizedPosition(Vec2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);

  /// Stops any glide at once (the content stays where it is).
  void StopMovement() { velocity = {0, 0}; }
  bool IsDragging() const { return m_dragging; }
  /// The object whose rectangle is the visible area (`viewport`, or this object).
  GameObject* Viewport() const;

  /// The viewport and content rectangles in the content's parent's space (bottom-left and
  /// top-right corners). False when either is missing or not on a canvas.
  struct Bounds {
    Vec2 min, max;
  };
  bool Measure(Bounds& view, Bounds& contentBounds) const;

  void Update() override;
  void OnDisable() override;

  bool WantsDrag() const override { return horizontal || vertical; }
  void OnPointerDown(const PointerEvent&) override { StopMovement(); }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void RemapReferences(const CopyMap& map) override {
    map.Remap(content);
    map.Remap(viewport);
  }

 private:
  struct Sample {
    double time;
    Vec2 position;
  };
  GameObject* ContentObject() const;
  /// The shift that would bring the content back inside its ends if its anchoredPosition moved
  /// by `delta` (zero when it is inside).
  Vec2 Offset(const Bounds& view, const Bounds& content, Vec2 delta) const;
  /// The screen-to-parent transform of the content.
  bool ParentFromScreen(Affine2& out) const;
  void MoveContent(Vec2 position);
  void Notify();
  void DragTo(const PointerEvent& e, bool release);
  void RecordSample(double time);
  Vec2 DragVelocity(double now) const;
  bool PressedInside(const FrameInput& input) const;

  bool m_dragging = false;
  Vec2 m_dragStartContent;  ///< the content's anchoredPosition when the drag began
  Vec2 m_dragStartPointer;  ///< the press position in the parent's space
  std::vector<Sample> m_samples;  ///< the content's recent positions while dragging
  Vec2 m_lastPosition;            ///< where the content was when last seen
  bool m_haveLastPosition = false;
  bool m_notifying = false;
};

/// True when no scroll view above `object` that clips its children keeps `screenPoint` out
/// (a point outside the viewport of such a scroll view hides its children there). Hit testing
/// asks it for every graphic it tries.
bool PassesScrollClips(const GameObject* object, Vec2 screenPoint);

/// The output-pixel rectangle (top-left origin) a scroll view that clips its children draws them
/// in, or nothing when it does not clip. `outputHeight` is the renderer's output height.
std::optional<PixelRect> ScrollClipRect(const GameObject* object, int outputHeight);

}  // namespace engine
