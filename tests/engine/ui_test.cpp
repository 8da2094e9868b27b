// Canvas layout, hit testing and the press-to-click rules of the event system.
#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;

// Checks where canvas rectangles land on different screens, which graphic a point hits, and when a
// press and release become a button click. The fixture registers the global event system, sets a
// 1080 x 1920 screen and creates a canvas, to which Box adds image rectangles. Press, MoveTo and
// Release each push one pointer event and step a frame, so tests can read the result directly
// afterwards. Runtime, event system and screen size are global, so TearDown has to put them back.
// Positions count up from the bottom left corner.
class UiTest : public ::testing::Test {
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
    engine::Screen::SetSize(1080, 1920);
  }

  GameObject* Box(GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* o = engine::CreateObject(name, parent);
    auto& r = o->Rect();
    // Equal anchors pin the box to one point of its parent, so `size` is its full size and `pos`
    // its offset from that point.
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = pos;
    r.size = size;
    o->AddComponent<engine::UiImage>();
    return o;
  }

  void Press(Vec2 p) { engine::Runtime::Get().PushInput({engine::InputType::PointerDown, p}); Step(); }
  void MoveTo(Vec2 p) { engine::Runtime::Get().PushInput({engine::InputType::PointerMove, p}); Step(); }
  void Release(Vec2 p) { engine::Runtime::Get().PushInput({engine::InputType::PointerUp, p}); Step(); }
  void Step() { engine::Runtime::Get().Step(16667); }

  GameObject* canvas = nullptr;
};

TEST_F(UiTest, AnchorsPlaceRectanglesOnPhonesAndTablets) {
  struct Case {
    int w, h;
    Vec2 anchor, pos;
    Vec2 center;  ///< expected screen centre in pixels
  };
  const Case cases[] = {
      {1080, 1920, {0.5f, 0.5f}, {0, 0}, {540, 960}},
      {1080, 1920, {0, 1}, {150, -150}, {150, 1770}},
      {540, 960, {0, 1}, {150, -150}, {75, 885}},
      // A 4:3 tablet shows more width: the top-left corner stays in the corner.
      {1536, 2048, {0, 1}, {150, -150}, {160, 1888}},
      {1536, 2048, {1, 0}, {-150, 150}, {1376, 160}},
      // A 21:9 phone shows more height.
      {1080, 2520, {0.5f, 1}, {0, -100}, {540, 2420}},
  };
  for (const auto& c : cases) {
    // The expected centres follow from scaling by the smaller of w / 1080 and h / 1920. For 1536 x
    // 2048 that is 2048 / 1920 = 1.0667, so 150 units become 160 pixels and the top-left box sits
    // at y = 2048 - 160 = 1888. At 540 x 960 the scale is 0.5, giving 75 and 885.
    engine::Screen::SetSize(c.w, c.h);
    GameObject* o = Box(canvas, "Box", c.anchor, c.pos, {100, 100});
    const Vec2 center = engine::ComputeGeometry(o).ScreenCenter();
    EXPECT_NEAR(center.x, c.center.x, 0.5f) << c.w << "x" << c.h;
    EXPECT_NEAR(center.y, c.center.y, 0.5f) << c.w << "x" << c.h;
    engine::Destroy(o);
    Step();
  }
}

TEST_F(UiTest, HitsGoToTheTopmostGraphicUnlessItsFaderLetsThrough) {
  GameObject* below = Box(canvas, "Below", {0.5f, 0.5f}, {0, 0}, {400, 400});
  GameObject* above = Box(canvas, "Above", {0.5f, 0.5f}, {0, 0}, {200, 200});
  EXPECT_EQ(engine::RaycastUi({540, 960}).object, above);
  // 150 to the right is outside Above, which reaches 100 from the centre, but inside Below, which
  // reaches 200.
  EXPECT_EQ(engine::RaycastUi({540 + 150, 960}).object, below);
  EXPECT_EQ(engine::RaycastUi({10, 10}).object, nullptr);

  auto* fader = above->AddComponent<engine::GroupFader>();
  fader->blocksInput = false;
  EXPECT_EQ(engine::RaycastUi({540, 960}).object, below);
  fader->blocksInput = true;
  // The fader blocks input again, so this flag alone lets the point fall through.
  above->GetComponent<engine::UiImage>()->raycastTarget = false;
  EXPECT_EQ(engine::RaycastUi({540, 960}).object, below);
  above->SetActive(false);
  below->transform.rotation = 45;  // a rotated square still hits at its centre, not at its old corner
  EXPECT_EQ(engine::RaycastUi({540, 960}).object, below);
  // After the turn the square reaches only 200 along this diagonal. The point is 195·√2 ≈ 276 from
  // the centre, so it misses, though it lay inside before.
  EXPECT_EQ(engine::RaycastUi({540 + 195, 960 + 195}).object, nullptr);
}

TEST_F(UiTest, AClickNeedsPressAndReleaseOnTheSameInteractableButton) {
  GameObject* a = Box(canvas, "A", {0.5f, 0.5f}, {-300, 0}, {200, 200});
  GameObject* b = Box(canvas, "B", {0.5f, 0.5f}, {300, 0}, {200, 200});
  int clicksA = 0, clicksB = 0;
  a->AddComponent<engine::Button>()->listeners.push_back([&] { ++clicksA; });
  b->AddComponent<engine::Button>()->listeners.push_back([&] { ++clicksB; });
  const Vec2 pa{240, 960}, pb{840, 960};

  Press(pa);
  Release(pa);
  EXPECT_EQ(clicksA, 1);

  // Slide off to the other button: neither clicks.
  Press(pa);
  MoveTo(pb);
  Release(pb);
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);

  // A fader that is not interactable gates the button; one that lets input through hides it.
  auto* fader = a->AddComponent<engine::GroupFader>();
  // A stays gated from here on, so the overlay checks further down click B.
  fader->interactable = false;
  Press(pa);
  Release(pa);
  EXPECT_EQ(clicksA, 1);

  // An overlay above everything that blocks swallows the press; released, it lets it through.
  GameObject* overlay = engine::CreateObject("BlockAll", canvas);
  overlay->Rect().Stretch();
  // The image is fully transparent and still has to take the hit, or the press would reach B.
  overlay->AddComponent<engine::UiImage>()->color = {0, 0, 0, 0};
  auto* block = overlay->AddComponent<engine::GroupFader>();
  Press(pb);
  Release(pb);
  EXPECT_EQ(clicksB, 0);
  block->blocksInput = false;
  Press(pb);
  Release(pb);
  EXPECT_EQ(clicksB, 1);
}

TEST_F(UiTest, ButtonTargetsReceiveTheirMessage) {
  struct Receiver : engine::Script {
    int plays = 0;
    std::string arg;
    void Play() { ++plays; }
    void Named(const std::string& a) { arg = a; }
    const engine::MessageTable& Messages() const override {
      static const engine::MessageTable t =
          engine::MakeMessages<Receiver>({{"btnPlayClick", &Receiver::Play}, {"Named", &Receiver::Named}});
      return t;
    }
  };
  GameObject* cam = engine::CreateObject("Main Camera");
  auto* receiver = cam->AddComponent<Receiver>();
  GameObject* o = Box(canvas, "Play", {0.5f, 0.5f}, {0, 0}, {300, 300});
  auto* button = o->AddComponent<engine::Button>();
  button->AddTarget(cam, "btnPlayClick");
  button->AddTarget(cam, "Named", std::string("Day3"));
  // No handler has this name; the other two targets of the same click must still get their
  // messages.
  button->AddTarget(cam, "NoSuchHandler");
  Press({540, 960});
  Release({540, 960});
  EXPECT_EQ(receiver->plays, 1);
  EXPECT_EQ(receiver->arg, "Day3");
}

}  // namespace
