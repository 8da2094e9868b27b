/*
 * Holds the one pair of networks the game takes its ads from. SetAdNetworks stores the pair, and a
 * getter that finds its place empty puts a null network there first, so callers need no null
 * check. The pair has no lock of its own, so setting, getting and shutting down belong on one
 * thread. A getter called after ShutdownAds makes a null network anew.
 */
#include "engine/ads/ad_networks.hpp"

namespace engine {
namespace {

// What the game gets when no network was picked: nothing ever loads, and nothing is ever told.
class NullInterstitial final : public InterstitialAd {
 public:
  explicit NullInterstitial(std::string id) : InterstitialAd(std::move(id)) {}
  void LoadAd(const AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
};

class NullRewardedVideo final : public RewardBasedVideoAd {
 public:
  void LoadAd(const AdRequest&, const std::string&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
};

class NullFirstNetwork final : public FirstAdNetwork {
 public:
  void Initialize(std::function<void()>) override {}
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& id) override {
    return std::make_shared<NullInterstitial>(id);
  }
  std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override {
    // Kept after the first call, so handlers subscribed through one pointer are on the object that
    // later calls return.
    if (!m_video) m_video = std::make_shared<NullRewardedVideo>();
    return m_video;
  }

 private:
  std::shared_ptr<NullRewardedVideo> m_video;
};

class NullSecondNetwork final : public SecondAdNetwork {
 public:
  void Initialize(const std::string&) override {}
  bool IsReady(const std::string&) const override { return false; }
  void Show(const std::string&, const ShowOptions& options) override {
    // Answers at once, inside the call, so a caller that waits for a result is not left waiting.
    if (options.resultCallback) options.resultCallback(ShowResult::Failed);
  }
};

struct Picked {
  std::shared_ptr<FirstAdNetwork> first;
  std::shared_ptr<SecondAdNetwork> second;
};

Picked& Networks() {
  // Leaked on purpose, like the runtime: ShutdownAds() empties it at the program's end.
  static Picked* picked = new Picked();
  return *picked;
}

}  // namespace

void SetAdNetworks(std::shared_ptr<FirstAdNetwork> first, std::shared_ptr<SecondAdNetwork> second) {
  Networks().first = std::move(first);
  Networks().second = std::move(second);
}

std::shared_ptr<FirstAdNetwork> GetFirstAdNetwork() {
  if (!Networks().first) Networks().first = std::make_shared<NullFirstNetwork>();
  return Networks().first;
}

std::shared_ptr<SecondAdNetwork> GetSecondAdNetwork() {
  if (!Networks().second) Networks().second = std::make_shared<NullSecondNetwork>();
  return Networks().second;
}

void ShutdownAds() {
  Picked& p = Networks();
  p.first.reset();
  p.second.reset();
}

std::string SanitizeAdText(const std::string& text) {
  std::string out = text;
  for (char& ch : out) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test below 0x20,
    // which would blank out UTF-8 letters. "a\nb" becomes "a b", with its length unchanged.
    const auto u = static_cast<unsigned char>(ch);
    if (u < 0x20 || u == 0x7F) ch = ' ';
  }
  return out;
}

}  // namespace engine
