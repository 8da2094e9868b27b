#include "game/decoration/decorations_menu_script.hpp"

#include <algorithm>

#include "engine/anim/ease.hpp"
#include "engine/time.hpp"

const engine::MessageTable& DecorationsMenuScript::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<DecorationsMenuScript>({
      {"ShowBotttomMenu", &DecorationsMenuScript::ShowBotttomMenu},
      {"EndWatchingVideoDecoration", &DecorationsMenuScript::EndWatchingVideoDecoration},
  });
  return table;
}

void DecorationsMenuScript::ShowBotttomMenu() {
  if (bMenuShown) return;
  bMenuShown = true;
  ChangeBottomMenu(activePage);
  StartSequence("SlideIn", SlideIn());
}

void DecorationsMenuScript::ChangeBottomMenu(int page) {
  activePage = page == 2 ? 2 : 1;
  MenuNo = activePage;
  if (engine::GameObject* p = Page1.Get()) p->SetActive(activePage == 1);
  if (engine::GameObject* p = Page2.Get()) p->SetActive(activePage == 2);
}

void DecorationsMenuScript::EndWatchingVideoDecoration() {}

void DecorationsMenuScript::RemoveFromDecorationsList(engine::CircleCollider2D* col) {
  auto& list = MenuNo == 2 ? decorationsGroup2 : decorationsGroup1;
  auto it = std::find_if(list.begin(), list.end(), [col](const auto& r) { return r.Get() == col; });
  if (it != list.end()) list.erase(it);
}

engine::Sequence DecorationsMenuScript::SlideIn() {
  engine::Ref<engine::GameObject> menu = BottomMenu;
  if (!menu) co_return;
  menu->SetActive(true);
  const float hiddenY = -menu->Rect().size.y;
  const float shownY = 0;
  float t = 0;
  while (t < 1) {
    t = std::min(1.0f, t + engine::Time::Delta() / 0.6f);
    if (engine::GameObject* m = menu.Get()) {
      m->Rect().anchoredPosition.y = hiddenY + (shownY - hiddenY) * engine::ApplyEase(engine::Ease::OutBack, t);
    }
    co_await engine::NextFrame();
  }
}
