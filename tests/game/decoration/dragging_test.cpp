// Dragging decorations: pointer stories through the real frame and physics step. A dragged
// decoration is pulled towards the finger at no more than 10 units a second, stops at the
// candy's edge (or, for a toy, within its box), never ends above y 2.2, ignores drags while the
// handle is held, and freezes where it stopped when let go. Whatever a child does with the
// pointer, it stays on the candy and on the screen.
#include <cmath>
#include <string>
#include <vector>

#include "engine/random.hpp"
#include "game/progress/game_data.hpp"
#include "game/scenes/decoration_tool_content.hpp"
#include "tests/game/decoration/decorating_fixture.hpp"

namespace decoration_test {
namespace {

constexpr float kStep = 10.0f / 60;  // the farthest a decoration goes in one frame

class DraggingTest : public DecoratingFixture {
 protected:
  /// The candy's outline in world units, for shape `shape`.
  std::vector<Vec2> Edge(int shape) {
    GameObject* edge = engine::Find("Canvas/CandyArea/ShapeEdges/ShapeEdge" + std::to_string(shape));
    EXPECT_NE(edge, nullptr);
    std::vector<Vec2> out;
    if (!edge) return out;
    const Vec3 o = At(edge);
    for (const Vec2 p : edge->GetComponent<engine::EdgeCollider2D>()->points) out.push_back({o.x + p.x / 192, o.y + p.y / 192});
    return out;
  }
  /// How far a point lies inside a closed outline (negative: outside).
  static float Inside(const std::vector<Vec2>& loop, Vec2 p) {
    bool in = false;
    float nearest = 1e9f;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
      const Vec2 a = loop[j], b = loop[i];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
      const Vec2 ab = b - a, ap = p - a;
      const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y + 1e-12f), 0.0f, 1.0f);
      nearest = std::min(nearest, std::hypot(ap.x - ab.x * t, ap.y - ab.y * t));
    }
    return in ? nearest : -nearest;
  }
  static float Radius(GameObject* o) { return o->GetComponent<engine::CircleCollider2D>()->radius / 192; }
};

TEST_F(DraggingTest, AFastSwipeMovesAtTenUnitsASecondAndKeepsSlidingToItsLastTarget) {
  ASSERT_NO_FATAL_FAILURE(Decorate());
  GameObject* d = Place({-0.6f, -0.4f});
  Settle();
  Grab(d);
  ASSERT_TRUE(Body(d).bodyType() == engine::BodyType::Dynamic);
  EXPECT_FALSE(d->GetComponent<engine::CircleCollider2D>()->isTrigger);
  const Vec3 from = At(d);
  MoveToWorld({0.6f, -0.4f});  // 1.2 units in one frame
  const Vec3 after = At(d);
  EXPECT_LE(std::hypot(after.x - from.x, after.y - from.y), kStep + 1e-3);
  EXPECT_GT(after.x - from.x, kStep * 0.9f) << "at full speed";
  // No more pointer events: it goes on towards where the finger is.
  Run(0.5);
  EXPECT_NEAR(At(d).x, 0.6f, 0.02);
  EXPECT_NEAR(At(d).y, -0.4f, 0.02);
  // The tool came along, in front of it.
  EXPECT_NEAR(Tool().WorldPosition().x, At(d).x, kStep + 1e-3);
  Release();
}

TEST_F(DraggingTest, EachCandysEdgeStopsADecorationWithItsPictureOnTheCandy) {
  for (int shape = 1; shape <= 4; ++shape) {
    SCOPED_TRACE(testing::Message() << "shape " << shape);
    ASSERT_NO_FATAL_FAILURE(Decorate(shape));
    const std::vector<Vec2> edge = Edge(shape);
    GameObject* d = Place({0, -0.2f});
    Settle();
    // Out through every side: right, up, left, down and the corners.
    for (const Vec2 to : {Vec2{4, -0.2f}, Vec2{0, 4}, Vec2{-4, 0}, Vec2{0, -4}, Vec2{3, 3}, Vec2{-3, -3}}) {
      Grab(d);
      MoveToWorld(to);
      Run(1.0);
      const Vec3 p = At(d);
      EXPECT_GE(Inside(edge, {p.x, p.y}), Radius(d) - 0.02f) << "towards " << to.x << ", " << to.y;
      Release();
      // Back to the middle for the next way out.
      Grab(d);
      MoveToWorld({0, -0.2f});
      Run(0.6);
      Release();
    }
    TearDown();
  }
}

TEST_F(DraggingTest, NoSwipeOrDragOutOfTheWindowGetsADecorationOffTheCandy) {
  ASSERT_NO_FATAL_FAILURE(Decorate(3));  // the star: its points are the narrowest places
  const std::vector<Vec2> edge = Edge(3);
  GameObject* d = Place({0, -0.2f});
  Settle();
  engine::Random::SetSeed(7);
  float worst = 1;
  for (int swipe = 0; swipe < 40; ++swipe) {
    Grab(d);
    const int moves = engine::Random::Range(1, 12);
    for (int m = 0; m < moves; ++m) {
      // Anywhere, also far outside the window (a mouse dragged off it reports such points).
      MoveTo({engine::Random::Range(-2000.0f, 3000.0f), engine::Random::Range(-2000.0f, 4000.0f)});
      const Vec3 p = At(d);
      worst = std::min(worst, Inside(edge, {p.x, p.y}) - Radius(d));
    }
    Release();  // let go wherever the pointer is, in the window or not
    Run(0.2);
    const Vec3 p = At(d);
    worst = std::min(worst, Inside(edge, {p.x, p.y}) - Radius(d));
  }
  EXPECT_GE(worst, -0.02f) << "the decoration's body went over the candy's edge";
}

TEST_F(DraggingTest, NothingEndsAboveTheTopLimitAndAToyStaysInItsBox) {
  ASSERT_NO_FATAL_FAILURE(Decorate());
  // The second page: no candy edge for the stick decorations, the toys' box instead.
  G().ButtonNextClicked();
  Run(1.1);
  GameObject* toy = Place({0, 0.5f}, nullptr, true);
  Settle();
  struct Way {
    Vec2 to;
    Vec2 expect;
  };
  for (const Way& w : {Way{{0, 6}, {0, 2.2f}}, Way{{-5, 0.5f}, {-1.6f, 0.5f}}, Way{{5, 0.5f}, {1.6f, 0.5f}},
                       Way{{0.3f, -5}, {0.3f, -1.1f}}}) {
    SCOPED_TRACE(testing::Message() << "towards " << w.to.x << ", " << w.to.y);
    Grab(toy);
    MoveToWorld(w.to);
    for (int f = 0; f < 90; ++f) {
      game->Frames(1);
      ASSERT_LE(At(toy).y, Decoration::kTopY + 1e-4);
    }
    EXPECT_NEAR(At(toy).x, w.expect.x, 0.02);
    EXPECT_NEAR(At(toy).y, w.expect.y, 0.02);
    Release();
    EXPECT_LE(At(toy).y, Decoration::kTopY + 1e-4);
  }
}

TEST_F(DraggingTest, AStickDecorationIsHeldBelowTheTopLimitEvenWithNoEdgeAboveIt) {
  ASSERT_NO_FATAL_FAILURE(Decorate());
  GameObject* d = Place({0, 0.2f});
  Settle();
  G().shapeEdgeColliders[0]->SetActive(false);
  Grab(d);
  MoveToWorld({0, 6});
  for (int f = 0; f < 60; ++f) {
    game->Frames(1);
    ASSERT_LE(At(d).y, Decoration::kTopY + 1e-4) << "frame " << f;
  }
  Release();
  EXPECT_NEAR(At(d).y, Decoration::kTopY, 1e-4);
}

TEST_F(DraggingTest, OnlyTheActiveDecorationMovesAndNotWhileTheHandleIsHeld) {
  ASSERT_NO_FATAL_FAILURE(Decorate());
  GameObject* other = Place({-0.6f, -0.4f});
  GameObject* active = Place({0.6f, -0.4f});
  Settle();
  // A drag on a decoration that is not active does nothing until a press has picked it.
  D(other).decorationTransform.Reset();
  D(other).OnBeginDrag({Screen(At(other)), Screen(At(other)), {0, 0}});
  D(other).OnDrag({Screen(Vec2{0, 0.5f}), Screen(At(other)), {10, 10}});
  Run(0.3);
  EXPECT_NEAR(At(other).x, -0.6f, 1e-4);
  EXPECT_FALSE(D(other).bMove);
  // The handle held: the decoration's own drags are ignored.
  Tool().bDecorationTransformButtonDown = true;
  D(active).OnBeginDrag({Screen(At(active)), Screen(At(active)), {0, 0}});
  D(active).OnDrag({Screen(Vec2{0, 0.5f}), Screen(At(active)), {10, 10}});
  Run(0.3);
  EXPECT_NEAR(At(active).x, 0.6f, 1e-4);
  D(active).OnEndDrag({Screen(At(active)), Screen(At(active)), {0, 0}});
  // And through the pointer: a press on the handle, then a drag, turns it but never moves it.
  const Vec3 c = Tool().WorldPosition();
  PressAt((Tool().HandleScreenPosition() - Vec2{540, 960}) * (1 / 192.0f));
  MoveToWorld({c.x + 1.0f, c.y - 0.2f});
  Run(0.3);
  EXPECT_NEAR(At(active).x, 0.6f, 1e-4);
  EXPECT_NEAR(At(active).y, -0.4f, 1e-4);
  Release();
}

TEST_F(DraggingTest, LettingGoFreezesTheDecorationWhereTheBodyStopped) {
  ASSERT_NO_FATAL_FAILURE(Decorate());
  GameObject* d = Place({-0.6f, -0.4f});
  Settle();
  Grab(d);
  MoveToWorld({0.8f, -0.4f});
  game->Frames(3);  // half-way
  const Vec3 stopped = At(d);
  Release();  // the release frame still steps the body once: it stops there
  const Vec3 dropped = At(d);
  EXPECT_LE(std::hypot(dropped.x - stopped.x, dropped.y - stopped.y), kStep + 1e-4);
  EXPECT_TRUE(Body(d).isKinematic());
  EXPECT_TRUE(d->GetComponent<engine::CircleCollider2D>()->isTrigger);
  EXPECT_FALSE(D(d).bMove);
  Run(1.0);
  EXPECT_EQ(At(d), dropped) << "frozen";
  EXPECT_NEAR(Tool().WorldPosition().x, dropped.x, 1e-4);
}

}  // namespace
}  // namespace decoration_test
