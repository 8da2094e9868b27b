#pragma once
/// The two advertising networks the game can show ads from, as the game sees them.
///
/// The first network serves full-screen interstitials and rewarded videos; the second serves
/// rewarded videos only. The game calls every operation on the main thread. A network may deliver
/// its notifications on any thread (its own worker, or the main thread from inside a call such as
/// Show()); whoever subscribes is told on that thread and hands the work to the main thread itself
/// (MainThreadQueue::RunOnMainThread). Subscribing and unsubscribing are safe while a network is
/// notifying from another thread; a handler may still be called once after Unsubscribe returns if a
/// notification was already under way, so a handler keeps only weak references.
///
/// Which networks serve is picked once by the program (SetAdNetworks): the desktop's demo networks
/// (demo_networks.hpp), the scripted networks of the tests (scripted_networks.hpp), or a network
/// that never has an ad, which is what the game gets when nothing was picked.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// A notification that handlers subscribe to. Thread-safe; handlers run on the notifying thread,
/// outside the event's lock, in subscription order.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(const Args&...)>;

  /// Returns a token for Unsubscribe.
  int Subscribe(Handler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const int token = m_next++;
    m_handlers.emplace_back(token, std::move(handler));
    return token;
  }
  void Unsubscribe(int token) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::erase_if(m_handlers, [token](const auto& h) { return h.first == token; });
  }
  void UnsubscribeAll() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handlers.clear();
  }
  int HandlerCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_handlers.size());
  }
  void Invoke(const Args&... args) const {
    std::vector<std::pair<int, Handler>> handlers;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      handlers = m_handlers;
    }
    for (const auto& h : handlers) {
      if (h.second) h.second(args...);
    }
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<std::pair<int, Handler>> m_handlers;
  int m_next = 1;
};

/// The request an ad is loaded with. The game sets no targeting options, so it carries none.
struct AdRequest {};

/// What a rewarded video earned, as the network reports it.
struct AdReward {
  std::string type;
  double amount = 0;
};

/// The first network's full-screen interstitial for one ad unit.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;

  AdEvent<> OnAdLoaded;
  AdEvent<std::string> OnAdFailedToLoad;  ///< the network's message
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;

  const std::string& AdUnitId() const { return m_adUnitId; }
  /// Starts loading; the answer comes later as OnAdLoaded or OnAdFailedToLoad (or never).
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  /// Shows the loaded ad; nothing when none is loaded.
  virtual void Show() = 0;

 protected:
  explicit InterstitialAd(std::string adUnitId) : m_adUnitId(std::move(adUnitId)) {}

 private:
  std::string m_adUnitId;
};

/// The first network's rewarded video: one object per process, loaded for an ad unit each time.
class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;

  AdEvent<> OnAdLoaded;
  AdEvent<std::string> OnAdFailedToLoad;  ///< the network's message
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdStarted;
  AdEvent<AdReward> OnAdRewarded;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;

  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  /// Shows the loaded video; nothing when none is loaded.
  virtual void Show() = 0;
};

/// The first network: interstitials and rewarded videos.
class FirstAdNetwork {
 public:
  virtual ~FirstAdNetwork() = default;
  /// Starts the network; `onComplete` (may be empty) is called when it is ready, on any thread.
  /// Ads may be requested at once, without waiting for it.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  /// A request with no options.
  AdRequest BuildRequest() const { return AdRequest{}; }
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  /// The process-wide rewarded-video object (the same one on every call).
  virtual std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() = 0;
};

/// How a video of the second network ended. The numbers are the network's own.
enum class ShowResult : int { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
  /// Called once the video has ended (on any thread), or at once when it cannot be shown.
  std::function<void(ShowResult)> resultCallback;
};

/// The second network: rewarded videos by placement. It loads by itself once initialised.
class SecondAdNetwork {
 public:
  virtual ~SecondAdNetwork() = default;
  virtual void Initialize(const std::string& gameId) = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  virtual void Show(const std::string& placementId, const ShowOptions& options) = 0;
};

/// Main thread. Picks the networks the game uses from now on (null: a network that never has an
/// ad). The ads manager takes them when it starts, so pick them before the first scene loads.
void SetAdNetworks(std::shared_ptr<FirstAdNetwork> first, std::shared_ptr<SecondAdNetwork> second);
/// The picked networks; never null.
std::shared_ptr<FirstAdNetwork> GetFirstAdNetwork();
std::shared_ptr<SecondAdNetwork> GetSecondAdNetwork();
/// Main thread, at the program's end: lets go of the picked networks, so their worker threads are
/// stopped and joined here (once nothing else holds them) rather than during static destruction.
void ShutdownAds();

/// Makes log text of a network's message: control characters (line breaks among them) become
/// blanks, so a message cannot forge log lines.
std::string SanitizeAdText(const std::string& text);

}  // namespace engine
