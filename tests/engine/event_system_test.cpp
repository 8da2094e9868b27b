// Pointer events reach every handler on the object that takes them, in component order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui.hpp"

namespace {

using engine::GameObject;
using engine::PointerEvent;
using engine::Vec2;

/// Writes "name:event" for every event it gets; `onEvent` may act on the scene in the middle.
struct Recorder : engine::Component, engine::PointerHandler {
  std::string name;
  std::vector<std::string>* log = nullptr;
  std::function<void(const std::string&)> onEvent;

  void Note(const char* event) {
    log->push_back(name + ":" + event);
    if (onEvent) onEvent(event);
  }
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }
  void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
  void OnPointerExit(const PointerEvent&) override { Note("exit"); }
};

class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogEcho(false);
    engine::Runtime::Get().Reset();
    engine::Runtime::Get().AddSystem(&engine::EventSystem::Get());
    engine::Screen::SetSize(1080, 1920);
    canvas = engine::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    engine::Runtime::Get().Reset();
    engine::Runtime::Get().RemoveSystem(&engine::EventSystem::Get());
  }

  /// A 200 x 200 picture centred at `pos` from the screen's centre.
  GameObject* Box(GameObject* parent, const char* name, Vec2 pos) {
    GameObject* o = engine::CreateObject(name, parent);
    auto& r = o->Rect();
    r.anchoredPosition = pos;
    r.size = {200, 200};
    o->AddComponent<engine::UiImage>();
    return o;
  }
  Recorder* Record(GameObject* o, const char* name) {
    auto* r = o->AddComponent<Recorder>();
    r->name = name;
    r->log = &log;
    return r;
  }

  void Push(engine::InputType type, Vec2 p) {
    engine::Runtime::Get().PushInput({type, p});
    engine::Runtime::Get().Step(16667);
  }

  GameObject* canvas = nullptr;
  std::vector<std::string> log;
};

TEST_F(EventSystemTest, EveryHandlerOnThePressedObjectGetsTheEventsInComponentOrder) {
  GameObject* panel = Box(canvas, "Panel", {0, 0});
  Record(panel, "panel");  // an ancestor's handler stays out while the child has its own
  GameObject* button = Box(panel, "Button", {0, 0});
  int clicks = 0;
  button->AddComponent<engine::Button>()->listeners.push_back([&] { ++clicks; });
  Record(button, "a");
  Record(button, "off")->SetEnabled(false);
  Record(button, "b");
  const Vec2 on{540, 960}, off{540 + 400, 960};

  Push(engine::InputType::PointerDown, on);
  Push(engine::InputType::PointerUp, on);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "b:enter", "a:down", "b:down", "a:up", "b:up", "a:click",
                                           "b:click"}));

  // Slide off and let go: both see the exit and the release, neither a click.
  log.clear();
  Push(engine::InputType::PointerDown, on);
  Push(engine::InputType::PointerMove, off);
  Push(engine::InputType::PointerUp, off);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:down", "b:down", "a:exit", "b:exit", "a:up", "b:up"}));
}

TEST_F(EventSystemTest, AHandlerThatDestroysItsObjectOrDisablesASiblingStopsTheRest) {
  GameObject* button = Box(canvas, "Button", {0, 0});
  Recorder* first = Record(button, "a");
  Recorder* second = Record(button, "b");
  const Vec2 on{540, 960};

  // Disabling the next handler during the press keeps the press from it.
  first->onEvent = [&](const std::string& e) {
    if (e == "down") second->SetEnabled(false);
  };
  Push(engine::InputType::PointerDown, on);
  Push(engine::InputType::PointerUp, on);
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "b:enter", "a:down", "a:up", "a:click"}));

  // A click that destroys the object (a scene change) is the last call on it.
  log.clear();
  second->SetEnabled(true);
  first->onEvent = [&](const std::string& e) {
    if (e == "click") engine::Destroy(button);
  };
  Push(engine::InputType::PointerDown, on);
  Push(engine::InputType::PointerUp, on);
  EXPECT_EQ(log, (std::vector<std::string>{"a:down", "b:down", "a:up", "b:up", "a:click"}));
}

}  // namespace
