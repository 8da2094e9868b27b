#include "game/popups/daily_rewards.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/anim/animator.hpp"
#include "engine/prefs.hpp"
#include "game/popups/escape_button_manager.hpp"
#include "game/popups/local_time_text.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/services/sound_manager.hpp"

namespace {

constexpr std::array<int, 6> kStartAmounts{10, 20, 30, 40, 50, 60};

constexpr const char* kLevelKey = "LevelReward";
constexpr const char* kQuitKey = "VremeIzlaska";
constexpr const char* kBackEntry = "CloseDailyReward";
constexpr engine::Vec2 kClosedPosition{0, 1970};

/// Days since 1970-01-01 of a calendar date (proleptic Gregorian), for comparing dates.
long DayNumber(const engine::LocalDateTime& d) {
  const int y = d.year - (d.month <= 2);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153L * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

/// The whole number a text shows; 0 when it shows none.
int ShownNumber(const engine::Text* text) {
  if (!text) return 0;
  int value = 0;
  const std::string& s = text->text;
  const char* begin = s.data();
  while (begin < s.data() + s.size() && *begin == ' ') ++begin;
  if (std::from_chars(begin, s.data() + s.size(), value).ec != std::errc()) return 0;
  return value;
}

engine::GameObject* FindByName(engine::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (int i = 0; i < root->ChildCount(); ++i) {
    engine::GameObject* child = root->GetChild(i);
    if (child->Name() == name) return child;
    if (engine::GameObject* found = FindByName(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

std::array<int, 6> DailyRewards::DailyRewardAmount = kStartAmounts;
int DailyRewards::LevelReward = 0;

const engine::MessageTable& DailyRewards::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<DailyRewards>({
      {"Collect", &DailyRewards::Collect},
      {"TakeReward", &DailyRewards::TakeReward},
      {"SetActiveDay", &DailyRewards::SetActiveDayByName},
  });
  return table;
}

void DailyRewards::ResetStatics() {
  DailyRewardAmount = kStartAmounts;
  LevelReward = 0;
}

void DailyRewards::OnApplicationPause(bool paused) {
  if (!paused) return;
  WriteQuitTime();
  engine::Prefs().Flush();
}

void DailyRewards::OnApplicationQuit() {
  WriteQuitTime();
  engine::Prefs().Flush();
}

void DailyRewards::WriteQuitTime() {
  timeQuitString = FormatLocalDateTime(engine::Dev().Now(), UserLocale());
  engine::Prefs().SetString(kQuitKey, timeQuitString);
}

bool DailyRewards::TestDailyRewards() {
  engine::LocalDateTime now = engine::Dev().Now();
  const long today = DayNumber({now.year, now.month, now.day, 0, 0, 0});

  auto& prefs = engine::Prefs();
  if (prefs.HasKey(kLevelKey)) {
    LevelReward = prefs.GetInt(kLevelKey, 0);
    // A day outside 0..6 can only come from a damaged store; it would pick an amount that does
    // not exist, so it counts as a fresh start.
    if (LevelReward < 0 || LevelReward > 6) LevelReward = 0;
  } else {
    LevelReward = 0;
    prefs.SetInt(kLevelKey, 0);
  }

  std::optional<engine::LocalDateTime> stored;
  if (prefs.HasKey(kQuitKey)) {
    lastPlayDate = prefs.GetString(kQuitKey);
    stored = ParseLocalDateTime(lastPlayDate, UserLocale(), engine::Dev().Now());
  }
  if (stored) {
    quitTime = {stored->year, stored->month, stored->day, 0, 0, 0};
  } else {
    // No exit time, or one that cannot be read (the regional settings changed): as on a first
    // run, the reward is due and a fresh exit time is written.
    quitTime = EarliestDate();
    WriteQuitTime();
  }

  const long quitDay = DayNumber(quitTime);
  if (quitDay + 1 == today) {
    LevelReward += 1;
    if (LevelReward == 7) LevelReward = 1;
    return true;
  }
  if (quitDay + 1 < today) {
    LevelReward = 1;
    return true;
  }
  if (quitDay != today) {
    // The exit time lies in the future: the clock was set back. Start over, no reward today.
    LevelReward = 0;
    prefs.SetInt(kLevelKey, 0);
    WriteQuitTime();
  }
  return false;
}

void DailyRewards::ShowDailyReward() {
  gameObject()->Rect().anchoredPosition = kClosedPosition;
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetBool("IsOpen", true);
  MenuManager::bPopUpVisible = true;
  MenuManager::activeMenu = gameObject()->Name();
  EscapeButtonManager::AddEscapeButonFunction(kBackEntry);
  for (int i = 1; i <= LevelReward && i <= 6; ++i) {
    engine::GameObject* day = Day(i);
    if (auto* animator = day ? day->GetComponent<engine::Animator>() : nullptr) animator->SetTrigger("EnableImage");
  }
  for (int i = 1; i <= 6; ++i) {
    engine::GameObject* day = Day(i);
    engine::GameObject* number = day ? day->Find("NumberText") : nullptr;
    if (auto* text = number ? number->GetComponent<engine::Text>() : nullptr) {
      text->text = std::to_string(DailyRewardAmount[i - 1]);
    }
  }
}

void DailyRewards::Collect() {
  if (bCollected) return;
  bCollected = true;
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
  WriteQuitTime();
  engine::Prefs().SetInt(kLevelKey, LevelReward);
  engine::Prefs().Flush();
  TakeReward();
}

void DailyRewards::TakeReward() {
  if (rewardCompleted) return;
  // No day is due (nothing was tested, or the clock was set back): nothing to count, but the
  // popup still closes so the player is not left in front of it.
  const int amount = LevelReward >= 1 && LevelReward <= 6 ? DailyRewardAmount[LevelReward - 1] : 0;
  StartSequence("CountUp", CountUp(amount));
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_Sound(sound->Coins);
  rewardCompleted = true;
}

engine::Sequence DailyRewards::CountUp(int amount) {
  int current = ShownNumber(moneyText.Get());
  const int target = current + std::max(0, amount);
  // Ten equal steps for the amounts the game uses; an amount that is not a multiple of ten ends
  // exactly on the target all the same, with a last shorter step.
  const int step = std::max(1, amount / 10);
  while (current < target) {
    current = std::min(target, current + step);
    if (engine::Text* text = moneyText.Get()) text->text = std::to_string(current);
    co_await engine::Wait(0.07f);
  }
  co_await engine::Wait(0.2f);
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetBool("IsOpen", false);
  auto& stack = EscapeButtonManager::EscapeButonFunctionStack;
  if (!stack.empty() && stack.top() == kBackEntry) stack.pop();
  MenuManager::bPopUpVisible = false;
  MenuManager::activeMenu = "";
}

void DailyRewards::SetActiveDay(int dayNumber) {
  engine::GameObject* day = Day(dayNumber);
  engine::GameObject* image = day ? day->Find("Image") : nullptr;
  if (auto* picture = image ? image->GetComponent<engine::UiImage>() : nullptr) picture->color = {1, 1, 1, 1};
}

void DailyRewards::SetActiveDayByName(const std::string& dayNumber) {
  int n = 0;
  if (std::from_chars(dayNumber.data(), dayNumber.data() + dayNumber.size(), n).ec == std::errc()) SetActiveDay(n);
}

engine::GameObject* DailyRewards::Day(int dayNumber) const {
  return FindByName(gameObject(), "Day" + std::to_string(dayNumber));
}
