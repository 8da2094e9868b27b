/*
 * Runs the popups of a scene: opening activates a panel, lets its Menu play the animation, records
 * it in the static fields and puts an entry on the back-key stack; closing undoes the record and
 * pops the stack. On the first home scene start of a run a timed sequence also picks between the
 * rate request and the daily reward. Buttons, animation events and the back key reach the
 * one-argument and no-argument methods through the message table. The static fields outlive the
 * scene's manager, and Start clears only the name of the active popup.
 */
#include "game/popups/menu_manager.hpp"

#include <exception>

#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/prefs.hpp"
#include "game/popups/daily_rewards.hpp"
#include "game/popups/escape_button_manager.hpp"
#include "game/popups/menu.hpp"
#include "game/popups/rate.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/sound_manager.hpp"

std::string MenuManager::activeMenu;
bool MenuManager::bFirstLoadMainScene = true;
bool MenuManager::bPopUpVisible = false;

namespace {
constexpr const char* kMessagePopUp = "PopUps/PopUpMessage";
constexpr const char* kMessageTitle = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessageText = "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";
}  // namespace

const engine::MessageTable& MenuManager::Messages() const {
  // A handler here takes one string or nothing. That is why the message popup can also be filled
  // in two calls, title first and then message.
  static const engine::MessageTable table = engine::MakeMessages<MenuManager>({
      {"ClosePopUpMenuEsc", &MenuManager::ClosePopUpMenuEsc},
      {"ShowPopUpMessageTitleText", &MenuManager::ShowPopUpMessageTitleText},
      {"ShowPopUpDialogTitleText", &MenuManager::ShowPopUpDialogTitleText},
      {"ShowPopUpMessageCustomMessageText", &MenuManager::ShowPopUpMessageCustomMessageText},
      {"ShowPopUpDialogCustomMessageText", &MenuManager::ShowPopUpDialogCustomMessageText},
      {"LoadScene", &MenuManager::LoadScene},
      {"LoadSceneAsync", &MenuManager::LoadSceneAsync},
      {"ShowMessage", &MenuManager::ShowMessage},
      {"btnClicked_PlaySound", &MenuManager::btnClicked_PlaySound},
      {"OpenPrivacyPolicyLink", &MenuManager::OpenPrivacyPolicyLink},
  });
  return table;
}

// The back-key stack is not touched here; EscapeButtonManager::ResetStatics empties it.
void MenuManager::ResetStatics() {
  activeMenu.clear();
  bFirstLoadMainScene = true;
  bPopUpVisible = false;
}

void MenuManager::Start() {
  activeMenu = "";
  const bool home = engine::Runtime::Get().ActiveSceneName() == "HomeScene";
  // Path lookups find active objects only: look the start-up popups up before hiding them.
  if (home) FindHomeScenePopUps();
  for (const auto& object : disabledObjects) {
    if (engine::GameObject* o = object.Get()) o->SetActive(false);
  }
  // The flag is static, so a later return to the home scene hides the popups again but starts no
  // sequence.
  if (home && bFirstLoadMainScene) StartHomeSceneStartUp();
}

// A popup that is absent or inactive leaves its reference null, and the start-up sequence then
// shows nothing for it.
void MenuManager::FindHomeScenePopUps() {
  engine::GameObject* rate = gameObject()->Find("PopUps/PopUpRate");
  ratePopUp = rate && rate->ActiveInHierarchy() ? rate : nullptr;
  engine::GameObject* reward = gameObject()->Find("PopUps/DailyReward");
  dailyaReward = reward && reward->ActiveInHierarchy() ? reward->GetComponent<DailyRewards>() : nullptr;
}

void MenuManager::StartHomeSceneStartUp() { StartSequence("StartUpPopUps", StartUpPopUps()); }

// Input is held off for about 1.6 seconds: 0.5 before the choice and 1.1 after it, while the
// chosen popup moves in. The overlay is switched on before the first wait, so no button can be
// pressed ahead of the popup.
engine::Sequence MenuManager::StartUpPopUps() {
  if (BlockAll.Missing()) {
    if (engine::GameObject* overlay = engine::Find("BlockAll")) BlockAll = overlay->GetComponent<engine::GroupFader>();
  }
  if (engine::GroupFader* fader = BlockAll.Get()) fader->blocksInput = true;
  co_await engine::Wait(0.5f);

  engine::Preferences& prefs = engine::Prefs();
  Rate::alreadyRated = prefs.HasKey("alreadyRated") ? prefs.GetInt("alreadyRated") : 0;
  Rate::appStartedNumber = prefs.GetInt("appStartedNumber", 0);
  engine::LogInfo("appStartedNumber " + std::to_string(Rate::appStartedNumber));

  // The two popups exclude each other. With alreadyRated 0, a start number of 6 asks for a rating
  // and leaves the daily reward untested in this run; with 5, or once rated, the reward gets its
  // turn.
  if (Rate::alreadyRated == 0 && Rate::appStartedNumber >= 6) {
    // Back to 0 in memory and in the saved data, so the number has to reach 6 again before the
    // next request.
    Rate::appStartedNumber = 0;
    prefs.SetInt("appStartedNumber", 0);
    prefs.Flush();
    ShowPopUpMenu(ratePopUp.Get());
  } else if (DailyRewards* reward = dailyaReward.Get()) {
    // Whatever the saved reward data holds, the sequence must go on and give input back.
    try {
      if (reward->TestDailyRewards()) reward->ShowDailyReward();
    } catch (const std::exception& e) {
      engine::LogError(std::string("Daily reward skipped: ") + e.what());
    }
  }
  // Cleared on every path through the choice, also when no popup was due or the reward test threw.
  bFirstLoadMainScene = false;

  co_await engine::Wait(1.1f);
  // Looked up again because the overlay may have gone missing during the waits.
  if (BlockAll.Missing()) {
    if (engine::GameObject* overlay = engine::Find("BlockAll")) BlockAll = overlay->GetComponent<engine::GroupFader>();
  }
  if (engine::GroupFader* fader = BlockAll.Get()) fader->blocksInput = false;
}

// ---- Opening and closing ----

void MenuManager::ShowPopUpMenu(engine::GameObject* menu) {
  if (!menu) return;
  menu->SetActive(true);
  // A panel without a Menu is still shown, recorded and given its back-key entry; only the opening
  // animation is left out.
  currentPopUpMenu = menu->GetComponent<Menu>();
  if (Menu* m = currentPopUpMenu.Get()) m->OpenMenu();
  activeMenu = menu->Name();
  bPopUpVisible = true;
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_PopUpShow(0.05f);
  // A panel shown again while it is open (a title, then a message) keeps its one entry: each
  // close pops one, so a second entry would outlive the popup and swallow a later back press.
  auto& stack = EscapeButtonManager::EscapeButonFunctionStack;
  // Must match the text AddEscapeButonFunction builds, name, star and parameter, or the comparison
  // with the top entry never succeeds.
  const std::string entry = "ClosePopUpMenuEsc*" + menu->Name();
  if (stack.empty() || stack.top() != entry) EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", menu->Name());
}

// CloseMenu normally only starts the animation; the panel is deactivated later by MenuClosed at
// its end. The top entry is popped without looking at its name, so popups have to be closed in the
// reverse order of their opening, once each.
void MenuManager::ClosePopUpMenu(engine::GameObject* menu) {
  if (!menu) return;
  if (Menu* m = menu->GetComponent<Menu>()) m->CloseMenu();
  // A popup opened after this one keeps its record.
  if (activeMenu == menu->Name()) activeMenu = "";
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_PopUpHide(0.4f);
  bPopUpVisible = false;
  auto& stack = EscapeButtonManager::EscapeButonFunctionStack;
  if (!stack.empty()) stack.pop();
}

// The back key's way in: EscapeButtonManager leaves the entry on the stack, and ClosePopUpMenu
// pops it here. The entry "ClosePopUpMenuEsc*PopUpRate" arrives as menuName "PopUpRate".
void MenuManager::ClosePopUpMenuEsc(const std::string& menuName) {
  if (menuName.empty()) return;
  if (engine::GameObject* menu = engine::Find(menuName)) ClosePopUpMenu(menu);
}

// ---- The message popup ----

engine::GameObject* MenuManager::MessagePopUp() const { return gameObject()->Find(kMessagePopUp); }

// The path starts at this manager's own object. If the object or its Text is missing, the call
// changes nothing.
void MenuManager::SetText(const char* path, const std::string& text) const {
  engine::GameObject* o = gameObject()->Find(path);
  if (engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr) t->text = text;
}

// Both texts are set before the panel opens, so it never moves in with those of the previous
// message.
void MenuManager::ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText) {
  SetText(kMessageTitle, messageTitleText);
  SetText(kMessageText, messageText);
  ShowPopUpMenu(MessagePopUp());
}

void MenuManager::ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText) {
  ShowPopUpMessage(dialogTitleText, dialogMessageText);
}

void MenuManager::ShowPopUpMessageTitleText(const std::string& messageTitleText) {
  SetText(kMessageTitle, messageTitleText);
}

void MenuManager::ShowPopUpDialogTitleText(const std::string& dialogTitleText) {
  ShowPopUpMessageTitleText(dialogTitleText);
}

// The title stays as it was last set, so call ShowPopUpMessageTitleText first; the two calls
// together do what ShowPopUpMessage does.
void MenuManager::ShowPopUpMessageCustomMessageText(const std::string& messageText) {
  SetText(kMessageText, messageText);
  ShowPopUpMenu(MessagePopUp());
}

void MenuManager::ShowPopUpDialogCustomMessageText(const std::string& dialogMessageText) {
  ShowPopUpMessageCustomMessageText(dialogMessageText);
}

// ---- Helpers for the scenes' buttons and animation events ----

void MenuManager::HidePopUp(engine::GameObject* menu) {
  StartSequence("_HidePopUp", _HidePopUp(engine::Ref<engine::GameObject>(menu)));
}

// The reference is taken by value and tested after the wait, because the object can be destroyed
// in the frame between.
engine::Sequence MenuManager::_HidePopUp(engine::Ref<engine::GameObject> menu) {
  co_await engine::NextFrame();
  engine::GameObject* o = menu.Get();
  if (!o || o->IsDestroyed()) co_return;
  if (Menu* m = o->GetComponent<Menu>()) m->CloseMenu();
}

// Tests the object's own flag, not its parents': an object switched on under an inactive parent
// counts as enabled and stays hidden.
void MenuManager::EnableObject(engine::GameObject* object) {
  if (object && !object->ActiveSelf()) object->SetActive(true);
}

void MenuManager::DisableObject(engine::GameObject* object) {
  if (object && object->ActiveSelf()) object->SetActive(false);
}

void MenuManager::LoadScene(const std::string& levelName) {
  if (levelName.empty()) {
    engine::LogError("Can't load scene: Level name to set");
    return;
  }
  // An unknown name comes back as false and other failures as exceptions; both end in the log, so
  // the calling button or animation event goes on.
  try {
    if (!engine::Runtime::Get().LoadScene(levelName)) {
      engine::LogError("Can't load scene: no scene named '" + levelName + "' in the build");
    }
  } catch (const std::exception& e) {
    engine::LogError(std::string("Can't load scene: ") + e.what());
  }
}

void MenuManager::LoadSceneAsync(const std::string& levelName) {
  if (levelName.empty()) {
    engine::LogError("Can't load scene: Level name to set");
    return;
  }
  try {
    if (!engine::Runtime::Get().LoadSceneAsync(levelName)) {
      engine::LogError("Can't load scene: no scene named '" + levelName + "' in the build");
    }
  } catch (const std::exception& e) {
    engine::LogError(std::string("Can't load scene: ") + e.what());
  }
}

void MenuManager::ShowMessage(const std::string& message) { engine::LogInfo(message); }

void MenuManager::btnClicked_PlaySound() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  engine::AudioSource* click = sound->ButtonClick.Get();
  // Silent unless the source has a clip and the sound setting is exactly 1.
  if (click && click->clip && SoundManager::soundOn == 1) click->Play();
}

// The leading :: selects the free function of the same name; without it the method would call
// itself without end.
void MenuManager::OpenPrivacyPolicyLink() { ::OpenPrivacyPolicyLink(); }
