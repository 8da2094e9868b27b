#pragma once
// The advertising objects of the run and the look of the demo ad cards.
//
// The boot scene's builder calls BuildAdsObjects() once: it makes the scene objects "AdsManager"
// (the ads manager, with its ad identifiers and the privacy-policy address) and "Shop" (the
// rewarded-video service). Both mark themselves to survive scene loads; a second Shop removes
// itself, the ads manager has no such guard, so only the boot scene may call this.
#include <vector>

#include "engine/ads/demo_ad_card.hpp"
#include "game/scenes/scene_kit.hpp"

namespace scenes {

void BuildAdsObjects();

/// The pictures of the demo ad cards (BuildDemoAdCard prepares those still missing).
std::vector<PictureSpec> AdCardPictures();

/// Gives the demo ad networks the game's card look (BuildAdsObjects does this too).
void InstallDemoAdCards();

/// One demo ad card in the game's look: "DemoAdCard" with its canvas above everything, a veil
/// that takes every touch, the card with the "Ad" tag, its picture, "ButtonClose" and "Countdown",
/// and for a rewarded card "ProgressFrame/ProgressBar".
engine::DemoAdCard* BuildDemoAdCard(engine::DemoAdCard::Kind kind);

}  // namespace scenes
