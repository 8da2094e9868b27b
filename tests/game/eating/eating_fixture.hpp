#pragma once
// The eating scene "Gameplay2" on the headless game, over a candy made by hand: a round candy
// with a soft edge, lying where the workshop keeps the finished candy, in a screen-sized picture
// as the capture makes it. Helpers tap the screen, read the mask and eat the candy up the way a
// child would: wherever candy is still shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/harness/game_app.hpp"
#include "engine/ads/ad_networks.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/log.hpp"
#include "engine/platform/null/null_audio.hpp"
#include "engine/render/texture2d.hpp"
#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/time.hpp"
#include "game/decoration/capture_cotton_stick_img.hpp"
#include "game/eating/gamepaly_eat_cotton.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/shell/block_clicks.hpp"

namespace eating_test {

constexpr const char* kEndMenu = "Canvas/PopUps/EndMenu";

/// A screen-sized picture with a round candy of `radius` pixels centred at (cx, cy) (pixels from
/// the bottom-left), opaque pink inside, fading to nothing over its last 6 pixels.
inline std::shared_ptr<engine::Texture2D> RoundCandy(int w, int h, float cx, float cy, float radius) {
  auto tex = engine::Texture2D::Create(w, h);
  std::span<uint8_t> px = tex->RawTextureDataForWriting();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      const float a = std::clamp((radius - d) / 6.0f, 0.0f, 1.0f);
      if (a <= 0) continue;
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = 255, p[1] = 170, p[2] = 210, p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  }
  return tex;
}

class EatingFixture : public ::testing::Test {
 protected:
  void SetUp() override { engine::SetLogEcho(false); }
  void TearDown() override {
    game.reset();
    engine::SetAdNetworks(nullptr, nullptr);
    engine::SetLogEcho(true);
  }

  /// Boots the run, sets the captured pictures (`candy` null: the round candy; `toys` null: a
  /// transparent picture) and opens the eating scene; returns after its first frame.
  void Open(std::shared_ptr<engine::Texture2D> candy = nullptr, std::shared_ptr<engine::Texture2D> toys = nullptr,
            int width = 1080, int height = 1920, const std::function<void()>& beforeLoad = {}) {
    engine::SetAdNetworks(nullptr, nullptr);
    app::Headless::Options options;
    options.width = width;
    options.height = height;
    game = std::make_unique<app::Headless>(options);
    ASSERT_TRUE(game->Boot());
    game->Frames(1);
    CaptureCottonStickImg::cottonStickFinished =
        candy ? candy : RoundCandy(width, height, width * 0.5f, height * 0.45f, width * 0.28f);
    CaptureCottonStickImg::cottonStickToys = toys ? toys : engine::Texture2D::Create(width, height);
    if (beforeLoad) beforeLoad();
    bitesBefore = 0;
    bitesBefore = BitesHeard();
    completedBefore = Started("EatingCompleted");
    ASSERT_TRUE(engine::Runtime::Get().LoadScene("Gameplay2"));
    game->Frames(2);
    ASSERT_EQ(engine::Runtime::Get().ActiveSceneName(), "Gameplay2");
    ASSERT_NE(Eat(), nullptr);
  }

  static GamepalyEatCotton* Eat() {
    engine::GameObject* cam = engine::Find("Main Camera");
    return cam ? cam->GetComponent<GamepalyEatCotton>() : nullptr;
  }
  GamepalyEatCotton& E() { return *Eat(); }
  static bool Active(const std::string& path) { return engine::Find(path) != nullptr; }
  static bool Blocked() { return BlockClicks::Instance && BlockClicks::Instance->IsBlocking(); }
  /// Times the clip was started since the process began (the null audio device's log).
  static int Started(const std::string& clip) {
    const auto& log = static_cast<engine::NullAudioBackend&>(engine::AudioSystem::Get().Backend()).StartedClips();
    return static_cast<int>(std::count(log.begin(), log.end(), clip));
  }
  /// Bites heard since the scene was opened, whichever take.
  int BitesHeard() const {
    return Started("Bite") + Started("Bite2") + Started("Bite3") + Started("Bite4") - bitesBefore;
  }
  int MaskCount() { return eating::CountAbove(E().Mask()); }

  void Run(double seconds) { game->Seconds(seconds); }
  double RunUntil(const std::function<bool()>& done, double limit) {
    const double from = engine::Time::Now();
    for (int i = 0; i <= static_cast<int>(limit * 60.0); ++i) {
      if (done()) return engine::Time::Now() - from;
      game->Frames(1);
    }
    return -1;
  }
  /// The mask built and the cover open: the wrapped candy waits for the tap-to-eat button.
  void ToWrapped() { ASSERT_GE(RunUntil([&] { return !E().Mask().empty() && !Blocked(); }, 3), 0); }
  /// Unwrapped: a tap may bite.
  void ToEating() {
    ASSERT_NO_FATAL_FAILURE(ToWrapped());
    std::string error;
    ASSERT_TRUE(game->Tap("Canvas/ButtonTapToEat", &error)) << error;
    ASSERT_GE(RunUntil([&] { return E().bEnableEat; }, 3), 0);
  }
  /// The screen point in the middle of mask pixel (u, v).
  engine::Vec2 ScreenOf(int u, int v) {
    const float s = E().screenScale;
    return {(static_cast<float>(u) + 0.5f) / s, (static_cast<float>(v) + 0.5f) / s};
  }
  /// The first mask pixel (bottom row first) still showing candy, if any.
  std::optional<std::pair<int, int>> CandyLeft() {
    const auto mask = E().Mask();
    const int w = E().MaskWidth();
    for (size_t i = 0; i < mask.size(); ++i) {
      if (mask[i] > eating::kAlphaLimit) return std::pair{static_cast<int>(i) % w, static_cast<int>(i) / w};
    }
    return std::nullopt;
  }
  /// Taps at mask pixel (u, v) and waits out the bite's test.
  void BiteAtMask(int u, int v) {
    game->TapAt(ScreenOf(u, v));
    Run(0.35);
  }
  /// Bites wherever candy is left until the end popup opens; returns the bites taken (-1: it
  /// never ended within `limit` bites).
  int EatUp(int limit = 400) {
    for (int bites = 0; bites < limit; ++bites) {
      if (E().Finished()) return bites;
      const auto left = CandyLeft();
      const auto [u, v] = left.value_or(std::pair{200, 300});
      // A little inside what is left, so the bite's middle takes that pixel and more around it.
      BiteAtMask(std::min(u + 10, E().MaskWidth() - 1), std::min(v + 25, E().MaskHeight() - 1));
    }
    return E().Finished() ? limit : -1;
  }

  std::unique_ptr<app::Headless> game;
  int bitesBefore = 0, completedBefore = 0;
};

}  // namespace eating_test
