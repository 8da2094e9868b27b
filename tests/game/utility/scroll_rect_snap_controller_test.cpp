// The snapping carousel: its layout, the snap windows, the fling rule, the scales, the glide, the
// step buttons and their looks, horizontal and vertical.
#include "game/utility/scroll_rect_snap_controller.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/render/assets.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/ui.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kF = 1.0f, kU = 0.6f;

// Tests that loop over cases call SetUp and TearDown themselves, inside the pair gtest already
// runs. SetUp therefore runs twice before the first case and TearDown twice after the last, so
// anything added to either has to bear repetition.
class SnapListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogEcho(false);
    engine::Runtime::Get().Reset();
    engine::Runtime::Get().AddSystem(&engine::EventSystem::Get());
    engine::Screen::SetSize(1080, 1920);
    canvas = engine::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    engine::Runtime::Get().Reset();
    engine::Runtime::Get().RemoveSystem(&engine::EventSystem::Get());
    engine::Assets::Clear();
  }

  /// Five elements of 400 × 400 with 100 between them: steps of 500, snap points 1000, 500, 0,
  /// −500, −1000. `gridCell` and `gridSpacing` are what the scene gave the grid.
  void Build(bool horizontal, Vec2 gridCell = {0, 0}, Vec2 gridSpacing = {0, 0}) {
    GameObject* list = engine::CreateObject("List", canvas);
    list->Rect().size = {900, 900};
    list->AddComponent<engine::UiImage>();
    view = list->AddComponent<engine::ScrollView>();
    content = engine::CreateObject("Content", list);
    content->SetActive(false);  // built once everything is set, as a scene would
    view->content = content;
    auto* grid = content->AddComponent<engine::GridLayout>();
    // A zero cell or spacing here leaves the controller's own sizes in force; non-zero ones
    // replace them, as the creation test checks.
    grid->cellSize = gridCell;
    grid->spacing = gridSpacing;
    for (int i = 0; i < 5; ++i) engine::CreateObject("Candy" + std::to_string(i), content)->AddComponent<engine::UiImage>();
    for (GameObject** b : {&back, &forward}) {
      *b = engine::CreateObject(b == &back ? "Back" : "Forward", canvas);
      (*b)->AddComponent<engine::UiImage>();
      (*b)->AddComponent<engine::Button>();
    }
    snap = content->AddComponent<ScrollRectSnapController>();
    snap->horizontalList = horizontal;
    snap->cellSizeX = snap->cellSizeY = 400;
    snap->spacing = 100;
    snap->lerpingSpeed = 0.25f;
    snap->focusedElementScale = kF;
    snap->unfocusedElementsScale = kU;
    snap->backwardButton = back;
    snap->forwardButton = forward;
    // Activation is what lays the list out: the creation test reads snap points and sizes straight
    // after Build, with no frame run between.
    content->SetActive(true);
  }
  // Returns a reference, so a test can place the list as well as read it. The vertical axis runs
  // the other way: element 0 rests at 1000 horizontally but at −1000 vertically.
  float& Along() { return snap->horizontalList ? content->Rect().anchoredPosition.x : content->Rect().anchoredPosition.y; }
  float Scale(int i) const { return content->GetChild(i)->transform.scale.x; }
  void Step(int frames = 1) {
    // Microseconds: 30 steps make half a second, 120 make two.
    for (int i = 0; i < frames; ++i) engine::Runtime::Get().Step(16667);
  }
  /// Holds a press far from the list (the list reads the pointer screen-wide).
  void Hold() {
    engine::Runtime::Get().PushInput({engine::InputType::PointerDown, {5, 5}});
    // One frame delivers the press, and no release follows, so the list stays held until the test
    // sends one.
    Step();
  }
  // Not the opposite of Greyed: a button that is interactable but still faded, or disabled at full
  // alpha, satisfies neither.
  static bool Active(GameObject* b) {
    return b->GetComponent<engine::Button>()->interactable && b->GetComponent<engine::UiImage>()->color.a == 1;
  }
  static bool Greyed(GameObject* b) {
    return !b->GetComponent<engine::Button>()->interactable && b->GetComponent<engine::UiImage>()->color.a == 0.3f;
  }

  GameObject* canvas = nullptr;
  GameObject* content = nullptr;
  GameObject* back = nullptr;
  GameObject* forward = nullptr;
  engine::ScrollView* view = nullptr;
  ScrollRectSnapController* snap = nullptr;
};

TEST_F(SnapListTest, CreationLaysOutOneCellPerViewAndTheSnapPoints) {
  struct Case {
    const char* what;
    bool horizontal;
    Vec2 gridCell, gridSpacing;
    float cell, spacing;
  };
  const Case cases[] = {
      {"horizontal, the list's own sizes", true, {0, 0}, {0, 0}, 400, 100},
      {"vertical, the list's own sizes", false, {0, 0}, {0, 0}, 400, 100},
      {"the grid's cell and spacing win", true, {300, 300}, {50, 0}, 300, 50},
      {"the grid's vertical spacing wins", false, {300, 300}, {0, 50}, 300, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Build(c.horizontal, c.gridCell, c.gridSpacing);
    // With 400 and 100 the step is 500 and the length 5 × 400 + 4 × 100 = 2400; with 300 and 50
    // they are 350 and 1700.
    const float step = c.cell + c.spacing, length = 5 * c.cell + 4 * c.spacing;
    EXPECT_EQ(snap->cellSizeX, c.cell);
    EXPECT_EQ(snap->spacing, c.spacing);
    EXPECT_EQ(snap->currentCharCheckTemp, step / 2);
    EXPECT_EQ(content->Parent()->Rect().size, (Vec2{c.cell, c.cell}));  // the viewport: one cell
    EXPECT_EQ(view->horizontal, c.horizontal);
    EXPECT_EQ(view->vertical, !c.horizontal);
    auto* grid = content->GetComponent<engine::GridLayout>();
    EXPECT_EQ(grid->cellSize, (Vec2{c.cell, c.cell}));
    EXPECT_EQ(grid->spacing, (c.horizontal ? Vec2{c.spacing, 0} : Vec2{0, c.spacing}));
    EXPECT_EQ(grid->constraint, c.horizontal ? engine::GridLayout::Constraint::FixedRowCount
                                             : engine::GridLayout::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount, 1);
    ASSERT_EQ(snap->snapPositions.size(), 5u);
    // Half the length less half a cell puts the first point at 1200 − 200 = 1000; the list with
    // 300 and 50 gives 700, 350, 0, −350, −700.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(snap->snapPositions[i], length / 2 - c.cell / 2 - i * step);
    EXPECT_EQ(content->Rect().size, (c.horizontal ? Vec2{length, c.cell} : Vec2{c.cell, length}));
    // The list starts beyond its first snap point: 2400 − 200 = 2200 against 1000, outside every
    // window. The scales already show element 0 as focused before a frame has run.
    EXPECT_FLOAT_EQ(Along(), c.horizontal ? length - 2 * c.spacing : -(length - 2 * c.spacing));
    EXPECT_EQ(Scale(0), kF);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(Scale(i), kU);
    TearDown();
  }
}

TEST_F(SnapListTest, ThePositionsWindowDecidesTheFocus) {
  // Window i: S[i] − 251 < p ≤ S[i] + 250; the first that holds p wins; outside all, no change.
  struct Case {
    bool horizontal;
    float position;
    int focus;
  };
  const Case cases[] = {
      {true, 1000, 0}, {true, 1250, 0}, {true, 749.5f, 0}, {true, 749, 1}, {true, 0, 2},
      {true, -1000, 4}, {true, -1250.5f, 4}, {true, -1252, 3},  // outside: the focus stays
      {false, -1000, 0}, {false, 1000, 4}, {false, 0, 2}, {false, 749, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.horizontal) + " at " + std::to_string(c.position));
    SetUp();
    Build(c.horizontal);
    // A start value of 3 makes "no change" visible: at −1252 no window holds the position and 3
    // survives.
    snap->currentCharacter = 3;
    Along() = c.position;
    // Vertically the window index counts from the other end: 749 falls in window 1, above 249 and
    // up to 750, which is element 4 − 1 = 3. Horizontally 749.5 lies in windows 0 and 1, and the
    // first wins.
    snap->SetCurrentCharacter();
    EXPECT_EQ(snap->currentCharacter, c.focus);
    TearDown();
  }
}

TEST_F(SnapListTest, AFlingSnapsOnlyOnceSlowerThanAHundredThenSettlesExactly) {
  Build(true);
  Hold();
  Along() = 620;
  engine::Runtime::Get().PushInput({engine::InputType::PointerUp, {5, 5}});
  // Set while the release is still queued, so the frame that delivers it starts from 900, well
  // above the snapping limit of 100.
  view->velocity = {-900, 0};  // the fling the release left
  Step();
  int frames = 0;
  // Each pass judges the speed the last frame left. The cap of 600 frames, ten seconds, turns a
  // fling that never slows into a failure instead of a hang.
  while (std::abs(view->velocity.x) >= 100 && frames < 600) {
    EXPECT_FALSE(snap->lerping) << "snapped at speed " << view->velocity.x;
    Step();
    ++frames;
  }
  ASSERT_LT(frames, 600);
  Step(120);
  EXPECT_FALSE(snap->lerping);
  const int c = snap->currentCharacter;
  EXPECT_EQ(Along(), snap->snapPositions[c]);  // exactly on its snap point
  EXPECT_EQ(view->velocity, (Vec2{0, 0}));
  EXPECT_EQ(Scale(c), kF);
  for (int i = 0; i < 5; ++i) {
    if (i != c) {
      EXPECT_EQ(Scale(i), kU) << i;
    }
  }
}

TEST_F(SnapListTest, HalfWayBetweenTwoElementsBothAreHalfWayInSize) {
  for (bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
    SetUp();
    Build(horizontal);
    Hold();  // held: no snapping, the scales follow the position
    Along() = horizontal ? 750 : -750;
    view->velocity = {0, 0};  // no spring left from the start
    Step();
    // 750 is the middle of 1000 and 500. Horizontally windows 0 and 1 both hold it and 0 wins;
    // vertically windows 3 and 4 both hold −750 and 3 wins, which is element 1. The neighbour is
    // thus element 1 or element 0.
    const int c = snap->currentCharacter;
    const int other = c == 0 ? 1 : c - 1;
    EXPECT_NEAR(Scale(c), (kF + kU) / 2, 1e-5);
    EXPECT_NEAR(Scale(other), (kF + kU) / 2, 1e-5);
    Along() = horizontal ? 500 : -500;  // right on element 1
    view->velocity = {0, 0};
    Step();
    EXPECT_EQ(snap->currentCharacter, 1);
    EXPECT_NEAR(Scale(1), kF, 1e-5);
    EXPECT_NEAR(Scale(0), kU, 1e-5);
    EXPECT_NEAR(Scale(2), kU, 1e-5);
    TearDown();
  }
}

TEST_F(SnapListTest, StepButtonsMoveOneElementLockForAMomentAndGreyOutAtTheEnds) {
  for (bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
    SetUp();
    Build(horizontal);
    Step(120);  // settles on element 0
    ASSERT_EQ(snap->currentCharacter, 0);
    EXPECT_TRUE(Greyed(back));
    EXPECT_TRUE(Active(forward));
    snap->BackwardButtonPressed();  // nothing before the first
    // The glide to element 0 is over by now, so lerping staying false shows that the press itself
    // started nothing.
    EXPECT_FALSE(snap->lerping);

    snap->ForwardButtonPressed();
    snap->ForwardButtonPressed();  // within 0.4 s: one step only
    EXPECT_EQ(snap->currentCharacter, 1);
    Step(30);  // 0.5 s: unlocked, and the glide has arrived
    EXPECT_FALSE(snap->buttonPressed);
    // Vertical points are used from the far end: element 1 rests on point 4 − 1 = 3, at −500.
    const float one = horizontal ? snap->snapPositions[1] : snap->snapPositions[3];
    EXPECT_NEAR(Along(), one, 1.0f);
    EXPECT_TRUE(Active(back));
    EXPECT_TRUE(Active(forward));
    for (int i = 2; i <= 4; ++i) {
      snap->ForwardButtonPressed();
      // 30 frames outlast the 0.4 s lock, about 24 frames, so none of the three presses is
      // swallowed.
      Step(30);
    }
    Step(60);
    EXPECT_EQ(snap->currentCharacter, 4);
    EXPECT_TRUE(Active(back));
    EXPECT_TRUE(Greyed(forward));
    snap->ForwardButtonPressed();  // nothing after the last
    EXPECT_FALSE(snap->lerping);
    TearDown();
  }
}

}  // namespace
