// Screenshots for looking: a decorated candy with the tool on its active decoration, at three
// screen shapes, and a decorated candy in front of every background. Skipped unless
// SUGARSPIN_DUMP_SHOTS names a folder.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/harness/autoplay.hpp"
#include "game/art/decoration_pictures.hpp"
#include "game/decoration/capture_cotton_stick_img.hpp"
#include "game/progress/item_counts.hpp"
#include "game/scenes/workshop_catalog.hpp"
#include "game/scenes/scene_kit.hpp"
#include "tests/game/decoration/decorating_fixture.hpp"

namespace decoration_test {
namespace {

class DecoratedCandyShots : public DecoratingFixture {
 protected:
  /// A drawn game of `w` x `h` whose bot wound a real candy (a seed that picks the heart) and
  /// brought it to the first decorating page; the bot's result in `result`.
  void ToDecoratingDrawn(int w, int h) {
    app::Headless::Options options;
    options.width = w;
    options.height = h;
    options.render = true;
    options.startScene = "Gameplay";
    game = std::make_unique<app::Headless>(options);
    ASSERT_TRUE(game->Boot());
    app::AutoplayOptions bot;
    bot.seed = 2;
    bot.stopAt = app::AutoplayOptions::StopAt::Decorating;
    result = app::Autoplay(*game, bot);
    ASSERT_TRUE(result.ok) << result.message;
    ASSERT_NO_FATAL_FAILURE(FindHolders());
  }
  app::AutoplayResult result;
};

TEST_F(DecoratedCandyShots, DumpForLooking) {
  const char* dir = std::getenv("SUGARSPIN_DUMP_SHOTS");
  if (!dir || !*dir) GTEST_SKIP() << "set SUGARSPIN_DUMP_SHOTS to a folder to save the screenshots";
  std::filesystem::create_directories(dir);
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{540, 960}, Size{1080, 1920}, Size{1536, 2048}}) {
    ASSERT_NO_FATAL_FAILURE(ToDecoratingDrawn(size.w, size.h));
    const app::AutoplayResult& r = result;
    auto picture = [](const std::string& key, std::function<engine::Image(int)> paint) {
      return scenes::Picture({key, {160, 160}, 1, [paint](int w, int) { return paint(w); }});
    };
    struct Item {
      Vec2 at;
      float turn;
      engine::TexturePtr sprite;
    };
    const Item items[] = {
        {{-0.7f, 0.1f}, -20, picture("shot-pearl", [](int w) { return art::DecorationPearl(w, 0); })},
        {{0.65f, 0.2f}, 15, picture("shot-fruit", [](int w) { return art::DecorationFruitCake(w, 0); })},
        {{-0.1f, -0.9f}, 0, picture("shot-cake", [](int w) { return art::DecorationFruitCake(w, 8); })},
        {{0.05f, 0.2f}, 25, picture("shot-heart", [](int w) { return art::DecorationHeartFlower(w, 6); })},
    };
    for (const Item& item : items) {
      GameObject* d = Place(item.at);
      // Over the candy, whatever else the holder holds.
      d->SetSiblingIndex(holder->ChildCount() - 1);
      Tool().ShowDecorationTransformTool();
      d->GetComponent<engine::UiImage>()->sprite = item.sprite;
      d->transform.rotation = item.turn;
      Tool().BoxImage->gameObject()->transform.rotation = item.turn;
    }
    Settle();
    std::string error;
    const auto file = std::filesystem::path(dir) / ("decorated-" + std::to_string(size.w) + "x" + std::to_string(size.h) +
                                                   "-shape" + std::to_string(r.shape) + ".png");
    EXPECT_TRUE(game->Screenshot(file, &error)) << error;
    TearDown();
  }
}

// Each of the backgrounds behind the same decorated candy on the second page (bag, bow, a toy),
// at 540 x 960: "background-NN.png" with the candy the bot wound. With SUGARSPIN_DUMP_FLAVOURS=1
// also the candy in every flavour and the rainbow, "background-NN-flavour-FF.png" (13 a
// background), to check that no background swallows a candy of any colour.
TEST_F(DecoratedCandyShots, EveryBackgroundBehindADecoratedCandyForLooking) {
  const char* dir = std::getenv("SUGARSPIN_DUMP_SHOTS");
  if (!dir || !*dir) GTEST_SKIP() << "set SUGARSPIN_DUMP_SHOTS to a folder to save the screenshots";
  const char* flavours = std::getenv("SUGARSPIN_DUMP_FLAVOURS");
  const bool everyFlavour = flavours && std::string(flavours) == "1";
  std::filesystem::create_directories(dir);
  ASSERT_NO_FATAL_FAILURE(ToDecoratingDrawn(540, 960));
  const app::AutoplayResult& r = result;
  // A few things on the candy, as a child leaves it.
  const struct {
    Vec2 at;
    int group, index;
    float turn;
  } items[] = {{{-0.6f, 0.2f}, progress::kGroupPearls, 2, -15}, {{0.55f, 0.35f}, progress::kGroupFruitsCakes, 4, 10},
               {{0.0f, -0.55f}, progress::kGroupHeartsFlowers, 6, 0}, {{0.1f, 0.6f}, progress::kGroupHeartsFlowers, 12, 20}};
  for (const auto& item : items) {
    GameObject* d = Place(item.at);
    d->GetComponent<engine::UiImage>()->sprite = Menu().GroupItems(item.group)[static_cast<size_t>(item.index)];
    d->transform.rotation = item.turn;
  }
  G().ButtonNextClicked();
  Run(1.5);
  ASSERT_EQ(G().GamePhase, 11);
  GameObject* toy = Place({1.0f, -1.0f}, nullptr, true);
  toy->GetComponent<engine::UiImage>()->sprite = Menu().GroupItems(progress::kGroupToys)[0];
  Menu().CottonBag->sprite = Menu().FullPicture(progress::kGroupCottonBags, 2);
  Menu().CottonBag->color = {1, 1, 1, 1};
  Menu().Bow->sprite = Menu().FullPicture(progress::kGroupBows, 1);
  Menu().Bow->color = {1, 1, 1, 1};
  Tool().HideDecorationTransformTool();
  Settle();

  GameObject* shape = holder->Find(CaptureCottonStickImg::kCottonPath);
  ASSERT_NE(shape, nullptr);
  engine::UiImage* cotton = shape->GetComponent<engine::UiImage>();
  ASSERT_NE(cotton, nullptr);
  const engine::TexturePtr plain = G().ShapeSprites[static_cast<size_t>(r.shape - 1)];
  const engine::TexturePtr rainbow = G().ShapeSpritesMagic[static_cast<size_t>(r.shape - 1)];
  const engine::Color wound = cotton->color;
  const engine::TexturePtr woundSprite = cotton->sprite;
  auto number = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  for (int b = 0; b < progress::DecorationGroupSize(progress::kGroupBackgrounds); ++b) {
    Menu().Background->sprite = Menu().FullPicture(progress::kGroupBackgrounds, b);
    std::vector<int> tints = {0};  // 0: the candy the bot wound
    if (everyFlavour) {
      for (int f = 1; f <= progress::kFlavorCount; ++f) tints.push_back(f);
    }
    for (int f : tints) {
      cotton->sprite = f == 0 ? woundSprite : (f == 4 ? rainbow : plain);
      // As the workshop tints it: the jar's colour a little lighter, as spun sugar is.
      const engine::Color jar = scenes::workshop_catalog::FlavorColour(f);
      const engine::Color spun{jar.r + (1 - jar.r) * 0.3f, jar.g + (1 - jar.g) * 0.3f, jar.b + (1 - jar.b) * 0.3f, 1};
      cotton->color = f == 0 ? wound : (f == 4 ? engine::Color{1, 1, 1, 1} : spun);
      game->Frames(2);
      std::string error;
      const std::string name = "background-" + number(b + 1) + (f == 0 ? "" : "-flavour-" + number(f)) + ".png";
      EXPECT_TRUE(game->Screenshot(std::filesystem::path(dir) / name, &error)) << error;
    }
  }
}

}  // namespace
}  // namespace decoration_test
