/*
 * Runs the grown-ups' settings popup and the timing of the long press. HoldToOpen measures a press
 * in Update and sends its message once; AskAndOpen puts the parental gate in front of the corner
 * and opens it a short wait after the gate is passed. The switches keep no state of their own:
 * their marks are drawn from the sound statics and the parent options after each change. Starting
 * again takes two steps, a question and then a confirmation that forgets the progress, resets the
 * statics that outlive a scene and loads the home scene.
 */
#include "game/popups/parents_corner.hpp"

#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/runtime.hpp"
#include "engine/time.hpp"
#include "game/popups/daily_rewards.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/popups/parental_gate.hpp"
#include "game/popups/rate.hpp"
#include "game/progress/game_data.hpp"
#include "game/progress/parent_options.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "game/services/sound_settings.hpp"
#include "game/shell/level_transition.hpp"

namespace {

constexpr const char* kCornerPath = "PopUps/PopUpParents";
constexpr const char* kRows = "AnimationHolder/Body/Rows/";
constexpr const char* kQuestion = "AnimationHolder/Body/Question";
constexpr const char* kBottom = "AnimationHolder/Body/Bottom";

MenuManager* Manager() {
  engine::GameObject* canvas = engine::Find("Canvas");
  return canvas ? canvas->GetComponent<MenuManager>() : nullptr;
}

void Click() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
}

}  // namespace

// ---- The hold ----

void HoldToOpen::OnPointerDown(const engine::PointerEvent&) {
  // A new press restarts the clock and allows one more send, so held time does not add up: two
  // presses of 1.5 s send nothing at the default of 2 s.
  m_down = true;
  m_sent = false;
  m_downAt = engine::Time::Now();
}

void HoldToOpen::OnPointerUp(const engine::PointerEvent&) { m_down = false; }

void HoldToOpen::Update() {
  if (!m_down || m_sent) return;
  // The added microsecond absorbs rounding in the time difference: with a limit of 2 s, 1.9999995
  // s counts as held and 1.99 s does not.
  if (engine::Time::Now() - m_downAt + 1e-6 < holdSeconds) return;
  m_sent = true;  // one opening per press
  onHeld.Send();
}

// ---- The corner ----

const engine::MessageTable& ParentsCorner::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<ParentsCorner>({
      {"ToggleMusic", &ParentsCorner::ToggleMusic},
      {"ToggleEffects", &ParentsCorner::ToggleEffects},
      {"ToggleHoldToWind", &ParentsCorner::ToggleHoldToWind},
      {"ToggleLargeTargets", &ParentsCorner::ToggleLargeTargets},
      {"ToggleReducedMotion", &ParentsCorner::ToggleReducedMotion},
      {"OpenPrivacy", &ParentsCorner::OpenPrivacy},
      {"StartAgain", &ParentsCorner::StartAgain},
      {"ConfirmStartAgain", &ParentsCorner::ConfirmStartAgain},
      {"KeepProgress", &ParentsCorner::KeepProgress},
      {"ButtonCloseClicked", &ParentsCorner::ButtonCloseClicked},
  });
  return table;
}

ParentsCorner* ParentsCorner::Find() {
  engine::GameObject* canvas = engine::Find("Canvas");
  engine::GameObject* panel = canvas ? canvas->Find(kCornerPath) : nullptr;
  return panel ? panel->GetComponent<ParentsCorner>() : nullptr;
}

bool ParentsCorner::AskAndOpen() {
  ParentsCorner* corner = Find();
  // Looked up before the gate is asked, so nobody solves a challenge for a corner that does not
  // exist.
  if (!corner) return false;
  engine::Ref<ParentsCorner> ref(corner);
  // The result is the gate's own, so false can also mean that the scene has no gate or no menu
  // manager. True only says that the gate was asked, not that it was passed.
  return ParentalGate::Ask([ref] {
    MenuManager* manager = Manager();
    // This runs whenever the gate is passed, so the manager is looked up at that moment and the
    // corner is reached through the reference, which may have gone null by then.
    if (ParentsCorner* c = ref.Get(); manager && c) manager->StartSequence("OpenParentsCorner", c->OpenLater());
  });
}

engine::Sequence ParentsCorner::OpenLater() {
  engine::Ref<ParentsCorner> self(this);  // the corner may go with its scene while this waits
  co_await engine::Wait(kAfterGateSeconds);
  if (ParentsCorner* c = self.Get()) c->Open();
}

void ParentsCorner::Open() {
  // Refreshed before the popup is shown, so it appears with current marks and without a
  // start-again question left over from an earlier visit.
  ShowSettings();
  if (MenuManager* manager = Manager()) manager->ShowPopUpMenu(gameObject());
}

// The row name becomes part of the object path: "Music" leads to
// "AnimationHolder/Body/Rows/Music/Switch/On". A row that is not found is skipped.
void ParentsCorner::ShowSwitch(const char* row, bool on) {
  if (engine::GameObject* mark = gameObject()->Find(std::string(kRows) + row + "/Switch/On")) mark->SetActive(on);
}

// The question and the bottom part trade places, so the normal controls there are hidden while the
// question waits for an answer.
void ParentsCorner::ShowQuestion(bool shown) {
  if (engine::GameObject* q = gameObject()->Find(kQuestion)) q->SetActive(shown);
  if (engine::GameObject* b = gameObject()->Find(kBottom)) b->SetActive(!shown);
}

void ParentsCorner::ShowSettings() {
  auto& prefs = engine::Prefs();
  // The current value serves as the default, so a key that was never saved leaves the sound
  // setting as it is.
  SoundManager::musicOn = prefs.GetInt("MusicOn", SoundManager::musicOn);
  SoundManager::soundOn = prefs.GetInt("SoundOn", SoundManager::soundOn);
  ShowSwitch("Music", SoundManager::musicOn == 1);
  ShowSwitch("Effects", SoundManager::soundOn == 1);
  ShowSwitch("HoldToWind", progress::IsOn(progress::ParentOption::HoldToWind));
  ShowSwitch("LargeTargets", progress::IsOn(progress::ParentOption::LargeTargets));
  ShowSwitch("ReducedMotion", progress::IsOn(progress::ParentOption::ReducedMotion));
  ShowQuestion(false);
}

void ParentsCorner::ToggleMusic() {
  // The mark is redrawn from the static after this call. Without a SoundSettings component nothing
  // is switched, and the mark still shows the true value.
  if (SoundSettings* s = gameObject()->GetComponent<SoundSettings>()) s->MusicOnOff();
  ShowSwitch("Music", SoundManager::musicOn == 1);
}

void ParentsCorner::ToggleEffects() {
  if (SoundSettings* s = gameObject()->GetComponent<SoundSettings>()) s->SoundOnOff();
  ShowSwitch("Effects", SoundManager::soundOn == 1);
}

namespace {
// Returns the new state, so the caller can set the mark without asking for the option a second
// time.
bool Flip(progress::ParentOption option) {
  Click();
  const bool on = !progress::IsOn(option);
  progress::SetOption(option, on);
  return on;
}
}  // namespace

void ParentsCorner::ToggleHoldToWind() { ShowSwitch("HoldToWind", Flip(progress::ParentOption::HoldToWind)); }
void ParentsCorner::ToggleLargeTargets() { ShowSwitch("LargeTargets", Flip(progress::ParentOption::LargeTargets)); }
void ParentsCorner::ToggleReducedMotion() { ShowSwitch("ReducedMotion", Flip(progress::ParentOption::ReducedMotion)); }

void ParentsCorner::OpenPrivacy() {
  Click();
  OpenPrivacyPolicyLinkNow();
}

void ParentsCorner::StartAgain() {
  Click();
  ShowQuestion(true);
}

void ParentsCorner::KeepProgress() {
  Click();
  ShowQuestion(false);
}

void ParentsCorner::ConfirmStartAgain() {
  Click();
  // The store and the statics are both reset before the home scene loads. The statics outlive a
  // scene change, so the new scene would otherwise start with the old unlocks and counters.
  progress::ForgetProgress(engine::Prefs());
  // What this run already read from the store goes back to a first start's values too.
  GameData::ResetToInitialState();
  Rate::ResetStatics();
  DailyRewards::ResetStatics();
  engine::LogInfo("The progress was forgotten; the game starts again");
  ShowQuestion(false);
  if (MenuManager* manager = Manager()) manager->ClosePopUpMenu(gameObject());
  if (LevelTransition* t = LevelTransition::Instance.Get()) t->HideSceneAndLoadNext("HomeScene");
}

void ParentsCorner::ButtonCloseClicked() {
  Click();
  // The click sounds on every press, but the closing is requested only while this popup is the
  // active one, so presses after that have no further effect.
  if (MenuManager::activeMenu != gameObject()->Name()) return;
  if (MenuManager* manager = Manager()) manager->ClosePopUpMenu(gameObject());
}
