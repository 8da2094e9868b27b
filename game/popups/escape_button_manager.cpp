/*
 * Turns a back-key press into a named message: Update reads the top entry of the shared stack and
 * sends it to the canvas, the daily reward or the main camera. Entries for popups stay until the
 * popup's closing pops them; the others are popped here. A handled press starts a lockout that a
 * timed sequence lifts.
 */
#include "game/popups/escape_button_manager.hpp"

#include "engine/ads/demo_ad_card.hpp"
#include "engine/runtime.hpp"

std::stack<std::string> EscapeButtonManager::EscapeButonFunctionStack;

void EscapeButtonManager::AddEscapeButonFunction(const std::string& functionName, const std::string& functionParam) {
  EscapeButonFunctionStack.push(functionParam.empty() ? functionName : functionName + "*" + functionParam);
}

void EscapeButtonManager::ResetStatics() { EscapeButonFunctionStack = {}; }

void EscapeButtonManager::Start() { engine::Runtime::Get().DontDestroyOnLoad(gameObject()); }

void EscapeButtonManager::OnEnable() {
  // The callback holds this object, so OnDisable has to remove it by the stored id.
  m_listener = engine::Runtime::Get().AddSceneLoadedListener([this](const std::string& scene) { OnSceneLoaded(scene); });
}

void EscapeButtonManager::OnDisable() {
  engine::Runtime::Get().RemoveSceneLoadedListener(m_listener);
  m_listener = 0;
}

void EscapeButtonManager::OnSceneLoaded(const std::string& scene) {
  EscapeButonFunctionStack = {};
  bDisableEsc = false;
  if (scene == "HomeScene") AddEscapeButonFunction("ExitGame", "");
}

namespace {
engine::GameObject* MainCameraObject() { return engine::Find("Main Camera"); }

engine::GameObject* DailyRewardObject() {
  if (engine::GameObject* canvas = engine::Find("Canvas")) {
    if (engine::GameObject* o = canvas->Find("PopUps/DailyReward"); o && o->ActiveInHierarchy()) return o;
  }
  return engine::Find("PopUps/DailyReward");
}
}  // namespace

void EscapeButtonManager::Update() {
  if (bDisableEsc || !engine::Runtime::Get().Input().back) return;
  // A demo ad on the screen takes the back key itself (it closes once it may).
  if (engine::DemoAdCard::ShowingCount() > 0) return;
  auto& stack = EscapeButonFunctionStack;
  if (stack.empty()) return;
  // Set only once there is an entry to handle, so a press on an empty stack locks nothing.
  bDisableEsc = true;
  // A copy, because the pop below destroys the string on the stack. For
  // "ClosePopUpMenuEsc*PopUpRate" the star is at index 17: the name is the 17 characters before
  // it, the argument "PopUpRate".
  const std::string entry = stack.top();
  const size_t star = entry.find('*');
  if (star != std::string::npos) {
    const std::string name = entry.substr(0, star);
    const std::string arg = entry.substr(star + 1);
    if (name == "ClosePopUpMenuEsc") {
      // Left on the stack: closing the popup pops it.
      if (engine::GameObject* canvas = engine::Find("Canvas")) engine::SendMessage(canvas, name, arg);
    } else {
      // Popped before sending, so that an entry the receiver pushes is not the one removed.
      stack.pop();
      if (engine::GameObject* cam = MainCameraObject()) engine::SendMessage(cam, name, arg);
    }
  } else if (entry == "CloseDailyReward") {
    // Left on the stack: the daily reward pops it when it closes.
    if (engine::GameObject* reward = DailyRewardObject()) engine::SendMessage(reward, "Collect");
  } else {
    stack.pop();
    if (engine::GameObject* cam = MainCameraObject()) engine::SendMessage(cam, entry);
  }
  StartSequence("DisableEsc", DisableEsc());
}

engine::Sequence EscapeButtonManager::DisableEsc() {
  co_await engine::Wait(2.0f);
  bDisableEsc = false;
}
