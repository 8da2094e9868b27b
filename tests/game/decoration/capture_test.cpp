// The snapshot of the finished candy: what the two pictures hold (the cotton with its
// decorations, the toys alone), their alpha where the candy is and is not, plain copies of the
// placed items, and a second capture replacing the first. Without a GPU the capture canvas is
// composited on the CPU; one test runs the offscreen GL path for the alpha of a half-transparent
// edge.
#include <gtest/gtest.h>

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/texture2d.hpp"
#include "engine/ui/ui_world.hpp"
#include "game/decoration/capture_cotton_stick_img.hpp"
#include "game/decoration/decoration_transform.hpp"
#include "game/decoration/decorations_menu_script.hpp"
#include "game/eating/gamepaly_eat_cotton.hpp"
#include "game/scenes/scene_kit.hpp"
#include "tests/game/workshop/workshop_fixture.hpp"

namespace workshop_test {
namespace {

class CaptureTest : public WorkshopFixture {
 protected:
  static CaptureCottonStickImg& Capture() {
    return *engine::Find("Main Camera")->GetComponent<CaptureCottonStickImg>();
  }
  static engine::GameObject* Holder() { return Capture().RTDecorationHolder.Get(); }
  /// A placed item: a square picture of `colour` (straight alpha) at a canvas position under
  /// `parent`, with the collider and body a placed decoration has.
  static engine::GameObject* Item(engine::GameObject* parent, const std::string& name, engine::Color colour,
                                  engine::Vec2 at) {
    engine::GameObject* o = engine::CreateObject(name, parent);
    scenes::Place(o, {0.5f, 0.5f}, at, {120, 120});
    auto tex = engine::Texture2D::Create(8, 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, colour);
    }
    tex->Apply();
    scenes::AddImage(o, tex);
    o->AddComponent<engine::CircleCollider2D>();
    o->AddComponent<engine::Rigidbody2D>();
    return o;
  }
  static engine::GameObject* ToysHolder() {
    engine::GameObject* toys = Holder()->Find("ToysHolder");
    if (!toys) {
      toys = engine::CreateObject("ToysHolder", Holder());
      scenes::Stretch(toys);
    }
    return toys;
  }
  static engine::Color At(const engine::Texture2D& t, engine::Vec2 screen) {
    return t.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  static engine::Vec2 ScreenOf(const engine::GameObject* o) { return engine::UiScreenPosition(o); }
  /// Phase 10 with the candy wound whole and gone to its place among the decorations.
  void ToFinishedCandy() {
    engine::Prefs().SetInt("TUTORIAL", 2);
    ASSERT_NO_FATAL_FAILURE(ToWinding());
    engine::UiImage* shape = Stick().CottonShape.Get();
    shape->SetEnabled(true);
    shape->gameObject()->transform.scale = {1, 1, 1};
    Stick().AddCottonFinished();
    ASSERT_GE(RunUntil([&] { return G().GamePhase == 10; }, 12), 0);
  }
};

TEST_F(CaptureTest, TheCandyPictureHoldsTheCottonAndItsDecorationsTheToyPictureTheToys) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(ToFinishedCandy());
  engine::GameObject* cotton = Holder()->Find(CaptureCottonStickImg::kCottonPath);
  ASSERT_NE(cotton, nullptr);
  const engine::Vec2 candy = engine::ComputeGeometry(cotton).ScreenCenter();

  // A candy without decorations or toys first.
  Capture().Screenshot1();
  Capture().Screenshot2();
  auto first = CaptureCottonStickImg::cottonStickFinished;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Width(), 1080);
  EXPECT_EQ(first->Height(), 1920);
  EXPECT_GT(At(*first, candy).a, 0.9f) << "the cotton is in the picture where it is on the screen";
  EXPECT_EQ(At(*first, {20, 20}).a, 0.0f);
  EXPECT_EQ(At(*first, {1060, 1900}).a, 0.0f);
  const auto toys = CaptureCottonStickImg::cottonStickToys;
  ASSERT_TRUE(toys);
  for (const auto& p : toys->GetPixels32()) ASSERT_EQ(p.a, 0) << "no toys: a fully transparent picture";

  // Then with a decoration on the candy, a toy beside it and a child that is no item.
  engine::GameObject* pearl = Item(Holder(), "_prefabDecoration(Clone)", {0.1f, 0.3f, 1, 1}, {-300, 400});
  Item(Holder(), "Sparkles", {1, 0, 0, 1}, {300, 400});
  engine::GameObject* toy = Item(ToysHolder(), "_prefabDecorationToy", {0.2f, 0.9f, 0.3f, 1}, {-380, -600});
  game->Frames(1);
  Capture().Screenshot1();
  Capture().Screenshot2();
  auto second = CaptureCottonStickImg::cottonStickFinished;
  ASSERT_NE(second, first) << "a second capture replaces the picture";
  const engine::Color blue = At(*second, ScreenOf(pearl));
  EXPECT_GT(blue.a, 0.95f);
  EXPECT_GT(blue.b, 0.9f);
  EXPECT_LT(blue.r, 0.2f);
  EXPECT_EQ(At(*second, ScreenOf(toy)).a, 0.0f) << "toys are not eaten";
  EXPECT_EQ(At(*second, engine::ComputeGeometry(Holder()->Find("Sparkles")).ScreenCenter()).a, 0.0f)
      << "a child that is no item is not copied";
  const engine::Color green = At(*CaptureCottonStickImg::cottonStickToys, ScreenOf(toy));
  EXPECT_GT(green.a, 0.95f);
  EXPECT_GT(green.g, 0.8f);
  EXPECT_EQ(At(*CaptureCottonStickImg::cottonStickToys, candy).a, 0.0f) << "the toys' picture has no cotton";

  // The copies are plain pictures.
  engine::GameObject* copies = Capture().canvas2->Find("DecorationsHolder");
  ASSERT_EQ(copies->Children().size(), 1u);
  engine::GameObject* copy = copies->Children()[0].get();
  EXPECT_EQ(copy->GetComponent<engine::CircleCollider2D>(), nullptr);
  EXPECT_EQ(copy->GetComponent<engine::Rigidbody2D>(), nullptr);
  EXPECT_NE(copy->GetComponent<engine::UiImage>(), nullptr);
}

// Next on the second page: the capture (the candy, then half a second later the toys), the
// chosen pictures handed over, and the eating scene about 1.2 s after the 0.5 + 0.5 + 0.2 s
// steps; input held for 3 s; a second Next meanwhile only clicks.
TEST_F(CaptureTest, NextOnPageTwoCapturesHandsOverThePicturesAndOpensTheEatingScene) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(ToFinishedCandy());
  G().ButtonNextClicked();
  Run(1.05);
  ASSERT_EQ(G().GamePhase, 11);
  engine::GameObject* tool = G().decorationTransform->gameObject();
  const engine::TexturePtr stickSprite = G().cottonStick->gameObject()->GetChild(0)->GetComponent<engine::UiImage>()->sprite;
  ASSERT_TRUE(stickSprite);

  const double from = engine::Time::Now();
  ASSERT_TRUE(game->Tap("Canvas/ButtonNext", nullptr));
  EXPECT_EQ(G().GamePhase, 12);
  EXPECT_TRUE(Blocked());
  EXPECT_FALSE(tool->ActiveSelf()) << "the transform tool is hidden from the capture";
  EXPECT_TRUE(CaptureCottonStickImg::cottonStickFinished);
  EXPECT_FALSE(CaptureCottonStickImg::cottonStickToys);
  const int clicks = Started("ButtonClick");
  G().ButtonNextClicked();
  EXPECT_EQ(G().GamePhase, 12);
  EXPECT_EQ(Started("ButtonClick") - clicks, 1);

  ASSERT_GE(RunUntil([] { return CaptureCottonStickImg::cottonStickToys != nullptr; }, 1), 0);
  EXPECT_NEAR(Since(from), 0.5, 0.05);
  ASSERT_GE(RunUntil([] { return GamepalyEatCotton::StickSprite != nullptr; }, 1), 0);
  EXPECT_NEAR(Since(from), 1.0, 0.05);
  EXPECT_EQ(GamepalyEatCotton::StickSprite, stickSprite);
  const engine::UiImage* background = G().decorationsMenu->Background.Get();
  EXPECT_EQ(GamepalyEatCotton::BackgroundSprite, background ? background->sprite : nullptr);
  ASSERT_GE(RunUntil([] { return engine::Runtime::Get().ActiveSceneName() == "Gameplay2"; }, 3), 0);
  EXPECT_NEAR(Since(from), 1.2 + 1.2, 0.1);
  engine::GameObject* cam = engine::Find("Main Camera");
  ASSERT_TRUE(cam && cam->GetComponent<GamepalyEatCotton>());
  game->Frames(2);
  EXPECT_EQ(cam->GetComponent<GamepalyEatCotton>()->cottonImage->texture, CaptureCottonStickImg::cottonStickFinished);
}

// Drawn by the GPU into a transparent target, a half-transparent item reads back as half
// transparent in its own colour, not darkened towards black (the target holds premultiplied
// colour and the read-back undoes it), and where nothing is drawn the alpha is 0.
TEST_F(CaptureTest, OnTheGpuAHalfTransparentEdgeReadsHalfInItsOwnColour) {
  engine::SetAdNetworks(nullptr, nullptr);
  app::Headless::Options options;
  options.width = 270;
  options.height = 480;
  options.render = true;
  game = std::make_unique<app::Headless>(options);
  ASSERT_TRUE(game->Boot());
  game->Frames(1);
  ASSERT_TRUE(engine::Runtime::Get().LoadScene("Gameplay"));
  game->Frames(2);
  engine::GameObject* half = Item(Holder(), "_prefabDecorationHalf", {1, 0.5f, 0.2f, 0.5f}, {0, 300});
  Item(Holder(), "_prefabDecorationWhole", {0.2f, 0.4f, 1, 1}, {0, -300});
  game->Frames(1);
  Capture().Screenshot1();
  const auto picture = CaptureCottonStickImg::cottonStickFinished;
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 270);
  EXPECT_EQ(picture->Height(), 480);
  const engine::Color c = At(*picture, ScreenOf(half));
  EXPECT_NEAR(c.a, 0.5f, 0.03f);
  EXPECT_NEAR(c.r, 1.0f, 0.03f);
  EXPECT_NEAR(c.g, 0.5f, 0.03f);
  EXPECT_NEAR(c.b, 0.2f, 0.03f);
  EXPECT_EQ(At(*picture, {5, 5}).a, 0.0f);
  EXPECT_GT(At(*picture, {135, 240 - 300 * 0.25f}).a, 0.99f);
}

}  // namespace
}  // namespace workshop_test
