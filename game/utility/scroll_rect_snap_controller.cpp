/*
 * Turns a scrolling grid into a carousel that rests on one element at a time. Awake lays the
 * children out in a single row or column and computes one content position per child; later code
 * depends on that list matching the children. Each Update reads the pointer, picks the element in
 * focus from the content's position, scales it and its neighbours, glides towards a target and
 * greys the end buttons. The buttons only set a target and a short lock; the glide itself runs in
 * Update.
 */
#include "game/utility/scroll_rect_snap_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/ui.hpp"

namespace {

constexpr float kSnapSpeed = 100;       ///< slower than this along the list, a released list snaps
// While this lock lasts, further button presses are ignored and a pointer press does not take hold
// of the list.
constexpr float kStepLockSeconds = 0.4f;

engine::ScrollView* ParentScrollView(engine::GameObject* content) {
  engine::GameObject* parent = content ? content->Parent() : nullptr;
  return parent ? parent->GetComponent<engine::ScrollView>() : nullptr;
}

}  // namespace

const engine::MessageTable& ScrollRectSnapController::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<ScrollRectSnapController>({
      {"BackwardButtonPressed", &ScrollRectSnapController::BackwardButtonPressed},
      {"ForwardButtonPressed", &ScrollRectSnapController::ForwardButtonPressed},
  });
  return table;
}

void ScrollRectSnapController::Awake() {
  lerping = false;
  currentCharacter = 0;
  buttonPressed = false;

  engine::GameObject* content = gameObject();
  auto* grid = content->GetComponent<engine::GridLayout>();
  if (grid) {
    // The grid's own cell size wins unless both sides are zero; then the script's size is written
    // to the grid.
    if (grid->cellSize.x == 0 && grid->cellSize.y == 0) {
      grid->cellSize = {cellSizeX, cellSizeY};
    } else {
      cellSizeX = grid->cellSize.x;
      cellSizeY = grid->cellSize.y;
    }
  }
  engine::GameObject* parent = content->Parent();
  if (parent) parent->Rect().size = {cellSizeX, cellSizeY};  // the viewport shows one cell

  engine::ScrollView* view = ParentScrollView(content);
  if (view) {
    view->horizontal = horizontalList;
    view->vertical = !horizontalList;
  }
  if (grid) {
    if (horizontalList) {
      // A nonzero grid spacing replaces the script's, so the step computed below matches the real
      // layout.
      if (grid->spacing.x != 0) spacing = grid->spacing.x;
      grid->spacing = {spacing, 0};
      grid->startAxis = engine::GridLayout::Axis::Vertical;
      grid->constraint = engine::GridLayout::Constraint::FixedRowCount;
    } else {
      if (grid->spacing.y != 0) spacing = grid->spacing.y;
      grid->spacing = {0, spacing};
      grid->startAxis = engine::GridLayout::Axis::Horizontal;
      grid->constraint = engine::GridLayout::Constraint::FixedColumnCount;
    }
    // The snap positions are spaced along one line, so the grid must not wrap into a second row or
    // column.
    grid->constraintCount = 1;
    grid->SetDirty();
  }

  const float cell = horizontalList ? cellSizeX : cellSizeY;
  const float step = cell + spacing;
  currentCharCheckTemp = step * 0.5f;

  snapPositions.clear();
  listOfCharacters.clear();
  for (int i = 0; i < content->ChildCount(); ++i) listOfCharacters.emplace_back(content->GetChild(i));
  const int n = Count();

  auto& rect = content->Rect();
  float length;
  if (horizontalList) {
    rect.size = {cellSizeX * n + spacing * (n - 1), cellSizeY};
    length = rect.size.x;
    rect.anchoredPosition.x = length - 2 * spacing;
  } else {
    rect.size = {cellSizeX, cellSizeY * n + spacing * (n - 1)};
    length = rect.size.y;
    rect.anchoredPosition.y = -(length - 2 * spacing);
  }
  // Positions run from high to low, centred on zero. With 3 cells of 100 and a spacing of 20,
  // length is 340 and step 120, which gives 120, 0 and -120.
  float s = length * 0.5f - cell * 0.5f;
  for (int i = 0; i < n; ++i, s -= step) snapPositions.push_back(s);
  for (int i = 0; i < n; ++i) ScaleElement(i, i == 0 ? focusedElementScale : unfocusedElementsScale);
}

float ScrollRectSnapController::AxisPosition() const {
  const engine::Vec2 p = gameObject()->Rect().anchoredPosition;
  return horizontalList ? p.x : p.y;
}

int ScrollRectSnapController::WindowOf(float p) const {
  for (size_t i = 0; i < snapPositions.size(); ++i) {
    const float s = snapPositions[i];
    // Each window reaches half a step to both sides, plus one unit below so that rounding leaves
    // no gap. With snaps at 120 and 0 and a step of 120, 59.5 fits both and the lower index wins.
    // A position dragged beyond the end windows gives -1, and callers then keep their previous
    // state.
    if (s - currentCharCheckTemp - 1 < p && p <= s + currentCharCheckTemp) return static_cast<int>(i);
  }
  return -1;
}

void ScrollRectSnapController::SetCurrentCharacter() {
  const int i = WindowOf(AxisPosition());
  if (i < 0) return;
  // A vertical list is mirrored, because moving the content up reveals later elements: of 3
  // elements, the highest position, index 0, shows element 2.
  currentCharacter = horizontalList ? i : Count() - (i + 1);
}

void ScrollRectSnapController::SetLerpPositionToClosestSnapPoint() {
  const int i = WindowOf(AxisPosition());
  if (i < 0) return;
  const float s = snapPositions[static_cast<size_t>(i)];
  newLerpPosition = horizontalList ? engine::Vec3{s, 0, 0} : engine::Vec3{0, s, 0};
  lerping = true;
  currentCharacter = horizontalList ? i : Count() - (i + 1);
}

void ScrollRectSnapController::ScaleElement(int index, float scale) {
  if (index < 0 || index >= Count()) return;
  if (engine::GameObject* o = listOfCharacters[static_cast<size_t>(index)].Get()) o->transform.scale = {scale, scale, 1};
}

void ScrollRectSnapController::Update() {
  const int n = Count();
  if (n == 0) return;
  engine::GameObject* content = gameObject();
  auto& rect = content->Rect();
  engine::ScrollView* view = ParentScrollView(content);

  // 1. The pointer, screen-wide.
  const engine::FrameInput& input = engine::Runtime::Get().Input();
  // Taking hold makes the present position the target, so a running glide ends in this same
  // Update. The lock keeps the press on a step button from cancelling the glide it has just
  // started.
  if ((input.pointerDown || input.pointerHeld) && !buttonPressed) {
    holdingRect = true;
    SetCurrentCharacter();
    newLerpPosition = {rect.anchoredPosition.x, rect.anchoredPosition.y, 0};
  }
  if (input.pointerUp) holdingRect = false;

  // 2. Snap once a released list has slowed down.
  if (!lerping && !holdingRect) {
    const float speed = view ? (horizontalList ? view->velocity.x : view->velocity.y) : 0.0f;
    if (!std::isnan(speed) && std::fabs(speed) < kSnapSpeed) {
      // A list at rest passes here on every Update; its glide then finishes at once in step 4, as
      // the distance is already zero.
      SetLerpPositionToClosestSnapPoint();
    } else {
      SetCurrentCharacter();
    }
  } else {
    // During a button's glide this goes by position, so the index falls back to the old element
    // until the content is about halfway. The step lock keeps a quick second press from counting
    // from that old index.
    SetCurrentCharacter();
  }

  // 3. The focused element and its two neighbours: full size at the snap point, falling linearly
  // to the others' size one step away.
  const int c = std::clamp(currentCharacter, 0, n - 1);
  const float F = focusedElementScale, U = unfocusedElementsScale, h = currentCharCheckTemp;
  // Element c stands at x = S[c] in a horizontal list and at y = −S[c] in a vertical one.
  const float snap = snapPositions[static_cast<size_t>(c)];
  // Zero when element c is exactly in place; neighbours lie one step, 2 * h, to either side.
  const float d = horizontalList ? snap - rect.anchoredPosition.x : snap + rect.anchoredPosition.y;
  auto scaleAt = [&](float e) {
    // Zero cell size and zero spacing would make the division below 0 / 0.
    if (h == 0) return F;
    // With F 1, U 0.5 and a step of 120, a distance of 0 gives 1, 60 gives 0.75 and 120 gives 0.5.
    // Further out the formula would go on changing, so U is the floor.
    return std::max(U, std::fabs(std::fabs(d + e) * (F - U) / std::fabs(2 * h) - F));
  };
  ScaleElement(c, scaleAt(0));
  if (c > 0) ScaleElement(c - 1, scaleAt(2 * h));
  if (c < n - 1) ScaleElement(c + 1, scaleAt(-2 * h));

  // 4. Glide.
  if (lerping) {
    engine::Vec2& p = rect.anchoredPosition;
    // lerpingSpeed is the share of the remaining distance covered per Update: at 0.1, a gap of 120
    // shrinks to 108, then 97.2. Such steps only creep up on the target, hence the jump onto it
    // below one unit.
    p.x += (newLerpPosition.x - p.x) * lerpingSpeed;
    p.y += (newLerpPosition.y - p.y) * lerpingSpeed;
    if (std::hypot(newLerpPosition.x - p.x, newLerpPosition.y - p.y) < 1.0f) {
      p = {newLerpPosition.x, newLerpPosition.y};
      if (view) view->velocity = {0, 0};
      lerping = false;
      // Step 3 touches only c and its neighbours, so elements passed in a fast scroll may still
      // hold an in-between size.
      for (int i = 0; i < n; ++i) {
        if (i != c) ScaleElement(i, U);
      }
    }
  }

  // 5. The buttons grey out at the ends.
  const float p = AxisPosition();
  const float first = snapPositions.front(), last = snapPositions.back();
  // Half a spacing of tolerance greys the button shortly before the glide ends. With a single
  // element both ends hold and both buttons are grey.
  const bool atLastEnd = p <= last + spacing * 0.5f;
  const bool atFirstEnd = p >= first - spacing * 0.5f;
  // First and last mean snap positions, not elements: in a vertical list the first position shows
  // the last element, so the forward button leads there.
  engine::GameObject* towardsLast = horizontalList ? forwardButton.Get() : backwardButton.Get();
  engine::GameObject* towardsFirst = horizontalList ? backwardButton.Get() : forwardButton.Get();
  if (towardsLast) atLastEnd ? SetButtonInactive(towardsLast) : SetButtonActive(towardsLast);
  if (towardsFirst) atFirstEnd ? SetButtonInactive(towardsFirst) : SetButtonActive(towardsFirst);
}

void ScrollRectSnapController::SetButtonActive(engine::GameObject* button) {
  if (!button) return;
  if (auto* image = button->GetComponent<engine::UiImage>()) image->color = {1, 1, 1, 1};
  if (auto* b = button->GetComponent<engine::Button>()) b->interactable = true;
}

void ScrollRectSnapController::SetButtonInactive(engine::GameObject* button) {
  if (!button) return;
  if (auto* image = button->GetComponent<engine::UiImage>()) image->color = {1, 1, 1, 0.3f};
  if (auto* b = button->GetComponent<engine::Button>()) b->interactable = false;
}

// Callers must have checked that the new index exists, as it is used unchecked to look up the snap
// position. The other axis keeps its present value.
void ScrollRectSnapController::Step(int by) {
  currentCharacter += by;
  buttonPressed = true;
  const engine::Vec2 p = gameObject()->Rect().anchoredPosition;
  if (horizontalList) {
    newLerpPosition = {snapPositions[static_cast<size_t>(currentCharacter)], p.y, 0};
  } else {
    newLerpPosition = {p.x, snapPositions[static_cast<size_t>(Count() - 1 - currentCharacter)], 0};
  }
  lerping = true;
  StartSequence("ButtonPressed", ButtonPressed());
}

void ScrollRectSnapController::BackwardButtonPressed() {
  if (currentCharacter < 1 || buttonPressed) return;
  Step(-1);
}

void ScrollRectSnapController::ForwardButtonPressed() {
  if (currentCharacter >= Count() - 1 || buttonPressed) return;
  Step(+1);
}

engine::Sequence ScrollRectSnapController::ButtonPressed() {
  co_await engine::Wait(kStepLockSeconds);
  buttonPressed = false;
}
