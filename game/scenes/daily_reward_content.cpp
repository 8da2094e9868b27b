#include "game/scenes/daily_reward_content.hpp"

#include <string>

#include "engine/anim/builder.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "game/art/popup_pictures.hpp"
#include "game/art/reward_pictures.hpp"
#include "game/popups/daily_rewards.hpp"
#include "game/progress/parent_options.hpp"
#include "game/scenes/popup_catalog.hpp"
#include "game/scenes/scene_kit.hpp"

namespace scenes {
namespace {

using engine::ClipBuilder;
using engine::Color;
using engine::ControllerBuilder;
using engine::Ease;
using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kBodyUnits{980, 1360};
constexpr Vec2 kRibbonUnits{1000, 240};
constexpr Vec2 kCardUnits{280, 360};
constexpr float kGiftUnits = 210;
constexpr float kCoinUnits = 130;
constexpr float kSmallCoinUnits = 64;
constexpr float kButtonUnits = 260;

/// Where the popup waits out of view, above the screen, and slides in from.
constexpr float kHiddenY = 1970;
constexpr float kOpenSeconds = 0.55f;
constexpr float kCloseSeconds = 0.4f;
/// The presents of days not reached yet are tinted down to this, so the reached ones glow.
constexpr float kDimTint = 0.72f;
constexpr float kDimAlpha = 0.55f;

constexpr Color kVeil{0.23f, 0.12f, 0.29f, 1};
constexpr float kVeilAlpha = 0.6f;
constexpr Color kNumber{0.55f, 0.29f, 0.08f, 1};  // a toffee brown that reads on the butter band
constexpr Color kCounter{1, 1, 1, 1};
constexpr Color kCounterOutline{0.42f, 0.27f, 0.66f, 1};

PictureSpec Panel() {
  return {"daily-reward-panel", kBodyUnits, 1, [](int w, int h) { return art::PopupPanel(w, h); }};
}
PictureSpec Ribbon() {
  return {"daily-reward-ribbon", kRibbonUnits, 1, [](int w, int h) { return art::PopupRibbon(w, h); }};
}
PictureSpec Card() {
  return {"daily-reward-card", kCardUnits, 1, [](int w, int h) { return art::RewardDayCard(w, h); }};
}
PictureSpec Gift() {
  return {"daily-reward-gift", {kGiftUnits, kGiftUnits}, 1, [](int w, int) { return art::RewardGift(w); }};
}
PictureSpec Coin() {
  return {"daily-reward-coin", {kCoinUnits, kCoinUnits}, 1, [](int w, int) { return art::RewardCoin(w); }};
}

/// The popup's animator: out of view until "IsOpen" turns true, which slides it down with a
/// little bounce; false slides it back up. Either can interrupt the other.
engine::ControllerPtr PopUpController() {
  const auto hidden = ClipBuilder("DailyRewardHidden", 0)
                          .Set("", "anchoredPosition.x", 0)
                          .Set("", "anchoredPosition.y", kHiddenY)
                          .Build();
  const auto open = ClipBuilder("DailyRewardOpen", kOpenSeconds)
                        .Set("", "anchoredPosition.x", 0)
                        .Track("", "anchoredPosition.y").Key(0, kHiddenY).Key(kOpenSeconds, 0, progress::ArrivalEase()).Done()
                        .Build();
  const auto close = ClipBuilder("DailyRewardClose", kCloseSeconds)
                         .Set("", "anchoredPosition.x", 0)
                         .Track("", "anchoredPosition.y").Key(0, 0).Key(kCloseSeconds, kHiddenY, Ease::In).Done()
                         .Build();
  return ControllerBuilder()
      .State("Hidden", hidden)
      .State("Open", open)
      .State("Close", close)
      .Bool("IsOpen", false)
      .Transition("Hidden", "Open").WhenBool("IsOpen", true)
      .Transition("Close", "Open").WhenBool("IsOpen", true)
      .Transition("Open", "Close").WhenBool("IsOpen", false)
      .Build();
}

/// A day's animator: its present stays dim until "EnableImage" lights it with a happy hop.
engine::ControllerPtr DayController() {
  auto tint = [](ClipBuilder& clip, float value) -> ClipBuilder& {
    return clip.Set("Image", "color.r", value).Set("Image", "color.g", value).Set("Image", "color.b", value);
  };
  ClipBuilder dimClip("DayDim", 0);
  tint(dimClip, kDimTint).Set("Image", "color.a", kDimAlpha).Set("Image", "scale", 1);
  const auto dim = dimClip.Build();
  constexpr float kLight = 0.45f;
  const auto lit = ClipBuilder("DayEnabled", kLight)
                       .Track("Image", "color.r").Key(0, kDimTint).Key(0.2f, 1, Ease::Out).Done()
                       .Track("Image", "color.g").Key(0, kDimTint).Key(0.2f, 1, Ease::Out).Done()
                       .Track("Image", "color.b").Key(0, kDimTint).Key(0.2f, 1, Ease::Out).Done()
                       .Track("Image", "color.a").Key(0, kDimAlpha).Key(0.2f, 1, Ease::Out).Done()
                       .Track("Image", "scale").Key(0, 1).Key(0.2f, 1.18f, Ease::Out).Key(kLight, 1, Ease::OutBack).Done()
                       .Build();
  return ControllerBuilder()
      .State("Dim", dim)
      .State("Enabled", lit)
      .Trigger("EnableImage")
      .Transition("Dim", "Enabled").WhenTrigger("EnableImage")
      .Build();
}

void BuildDay(GameObject* days, int number, Vec2 position) {
  GameObject* day = engine::CreateObject("Day" + std::to_string(number), days);
  Place(day, {0.5f, 0.5f}, position, kCardUnits);
  AddImage(day, Picture(Card()))->raycastTarget = false;

  GameObject* gift = MakeImage(day, "Image", Picture(Gift()), {0.5f, 1}, {0, -135}, {kGiftUnits, kGiftUnits});
  if (auto* image = gift->GetComponent<engine::UiImage>()) image->raycastTarget = false;

  // The amount, big, beside a small coin so it reads as coins without words.
  GameObject* coin = MakeImage(day, "Coin", Picture(Coin()), {0.5f, 0}, {-82, 70}, {kSmallCoinUnits, kSmallCoinUnits});
  if (auto* image = coin->GetComponent<engine::UiImage>()) image->raycastTarget = false;
  engine::Text* amount = MakeText(day, "NumberText", "", 84, {0.5f, 0}, {30, 70}, {170, 110}, kNumber);
  amount->raycastTarget = false;

  day->AddComponent<engine::Animator>(DayController());
}

}  // namespace

GameObject* BuildDailyReward(GameObject* popups) {
  PreparePictures({Panel(), Ribbon(), Card(), Gift(), Coin(), popup_catalog::OkButton()});
  GameObject* panel = engine::CreateObject("DailyReward", popups);
  Stretch(panel);
  panel->Rect().anchoredPosition = {0, kHiddenY};

  // The veil: dims the screen and takes every touch that misses the popup's controls.
  GameObject* shade = engine::CreateObject("Shade", panel);
  Stretch(shade);
  AddImage(shade, nullptr, {kVeil.r, kVeil.g, kVeil.b, kVeilAlpha});

  GameObject* body = engine::CreateObject("Body", panel);
  Place(body, {0.5f, 0.5f}, {0, -30}, kBodyUnits);
  AddImage(body, Picture(Panel()))->raycastTarget = false;

  // The coin counter on the ribbon across the top: the collected amount counts up here.
  GameObject* counter = engine::CreateObject("Counter", body);
  Place(counter, {0.5f, 1}, {0, -60}, kRibbonUnits);
  AddImage(counter, Picture(Ribbon()))->raycastTarget = false;
  GameObject* bigCoin = MakeImage(counter, "Coin", Picture(Coin()), {0.5f, 0.5f}, {-150, 22}, {kCoinUnits, kCoinUnits});
  if (auto* image = bigCoin->GetComponent<engine::UiImage>()) image->raycastTarget = false;
  engine::Text* money = MakeText(counter, "MoneyText", "0", 100, {0.5f, 0.5f}, {60, 22}, {300, 150}, kCounter);
  money->outline = 7;
  money->outlineColor = kCounterOutline;
  money->raycastTarget = false;

  // Six days in two rows of three, read like a book: left to right, top row first.
  GameObject* days = engine::CreateObject("Days", body);
  Place(days, {0.5f, 0.5f}, {0, 30}, {kBodyUnits.x - 80, 800});
  for (int i = 0; i < 6; ++i) {
    const float x = (i % 3 - 1) * 300.0f;
    const float y = i < 3 ? 195.0f : -195.0f;
    BuildDay(days, i + 1, {x, y});
  }

  MakeButton(body, "ButtonCollect", Picture(popup_catalog::OkButton()), {0.5f, 0}, {0, 60},
             {kButtonUnits, kButtonUnits}, panel, "Collect");

  panel->AddComponent<engine::Animator>(PopUpController());
  auto* rewards = panel->AddComponent<DailyRewards>();
  rewards->moneyText = money;
  return panel;
}

}  // namespace scenes
