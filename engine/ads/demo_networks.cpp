/*
 * Plays two ad networks without any real service. Each network has a DemoCore, which holds its
 * mode and its worker, and DemoSlots, which carry one ad each from request to show. A load request
 * schedules a job on the worker; when the clock reaches it, the mode decides whether the ad loads,
 * fails or stays unanswered. Show uses up the loaded ad and puts up a card, whose callbacks report
 * the end. The core's mutex guards modes and slot states, and may be held while scheduling but not
 * while waiting for a job or calling a handler.
 */
#include "engine/ads/demo_networks.hpp"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/ads/ad_worker.hpp"
#include "engine/ads/demo_ad_card.hpp"
#include "engine/ads/main_thread_queue.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"

namespace engine {
namespace {

DemoAdsSettings& Settings() {
  static DemoAdsSettings settings;
  return settings;
}

// At a runtime clock of 2,000,000, a delay of 1.5 seconds gives 3,500,000. A negative delay counts
// as zero, so the job is due at once.
int64_t MicrosAfter(float seconds) {
  return Runtime::Get().TimeMicros() + static_cast<int64_t>(std::max(0.0f, seconds) * 1e6f);
}

constexpr const char* kNoFill = "No fill (demo network)";

}  // namespace

// The match is exact, capitals included. Unknown text leaves `mode` untouched, and a null `mode`
// only checks the text.
bool ParseAdsMode(std::string_view text, AdsMode* mode) {
  static const std::pair<std::string_view, AdsMode> kModes[] = {
      {"demo", AdsMode::Demo}, {"none", AdsMode::None}, {"fail", AdsMode::Fail},
      {"first-only", AdsMode::FirstOnly}, {"second-only", AdsMode::SecondOnly}};
  for (const auto& [name, m] : kModes) {
    if (text == name) {
      if (mode) *mode = m;
      return true;
    }
  }
  return false;
}

// Keep these names the same as those in ParseAdsMode, so a printed name can be read back.
const char* AdsModeName(AdsMode mode) {
  switch (mode) {
    case AdsMode::Demo: return "demo";
    case AdsMode::None: return "none";
    case AdsMode::Fail: return "fail";
    case AdsMode::FirstOnly: return "first-only";
    case AdsMode::SecondOnly: return "second-only";
  }
  return "?";
}

void SetDemoAdsSettings(const DemoAdsSettings& settings) { Settings() = settings; }
const DemoAdsSettings& GetDemoAdsSettings() { return Settings(); }

// ---- The shared part of one network: its worker, its mode and the ads it loads ----

class DemoSlot;

class DemoCore final : public MainThreadQueue::FrameListener {
 public:
  enum class Answer { Fill, Fail, Never };

  // The listener is a raw pointer, so the destructor has to take it off again.
  DemoCore(bool first, AdsMode mode) : m_first(first), m_mode(mode) { MainThreadQueue::Get().AddFrameListener(this); }
  ~DemoCore() override { MainThreadQueue::Get().RemoveFrameListener(this); }

  // The caller holds the mutex. In first-only mode the first network's core fills while the
  // second's fails; second-only is the reverse.
  Answer AnswerLocked() const {
    switch (m_mode) {
      case AdsMode::Demo: return Answer::Fill;
      case AdsMode::None: return Answer::Never;
      case AdsMode::Fail: return Answer::Fail;
      case AdsMode::FirstOnly: return m_first ? Answer::Fill : Answer::Fail;
      case AdsMode::SecondOnly: return m_first ? Answer::Fail : Answer::Fill;
    }
    return Answer::Never;
  }
  AdsMode Mode() {
    std::lock_guard<std::mutex> lock(mutex);
    return m_mode;
  }
  void SetMode(AdsMode mode);
  void Register(DemoSlot* slot) {
    std::lock_guard<std::mutex> lock(mutex);
    m_slots.push_back(slot);
  }
  void Unregister(DemoSlot* slot) {
    std::lock_guard<std::mutex> lock(mutex);
    std::erase(m_slots, slot);
  }

  // This moves the worker's clock: without it no scheduled load comes due.
  void OnMainThreadFrame(int64_t nowMicros) override { worker.Publish(nowMicros, Settings().lockstep); }
  void OnRuntimeReset() override;

 private:
  const bool m_first;
  AdsMode m_mode;
  std::vector<DemoSlot*> m_slots;

 public:
  std::mutex mutex;  ///< guards the mode and every slot's state
  AdWorker worker;   ///< last: its thread is joined first, while everything it might touch still exists
};

/// One ad that loads: an interstitial, the rewarded video, the second network's video.
class DemoSlot {
 public:
  // A request takes Idle to Loading. The answer then leads to Loaded, back to Idle on a failure,
  // or to Parked when the mode gives none. A show takes Loaded back to Idle.
  enum class State { Idle, Loading, Parked, Loaded };

  /// The callbacks run on the worker thread.
  DemoSlot(DemoCore& core, std::function<void()> onLoaded, std::function<void(const std::string&)> onFailed)
      : m_core(core), m_onLoaded(std::move(onLoaded)), m_onFailed(std::move(onFailed)) {
    m_core.Register(this);
  }
  ~DemoSlot() {
    // Unregistering comes first, so SetMode can no longer schedule a job for this slot after the
    // cancel. The mutex is not held during the cancel, because the job being waited for may need
    // it to finish.
    m_core.Unregister(this);
    m_core.worker.CancelOwner(this);  // afterwards no answer of this slot runs or will run
  }

  /// Main thread. A slot that is loading or loaded already ignores the request.
  void RequestLoad() {
    std::lock_guard<std::mutex> lock(m_core.mutex);
    if (m_state != State::Idle) return;
    ScheduleLocked();
  }
  bool IsLoaded() const {
    std::lock_guard<std::mutex> lock(m_core.mutex);
    return m_state == State::Loaded;
  }
  /// The loaded ad is used up by a show: true when there was one.
  bool Take() {
    // Test and change happen under one lock, so one load pays for one show.
    std::lock_guard<std::mutex> lock(m_core.mutex);
    if (m_state != State::Loaded) return false;
    m_state = State::Idle;
    return true;
  }

  // Called by the core under its lock.
  State StateLocked() const { return m_state; }
  void SetStateLocked(State s) { m_state = s; }
  // The caller holds the core's mutex. The job captures `this` bare, which works because the
  // destructor cancels the slot's jobs and waits for a running one.
  void ScheduleLocked() {
    m_state = State::Loading;
    m_core.worker.Schedule(this, MicrosAfter(Settings().loadDelaySeconds), [this] { Answer(); });
  }

 private:
  // Worker thread.
  void Answer() {
    DemoCore::Answer answer;
    {
      std::lock_guard<std::mutex> lock(m_core.mutex);
      if (m_state != State::Loading) return;
      // The mode is read when the answer is due, not when the load was requested. A load requested
      // under "none" still fills if the mode becomes "demo" before the delay is over.
      answer = m_core.AnswerLocked();
      m_state = answer == DemoCore::Answer::Fill ? State::Loaded
                : answer == DemoCore::Answer::Fail ? State::Idle
                                                   : State::Parked;  // waits for a mode that answers
    }
    // Called after the lock is released: a handler that calls LoadAd or IsLoaded takes the same
    // mutex, and would block itself if it were still held.
    if (answer == DemoCore::Answer::Fill && m_onLoaded) m_onLoaded();
    if (answer == DemoCore::Answer::Fail && m_onFailed) m_onFailed(kNoFill);
  }

  DemoCore& m_core;
  std::function<void()> m_onLoaded;
  std::function<void(const std::string&)> m_onFailed;
  State m_state = State::Idle;
};

// Applies a new mode to the ads at hand. From none to demo, a parked slot starts loading with a
// full delay. From demo to fail, a loaded ad is withdrawn and no handler is told. A slot still
// loading is left alone, since its answer will read the new mode.
void DemoCore::SetMode(AdsMode mode) {
  std::lock_guard<std::mutex> lock(mutex);
  m_mode = mode;
  const Answer answer = AnswerLocked();
  for (DemoSlot* slot : m_slots) {
    if (slot->StateLocked() == DemoSlot::State::Parked && answer != Answer::Never) slot->ScheduleLocked();
    if (slot->StateLocked() == DemoSlot::State::Loaded && answer != Answer::Fill) slot->SetStateLocked(DemoSlot::State::Idle);
  }
}

// Restart comes before the lock because it waits for the running job, and that job may be waiting
// for this mutex in DemoSlot::Answer. Taken the other way round, the two would block each other.
void DemoCore::OnRuntimeReset() {
  // A new run: nothing is loaded or on its way, and the clock starts again.
  worker.Restart(0);
  std::lock_guard<std::mutex> lock(mutex);
  for (DemoSlot* slot : m_slots) slot->SetStateLocked(DemoSlot::State::Idle);
}

// ---- The first network ----

namespace {

// The slot's callbacks raise the load events on the worker thread, while Show raises the opening
// event on its caller's thread. The ad must be owned by a shared_ptr, or weak_from_this gives an
// empty pointer and the close is not reported.
class DemoInterstitial final : public InterstitialAd, public std::enable_shared_from_this<DemoInterstitial> {
 public:
  DemoInterstitial(std::shared_ptr<DemoCore> core, const std::string& id)
      : InterstitialAd(id),
        m_core(std::move(core)),
        m_slot(*m_core, [this] { OnAdLoaded.Invoke(); }, [this](const std::string& m) { OnAdFailedToLoad.Invoke(m); }) {}

  void LoadAd(const AdRequest&) override { m_slot.RequestLoad(); }
  bool IsLoaded() const override { return m_slot.IsLoaded(); }
  void Show() override {
    if (!m_slot.Take()) return;
    OnAdOpening.Invoke();
    DemoAdCard* card = MakeDemoAdCard(DemoAdCard::Kind::Interstitial);
    card->closeAfterSeconds = Settings().interstitialCloseSeconds;
    // The card can outlive the ad. With a weak pointer it does not keep the ad alive, and closing
    // it after the ad has gone tells nobody.
    std::weak_ptr<DemoInterstitial> weak = weak_from_this();
    card->onClosed = [weak] {
      if (auto self = weak.lock()) self->OnAdClosed.Invoke();
    };
    card->Refresh();
  }

 private:
  std::shared_ptr<DemoCore> m_core;  // before the slot: the slot's last act uses the core's worker
  DemoSlot m_slot;
};

class DemoRewardedVideo final : public RewardBasedVideoAd, public std::enable_shared_from_this<DemoRewardedVideo> {
 public:
  explicit DemoRewardedVideo(std::shared_ptr<DemoCore> core)
      : m_core(std::move(core)),
        m_slot(*m_core, [this] { OnAdLoaded.Invoke(); }, [this](const std::string& m) { OnAdFailedToLoad.Invoke(m); }) {}

  // The ad unit is ignored: one slot serves them all, so a request for a second unit during a load
  // changes nothing.
  void LoadAd(const AdRequest&, const std::string&) override { m_slot.RequestLoad(); }
  bool IsLoaded() const override { return m_slot.IsLoaded(); }
  void Show() override {
    if (!m_slot.Take()) return;
    OnAdOpening.Invoke();
    OnAdStarted.Invoke();
    DemoAdCard* card = MakeDemoAdCard(DemoAdCard::Kind::Rewarded);
    card->videoSeconds = Settings().videoSeconds;
    std::weak_ptr<DemoRewardedVideo> weak = weak_from_this();
    card->onFinished = [weak] {
      if (auto self = weak.lock()) {
        // The reward goes out before the close, so a handler of OnAdClosed can already know
        // whether the video was earned. A video closed early reports only the close.
        self->OnAdRewarded.Invoke(AdReward{"coins", 1});
        self->OnAdClosed.Invoke();
      }
    };
    card->onClosed = [weak] {
      if (auto self = weak.lock()) self->OnAdClosed.Invoke();
    };
    card->Refresh();
  }

 private:
  std::shared_ptr<DemoCore> m_core;
  DemoSlot m_slot;
};

}  // namespace

DemoFirstNetwork::DemoFirstNetwork(AdsMode mode) : m_core(std::make_shared<DemoCore>(true, mode)) {}
DemoFirstNetwork::~DemoFirstNetwork() = default;

void DemoFirstNetwork::Initialize(std::function<void()> onComplete) {
  if (!onComplete) return;
  // The core is the owner here, so destroying an ad does not cancel this job. A runtime reset does
  // drop it, and onComplete is then not called.
  m_core->worker.Schedule(m_core.get(), MicrosAfter(Settings().initializeDelaySeconds), std::move(onComplete));
}

std::shared_ptr<InterstitialAd> DemoFirstNetwork::CreateInterstitial(const std::string& adUnitId) {
  // Each call makes a new ad with a slot of its own. The ad shares ownership of the core, so its
  // worker keeps going even if the network object is released first.
  return std::make_shared<DemoInterstitial>(m_core, adUnitId);
}

std::shared_ptr<RewardBasedVideoAd> DemoFirstNetwork::RewardBasedVideo() {
  if (!m_video) m_video = std::make_shared<DemoRewardedVideo>(m_core);
  return m_video;
}

void DemoFirstNetwork::SetMode(AdsMode mode) { m_core->SetMode(mode); }
AdsMode DemoFirstNetwork::Mode() const { return m_core->Mode(); }

// ---- The second network ----

class DemoSecondNetwork::Video {
 public:
  // Has no load callbacks, because this network's interface has no load events: the game asks
  // IsReady instead.
  explicit Video(DemoCore& core) : slot(core, nullptr, nullptr) {}
  DemoSlot slot;
};

DemoSecondNetwork::DemoSecondNetwork(AdsMode mode)
    : m_core(std::make_shared<DemoCore>(false, mode)), m_video(std::make_unique<Video>(*m_core)) {}

// The video's slot uses the core while it is destroyed, so it goes first, whatever order the
// members are declared in.
DemoSecondNetwork::~DemoSecondNetwork() { m_video.reset(); }

void DemoSecondNetwork::Initialize(const std::string&) {
  // The network loads by itself once it has been started (again after every video).
  m_initialized = true;
  m_video->slot.RequestLoad();
}

bool DemoSecondNetwork::IsReady(const std::string& placementId) const {
  // The placement's name only has to be non-empty; all placements share the one video.
  return m_initialized && !placementId.empty() && m_video->slot.IsLoaded();
}

void DemoSecondNetwork::Show(const std::string& placementId, const ShowOptions& options) {
  // Copied, because the card ends long after this call, when `options` may be gone.
  const auto result = options.resultCallback;
  if (!IsReady(placementId) || !m_video->slot.Take()) {
    if (result) result(ShowResult::Failed);
    return;
  }
  DemoAdCard* card = MakeDemoAdCard(DemoAdCard::Kind::Rewarded);
  card->videoSeconds = Settings().videoSeconds;
  std::weak_ptr<DemoSecondNetwork> weak = weak_from_this();
  auto ended = [weak, result](ShowResult r) {
    // The result is reported even if the network has gone by then; only the reload needs it alive.
    // The reload comes second, so inside the callback the used video is not yet being replaced.
    if (result) result(r);
    if (auto self = weak.lock()) self->m_video->slot.RequestLoad();
  };
  card->onFinished = [ended] { ended(ShowResult::Finished); };
  card->onClosed = [ended] { ended(ShowResult::Skipped); };
  card->Refresh();
}

void DemoSecondNetwork::SetMode(AdsMode mode) { m_core->SetMode(mode); }
AdsMode DemoSecondNetwork::Mode() const { return m_core->Mode(); }

// ---- Picking the mode ----

void SetAdsMode(const std::string& text) {
  AdsMode mode;
  if (!ParseAdsMode(text, &mode)) {
    LogError("Unknown ads mode \"" + SanitizeAdText(text) + "\": use demo, none, fail, first-only or second-only");
    return;
  }
  // The getters do not return null, but the casts do when a network of another kind is in place.
  auto first = std::dynamic_pointer_cast<DemoFirstNetwork>(GetFirstAdNetwork());
  auto second = std::dynamic_pointer_cast<DemoSecondNetwork>(GetSecondAdNetwork());
  // Demo networks already in use are switched in place, so the ads the game holds and their
  // subscriptions stay valid. If either one is something else, both are replaced.
  if (first && second) {
    first->SetMode(mode);
    second->SetMode(mode);
  } else {
    SetAdNetworks(std::make_shared<DemoFirstNetwork>(mode), std::make_shared<DemoSecondNetwork>(mode));
  }
  LogInfo(std::string("Demo ads: ") + AdsModeName(mode));
}

}  // namespace engine
