#pragma once
// A decoration placed by the decorations menu: a stick decoration on the candy or a toy beside it.
// Every copy of the menu's template carries one (its object name begins with "_prefabDecoration",
// which the capture looks for), together with its picture, a circle collider on the layer
// "Decoration" and a body.
//
// Only the tool's active decoration can be dragged (its `decorationTransform` is set while it is
// the active one). At rest it is a kinematic trigger that blocks nothing; while dragged it is a
// dynamic, solid body whose velocity pulls it towards the finger, so it slides along the candy's
// outline and stops there instead of passing through. The tool follows it while it moves.
//
// Positions are world units of the workshop's main camera (one unit is 192 canvas units, the
// origin at the screen's centre).
#include "engine/math.hpp"
#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

namespace engine {
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
}  // namespace engine
class DecorationTransform;

class Decoration : public engine::Script, public engine::PointerHandler {
 public:
  /// Pointer minus the decoration's position when the drag began (z 0).
  engine::Vec3 dragOffset{0, 0, 0};
  /// The tool while this is its active decoration, else empty (set by the menu and by picking).
  engine::Ref<DecorationTransform> decorationTransform;
  /// Where the decoration is pulled towards; its own position when it is created.
  engine::Vec3 destintaion{0, 0, 0};
  /// Velocity gain: units per second for each unit still to go.
  float sens = 10;
  engine::Ref<engine::Rigidbody2D> rigdbody;
  engine::Ref<engine::Collider2D> collider;
  /// A drag is moving the decoration.
  bool bMove = false;

  /// The fastest a dragged decoration moves, world units per second.
  static constexpr float kMaxSpeed = 10;
  /// No decoration ends above this world height.
  static constexpr float kTopY = 2.2f;
  /// A toy is pulled no further than this box (world units).
  static constexpr float kToyLeft = -1.6f, kToyRight = 1.6f, kToyBottom = -1.1f, kToyTop = 2.2f;
  /// The collider's radius for each unit of the picture's width: the item's round body, so a
  /// decoration stops at the candy's edge with its picture on the candy, and a press on what the
  /// child sees of it picks it. It follows the picture when the handle grows it.
  static constexpr float kColliderPerSize = 0.45f;
  /// The parent whose children are toys.
  static constexpr const char* kToysHolder = "ToysHolder";

  void Awake() override;
  void Update() override;

  bool WantsDrag() const override { return true; }
  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;

  /// True for a toy (its parent is "ToysHolder").
  bool IsToy() const;
  /// The decoration's world position (its pivot seen through the main camera).
  engine::Vec3 WorldPosition() const;

 private:
  /// The round body's collider (the collider above, as a circle), sized with the picture.
  engine::Ref<engine::CircleCollider2D> m_circle;
  /// Keeps the decoration at or below the y limit and brings the tool to it.
  void KeepBelowTopAndFollow();
};
