/*
 * Test doubles for both ad networks that log each request and hold back the outcome until a test
 * supplies it. A test first lets the game load or initialise, then calls AnswerLoad, SetReady or
 * CompleteInitialize, and after a successful show calls FinishShow or fires the ad's events.
 * Mutexes guard the recorded lists and stored callbacks, and stored callbacks are called after the
 * lock is released.
 */
#include "engine/ads/scripted_networks.hpp"

namespace engine {

void ScriptedInterstitial::Show() {
  // Testing and clearing in one atomic step means two threads showing the same loaded ad count as
  // one show.
  if (!loaded.exchange(false)) return;
  ++showCalls;
}

void ScriptedInterstitial::AnswerLoad(bool fill, const std::string& message) {
  if (fill) {
    // Set before notifying, so a handler that calls IsLoaded or Show at once finds the ad ready. A
    // failed answer leaves the flag as it was.
    loaded = true;
    OnAdLoaded.Invoke();
  } else {
    OnAdFailedToLoad.Invoke(message);
  }
}

void ScriptedRewardedVideo::LoadAd(const AdRequest&, const std::string& adUnitId) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_loads.push_back(adUnitId);
}

void ScriptedRewardedVideo::Show() {
  if (!loaded.exchange(false)) return;
  ++showCalls;
}

void ScriptedRewardedVideo::AnswerLoad(bool fill, const std::string& message) {
  if (fill) {
    loaded = true;
    OnAdLoaded.Invoke();
  } else {
    OnAdFailedToLoad.Invoke(message);
  }
}

std::vector<std::string> ScriptedRewardedVideo::LoadedUnits() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_loads;
}

int ScriptedRewardedVideo::LoadCalls() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return static_cast<int>(m_loads.size());
}

void ScriptedFirstNetwork::Initialize(std::function<void()> onComplete) {
  ++initializeCalls;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_onComplete = std::move(onComplete);
}

std::shared_ptr<InterstitialAd> ScriptedFirstNetwork::CreateInterstitial(const std::string& adUnitId) {
  auto ad = std::make_shared<ScriptedInterstitial>(adUnitId);
  std::lock_guard<std::mutex> lock(m_mutex);
  m_interstitials.push_back(ad);
  return ad;
}

std::shared_ptr<ScriptedInterstitial> ScriptedFirstNetwork::Interstitial() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_interstitials.empty() ? nullptr : m_interstitials.back();
}

void ScriptedFirstNetwork::CompleteInitialize() {
  std::function<void()> done;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Copied out because the completion may call Initialize, which takes this non-recursive mutex.
    // The stored copy stays, so a second call runs it again.
    done = m_onComplete;
  }
  if (done) done();
}

void ScriptedSecondNetwork::Initialize(const std::string& gameId) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_inits.push_back(gameId);
}

bool ScriptedSecondNetwork::IsReady(const std::string& placementId) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_ready.count(placementId) > 0;
}

void ScriptedSecondNetwork::Show(const std::string& placementId, const ShowOptions& options) {
  bool ready;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shows.push_back(placementId);
    ready = m_ready.erase(placementId) > 0;
    // A show that was not ready leaves the callback of the earlier successful show in place for
    // FinishShow.
    if (ready) m_lastCallback = options.resultCallback;
  }
  if (!ready && options.resultCallback) options.resultCallback(ShowResult::Failed);
}

void ScriptedSecondNetwork::SetReady(const std::string& placementId, bool ready) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (ready) {
    m_ready.insert(placementId);
  } else {
    m_ready.erase(placementId);
  }
}

bool ScriptedSecondNetwork::FinishShow(ShowResult result) {
  std::function<void(ShowResult)> callback;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The callback is not cleared, so calling FinishShow twice delivers two results for one show.
    callback = m_lastCallback;
  }
  if (!callback) return false;
  callback(result);
  return true;
}

std::vector<std::string> ScriptedSecondNetwork::InitializedWith() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_inits;
}

std::vector<std::string> ScriptedSecondNetwork::Shows() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_shows;
}

}  // namespace engine
