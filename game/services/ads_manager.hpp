#pragma once
// All of the game's advertising: interstitials at some navigation points (ShowVorta) and rewarded
// videos that pay for locked items (IsVideoRewardAvailable, asked only by the Shop).
//
// The first network serves interstitials and rewarded videos, the second rewarded videos only; a
// rewarded video is always taken from the second network when it has one ready. A watched video
// ends in Shop::FinishWatchingVideo, exactly once per video whatever order the network's reward and
// close notifications come in; no video ends in the "Sorry" texts on the message popup and then
// Shop::FinishWatchingVideoError.
//
// The manager lives on the scene object "AdsManager", made once per run in the boot scene, and
// survives every scene load; it has no guard against a second copy. Every handler runs on the main
// thread: a network that reports from its own thread is handed over through the main-thread queue
// and handled in the next frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_networks.hpp"
#include "engine/script.hpp"

class AdsManager : public engine::Script {
 public:
  // ---- Scene settings (set by the boot scene's builder) ----
  /// Web address of the privacy policy; MenuManager's privacy button opens it.
  std::string privacyPolicyLink;
  /// The first network's ad unit for interstitials.
  std::string interstitalVortaId;
  /// The first network's ad unit for rewarded videos.
  std::string videoVortaId;
  /// The first network's interstitial, made at start for `interstitalVortaId`; lives for the run.
  std::shared_ptr<engine::InterstitialAd> interstitialVorta;
  /// The first network's process-wide rewarded-video object.
  std::shared_ptr<engine::RewardBasedVideoAd> rewardBasedVortaVideo;
  /// The requests every interstitial and every rewarded-video load is made with.
  engine::AdRequest requestVortaInterstitial;
  engine::AdRequest VortaVideoRequest;
  /// The second network's game identifier.
  std::string quilloAdsGameId;
  /// The second network's placement for rewarded videos.
  std::string quilloAdsVideoPlacementId = "rewardedVideo";

  /// True from a network's report that the current video earned its reward until the reward has
  /// been handed to the Shop; cleared whenever a new rewarded video is about to be shown.
  static bool rewardPlayer;
  static engine::Ref<AdsManager> instance;
  /// The cached manager, else the first one found in the loaded scenes (cached from then on).
  /// Never makes one; null when there is none.
  static AdsManager* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  const engine::MessageTable& Messages() const override;

  /// Shows an interstitial if one is loaded; otherwise starts loading one and shows nothing.
  void ShowVorta();
  void ShowInterstitial();
  /// Starts the rewarded-video flow; the outcome reaches the Shop later.
  void IsVideoRewardAvailable();

  // ---- Steps of the flows (no other script calls these) ----
  void InitializeAds();
  void RequestInterstitial();
  void RequestRewardedVideo();
  bool isVideoAvaiable();
  void VideoRewardIsReady();
  void VideoRewardNotReady();
  void ShowVideoReward();
  void QuilloAdsShowVideo();
  void VortaShowVideo();
  void VideoRewardCanceled();
  void VideoRewarded();

  // ---- Network notifications (main thread) ----
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();
  void HandleRewardBasedVideoLoadedVorta();
  void HandleRewardBasedVideoFailedToLoadVorta(const std::string& message);
  void HandleRewardBasedVideoOpenedVorta();
  void HandleRewardBasedVideoStartedVorta();
  void HandleRewardBasedVideoRewardedVorta(const engine::AdReward& reward);
  void HandleRewardBasedVideoClosedVorta();
  void HandleRewardBasedVideoLeftApplicationVorta();
  void HandleShowResultQuillo(engine::ShowResult result);

  /// Puts the process-wide fields back to their start values (a new run, tests).
  static void ResetStatics();

 private:
  void LoadRewardedVideo();
  void UnsubscribeAll();

  std::shared_ptr<engine::FirstAdNetwork> m_first;
  std::shared_ptr<engine::SecondAdNetwork> m_second;
  /// A video was shown and has not been paid for yet: the one reward it may bring is still due.
  bool m_videoUnpaid = false;
  /// A rewarded-video load of the first network is on its way (not yet answered).
  bool m_videoLoading = false;
  bool m_videoSubscribed = false;
  /// Undo every subscription to the networks (when the manager goes away).
  std::vector<std::function<void()>> m_unsubscribe;
};

/// The privacy button of the popup manager: opens `AdsManager::Instance()->privacyPolicyLink` in the
/// system browser. Only http and https addresses are opened; nothing happens without a manager or
/// an address.
void OpenPrivacyPolicyLink();
/// The same without the gate, for a grown-up who has just passed it (the parents' corner).
void OpenPrivacyPolicyLinkNow();
