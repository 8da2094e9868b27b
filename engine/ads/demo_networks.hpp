#pragma once
/// Demo ad networks: stand-ins for the two real networks on the desktop and in the headless game.
///
/// Each network has its own worker thread. A load is answered on that thread a short while later
/// (on the engine clock; see AdWorker), and the answer depends on the mode:
///   demo         both networks fill
///   none         nothing is ever ready; loads are never answered
///   fail         every load fails
///   first-only   only the first network fills (the second's loads fail)
///   second-only  only the second network fills (the first's loads fail)
/// Showing an ad puts a demo card over the game (DemoAdCard): an interstitial that can be closed
/// after a few seconds, or a rewarded "video" with a progress bar that pays only when watched to
/// the end. The mode can change at any time; loads that were left unanswered are then answered
/// under the new mode, and ready ads that the new mode would not serve are dropped.
///
/// Everything here is called on the main thread, except where a comment says otherwise.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/ad_networks.hpp"

namespace engine {

enum class AdsMode { Demo, None, Fail, FirstOnly, SecondOnly };

/// "demo", "none", "fail", "first-only", "second-only".
bool ParseAdsMode(std::string_view text, AdsMode* mode);
const char* AdsModeName(AdsMode mode);

struct DemoAdsSettings {
  float loadDelaySeconds = 1.5f;        ///< from a load request to its answer
  float initializeDelaySeconds = 0.2f;  ///< from Initialize to its completion notification
  float videoSeconds = 6;               ///< a rewarded video's length
  float interstitialCloseSeconds = 5;   ///< an interstitial can be closed from then on
  /// Each frame waits (briefly) for the workers to answer what is due, so runs repeat exactly: for
  /// the headless program and tests. Off in the window game, whose main thread never waits.
  bool lockstep = false;
};
/// Applies to loads requested and ads shown from now on (and to lockstep at once).
void SetDemoAdsSettings(const DemoAdsSettings& settings);
const DemoAdsSettings& GetDemoAdsSettings();

class DemoCore;

class DemoFirstNetwork final : public FirstAdNetwork {
 public:
  explicit DemoFirstNetwork(AdsMode mode);
  ~DemoFirstNetwork() override;

  void Initialize(std::function<void()> onComplete) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override;

  void SetMode(AdsMode mode);
  AdsMode Mode() const;

 private:
  std::shared_ptr<DemoCore> m_core;
  std::shared_ptr<RewardBasedVideoAd> m_video;
};

class DemoSecondNetwork final : public SecondAdNetwork, public std::enable_shared_from_this<DemoSecondNetwork> {
 public:
  explicit DemoSecondNetwork(AdsMode mode);
  ~DemoSecondNetwork() override;

  void Initialize(const std::string& gameId) override;
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId, const ShowOptions& options) override;

  void SetMode(AdsMode mode);
  AdsMode Mode() const;

 private:
  class Video;
  std::shared_ptr<DemoCore> m_core;
  std::unique_ptr<Video> m_video;  ///< the one video it loads, whatever the placement
  bool m_initialized = false;
};

/// `--ads MODE` and the script step `ads MODE`: installs demo networks in that mode, or switches
/// the demo networks already installed (the ads manager keeps the ones it started with). An
/// unknown mode is logged as an error and changes nothing.
void SetAdsMode(const std::string& mode);

}  // namespace engine
