// The eating scene: the chosen pictures and the captured candy on show, the mask made from the
// candy's alpha, when a tap bites and when it doesn't, the end of the candy, Replay and Home.
#include <string>
#include <vector>

#include "game/art/sounds.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/progress/parent_options.hpp"
#include "game/services/ads_manager.hpp"
#include "game/shell/level_transition.hpp"
#include "tests/game/eating/eating_fixture.hpp"
#include "tests/game/popups/larger_targets.hpp"

namespace eating_test {
namespace {

using EatingTest = EatingFixture;

TEST_F(EatingTest, ShowsTheCapturedCandyAndOnlyTheChosenBagAndBow) {
  const engine::TexturePtr bag = engine::Texture2D::Create(6, 7);
  Open(nullptr, nullptr, 1080, 1920, [&] { GamepalyEatCotton::CottonBagSprite = bag; });
  GamepalyEatCotton& e = E();
  Run(0.1);
  EXPECT_EQ(e.cottonImage->texture, CaptureCottonStickImg::cottonStickFinished);
  EXPECT_TRUE(e.cottonImage->enabled());
  EXPECT_EQ(e.toysImage->texture, CaptureCottonStickImg::cottonStickToys);
  EXPECT_EQ(e.ImageCottonBag->sprite, bag);
  EXPECT_TRUE(e.ImageCottonBag->enabled());
  EXPECT_FALSE(e.ImageBow->enabled()) << "no bow was chosen";
  EXPECT_TRUE(e.ImageStick->enabled());
  EXPECT_TRUE(e.ImageBackground->enabled());
  EXPECT_TRUE(Active("Canvas/CottonWrapping"));
  EXPECT_TRUE(Active("Canvas/ButtonTapToEat"));
}

// The mask is 400 wide and as tall as the screen at that scale, rows from the bottom: a candy in
// the lower part of the picture lies in the mask's lower rows. Its visible pixels are counted
// once, and the mask is the candy's material's "_AlphaTex".
TEST_F(EatingTest, TheMaskIsTheCandysAlphaRowsFromTheBottom) {
  // A candy in the bottom quarter of a 1080 x 1920 screen.
  Open(RoundCandy(1080, 1920, 540, 300, 200));
  ASSERT_NO_FATAL_FAILURE(ToWrapped());
  GamepalyEatCotton& e = E();
  EXPECT_EQ(e.MaskWidth(), 400);
  EXPECT_EQ(e.MaskHeight(), 711);
  EXPECT_FLOAT_EQ(e.screenScale, 400.0f / 1080.0f);
  const auto mask = e.Mask();
  ASSERT_EQ(mask.size(), 400u * 711u);
  // The centre (540, 300) is mask pixel (200, 111); the top of the picture is empty.
  EXPECT_EQ(mask[111 * 400 + 200], 255);
  EXPECT_EQ(mask[600 * 400 + 200], 0);
  // About a disc of radius 200 / 2.7 mask pixels.
  const double disc = 3.14159 * (200 / 2.7) * (200 / 2.7);
  EXPECT_NEAR(e.activePixelsCount, disc, disc * 0.05);
  EXPECT_EQ(e.activePixelsCount, MaskCount());
  ASSERT_TRUE(e.cottonImage->material);
  EXPECT_EQ(e.cottonImage->material->GetTexture("_AlphaTex"), e.texCopy);
}

TEST_F(EatingTest, ATapBitesOnlyOnceUnwrappedAndNotWhileABiteIsTested) {
  Open();
  ASSERT_NO_FATAL_FAILURE(ToWrapped());
  const int whole = MaskCount();
  const engine::Vec2 centre = ScreenOf(200, 355);

  // Wrapped: a tap on the candy is no bite.
  game->TapAt(centre);
  Run(0.5);
  EXPECT_EQ(MaskCount(), whole);
  EXPECT_EQ(BitesHeard(), 0);

  std::string error;
  ASSERT_TRUE(game->Tap("Canvas/ButtonTapToEat", &error)) << error;
  Run(0.2);
  game->TapAt(centre);  // while the wrapping comes off
  EXPECT_EQ(MaskCount(), whole);
  ASSERT_GE(RunUntil([&] { return E().bEnableEat; }, 3), 0);
  EXPECT_FALSE(Active("Canvas/CottonWrapping"));
  EXPECT_FALSE(Active("Canvas/ButtonTapToEat"));

  // The first bite, then a tap during its test, then one after.
  game->TapAt(centre);
  const int afterOne = MaskCount();
  EXPECT_LT(afterOne, whole);
  EXPECT_FALSE(E().bEnableEat);
  game->TapAt(ScreenOf(150, 355));
  EXPECT_EQ(MaskCount(), afterOne) << "a tap during the test bit";
  Run(0.3);
  EXPECT_TRUE(E().bEnableEat);
  game->TapAt(ScreenOf(150, 355));
  EXPECT_LT(MaskCount(), afterOne);
  EXPECT_EQ(BitesHeard(), 2);
}

TEST_F(EatingTest, ATapOnNothingStillSoundsAndTests) {
  Open();
  ASSERT_NO_FATAL_FAILURE(ToEating());
  const std::vector<uint8_t> before(E().Mask().begin(), E().Mask().end());
  game->TapAt({40, 1880});  // the top-left corner, far from the candy
  EXPECT_EQ(BitesHeard(), 1);
  EXPECT_FALSE(E().bEnableEat);
  Run(0.35);
  EXPECT_TRUE(E().bEnableEat) << "the test ran and gave the taps back";
  EXPECT_EQ(std::vector<uint8_t>(E().Mask().begin(), E().Mask().end()), before);
}

// Bites in turn play different takes of the bite, so no two in a row sound alike.
TEST_F(EatingTest, BitesTakeTurnsWithTheBiteSoundsTakes) {
  Open();
  ASSERT_NO_FATAL_FAILURE(ToEating());
  std::vector<std::string> heard;
  for (int i = 0; i < 4; ++i) {
    BiteAtMask(120 + 50 * i, 355);
    const auto& log = static_cast<engine::NullAudioBackend&>(engine::AudioSystem::Get().Backend()).StartedClips();
    heard.push_back(log.empty() ? "" : log.back());
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"Bite", "Bite2", "Bite3", "Bite4"}));
}

TEST_F(EatingTest, EatingTheCandyUpOpensTheEndPopupAndTapsBiteNoMore) {
  Open();
  ASSERT_NO_FATAL_FAILURE(ToEating());
  const int bites = EatUp();
  ASSERT_GT(bites, 5);
  GamepalyEatCotton& e = E();
  EXPECT_TRUE(e.Finished());
  EXPECT_LT(MaskCount(), e.activePixelsCount * 0.002);
  EXPECT_EQ(Started("EatingCompleted") - completedBefore, 1);
  ASSERT_GE(RunUntil([] { return Active(kEndMenu); }, 1), 0);
  EXPECT_EQ(MenuManager::activeMenu, "EndMenu");

  // Taps after the end take no bite and sound nothing.
  const int heard = BitesHeard();
  const std::vector<uint8_t> left(e.Mask().begin(), e.Mask().end());
  Run(1.0);
  game->TapAt(ScreenOf(200, 355));
  Run(0.5);
  EXPECT_FALSE(e.bEnableEat);
  EXPECT_EQ(BitesHeard(), heard);
  EXPECT_EQ(std::vector<uint8_t>(e.Mask().begin(), e.Mask().end()), left);
}

// A candy with no visible pixel ends at its first test, so the player is never left tapping.
TEST_F(EatingTest, ACandyWithNothingVisibleEndsAtTheFirstBite) {
  Open(engine::Texture2D::Create(1080, 1920));
  ASSERT_NO_FATAL_FAILURE(ToEating());
  EXPECT_EQ(E().activePixelsCount, 0);
  game->TapAt({540, 900});
  Run(0.35);
  EXPECT_TRUE(E().Finished());
  ASSERT_GE(RunUntil([] { return Active(kEndMenu); }, 1), 0);
}

TEST_F(EatingTest, ReplayShowsTheSameCandyWholeAgainAndHomeGoesHome) {
  Open();
  ASSERT_NO_FATAL_FAILURE(ToEating());
  const int whole = E().activePixelsCount;
  ASSERT_GT(EatUp(), 0);
  ASSERT_GE(RunUntil([] { return Active(kEndMenu) && !Blocked(); }, 2), 0);
  std::string error;
  ASSERT_TRUE(game->Tap(std::string(kEndMenu) + "/AnimationHolder/Body/ButtonReplay", &error)) << error;
  EXPECT_EQ(LevelTransition::nextLevelName, "Gameplay2");
  ASSERT_GE(RunUntil([] { return Eat() && !Eat()->Finished(); }, 3), 0);
  ASSERT_NO_FATAL_FAILURE(ToWrapped());
  EXPECT_EQ(E().activePixelsCount, whole);
  EXPECT_EQ(MaskCount(), whole) << "the candy is whole again";
  EXPECT_FALSE(E().Finished());

  ASSERT_NO_FATAL_FAILURE(ToEating());
  ASSERT_GT(EatUp(), 0);
  ASSERT_GE(RunUntil([] { return Active(kEndMenu) && !Blocked(); }, 2), 0);
  ASSERT_TRUE(game->Tap(std::string(kEndMenu) + "/AnimationHolder/Body/ButtonHome", &error)) << error;
  ASSERT_GE(RunUntil([] { return engine::Runtime::Get().ActiveSceneName() == "HomeScene"; }, 4), 0);
  EXPECT_TRUE(game->Log().Contains("Loaded scene HomeScene"));
}

// With "larger buttons" on, a tap a little beside or below Replay or Home still takes it; off, the
// same tap lands on the popup's veil, as it always has. Above them, where the last bites land,
// they never grow; half-way between the two takes neither.
TEST_F(EatingTest, LargerButtonsTakeTapsJustOutsideTheEndPopupsButtonsOnlyWhenOn) {
  using larger_targets::JustOutside;
  using larger_targets::NameOf;
  using larger_targets::Taker;
  struct Case {
    const char* button;
    engine::Vec2 side;
    float units;  ///< beyond the picture's edge
    bool grows;   ///< the option widens this side
  };
  const Case cases[] = {
      {"ButtonReplay", {0, -1}, 30, true}, {"ButtonReplay", {-1, 0}, 30, true}, {"ButtonReplay", {0, 1}, 10, false},
      {"ButtonHome", {0, -1}, 30, true},   {"ButtonHome", {1, 0}, 30, true},    {"ButtonHome", {-1, 0}, 30, true},
      {"ButtonHome", {0, 1}, 10, false},
  };
  const std::string body = std::string(kEndMenu) + "/AnimationHolder/Body/";
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "larger buttons" : "as always");
    ASSERT_NO_FATAL_FAILURE(Open(engine::Texture2D::Create(1080, 1920), nullptr, 1080, 1920,
                                 [&] { progress::SetOption(progress::ParentOption::LargeTargets, on); }));
    ASSERT_NO_FATAL_FAILURE(ToEating());
    game->TapAt({540, 900});  // nothing to eat: the end popup opens
    ASSERT_GE(RunUntil([] { return Active(kEndMenu) && !Blocked(); }, 3), 0);
    engine::GameObject* replay = engine::Find(body + "ButtonReplay");
    engine::GameObject* home = engine::Find(body + "ButtonHome");
    ASSERT_TRUE(replay && home);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.side.x) + "," + std::to_string(c.side.y));
      engine::GameObject* button = engine::Find(body + c.button);
      EXPECT_EQ(Taker(JustOutside(button, {0, 0}, 0)), button) << "its middle";
      engine::GameObject* taker = Taker(JustOutside(button, c.side, c.units));
      EXPECT_EQ(taker == button, on && c.grows) << NameOf(taker);
    }
    engine::GameObject* between = Taker(JustOutside(home, {-1, 0}, 50));
    EXPECT_TRUE(between != home && between != replay) << NameOf(between);
    game.reset();
  }
}

}  // namespace
}  // namespace eating_test
