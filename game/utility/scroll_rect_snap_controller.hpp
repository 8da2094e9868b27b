#pragma once
/// A carousel that shows one element at a time: it sits on the content of a scroll view, whose
/// grid layout holds the elements as its children. After a drag the list glides to the nearest
/// element; the element in focus is drawn larger, growing and shrinking smoothly as the list
/// moves; two optional buttons step one element back or forward and grey out at the ends.
///
/// Scene set-up: this object has a RectTransform anchored at its parent's centre with its pivot
/// in the middle, a GridLayout and the elements as children; the parent has a ScrollView whose
/// content is this object, and a rectangle that becomes the viewport (one cell). The content's
/// position along the list is its anchoredPosition: at snapPositions[i] element i stands in the
/// middle of a horizontal list (in a vertical list it is element count − 1 − i, which is the
/// element k standing there at −snapPositions[k]). Bind the buttons' clicks to
/// "BackwardButtonPressed" and "ForwardButtonPressed".
///
/// The layout is built in Awake, so the scene's settings (and the grid's) must be set before the
/// object is first activated. Every frame, in its Update: the pointer, the snap decision, the
/// scales, the glide, the buttons' looks. The glide moves `lerpingSpeed` of the remaining way
/// each frame, whatever the frame's length.
#include <vector>

#include "engine/math.hpp"
#include "engine/script.hpp"

class ScrollRectSnapController : public engine::Script {
 public:
  /// The content's position along the list at which each snap point is centred.
  std::vector<float> snapPositions;
  /// One cell; taken from the grid when the grid's cell size is not (0, 0).
  float cellSizeX = 0, cellSizeY = 0;
  /// The gap between two cells along the list; taken from the grid when it has one.
  float spacing = 0;
  /// Half a step: the half-width of a snap window.
  float currentCharCheckTemp = 0;
  engine::Vec3 newLerpPosition{0, 0, 0};
  bool lerping = false;
  /// The share of the remaining way covered in each frame while gliding (0..1).
  float lerpingSpeed = 0.2f;
  bool holdingRect = false;
  float focusedElementScale = 1.0f;
  float unfocusedElementsScale = 0.7f;
  std::vector<engine::Ref<engine::GameObject>> listOfCharacters;
  bool horizontalList = true;
  /// Each with an image and a button; either may be empty.
  engine::Ref<engine::GameObject> backwardButton, forwardButton;
  /// A step less than 0.4 s ago: blocks further steps and drag tracking.
  bool buttonPressed = false;
  int currentCharacter = 0;

  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void Update() override;

  void BackwardButtonPressed();
  void ForwardButtonPressed();

  void SetLerpPositionToClosestSnapPoint();
  void SetCurrentCharacter();
  static void SetButtonActive(engine::GameObject* button);
  static void SetButtonInactive(engine::GameObject* button);

 private:
  engine::Sequence ButtonPressed();
  /// The content's position along the list axis.
  float AxisPosition() const;
  /// The snap window holding `p`, or −1.
  int WindowOf(float p) const;
  void Step(int by);
  void ScaleElement(int index, float scale);
  int Count() const { return static_cast<int>(listOfCharacters.size()); }
};
