#pragma once
// The transform tool: the frame drawn around the active decoration while the child decorates.
//
// A press on a decoration makes it the active one and shows the tool around it; the scale handle
// (`ButtonScale`, a corner of the frame) turns and resizes the decoration with the frame; the
// delete button (`ButtonDelete`) removes it; a press on empty space fades the tool out but keeps
// the decoration active. The handle and the delete button carry colliders on the layer
// "DecorationTransform", the decorations theirs on "Decoration": each press asks which of the two
// lies under the finger, once, in the frame it goes down.
//
// Depth: the active decoration stands at world z -1, every other at 0, and the tool 5 units in
// front of the active one (`posOffset`), so presses find the tool first, then the active one.
//
// Fading: the tool's own group fader. "_ShowDecorationTransformTool" raises its alpha at 4 per
// second and makes it interactable only once it is fully shown; "_HideDecorationTransformTool"
// makes it not interactable at once and lowers the alpha at 3 per second. Each start stops the
// other, so they never run together.
#include <string>

#include "engine/math.hpp"
#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

class DecorationsMenuScript;

class DecorationTransform : public engine::Script {
 public:
  /// The frame: its rotation and size are what the handle edits.
  engine::Ref<engine::UiImage> BoxImage;
  /// The frame's size when the tool was created: the size of a fresh frame.
  engine::Vec2 startSizeDelta{0, 0};
  /// Frame size minus decoration size.
  engine::Vec2 offsetSizeDelta{20, 20};
  /// Frame size per world unit from the tool's centre to the handle, measured at scene start.
  float WorldToCanvasPercent = 0;
  /// The scale-and-rotate handle and the delete button.
  engine::Ref<engine::GameObject> ButtonScale;
  engine::Ref<engine::GameObject> ButtonDelete;
  /// The decoration being edited, or empty.
  engine::Ref<engine::GameObject> ActiveDecoration;
  /// The tool's place relative to the active decoration.
  engine::Vec3 posOffset{0, 0, -5};
  /// Presses on decorations are taken: set when decorating begins, never cleared.
  bool bMoveDecoratins = false;
  engine::Ref<DecorationsMenuScript> decorationsMenu;
  /// The current press went down on the tool's own controls (the handle or the delete button).
  bool bDecorationTransformButtonDown = false;
  /// The fader on the tool's own object.
  engine::Ref<engine::GroupFader> group;

  /// Frame limits (canvas units), and so a scaled decoration's: frame minus `offsetSizeDelta`.
  static constexpr float kMinFrame = 150, kMaxFrame = 230;
  /// Radius of the press's overlap query, world units.
  static constexpr float kPickRadius = 0.1f;
  /// The layers picking asks.
  static constexpr const char* kDecorationLayer = "Decoration";
  static constexpr const char* kToolLayer = "DecorationTransform";

  void Awake() override;
  void Start() override;
  void Update() override;
  const engine::MessageTable& Messages() const override;

  /// Brings the tool to the active decoration, in front of its siblings, and fades it in.
  void ShowDecorationTransformTool();
  /// Fades the tool out.
  void HideDecorationTransformTool();
  /// A fresh frame: no rotation, the starting size.
  void ResetDecorationTransform();

  void ButtonDeleteClicked();
  void ButtonScale_PointerDown(const engine::PointerEvent& data);
  void ButtonScale_PointerDrag(const engine::PointerEvent& data);

  /// Brings the tool to a decoration that moved (its place plus `posOffset`).
  void FollowDecoration(engine::GameObject* decoration);

  /// Picking for one press at a screen point (what the frame step runs when a press begins).
  void PickAt(engine::Vec2 screenPoint);

  /// The frame's turn (degrees) and size for the handle held at `pointer` (world units) round
  /// the tool's centre: the turn is zero with the handle down and right at 45 degrees, the size
  /// is the distance times `worldToCanvas`, kept within kMinFrame..kMaxFrame.
  struct HandlePose {
    float rotation = 0;
    float size = 0;
  };
  static HandlePose HandlePoseFor(engine::Vec2 centre, engine::Vec2 pointer, float worldToCanvas);
  /// Sets an object's own z so that its world z (the sum down from the root) is `z`.
  static void SetWorldZ(engine::GameObject* o, float z);

  /// The tool's world position.
  engine::Vec3 WorldPosition() const;
  /// Screen points of the handle and of the delete button (for bots and tests).
  engine::Vec2 HandleScreenPosition() const;
  engine::Vec2 DeleteScreenPosition() const;
  /// Shown: fully opaque and interactable.
  bool IsShown() const;

 private:
  void PlaceAt(engine::Vec3 world);
  /// The handle's and the delete button's colliders and hits on or off.
  void ControlsTakePresses(bool take);
  /// The delete button turns with the frame; this keeps it upright on the screen.
  void KeepDeleteUpright();
  engine::Sequence _ShowDecorationTransformTool();
  engine::Sequence _HideDecorationTransformTool();
};

/// On the handle: hands its press and drags to the tool.
class DecorationScaleHandle : public engine::Component, public engine::PointerHandler {
 public:
  engine::Ref<DecorationTransform> tool;
  bool WantsDrag() const override { return true; }
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
};
