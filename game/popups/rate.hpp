#pragma once
// The home scene's rate request, on the popup object "PopUpRate": the player taps one of five
// stars (the stars light up to the one tapped, the store page opens, the popup closes) or
// declines. Either answer is kept in the preferences store under "alreadyRated", and the
// start-up popups never offer the request again once it is there.
#include <string>

#include "engine/script.hpp"

class Rate : public engine::Script {
 public:
  /// The address a star tap opens; taken from `rateUrlAndroid` when the scene starts.
  std::string rateURL;
  /// The game's store page, set by the scene builder.
  std::string rateUrlAndroid;
  /// Counted program starts since the request was last offered (read and reset by the home
  /// scene's start-up popups).
  static int appStartedNumber;
  /// 1 once the player has tapped a star or declined.
  static int alreadyRated;
  /// A star has been tapped in this popup: later taps wait for nothing.
  bool rateClicked = false;

  void Start() override;
  const engine::MessageTable& Messages() const override;

  /// Star `number` (1 for the first) was tapped; only the first tap counts.
  void RateClicked(int number);
  /// The decline button.
  void NoThanks();
  /// Closes `menu` as the popup manager's ClosePopUpMenu does.
  void HideRateMenu(engine::GameObject* menu);
  /// Plays the popup's "Open" state (for the popup's own controls).
  void ShowRateMenu();

  /// Puts the process-wide counters back to their start values (a new run, tests).
  static void ResetStatics();

 private:
  /// The star buttons send their number as text.
  void RateClickedText(const std::string& number);
  engine::Sequence StarSequence(int number);
  static void StoreAnswered();
  engine::GameObject* StarImage(int n) const;
};
