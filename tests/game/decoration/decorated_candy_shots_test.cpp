// Screenshots for looking: a decorated candy with the tool on its active decoration, at three
// screen shapes. Skipped unless SUGARSPIN_DUMP_SHOTS names a folder.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/harness/autoplay.hpp"
#include "game/art/decoration_pictures.hpp"
#include "game/scenes/scene_kit.hpp"
#include "tests/game/decoration/decorating_fixture.hpp"

namespace decoration_test {
namespace {

class DecoratedCandyShots : public DecoratingFixture {};

TEST_F(DecoratedCandyShots, DumpForLooking) {
  const char* dir = std::getenv("SUGARSPIN_DUMP_SHOTS");
  if (!dir || !*dir) GTEST_SKIP() << "set SUGARSPIN_DUMP_SHOTS to a folder to save the screenshots";
  std::filesystem::create_directories(dir);
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{540, 960}, Size{1080, 1920}, Size{1536, 2048}}) {
    // The bot winds a real candy (a seed that picks the heart) and brings it to decorating.
    app::Headless::Options options;
    options.width = size.w;
    options.height = size.h;
    options.render = true;
    options.startScene = "Gameplay";
    game = std::make_unique<app::Headless>(options);
    ASSERT_TRUE(game->Boot());
    app::AutoplayOptions bot;
    bot.seed = 2;
    bot.stopAt = app::AutoplayOptions::StopAt::Decorating;
    const app::AutoplayResult r = app::Autoplay(*game, bot);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_NO_FATAL_FAILURE(FindHolders());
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

}  // namespace
}  // namespace decoration_test
