#include "game/scenes/ads_content.hpp"

#include "engine/runtime.hpp"
#include "game/art/ad_pictures.hpp"
#include "game/progress/parent_options.hpp"
#include "game/scenes/catalog.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/shop.hpp"

namespace scenes {
namespace {

using engine::Color;
using engine::DemoAdCard;
using engine::GameObject;
using engine::Vec2;

// ---- The ads manager's scene settings: every identifier and address in one place ----
// Placeholders for the demo networks; the real values replace these for a store build. They are
// the networks' public ad-unit and game identifiers, not secrets, and the game never logs them.
constexpr const char* kPrivacyPolicyLink = "https://sugarspin.example.com/privacy";
constexpr const char* kInterstitialAdUnit = "demo-first-network-interstitial";
constexpr const char* kRewardedVideoAdUnit = "demo-first-network-rewarded-video";
constexpr const char* kSecondNetworkGameId = "demo-second-network-game";
constexpr const char* kSecondNetworkPlacement = "rewardedVideo";

// ---- The demo cards ----
constexpr Vec2 kCardUnits{960, 1560};
constexpr Vec2 kShowcaseUnits{760, 760};
constexpr Vec2 kGiftUnits{720, 720};
constexpr float kCloseUnits = 170;
constexpr Vec2 kTagUnits{240, 130};
constexpr Color kVeil{0.20f, 0.11f, 0.27f, 0.94f};
constexpr Color kPlum{0.36f, 0.23f, 0.42f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kTitleOutline{0.33f, 0.52f, 0.80f, 1};

PictureSpec CardPanel() {
  return {"ad-card-panel", kCardUnits, 0.5f, [](int w, int h) { return art::AdCardPanel(w, h); }};
}
PictureSpec Showcase() {
  return {"ad-showcase", kShowcaseUnits, 1, [](int w, int) { return art::AdShowcase(w); }};
}
PictureSpec GiftBox() {
  return {"ad-gift-box", kGiftUnits, 1, [](int w, int) { return art::AdGiftBox(w); }};
}
PictureSpec CloseButton() {
  return {"ad-button-close", {kCloseUnits, kCloseUnits}, 1, [](int w, int) { return art::AdCloseButton(w); }};
}
PictureSpec Tag() {
  return {"ad-tag", kTagUnits, 1, [](int w, int h) { return art::AdTag(w, h); }};
}

engine::Text* Title(GameObject* parent, const std::string& text, Vec2 position) {
  engine::Text* t = MakeText(parent, "Title", text, 84, {0.5f, 0.5f}, position, {880, 160}, kWhite);
  t->outline = 7;
  t->outlineColor = kTitleOutline;
  return t;
}

}  // namespace

std::vector<PictureSpec> AdCardPictures() {
  return {CardPanel(), Showcase(), GiftBox(), CloseButton(), Tag(), catalog::ProgressFrame(), catalog::ProgressFill()};
}

DemoAdCard* BuildDemoAdCard(DemoAdCard::Kind kind) {
  const bool rewarded = kind == DemoAdCard::Kind::Rewarded;
  // Painted (or read from the disk cache) side by side the first time a card shows; kept after.
  PreparePictures(AdCardPictures());
  GameObject* root = MakeCanvas("DemoAdCard", engine::kDemoAdSortingOrder);

  // The veil covers the whole screen and takes every touch the card's own button does not.
  GameObject* veil = engine::CreateObject("Veil", root);
  Stretch(veil);
  AddImage(veil, nullptr, kVeil);

  GameObject* card = MakeImage(root, "Card", Picture(CardPanel()), {0.5f, 0.5f}, {0, 20}, kCardUnits);
  GameObject* tag = MakeImage(card, "Tag", Picture(Tag()), {0, 1}, {190, -120}, kTagUnits);
  MakeText(tag, "Text", "Ad", 80, {0.5f, 0.5f}, {0, 6}, kTagUnits, kPlum);

  if (rewarded) {
    Title(card, "Watch to the end!", {0, 500});
    MakeImage(card, "Picture", Picture(GiftBox()), {0.5f, 0.5f}, {0, 90}, kGiftUnits);
  } else {
    Title(card, "A demo ad", {0, 500});
    MakeImage(card, "Picture", Picture(Showcase()), {0.5f, 0.5f}, {0, 60}, kShowcaseUnits);
    MakeText(card, "Caption", "Ads show here in the game", 56, {0.5f, 0.5f}, {0, -460}, {860, 120}, kPlum);
  }

  auto* script = root->AddComponent<DemoAdCard>();
  script->kind = kind;

  const Vec2 closeAt{-130, -130};
  engine::Button* close =
      MakeButton(card, "ButtonClose", Picture(CloseButton()), {1, 1}, closeAt, {kCloseUnits, kCloseUnits}, root, "CloseClicked");
  WidenHitArea(close, {progress::kLargeTargetMargin, progress::kLargeTargetMargin});
  script->closeButton = close->gameObject();

  if (rewarded) {
    GameObject* frame = MakeImage(card, "ProgressFrame", Picture(catalog::ProgressFrame()), {0.5f, 0.5f}, {0, -520}, {780, 110});
    GameObject* bar = engine::CreateObject("ProgressBar", frame);
    Place(bar, {0.5f, 0.5f}, {0, 0}, {740, 74});
    engine::UiImage* fill = AddImage(bar, Picture(catalog::ProgressFill()));
    fill->raycastTarget = false;
    fill->filled = true;
    fill->fillMethod = engine::UiImage::FillMethod::Horizontal;
    fill->fillAmount = 0;
    script->progressFill = fill;
    // The seconds left, over the bar.
    script->countdown = MakeText(card, "Countdown", "", 64, {0.5f, 0.5f}, {0, -420}, {300, 90}, kPlum);
  } else {
    // The seconds until the close button comes, where it will be.
    engine::Text* count = MakeText(card, "Countdown", "", 80, {1, 1}, closeAt, {kCloseUnits, kCloseUnits}, kWhite);
    count->outline = 6;
    count->outlineColor = kPlum;
    script->countdown = count;
  }
  return script;
}

void InstallDemoAdCards() { engine::SetDemoAdCardFactory(BuildDemoAdCard); }

void BuildAdsObjects() {
  InstallDemoAdCards();

  GameObject* adsObject = engine::CreateObject("AdsManager");
  auto* ads = adsObject->AddComponent<AdsManager>();
  ads->privacyPolicyLink = kPrivacyPolicyLink;
  ads->interstitalVortaId = kInterstitialAdUnit;
  ads->videoVortaId = kRewardedVideoAdUnit;
  ads->quilloAdsGameId = kSecondNetworkGameId;
  ads->quilloAdsVideoPlacementId = kSecondNetworkPlacement;

  engine::CreateObject("Shop")->AddComponent<Shop>();
}

}  // namespace scenes
