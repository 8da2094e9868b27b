// The transform tool: what each press does (a table of press stories on a workshop with two
// decorations), the handle's turn and size over pointer positions, delete, and the fades.
#include <cmath>
#include <string>
#include <vector>

#include "game/popups/menu_manager.hpp"
#include "tests/game/decoration/decorating_fixture.hpp"

namespace decoration_test {
namespace {

class TransformToolTest : public DecoratingFixture {};

float Turn(float degrees) {  // in -180 .. 180
  float a = std::fmod(degrees, 360.0f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

TEST_F(TransformToolTest, EachPressDecidesTheActiveDecorationOrGoesToTheToolsControls) {
  // Two decorations; the second, placed last, is active with the tool shown round it. The tool's
  // delete button lies over the first one, so a press there must not pick it.
  enum class Where { Empty, Active, Other, Handle, Delete };
  struct Story {
    const char* name;
    Where where;
    bool popupOpen;
    bool fading;        // the press comes while the tool is still fading in
    bool otherActive;   // what is active after the press
    bool toolShown;     // after the fades
    bool buttonDown;
  };
  const std::vector<Story> stories = {
      {"empty space", Where::Empty, false, false, false, false, false},
      {"the active decoration", Where::Active, false, false, false, true, false},
      {"another decoration", Where::Other, false, false, true, true, false},
      {"the handle", Where::Handle, false, false, false, true, true},
      {"the delete button", Where::Delete, false, false, false, true, true},
      {"another decoration with a popup open", Where::Other, true, false, false, false, false},
      {"the handle while the tool fades in", Where::Handle, false, true, false, true, true},
  };
  ASSERT_NO_FATAL_FAILURE(Decorate());
  for (const Story& s : stories) {
    SCOPED_TRACE(s.name);
    Clear();
    GameObject* other = Place({-0.25f, 0.5f});
    GameObject* active = Place({0.45f, -0.2f});
    active->transform.rotation = 30;  // as the handle turns them both
    Tool().BoxImage->gameObject()->transform.rotation = 30;
    if (!s.fading) Settle();
    const Vec2 sizeBefore = active->Rect().size;
    const int orderBefore = active->SiblingIndex();
    Vec2 point{};
    switch (s.where) {
      case Where::Empty: point = {0.3f, 3.5f}; break;
      case Where::Active: point = {At(active).x, At(active).y}; break;
      case Where::Other: point = {At(other).x - 0.2f, At(other).y + 0.15f}; break;  // clear of the tool
      case Where::Handle: point = (Tool().HandleScreenPosition() - Vec2{540, 960}) * (1 / 192.0f); break;
      case Where::Delete: point = (Tool().DeleteScreenPosition() - Vec2{540, 960}) * (1 / 192.0f); break;
    }
    if (s.popupOpen) MenuManager::activeMenu = "PopUpMessage";
    PressAt(point);
    // Let go where the press began, but away from the delete button: a release on it would click.
    if (s.where == Where::Delete) MoveToWorld({0.3f, 3.5f});
    Release();
    MenuManager::activeMenu = "";
    Settle();

    GameObject* expected = s.otherActive ? other : active;
    GameObject* notExpected = s.otherActive ? active : other;
    EXPECT_EQ(Active(), expected);
    EXPECT_FLOAT_EQ(At(expected).z, -1);
    EXPECT_FLOAT_EQ(At(notExpected).z, 0);
    EXPECT_EQ(Tool().IsShown(), s.toolShown);
    EXPECT_FLOAT_EQ(Fader().alpha, s.toolShown ? 1.0f : 0.0f);
    EXPECT_EQ(Tool().bDecorationTransformButtonDown, s.buttonDown);
    EXPECT_FALSE(D(notExpected).decorationTransform) << "only the active one may be dragged";
    if (s.toolShown && !s.buttonDown) {
      EXPECT_EQ(D(expected).decorationTransform.Get(), &Tool());
      // The frame stands round the decoration, 5 units in front of it, turned and sized with it.
      const Vec3 tool = Tool().WorldPosition();
      EXPECT_NEAR(tool.x, At(expected).x, 1e-3);
      EXPECT_NEAR(tool.y, At(expected).y, 1e-3);
      EXPECT_FLOAT_EQ(tool.z, -6);
      EXPECT_FLOAT_EQ(Tool().BoxImage->gameObject()->transform.rotation, expected->transform.rotation);
      EXPECT_EQ(Tool().BoxImage->gameObject()->Rect().size, expected->Rect().size + Tool().offsetSizeDelta);
    }
    if (expected == active) {
      EXPECT_EQ(active->Rect().size, sizeBefore) << "a press on the active one changes nothing of it";
      EXPECT_EQ(active->SiblingIndex(), orderBefore);
    }
  }
}

TEST_F(TransformToolTest, APickedToyGoesAboveTheOtherToysAndAStickDecorationBelowTheHoldersLastFour) {
  ASSERT_NO_FATAL_FAILURE(Decorate());
  GameObject* toyA = Place({-1.0f, 1.5f}, nullptr, true);
  Place({0.0f, 1.5f}, nullptr, true);
  Place({1.0f, 1.5f}, nullptr, true);
  // The sweet stands clear of the later ones, which are drawn above it.
  GameObject* sweet = Place({-0.9f, -0.3f});
  for (const float x : {0.4f, -0.2f, 0.2f}) Place({x, -0.5f});
  Settle();
  ASSERT_GE(holder->ChildCount(), 6);
  const int sweetBefore = sweet->SiblingIndex();
  PressAt({At(toyA).x, At(toyA).y});
  Release();
  EXPECT_EQ(Active(), toyA);
  EXPECT_EQ(toyA->SiblingIndex(), toys->ChildCount() - 1);
  PressAt({At(sweet).x, At(sweet).y});
  Release();
  EXPECT_EQ(Active(), sweet);
  EXPECT_EQ(sweet->SiblingIndex(), holder->ChildCount() - 5);
  EXPECT_NE(sweet->SiblingIndex(), sweetBefore);
}

TEST_F(TransformToolTest, TheHandleTurnsAndSizesTheFrameAndTheDecorationWithinTheLimits) {
  // Pointer offsets from the tool's centre (world units) and what the frame becomes.
  struct Case {
    Vec2 offset;
    float rotation;
    float size;  // 0: WorldToCanvasPercent times the distance
  };
  const std::vector<Case> cases = {
      {{0.5f, -0.5f}, 0, 0},      // down and right at 45 degrees: no turn
      {{-0.5f, 0.5f}, 180, 0},    // up and left: half a turn
      {{0.7f, 0}, 45, 0},         // straight right: an eighth of a turn
      {{0, -0.6f}, -45, 0},       // straight down
      {{3.0f, -3.0f}, 0, 230},    // far away: the largest frame
      {{0.05f, -0.05f}, 0, 150},  // at the centre: the smallest
  };
  ASSERT_NO_FATAL_FAILURE(Decorate());
  GameObject* d = Place({0, -0.3f});
  Settle();
  const float k = Tool().WorldToCanvasPercent;
  // Holding the handle where it starts gives the frame it started with.
  EXPECT_NEAR(DecorationTransform::HandlePoseFor({0, 0}, {90 / 192.0f, -90 / 192.0f}, k).size, 180, 1.0);
  const Vec3 c = Tool().WorldPosition();
  PressAt((Tool().HandleScreenPosition() - Vec2{540, 960}) * (1 / 192.0f));
  ASSERT_TRUE(Tool().bDecorationTransformButtonDown);
  MoveToWorld({c.x + 0.6f, c.y - 0.6f});  // past the drag threshold
  for (const Case& t : cases) {
    SCOPED_TRACE(testing::Message() << "pointer at " << t.offset.x << ", " << t.offset.y);
    MoveToWorld({c.x + t.offset.x, c.y + t.offset.y});
    const float want = t.size > 0 ? t.size : std::clamp(k * std::hypot(t.offset.x, t.offset.y), 150.0f, 230.0f);
    GameObject* frame = Tool().BoxImage->gameObject();
    EXPECT_NEAR(Turn(frame->transform.rotation), Turn(t.rotation), 0.5);
    EXPECT_NEAR(frame->Rect().size.x, want, 1.0);
    EXPECT_EQ(frame->Rect().size.x, frame->Rect().size.y);
    EXPECT_EQ(d->Rect().size, (frame->Rect().size - Vec2{20, 20})) << "the decoration is 130 .. 210";
    EXPECT_FLOAT_EQ(d->transform.rotation, frame->transform.rotation);
    // The delete button stays upright on the screen whatever the frame's turn.
    EXPECT_NEAR(Turn(frame->transform.rotation + Tool().ButtonDelete->transform.rotation), 0, 1e-3);
    // The decoration's round body grows with its picture.
    EXPECT_NEAR(d->GetComponent<engine::CircleCollider2D>()->radius, d->Rect().size.x * Decoration::kColliderPerSize, 1e-3);
  }
  EXPECT_NEAR(At(d).x, c.x, 1e-4) << "turning and growing never moves the decoration";
  Release();
}

TEST_F(TransformToolTest, TheHandleDoesNothingWhileTheToolFadesIn) {
  ASSERT_NO_FATAL_FAILURE(Decorate());
  GameObject* d = Place({0, -0.3f});
  const Vec2 sizeBefore = d->Rect().size;
  ASSERT_LT(Fader().alpha, 1);
  const Vec3 c = Tool().WorldPosition();
  PressAt((Tool().HandleScreenPosition() - Vec2{540, 960}) * (1 / 192.0f));
  MoveToWorld({c.x + 1.5f, c.y - 1.5f});
  MoveToWorld({c.x + 1.6f, c.y - 1.6f});
  EXPECT_EQ(d->Rect().size, sizeBefore);
  EXPECT_FLOAT_EQ(Tool().BoxImage->gameObject()->transform.rotation, 0);
  Release();
}

TEST_F(TransformToolTest, DeleteRemovesTheActiveDecorationAndItsListEntryAndHidesTheTool) {
  ASSERT_NO_FATAL_FAILURE(Decorate());
  GameObject* keep = Place({-0.5f, -0.3f});
  GameObject* gone = Place({0.5f, -0.3f});
  const engine::Ref<GameObject> goneRef(gone);
  Settle();
  ASSERT_EQ(Menu().decorationsGroup1.size(), 2u);
  const int clicks = Started("ButtonClick");
  ASSERT_TRUE(game->Tap("Canvas/CandyArea/DecorationsHolder/DecorationTransform/BoxImage/ButtonDelete", nullptr));
  Settle();
  EXPECT_FALSE(goneRef) << "destroyed";
  EXPECT_EQ(Active(), nullptr);
  ASSERT_EQ(Menu().decorationsGroup1.size(), 1u);
  EXPECT_EQ(Menu().decorationsGroup1[0].Get(), keep->GetComponent<engine::CircleCollider2D>());
  EXPECT_FLOAT_EQ(Fader().alpha, 0);
  EXPECT_EQ(Started("ButtonClick"), clicks + 1);
  // With nothing active, delete only clicks and hides.
  Tool().ButtonDeleteClicked();
  Settle();
  EXPECT_EQ(Menu().decorationsGroup1.size(), 1u);
  EXPECT_EQ(Started("ButtonClick"), clicks + 2);
}

TEST_F(TransformToolTest, FadesRunAtTheirRatesAndAShowInterruptsAHideWhereItWas) {
  ASSERT_NO_FATAL_FAILURE(Decorate());
  Place({0, -0.3f});
  Settle();
  ASSERT_TRUE(Tool().IsShown());
  Tool().HideDecorationTransformTool();
  EXPECT_FALSE(Fader().interactable) << "a hide takes the controls away at once";
  EXPECT_FLOAT_EQ(Fader().alpha, 1);
  game->Frames(6);  // a step of 3/s at each frame's end, the first one's included
  EXPECT_NEAR(Fader().alpha, 1 - 6 * 3 / 60.0f, 1e-4);
  const float from = Fader().alpha;
  Tool().ShowDecorationTransformTool();
  game->Frames(2);
  EXPECT_NEAR(Fader().alpha, from + 2 * 4 / 60.0f, 1e-4) << "rises from where the hide left it";
  EXPECT_FALSE(Fader().interactable);
  Settle();
  EXPECT_FLOAT_EQ(Fader().alpha, 1);
  EXPECT_TRUE(Fader().interactable);
}

TEST_F(TransformToolTest, ResetGivesTheFrameNoTurnAndItsStartingSize) {
  ASSERT_NO_FATAL_FAILURE(Decorate());
  GameObject* frame = Tool().BoxImage->gameObject();
  EXPECT_EQ(Tool().startSizeDelta, (Vec2{180, 180}));
  frame->transform.rotation = 70;
  frame->Rect().size = {222, 222};
  Tool().ResetDecorationTransform();
  EXPECT_FLOAT_EQ(frame->transform.rotation, 0);
  EXPECT_EQ(frame->Rect().size, Tool().startSizeDelta);
}

}  // namespace
}  // namespace decoration_test
