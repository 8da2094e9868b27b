#pragma once
// The scene's popup manager, on the scene object "Canvas": opens and closes popup panels (each
// carries a Menu), fills the shared message popup "PopUps/PopUpMessage" with a title and a
// message, records which popup was opened last, and keeps one back-key entry per open popup.
//
// Other scripts find it by looking up "Canvas" and taking its MenuManager; the back key sends
// it "ClosePopUpMenuEsc" with the popup's name as a named message.
#include <string>
#include <vector>

#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

class Menu;
class DailyRewards;

class MenuManager : public engine::Script {
 public:
  /// The panel opened last by ShowPopUpMenu.
  engine::Ref<Menu> currentPopUpMenu;
  /// Object name of the popup opened last, "" when none. Cleared whenever a manager starts.
  static std::string activeMenu;
  /// Deactivated when the manager starts: popups are active in the scene and start hidden.
  std::vector<engine::Ref<engine::GameObject>> disabledObjects;
  /// The home scene's rate popup.
  engine::Ref<engine::GameObject> ratePopUp;
  /// True until the home scene's start-up popups have had their one chance in this run.
  static bool bFirstLoadMainScene;
  /// The home scene's daily reward popup.
  engine::Ref<DailyRewards> dailyaReward;
  /// True while a popup is open (the one opened or closed last decides).
  static bool bPopUpVisible;
  /// The click blocker's overlay; found by the name "BlockAll" when the scene leaves it empty.
  engine::Ref<engine::GroupFader> BlockAll;

  void Start() override;
  const engine::MessageTable& Messages() const override;

  /// Activates the popup `menu` and plays its opening; pushes its back-key entry.
  void ShowPopUpMenu(engine::GameObject* menu);
  /// Plays the closing of `menu` and pops the top back-key entry.
  void ClosePopUpMenu(engine::GameObject* menu);
  /// Closes the active popup named `menuName`; nothing when there is none.
  void ClosePopUpMenuEsc(const std::string& menuName);

  void ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText);
  void ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText);
  /// Sets the message popup's title only; the popup is not shown.
  void ShowPopUpMessageTitleText(const std::string& messageTitleText);
  void ShowPopUpDialogTitleText(const std::string& dialogTitleText);
  /// Sets the message popup's message, then shows it.
  void ShowPopUpMessageCustomMessageText(const std::string& messageText);
  void ShowPopUpDialogCustomMessageText(const std::string& dialogMessageText);

  /// One frame from now, plays the closing of `menu` without touching the record or the stack.
  void HidePopUp(engine::GameObject* menu);
  engine::Sequence _HidePopUp(engine::Ref<engine::GameObject> menu);

  void EnableObject(engine::GameObject* object);
  void DisableObject(engine::GameObject* object);
  void LoadScene(const std::string& levelName);
  void LoadSceneAsync(const std::string& levelName);
  void ShowMessage(const std::string& message);
  void btnClicked_PlaySound();
  /// Opens the privacy policy in the browser (bound to a button in the scene).
  void OpenPrivacyPolicyLink();

  /// Puts the process-wide fields back to their start values (a new run, tests).
  static void ResetStatics();

 private:
  engine::GameObject* MessagePopUp() const;
  void SetText(const char* path, const std::string& text) const;
  void FindHomeScenePopUps();
  void StartHomeSceneStartUp();
  /// Timed sequence: the once-per-run choice between the rate request and the daily reward,
  /// with input held off around it.
  engine::Sequence StartUpPopUps();
};
