// Pictures a scene hands out before they are painted (PictureWhenDrawn): what the renderer draws
// is always the picture itself, painted once, whether the workers started it early, never started
// it, or it was made already; a renderer that draws nothing gets the plain size-only stand-in.
// The workshop opens without its decoration items and draws them when the strip shows them.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "engine/platform/null/null_renderer.hpp"
#include "engine/render/assets.hpp"
#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "game/decoration/decorations_menu_script.hpp"
#include "game/progress/item_counts.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/scenes/workshop_catalog.hpp"
#include "tests/game/workshop/workshop_fixture.hpp"

namespace {

/// A null renderer that still wants pictures painted, as the drawing renderers do.
class PixelRenderer : public engine::NullRenderer {
 public:
  using NullRenderer::NullRenderer;
  bool DrawsPixels() const override { return true; }
};

std::atomic<int> g_paints{0};

scenes::PictureSpec Counted(const std::string& key) {
  return {key, {100, 50}, 1, [](int w, int h) {
            ++g_paints;
            engine::Image img;
            img.width = w;
            img.height = h;
            img.pixels.assign(static_cast<size_t>(w) * h * 4, 200);
            return img;
          }};
}

class EarlyPictures : public testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(1080, 1920);
    engine::Assets::Clear();
    g_paints = 0;
  }
  void TearDown() override {
    engine::Runtime::Get().SetRenderer(nullptr);
    engine::Assets::Clear();
  }
};

TEST_F(EarlyPictures, TheFirstDrawShowsThePicturePaintedOnce) {
  enum class Before { StartedEarly, NeverStarted, MadeAlready };
  struct Case {
    const char* name;
    Before before;
  };
  const Case cases[] = {{"started on a worker first", Before::StartedEarly},
                        {"never started", Before::NeverStarted},
                        {"made already", Before::MadeAlready}};
  PixelRenderer renderer(1080, 1920);
  engine::Runtime::Get().SetRenderer(&renderer);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const scenes::PictureSpec spec = Counted(std::string("early-") + c.name);
    if (c.before == Before::StartedEarly) scenes::StartPreparingPictures({spec});
    if (c.before == Before::MadeAlready) scenes::Picture(spec);
    const int paintsBefore = c.before == Before::MadeAlready ? 1 : 0;

    const engine::TexturePtr handed = scenes::PictureWhenDrawn(spec);
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->Width(), 100);
    EXPECT_EQ(handed->Height(), 50);
    EXPECT_TRUE(handed->IsValid());
    if (c.before != Before::MadeAlready) {
      EXPECT_FALSE(engine::Assets::HasGenerated(spec.key, 100, 50)) << "nothing is made on the main thread before the draw";
    }

    // What the renderer draws is the picture the catalogue's key names, made once.
    const engine::Texture* drawn = handed->Resolve(renderer);
    const engine::Texture* again = handed->Resolve(renderer);
    EXPECT_EQ(drawn, again);
    EXPECT_TRUE(engine::Assets::HasGenerated(spec.key, 100, 50));
    EXPECT_EQ(drawn, scenes::Picture(spec).get());
    EXPECT_EQ(g_paints.load(), paintsBefore + (c.before == Before::MadeAlready ? 0 : 1));
    g_paints = 0;
  }
}

TEST_F(EarlyPictures, ARendererThatDrawsNothingGetsTheSizeOnlyStandIn) {
  engine::NullRenderer renderer(1080, 1920);
  engine::Runtime::Get().SetRenderer(&renderer);
  const scenes::PictureSpec spec = Counted("early-null");
  const engine::TexturePtr handed = scenes::PictureWhenDrawn(spec);
  EXPECT_EQ(handed, scenes::Picture(spec));
  EXPECT_EQ(g_paints.load(), 0);
}

class WorkshopItemPictures : public workshop_test::WorkshopFixture {};

TEST_F(WorkshopItemPictures, AreLeftToTheWorkersWhenTheWorkshopOpensAndArePicturesWhenDrawn) {
  headlessOptions.width = 270;
  headlessOptions.height = 480;
  headlessOptions.render = true;
  ASSERT_NO_FATAL_FAILURE(Open());
  const DecorationsMenuScript& menu = *G().decorationsMenu.Get();
  int made = 0, items = 0;
  for (int group = 1; group <= progress::kDecorationGroupCount; ++group) {
    const auto pictures = menu.GroupItems(group);
    for (size_t i = 0; i < pictures.size(); ++i, ++items) {
      const std::string key = scenes::workshop_catalog::DecorationItem(group, static_cast<int>(i)).key;
      made += engine::Assets::HasGenerated(key, pictures[i]->Width(), pictures[i]->Height());
    }
  }
  EXPECT_EQ(items, 112);
  EXPECT_EQ(made, 0) << "the workshop's opening made item pictures on the main thread";
  // The strip draws one: it is the catalogue's picture from then on.
  const engine::TexturePtr heart = menu.GroupItems(progress::kGroupHeartsFlowers)[5];
  const engine::Texture* drawn = heart->Resolve(*game->GetRenderer());
  ASSERT_NE(drawn, nullptr);
  EXPECT_TRUE(drawn->IsValid());
  EXPECT_EQ(drawn, scenes::Picture(scenes::workshop_catalog::DecorationItem(progress::kGroupHeartsFlowers, 5)).get());
}

}  // namespace
