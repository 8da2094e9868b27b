#pragma once
/// Scripted ad networks for tests: they record what the game asks of them and answer only when the
/// test says so, on whatever thread the test calls from.
///
///   auto first = std::make_shared<engine::ScriptedFirstNetwork>();
///   auto second = std::make_shared<engine::ScriptedSecondNetwork>();
///   engine::SetAdNetworks(first, second);
///   ... the game starts and asks for ads ...
///   first->video->AnswerLoad(true);                           // filled, told on this thread
///   std::thread([&] { first->video->AnswerLoad(false, "no fill"); }).join();  // from a worker
///   first->video->FireRewarded({"coins", 1});
///   first->video->FireClosed();
///   second->SetReady("rewardedVideo", true);
///   second->FinishShow(engine::ShowResult::Finished);
///
/// Counters and flags are atomic or locked, so a test may drive them from any thread. A show of
/// an ad that is loaded uses the ad up (IsLoaded() is false afterwards) and notifies nothing by
/// itself: the test fires the show's notifications.
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/ads/ad_networks.hpp"

namespace engine {

class ScriptedInterstitial final : public InterstitialAd {
 public:
  explicit ScriptedInterstitial(std::string adUnitId) : InterstitialAd(std::move(adUnitId)) {}

  void LoadAd(const AdRequest&) override { ++loadCalls; }
  bool IsLoaded() const override { return loaded; }
  void Show() override;

  /// Answers a load: filled (loaded, then OnAdLoaded) or failed (OnAdFailedToLoad with `message`).
  void AnswerLoad(bool fill, const std::string& message = "No fill");
  void FireOpening() { OnAdOpening.Invoke(); }
  void FireClosed() { OnAdClosed.Invoke(); }
  void FireLeavingApplication() { OnAdLeavingApplication.Invoke(); }

  std::atomic<int> loadCalls{0};
  std::atomic<int> showCalls{0};  ///< shows of a loaded ad
  std::atomic<bool> loaded{false};
};

class ScriptedRewardedVideo final : public RewardBasedVideoAd {
 public:
  void LoadAd(const AdRequest&, const std::string& adUnitId) override;
  bool IsLoaded() const override { return loaded; }
  void Show() override;

  void AnswerLoad(bool fill, const std::string& message = "No fill");
  void FireOpening() { OnAdOpening.Invoke(); }
  void FireStarted() { OnAdStarted.Invoke(); }
  void FireRewarded(const AdReward& reward) { OnAdRewarded.Invoke(reward); }
  void FireClosed() { OnAdClosed.Invoke(); }
  void FireLeavingApplication() { OnAdLeavingApplication.Invoke(); }

  /// The ad unit of every load, in order.
  std::vector<std::string> LoadedUnits() const;
  int LoadCalls() const;

  std::atomic<int> showCalls{0};
  std::atomic<bool> loaded{false};

 private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_loads;
};

class ScriptedFirstNetwork final : public FirstAdNetwork {
 public:
  void Initialize(std::function<void()> onComplete) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override { return video; }

  /// The last interstitial made (null before the first).
  std::shared_ptr<ScriptedInterstitial> Interstitial() const;
  /// Runs the completion the game passed to the last Initialize (if any), on the calling thread.
  void CompleteInitialize();

  std::atomic<int> initializeCalls{0};
  const std::shared_ptr<ScriptedRewardedVideo> video = std::make_shared<ScriptedRewardedVideo>();

 private:
  mutable std::mutex m_mutex;
  std::vector<std::shared_ptr<ScriptedInterstitial>> m_interstitials;
  std::function<void()> m_onComplete;
};

class ScriptedSecondNetwork final : public SecondAdNetwork {
 public:
  void Initialize(const std::string& gameId) override;
  bool IsReady(const std::string& placementId) const override;
  /// A ready placement is used up and the result callback kept for FinishShow; a placement that is
  /// not ready answers Failed at once, as the network does.
  void Show(const std::string& placementId, const ShowOptions& options) override;

  void SetReady(const std::string& placementId, bool ready);
  /// Calls the result callback of the last show, on the calling thread. False when there is none.
  bool FinishShow(ShowResult result);
  /// The game identifier of every Initialize, in order.
  std::vector<std::string> InitializedWith() const;
  /// The placement of every show, in order.
  std::vector<std::string> Shows() const;

 private:
  mutable std::mutex m_mutex;
  std::set<std::string> m_ready;
  std::vector<std::string> m_inits;
  std::vector<std::string> m_shows;
  std::function<void(ShowResult)> m_lastCallback;
};

}  // namespace engine
