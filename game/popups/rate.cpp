#include "game/popups/rate.hpp"

#include <charconv>
#include <string_view>

#include "engine/anim/animator.hpp"
#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "game/popups/escape_button_manager.hpp"
#include "game/popups/menu.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/popups/parental_gate.hpp"
#include "game/services/sound_manager.hpp"

int Rate::appStartedNumber = 0;
int Rate::alreadyRated = 0;

namespace {
constexpr const char* kAlreadyRated = "alreadyRated";
// Below "PopUpRate": star n's picture is at this prefix + n + "/Star" + n.
constexpr std::string_view kStarPrefix = "AnimationHolder/Body/ContentHolder/StarsHolder/StarBG";
constexpr int kStars = 5;
/// The gate opens once this popup has closed (0.5 s, then its 0.3 s closing).
constexpr float kGateAfterSeconds = 0.9f;

/// Only web addresses go to the device: the store page setting must not open anything else.
bool IsWebAddress(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}
}  // namespace

const engine::MessageTable& Rate::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<Rate>({
      {"RateClicked", &Rate::RateClickedText},
      {"NoThanks", &Rate::NoThanks},
      {"ShowRateMenu", &Rate::ShowRateMenu},
  });
  return table;
}

void Rate::ResetStatics() {
  appStartedNumber = 0;
  alreadyRated = 0;
}

void Rate::Start() { rateURL = rateUrlAndroid; }

void Rate::StoreAnswered() {
  alreadyRated = 1;
  engine::Prefs().SetInt(kAlreadyRated, 1);
  engine::Prefs().Flush();
}

void Rate::RateClickedText(const std::string& number) {
  int n = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
  if (error != std::errc() || end != number.data() + number.size()) return;
  RateClicked(n);
}

void Rate::RateClicked(int number) {
  if (rateClicked) return;
  StoreAnswered();
  rateClicked = true;
  StartSequence("StarSequence", StarSequence(number));
}

engine::GameObject* Rate::StarImage(int n) const {
  const std::string index = std::to_string(n);
  return gameObject()->Find(std::string(kStarPrefix) + index + "/Star" + index);
}

engine::Sequence Rate::StarSequence(int number) {
  const int lit = number < kStars ? number : kStars;
  for (int n = 1; n <= lit; ++n) {
    if (engine::GameObject* star = StarImage(n)) star->SetActive(true);
  }
  if (IsWebAddress(rateURL)) {
    // The store page is a way out of the game: a grown-up opens it, once this popup has gone.
    const std::string url = rateURL;
    auto open = [url] { engine::Dev().OpenURL(url); };
    ParentalGate::Ask(std::move(open), kGateAfterSeconds);
  } else {
    engine::LogWarning("Rate: the store address is not a web address; not opened");
  }
  co_await engine::Wait(0.5f);
  HideRateMenu(gameObject());
  // The popup's closing deactivates this object, which ends the sequence here; the answer was
  // stored at the tap already.
  co_await engine::Wait(0.5f);
  co_await engine::NextFrame();
  StoreAnswered();
}

void Rate::NoThanks() {
  StoreAnswered();
  HideRateMenu(gameObject());
}

void Rate::HideRateMenu(engine::GameObject* menu) {
  if (!menu) return;
  if (Menu* m = menu->GetComponent<Menu>()) m->CloseMenu();
  if (MenuManager::activeMenu == menu->Name()) MenuManager::activeMenu = "";
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_PopUpHide(0.4f);
  MenuManager::bPopUpVisible = false;
  auto& stack = EscapeButtonManager::EscapeButonFunctionStack;
  if (!stack.empty()) stack.pop();
}

void Rate::ShowRateMenu() {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->Play("Open");
}
