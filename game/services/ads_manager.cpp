#include "game/services/ads_manager.hpp"

#include <cctype>
#include <charconv>

#include "engine/ads/main_thread_queue.hpp"
#include "engine/device.hpp"
#include "game/popups/parental_gate.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/services/shop.hpp"

bool AdsManager::rewardPlayer = false;
engine::Ref<AdsManager> AdsManager::instance;

namespace {

/// Subscribes `handler` to `event` so that it runs on the main thread, on the manager while it
/// lives: at once when the network notifies on the main thread, in the next frame otherwise.
/// Returns what undoes the subscription (harmless once the ad object is gone).
template <class Ad, class... Args, class Handler>
std::function<void()> SubscribeOnMainThread(const std::shared_ptr<Ad>& ad, engine::AdEvent<Args...> Ad::*event,
                                            AdsManager* manager, Handler handler) {
  const engine::Ref<AdsManager> self(manager);
  const int token = ((*ad).*event).Subscribe([self, handler](const Args&... args) {
    // Any thread: only copies here; the reference is looked at on the main thread.
    engine::MainThreadQueue::Get().RunOnMainThread([self, handler, args...] {
      AdsManager* m = self.Get();
      if (m && !m->IsDestroyed()) handler(*m, args...);
    });
  });
  return [weak = std::weak_ptr<Ad>(ad), event, token] {
    if (auto a = weak.lock()) ((*a).*event).Unsubscribe(token);
  };
}

MenuManager* SceneMenuManager() {
  engine::GameObject* canvas = engine::Find("Canvas");
  return canvas ? canvas->GetComponent<MenuManager>() : nullptr;
}

/// The reward amount as the log shows it: the shortest decimal that reads back the same ("1", "2.5").
std::string Decimal(double amount) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, amount);
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

bool IsWebAddress(const std::string& link) {
  auto startsWith = [&](std::string_view prefix) {
    if (link.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(link[i])) != prefix[i]) return false;
    }
    return true;
  };
  if (!startsWith("https://") && !startsWith("http://")) return false;
  for (char ch : link) {
    const auto u = static_cast<unsigned char>(ch);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}

}  // namespace

AdsManager* AdsManager::Instance() {
  if (!instance.Missing()) return instance.Get();
  AdsManager* found = engine::Runtime::Get().FindComponent<AdsManager>();
  if (found) instance = found;
  return found;
}

void AdsManager::ResetStatics() {
  rewardPlayer = false;
  instance.Reset();
}

const engine::MessageTable& AdsManager::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<AdsManager>({
      {"ShowVorta", &AdsManager::ShowVorta},
      {"ShowInterstitial", &AdsManager::ShowInterstitial},
      {"IsVideoRewardAvailable", &AdsManager::IsVideoRewardAvailable},
  });
  return table;
}

void AdsManager::Awake() {
  gameObject()->SetName("AdsManager");
  engine::Runtime::Get().DontDestroyOnLoad(gameObject());
  // The networks' notifications are handed to the main thread through this queue.
  engine::MainThreadQueue::Get().Install();
}

void AdsManager::Start() { InitializeAds(); }

void AdsManager::OnDestroy() {
  UnsubscribeAll();
  if (instance == this) instance.Reset();
}

void AdsManager::UnsubscribeAll() {
  for (auto& undo : m_unsubscribe) undo();
  m_unsubscribe.clear();
}

// ---- Start ----

void AdsManager::InitializeAds() {
  m_first = engine::GetFirstAdNetwork();
  m_second = engine::GetSecondAdNetwork();
  m_first->Initialize(nullptr);  // its completion does not matter: ads may be requested at once
  rewardBasedVortaVideo = m_first->RewardBasedVideo();
  RequestRewardedVideo();
  m_second->Initialize(quilloAdsGameId);
  RequestInterstitial();
}

void AdsManager::RequestRewardedVideo() {
  if (!m_first || !rewardBasedVortaVideo) return;
  if (!m_videoSubscribed) {
    m_videoSubscribed = true;
    using V = engine::RewardBasedVideoAd;
    const auto& v = rewardBasedVortaVideo;
    m_unsubscribe.push_back(SubscribeOnMainThread(v, &V::OnAdLoaded, this, [](AdsManager& m) { m.HandleRewardBasedVideoLoadedVorta(); }));
    m_unsubscribe.push_back(SubscribeOnMainThread(v, &V::OnAdFailedToLoad, this, [](AdsManager& m, const std::string& message) {
      m.HandleRewardBasedVideoFailedToLoadVorta(message);
    }));
    m_unsubscribe.push_back(SubscribeOnMainThread(v, &V::OnAdOpening, this, [](AdsManager& m) { m.HandleRewardBasedVideoOpenedVorta(); }));
    m_unsubscribe.push_back(SubscribeOnMainThread(v, &V::OnAdStarted, this, [](AdsManager& m) { m.HandleRewardBasedVideoStartedVorta(); }));
    m_unsubscribe.push_back(SubscribeOnMainThread(v, &V::OnAdRewarded, this, [](AdsManager& m, const engine::AdReward& reward) {
      m.HandleRewardBasedVideoRewardedVorta(reward);
    }));
    m_unsubscribe.push_back(SubscribeOnMainThread(v, &V::OnAdClosed, this, [](AdsManager& m) { m.HandleRewardBasedVideoClosedVorta(); }));
    m_unsubscribe.push_back(SubscribeOnMainThread(v, &V::OnAdLeavingApplication, this, [](AdsManager& m) {
      m.HandleRewardBasedVideoLeftApplicationVorta();
    }));
  }
  VortaVideoRequest = m_first->BuildRequest();
  LoadRewardedVideo();
}

void AdsManager::LoadRewardedVideo() {
  if (!rewardBasedVortaVideo) return;
  m_videoLoading = true;
  rewardBasedVortaVideo->LoadAd(VortaVideoRequest, videoVortaId);
}

void AdsManager::RequestInterstitial() {
  if (!m_first) return;
  interstitialVorta = m_first->CreateInterstitial(interstitalVortaId);
  using I = engine::InterstitialAd;
  const auto& ad = interstitialVorta;
  m_unsubscribe.push_back(SubscribeOnMainThread(ad, &I::OnAdLoaded, this, [](AdsManager& m) { m.HandleOnAdLoaded(); }));
  m_unsubscribe.push_back(SubscribeOnMainThread(ad, &I::OnAdFailedToLoad, this, [](AdsManager& m, const std::string& message) {
    m.HandleOnAdFailedToLoad(message);
  }));
  m_unsubscribe.push_back(SubscribeOnMainThread(ad, &I::OnAdOpening, this, [](AdsManager& m) { m.HandleOnAdOpened(); }));
  m_unsubscribe.push_back(SubscribeOnMainThread(ad, &I::OnAdClosed, this, [](AdsManager& m) { m.HandleOnAdClosed(); }));
  m_unsubscribe.push_back(SubscribeOnMainThread(ad, &I::OnAdLeavingApplication, this, [](AdsManager& m) { m.HandleOnAdLeavingApplication(); }));
  requestVortaInterstitial = m_first->BuildRequest();
  interstitialVorta->LoadAd(requestVortaInterstitial);
}

// ---- Interstitials ----

void AdsManager::ShowVorta() {
  if (!interstitialVorta) return;  // not started yet
  if (interstitialVorta->IsLoaded()) {
    interstitialVorta->Show();
  } else {
    interstitialVorta->LoadAd(requestVortaInterstitial);
  }
}

void AdsManager::ShowInterstitial() { ShowVorta(); }

void AdsManager::HandleOnAdLoaded() { engine::LogInfo("HandleAdLoaded event received"); }

void AdsManager::HandleOnAdFailedToLoad(const std::string& message) {
  engine::LogInfo("HandleFailedToReceiveAd event received with message: " + engine::SanitizeAdText(message));
}

void AdsManager::HandleOnAdOpened() { engine::LogInfo("HandleAdOpened event received"); }

void AdsManager::HandleOnAdClosed() {
  engine::LogInfo("HandleAdClosed event received");
  if (interstitialVorta) interstitialVorta->LoadAd(requestVortaInterstitial);
}

void AdsManager::HandleOnAdLeavingApplication() { engine::LogInfo("HandleAdLeftApplication event received"); }

// ---- Rewarded videos ----

void AdsManager::IsVideoRewardAvailable() {
  engine::LogInfo("Is video reward available?");
  if (isVideoAvaiable()) {
    engine::LogInfo("Video reward is available!");
    VideoRewardIsReady();
  } else {
    engine::LogInfo("Video reward is not available!");
    VideoRewardNotReady();
  }
}

bool AdsManager::isVideoAvaiable() {
  engine::LogInfo("isVideoAvailable");
  if (m_second && m_second->IsReady(quilloAdsVideoPlacementId)) return true;
  return rewardBasedVortaVideo && rewardBasedVortaVideo->IsLoaded();
}

void AdsManager::VideoRewardIsReady() {
  engine::LogInfo("VIDEO IS READY");
  ShowVideoReward();
}

void AdsManager::ShowVideoReward() {
  rewardPlayer = false;
  if (m_second && m_second->IsReady(quilloAdsVideoPlacementId)) {
    QuilloAdsShowVideo();
  } else if (rewardBasedVortaVideo && rewardBasedVortaVideo->IsLoaded()) {
    VortaShowVideo();
  } else {
    VideoRewardNotReady();
  }
}

void AdsManager::QuilloAdsShowVideo() {
  m_videoUnpaid = true;
  const engine::Ref<AdsManager> self(this);
  engine::ShowOptions options;
  options.resultCallback = [self](engine::ShowResult result) {
    engine::MainThreadQueue::Get().RunOnMainThread([self, result] {
      AdsManager* m = self.Get();
      if (m && !m->IsDestroyed()) m->HandleShowResultQuillo(result);
    });
  };
  m_second->Show(quilloAdsVideoPlacementId, options);
}

void AdsManager::VortaShowVideo() {
  m_videoUnpaid = true;
  rewardBasedVortaVideo->Show();
}

void AdsManager::HandleShowResultQuillo(engine::ShowResult result) {
  switch (result) {
    case engine::ShowResult::Failed:
      engine::LogError("Video failed to show");
      m_videoUnpaid = false;
      VideoRewardNotReady();
      break;
    case engine::ShowResult::Skipped:
      engine::LogWarning("Video was skipped - Do NOT reward the player");
      m_videoUnpaid = false;  // a skipped video earns nothing, whatever follows
      if (!rewardPlayer) VideoRewardCanceled();
      break;
    case engine::ShowResult::Finished:
      engine::LogInfo("Video completed - Offer a reward to the player");
      rewardPlayer = true;
      VideoRewarded();
      if (m_second) m_second->Initialize(quilloAdsGameId);
      break;
    default:
      break;
  }
}

void AdsManager::HandleRewardBasedVideoLoadedVorta() {
  m_videoLoading = false;
  engine::LogInfo("HandleRewardBasedVideoLoaded event received");
}

void AdsManager::HandleRewardBasedVideoFailedToLoadVorta(const std::string& message) {
  m_videoLoading = false;
  engine::LogInfo("HandleRewardBasedVideoFailedToLoad event received with message: " + engine::SanitizeAdText(message));
  // Only logged: loads run at start and after every video, when the player asked for nothing, so a
  // popup here would open by itself (even right after an item was paid for). A request the player
  // makes while no video is ready gets the not-available texts from IsVideoRewardAvailable.
}

void AdsManager::HandleRewardBasedVideoOpenedVorta() { engine::LogInfo("HandleRewardBasedVideoOpened event received"); }

void AdsManager::HandleRewardBasedVideoStartedVorta() { engine::LogInfo("HandleRewardBasedVideoStarted event received"); }

void AdsManager::HandleRewardBasedVideoLeftApplicationVorta() {
  engine::LogInfo("HandleRewardBasedVideoLeftApplication event received");
}

void AdsManager::HandleRewardBasedVideoRewardedVorta(const engine::AdReward& reward) {
  engine::LogInfo("HandleRewardBasedVideoRewarded event received for " + Decimal(reward.amount) + " " +
                  engine::SanitizeAdText(reward.type));
  rewardPlayer = true;
  VideoRewarded();
}

void AdsManager::HandleRewardBasedVideoClosedVorta() {
  engine::LogInfo("HandleRewardBasedVideoClosed event received");
  LoadRewardedVideo();
  if (!rewardPlayer) VideoRewardCanceled();
}

// ---- Outcomes ----

void AdsManager::VideoRewarded() {
  // One reward per shown video: a second reward notification for the same video (or one with no
  // video shown) pays nothing. The close may come before or after the reward; neither order matters.
  if (!m_videoUnpaid) {
    rewardPlayer = false;
    return;
  }
  m_videoUnpaid = false;
  engine::LogInfo("REWARDED ");
  if (!Shop::Instance.Missing()) Shop::Instance->FinishWatchingVideo();
  rewardPlayer = false;
}

void AdsManager::VideoRewardCanceled() {
  // Nothing to see: the item stays locked.
}

void AdsManager::VideoRewardNotReady() {
  engine::LogInfo("VIDEO IS NOT READY");
  if (MenuManager* menu = SceneMenuManager()) menu->ShowPopUpMessageTitleText("Sorry");
  if (MenuManager* menu = SceneMenuManager())
    menu->ShowPopUpMessageCustomMessageText("Video is currently unavailable, please try again later");
  if (!Shop::Instance.Missing()) Shop::Instance->FinishWatchingVideoError();
  // A first-network load that failed is not retried by itself: ask again now, so the player's next
  // try can find a video.
  if (!m_videoLoading && rewardBasedVortaVideo && !rewardBasedVortaVideo->IsLoaded()) LoadRewardedVideo();
}

// ---- The popup manager's privacy button ----

namespace {
/// The privacy page's address when it is one to open, "" otherwise.
std::string PrivacyAddress() {
  AdsManager* manager = AdsManager::Instance();
  if (!manager || manager->privacyPolicyLink.empty()) return "";
  if (!IsWebAddress(manager->privacyPolicyLink)) {
    engine::LogWarning("The privacy policy address is not a web address; not opened");
    return "";
  }
  return manager->privacyPolicyLink;
}
}  // namespace

void OpenPrivacyPolicyLink() {
  const std::string url = PrivacyAddress();
  if (url.empty()) return;
  auto open = [url] { engine::Dev().OpenURL(url); };
  ParentalGate::Ask(std::move(open));  // leaving the game: a grown-up's choice
}

void OpenPrivacyPolicyLinkNow() {
  const std::string url = PrivacyAddress();
  if (!url.empty()) engine::Dev().OpenURL(url);
}
