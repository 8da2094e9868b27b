// Canvas objects in the camera's world, and colliders as hit areas.
#include <gtest/gtest.h>

#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_world.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class WorldCanvasTest : public ::testing::TestWithParam<Vec2> {
 protected:
  void SetUp() override {
    engine::SetLogEcho(false);
    engine::Runtime::Get().Reset();
    const Vec2 size = GetParam();
    engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    GameObject* cam = engine::CreateObject("Main Camera");
    cam->transform.position = {0, 0, -10};
    cam->AddComponent<engine::Camera>()->canvasUnitsPerUnit = 192;
    canvas = engine::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  void TearDown() override { engine::Runtime::Get().Reset(); }

  GameObject* Item(GameObject* parent, Vec2 pos, Vec2 size = {100, 100}) {
    GameObject* o = engine::CreateObject("Item", parent);
    o->Rect().anchoredPosition = pos;
    o->Rect().size = size;
    return o;
  }
  GameObject* canvas = nullptr;
};

// On every screen shape, one world unit is 192 canvas units from the screen's centre.
TEST_P(WorldCanvasTest, CanvasUnitsMapToTheCameraWorld) {
  GameObject* o = Item(canvas, {-192, 384});
  const Vec3 w = engine::UiWorldPosition(o);
  EXPECT_NEAR(w.x, -1.0f, 1e-4f);
  EXPECT_NEAR(w.y, 2.0f, 1e-4f);
  engine::SetUiWorldPosition(o, {0.5f, -2.2f, 0});
  EXPECT_NEAR(o->Rect().anchoredPosition.x, 96.0f, 1e-2f);
  EXPECT_NEAR(o->Rect().anchoredPosition.y, -422.4f, 1e-2f);
}

// Moving to a rotated, scaled, offset parent keeps the object where it was on the screen.
TEST_P(WorldCanvasTest, ReparentingKeepsThePlaceOnTheScreen) {
  GameObject* from = Item(canvas, {120, -300});
  from->transform.scale = {1.5f, 1.5f, 1};
  GameObject* o = Item(from, {40, 60});
  o->transform.rotation = 10;
  GameObject* to = Item(canvas, {-200, 250});
  to->transform.rotation = 30;
  to->transform.scale = {0.5f, 0.5f, 1};
  const engine::UiGeometry before = engine::ComputeGeometry(o);
  engine::SetParentKeepingPlace(o, to, 0);
  ASSERT_EQ(o->Parent(), to);
  ASSERT_EQ(to->GetChild(0), o);
  const engine::UiGeometry after = engine::ComputeGeometry(o);
  for (Vec2 corner : {before.LocalMin(), before.LocalMax()}) {
    const Vec2 a = before.toScreen.Apply(corner), b = after.toScreen.Apply(corner);
    EXPECT_NEAR(a.x, b.x, 0.05f);
    EXPECT_NEAR(a.y, b.y, 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, WorldCanvasTest, ::testing::Values(Vec2{1080, 1920}, Vec2{540, 960}, Vec2{1080, 2520}, Vec2{1536, 2048}));

// A collider without a graphic is a hit area; on a graphic it narrows the hits to its shape;
// disabled, it takes nothing; an edge never takes the pointer.
TEST(ColliderHits, BoxCircleAndEdge) {
  engine::SetLogEcho(false);
  engine::Runtime::Get().Reset();
  engine::Screen::SetSize(1080, 1920);
  GameObject* canvas = engine::CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* grip = engine::CreateObject("Grip", canvas);
  grip->Rect().size = {100, 100};
  auto* box = grip->AddComponent<engine::BoxCollider2D>();
  box->size = {200, 400};
  GameObject* button = engine::CreateObject("Button", canvas);
  button->Rect().anchoredPosition = {300, 0};
  button->Rect().size = {200, 200};
  button->AddComponent<engine::UiImage>();
  auto* circle = button->AddComponent<engine::CircleCollider2D>();
  circle->radius = 100;
  GameObject* outline = engine::CreateObject("Outline", canvas);
  outline->Rect().anchoredPosition = {-300, 0};
  outline->AddComponent<engine::EdgeCollider2D>()->points = {{-100, 0}, {100, 0}};

  struct Case {
    Vec2 point;
    const GameObject* expect;
  };
  const Case cases[] = {
      {{540, 960}, grip},         // the box's middle
      {{540 + 90, 960 + 190}, grip},  // inside the box, outside the object's own rectangle
      {{540 + 110, 960}, nullptr},  // just outside the box
      {{840, 960}, button},       // the button's middle
      {{840 + 95, 960 + 95}, nullptr},  // the button's corner: outside its circle
      {{240, 960}, nullptr},      // on the edge
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::RaycastUi(c.point).object, c.expect) << c.point.x << "," << c.point.y;
  }
  box->SetEnabled(false);
  EXPECT_EQ(engine::RaycastUi({540, 960}).object, nullptr);
  engine::Runtime::Get().Reset();
}

}  // namespace

namespace {

// Within a canvas, hits are ordered by world z, nearer first, then by drawing order (topmost
// first); a canvas sorted higher still comes first whatever the z.
TEST(DepthPicking, NearerZFirstThenDrawOrder) {
  engine::SetLogEcho(false);
  engine::Runtime::Get().Reset();
  engine::Screen::SetSize(1080, 1920);
  GameObject* canvas = engine::CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto disc = [&](GameObject* parent, const char* name, bool picture) {
    GameObject* o = engine::CreateObject(name, parent);
    o->Rect().size = {200, 200};
    if (picture) o->AddComponent<engine::UiImage>();
    o->AddComponent<engine::CircleCollider2D>()->radius = 100;
    return o;
  };
  GameObject* holder = engine::CreateObject("Holder", canvas);
  GameObject* a = disc(holder, "A", true);
  GameObject* b = disc(holder, "B", false);
  GameObject* c = disc(holder, "C", true);  // drawn last: on top
  GameObject* plain = engine::CreateObject("Plain", canvas);
  plain->Rect().size = {50, 50};
  plain->AddComponent<engine::UiImage>();  // a picture without a collider, drawn above them all

  using List = std::vector<const GameObject*>;
  auto order = [] {
    List out;
    for (const auto& h : engine::RaycastUiAll({540, 960})) out.push_back(h.object);
    return out;
  };
  struct Case {
    const char* name;
    float za, zb, zc, zHolder;
    List expect;
  };
  const Case cases[] = {
      {"all at 0: drawing order", 0, 0, 0, 0, {plain, c, b, a}},
      {"the active one at -1 first", -1, 0, 0, 0, {a, plain, c, b}},
      {"ties at -1 keep drawing order", -1, -1, 0, 0, {b, a, plain, c}},
      {"the tool at -6 before the active one", -1, -6, 0, 0, {b, a, plain, c}},
      {"behind the canvas", 0, 2, 0, 0, {plain, c, a, b}},
      {"z adds up down the tree", -1, 0, 0, -2, {a, c, b, plain}},
  };
  for (const Case& k : cases) {
    a->transform.position.z = k.za;
    b->transform.position.z = k.zb;
    c->transform.position.z = k.zc;
    holder->transform.position.z = k.zHolder;
    EXPECT_EQ(order(), k.expect) << k.name;
  }
  // A canvas sorted higher comes first, whatever the z below.
  GameObject* over = engine::CreateObject("Over");
  over->AddComponent<engine::Canvas>()->sortingOrder = 5;
  GameObject* top = engine::CreateObject("Top", over);
  top->AddComponent<engine::UiImage>();
  top->transform.position.z = 3;
  EXPECT_EQ(engine::RaycastUi({540, 960}).object, top);
  engine::Runtime::Get().Reset();
}

}  // namespace
