#pragma once
/// Dispatches the pointer to UI graphics and colliders: hit testing topmost first, press capture,
/// drag threshold, enter and exit, click. Runs in the frame's event phase.
///
/// Colliders (engine/physics/collider.hpp) take the pointer here: an enabled box or circle
/// collider on an object without a graphic that takes hits is an invisible hit area, and on an
/// object with one it narrows the graphic's hits to its shape. Edges never take the pointer.
#include <vector>

#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

struct UiHit {
  Graphic* graphic = nullptr;
  GameObject* object = nullptr;
};

/// The topmost graphic or hit area under a screen point: canvases by sorting order (highest
/// first); within a canvas, nearer world z first (the sum of the local z positions: the active
/// decoration at -1 before the others at 0), then reverse draw order. A pure function of the
/// scene and the point.
UiHit RaycastUi(Vec2 screenPoint);
/// Every graphic under a point, topmost first.
std::vector<UiHit> RaycastUiAll(Vec2 screenPoint);
/// The pointer handler for a hit: the first component implementing PointerHandler on the hit
/// object or an ancestor. `forDrag` looks for one that WantsDrag().
PointerHandler* FindHandler(GameObject* object, bool forDrag, GameObject** owner = nullptr);

class EventSystem : public System {
 public:
  static EventSystem& Get();
  /// Screen pixels a press must move before it becomes a drag.
  float dragThreshold = 12;

  void DispatchInput(const FrameInput& input) override;
  void BeforeSceneUnload() override { Clear(); }
  void OnReset() override { Clear(); }
  void Clear();

  /// The object that took the current press (null when none).
  GameObject* PressedObject() const { return m_pressObject.Get(); }

 private:
  void Down(Vec2 p);
  void Move(Vec2 p);
  void Up(Vec2 p);
  void UpdateHover(Vec2 p);
  Ref<GameObject> m_pressObject;  ///< owner of the press handler
  Ref<GameObject> m_dragObject;   ///< owner of the drag handler, while dragging
  Ref<GameObject> m_hoverObject;
  bool m_pressing = false;
  bool m_dragging = false;
  Vec2 m_pressPos;
  Vec2 m_lastPos;
};

}  // namespace engine
