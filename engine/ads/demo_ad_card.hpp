#pragma once
/// The card a demo ad network shows inside the game: a full-screen canvas above everything else
/// that takes every touch, so nothing below it can be pressed while the ad is up.
///
/// An interstitial card can be closed only once `closeAfterSeconds` have gone by: its close button
/// stays hidden (and a close request is ignored) until then. A rewarded card fills its progress bar
/// over `videoSeconds`; it can be closed at any time, but only a video watched to the end calls
/// `onFinished` (and then the card closes by itself). The back key closes a card when its close
/// button would. The card survives scene loads: the ad stays up while the game changes scene
/// below it, as a real network's ad does.
///
/// The game supplies the card's look (SetDemoAdCardFactory); without one a plain card is built
/// from the engine's own UI. Main thread only.
#include <functional>

#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

/// Above every canvas of the game, the scene-change cover included.
inline constexpr int kDemoAdSortingOrder = 30000;

class DemoAdCard : public Script {
 public:
  enum class Kind { Interstitial, Rewarded };

  Kind kind = Kind::Interstitial;
  float closeAfterSeconds = 5;  ///< interstitial: the close button works from then on
  float videoSeconds = 6;       ///< rewarded: the video's length
  /// Hidden until the card can be closed. Its button sends "CloseClicked" to the card's object.
  Ref<GameObject> closeButton;
  /// Rewarded: the bar, filled from 0 to 1 over the video.
  Ref<UiImage> progressFill;
  /// Optional: shows the seconds left until the close button appears (interstitial) or the video
  /// ends (rewarded).
  Ref<Text> countdown;

  /// The player closed the card (an interstitial, or a rewarded video before its end).
  std::function<void()> onClosed;
  /// Rewarded: the video was watched to the end. The card closes right after.
  std::function<void()> onFinished;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  const MessageTable& Messages() const override;

  /// The close button's handler.
  void CloseClicked();
  /// Seconds since the card appeared.
  float Elapsed() const;
  bool CanClose() const;
  /// Closed or finished: the card is on its way out.
  bool Done() const { return m_done; }
  /// Brings the close button, the bar and the countdown up to date (every frame; call it once
  /// after changing the settings so the first frame already shows them right).
  void Refresh();

  /// Cards on screen now (any kind). Scripts that read the pointer directly can skip input then.
  static int ShowingCount();

 private:
  int64_t m_startMicros = 0;
  bool m_done = false;
  bool m_counted = false;
};

/// Builds a card of `kind` (root object, canvas at kDemoAdSortingOrder, a full-screen picture that
/// takes every touch, the close button, for a rewarded card the progress bar) and returns its
/// script. The caller sets the timings and the callbacks and marks it to survive scene loads.
using DemoAdCardFactory = std::function<DemoAdCard*(DemoAdCard::Kind)>;
void SetDemoAdCardFactory(DemoAdCardFactory factory);
/// Builds a card with the game's factory, or the plain one, marked to survive scene loads.
DemoAdCard* MakeDemoAdCard(DemoAdCard::Kind kind);
/// The plain card, from solid colours and text.
DemoAdCard* MakePlainDemoAdCard(DemoAdCard::Kind kind);

}  // namespace engine
