#include "game/popups/menu.hpp"

#include "engine/runtime.hpp"
#include "game/popups/menu_manager.hpp"

const engine::MessageTable& Menu::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<Menu>({
      {"OpenMenu", &Menu::OpenMenu},
      {"CloseMenu", &Menu::CloseMenu},
      {"MenuOpened", &Menu::MenuOpened},
      {"MenuClosed", &Menu::MenuClosed},
      {"ResetObject", &Menu::ResetObject},
      {"DisableObject", &Menu::DisableObject},
      {"CloseThisMenu", &Menu::CloseThisMenu},
  });
  return table;
}

void Menu::Awake() {
  _animtor = gameObject()->GetComponent<engine::Animator>();
  // The panel covers its parent whatever the scene set: its backdrop must reach every edge.
  gameObject()->Rect().Stretch();
}

void Menu::Start() {
  if (engine::GameObject* overlay = engine::Find("Canvas/BlockAll")) {
    BlockAll = overlay->GetComponent<engine::GroupFader>();
  }
}

void Menu::FindOverlayIfMissing() {
  // The manager opens a panel right after activating it, before this script's Start has run.
  if (!BlockAll.Missing()) return;
  if (engine::GameObject* overlay = engine::Find("BlockAll")) {
    BlockAll = overlay->GetComponent<engine::GroupFader>();
  }
}

void Menu::SetBlocking(bool blocking) {
  FindOverlayIfMissing();
  if (engine::GroupFader* fader = BlockAll.Get()) fader->blocksInput = blocking;
}

void Menu::OpenMenu() {
  engine::Animator* animator = _animtor.Get();
  if (!animator) {
    // Nothing would ever end the opening: don't lock the screen for it.
    FindOverlayIfMissing();
    return;
  }
  animator->SetTrigger("tOpen");
  animator->ResetTrigger("tClose");
  SetBlocking(true);
}

void Menu::CloseMenu() {
  engine::Animator* animator = _animtor.Get();
  if (!animator) {
    FindOverlayIfMissing();
    ResetObject();
    return;
  }
  animator->SetTrigger("tClose");
  animator->ResetTrigger("tOpen");
  // A hidden panel plays no close animation, so nothing would release the overlay again.
  if (gameObject()->ActiveInHierarchy()) {
    SetBlocking(true);
  } else {
    FindOverlayIfMissing();
  }
}

void Menu::MenuOpened() { SetBlocking(false); }

void Menu::MenuClosed() {
  SetBlocking(false);
  ResetObject();
}

void Menu::ResetObject() { gameObject()->SetActive(false); }

void Menu::DisableObject(const std::string& objectName) {
  engine::GameObject* o = engine::Find(objectName);
  if (o && o->ActiveInHierarchy()) o->SetActive(false);
}

void Menu::CloseThisMenu() {
  MenuManager* manager = gameObject()->GetComponentInParent<MenuManager>();
  if (!manager) {
    if (engine::GameObject* canvas = engine::Find("Canvas")) manager = canvas->GetComponent<MenuManager>();
  }
  if (manager) manager->ClosePopUpMenu(gameObject());
}
