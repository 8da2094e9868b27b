// The popup manager, the message popup and the back-key stack, on a small scene built like the
// game's scenes: a canvas with a control, the popups, the manager and the click blocker.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "app/harness/game_app.hpp"
#include "engine/anim/builder.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "game/popups/escape_button_manager.hpp"
#include "game/popups/menu.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/scenes/popups_content.hpp"
#include "game/scenes/scene_kit.hpp"

namespace {

using engine::GameObject;
using engine::Runtime;

constexpr const char* kScene = "PopUpTest";
// This path starts at the scene's root because Tap looks it up from there. The two below leave out
// "Canvas" because Text() searches from the manager's own object, which is the canvas.
constexpr const char* kOkPath = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOK";
constexpr const char* kTitlePath = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessagePath = "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";

/// A second popup panel beside the message popup: a Menu and an animator whose opening and
/// closing each take 0.2 s.
void MakeOtherPopUp(GameObject* popups) {
  // Built by hand so that two popups can be open at once. The panel's name matters: the manager
  // records it in activeMenu and puts it after the star in the back-key entry.
  GameObject* panel = engine::CreateObject("PopUpOther", popups);
  scenes::AddImage(panel, nullptr, {0, 0, 0, 0.5f});
  using engine::ClipBuilder;
  // The scale runs from 0 to 1, and the MenuOpened event sits on the last key at 0.2 s, so the
  // panel reports itself open only at full size. The closing clip mirrors this with MenuClosed at
  // scale 0.
  const auto open = ClipBuilder("OtherOpen", 0.2f).Track("", "scale").Key(0, 0).Key(0.2f, 1).Done().Event(0.2f, "MenuOpened").Build();
  const auto close = ClipBuilder("OtherClose", 0.2f).Track("", "scale").Key(0, 1).Key(0.2f, 0).Done().Event(0.2f, "MenuClosed").Build();
  // Both transitions start from any state, so a close can interrupt an opening. Hidden has no clip
  // and is where the panel rests until the first tOpen.
  panel->AddComponent<engine::Animator>(engine::ControllerBuilder()
                                             .State("Hidden", nullptr)
                                             .State("Open", open)
                                             .State("Close", close)
                                             .TransitionFromAny("Open").WhenTrigger("tOpen")
                                             .TransitionFromAny("Close").WhenTrigger("tClose")
                                             .Build());
  panel->AddComponent<Menu>();
}

// Order matters here: the manager is handed the popups it must hide at start, found by name, so
// both have to exist before AddMenuManager runs.
void BuildPopUpTestScene() {
  scenes::MakeMainCamera({0, 0, 0, 1});
  GameObject* canvas = scenes::MakeCanvas("Canvas", 0);
  // A control of the screen below the popups, covering the whole canvas.
  scenes::MakeButton(canvas, "ButtonBehind", nullptr, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, nullptr, "");
  GameObject* popups = scenes::BuildPopUps(canvas);
  MakeOtherPopUp(popups);
  scenes::AddMenuManager(canvas, {popups->Find("PopUpMessage"), popups->Find("PopUpOther")});
  scenes::MakeBlockAll(canvas, false);
}

// std::stack cannot be iterated, so this pops a copy and leaves the real stack as it was. The
// first element returned is the entry the back key would use next.
std::vector<std::string> StackTopFirst() {
  std::stack<std::string> copy = EscapeButtonManager::EscapeButonFunctionStack;
  std::vector<std::string> out;
  for (; !copy.empty(); copy.pop()) out.push_back(copy.top());
  return out;
}

// Boots the scene afresh for each test. The manager's record and the back-key stack are static and
// outlive a scene, so they are reset on both sides of a test. The object pointers are raw and hold
// only while the scene booted here stays loaded.
class PopUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogEcho(false);
    MenuManager::ResetStatics();
    EscapeButtonManager::ResetStatics();
    // The scene must be registered before Boot, which starts it by this name.
    Runtime::Get().RegisterScene(kScene, BuildPopUpTestScene);
    app::Headless::Options options;
    options.startScene = kScene;
    game = std::make_unique<app::Headless>(options);
    ASSERT_TRUE(game->Boot());
    game->Frames(1);  // the manager's start hides the popups
    manager = engine::Find("Canvas")->GetComponent<MenuManager>();
    ASSERT_NE(manager, nullptr);
    messagePopUp = manager->gameObject()->Find("PopUps/PopUpMessage");
    otherPopUp = manager->gameObject()->Find("PopUps/PopUpOther");
    ASSERT_NE(messagePopUp, nullptr);
    ASSERT_NE(otherPopUp, nullptr);
  }
  void TearDown() override {
    // The game goes first, so that nothing its teardown does to the static state is left for the
    // next test.
    game.reset();
    MenuManager::ResetStatics();
    EscapeButtonManager::ResetStatics();
    engine::SetLogEcho(true);
  }

  // True while the overlay swallows input: from the start of an opening or closing animation until
  // that animation's end event releases it.
  bool Blocking() const { return engine::Find("Canvas/BlockAll")->GetComponent<engine::GroupFader>()->blocksInput; }
  std::string Text(const char* path) const { return manager->gameObject()->Find(path)->GetComponent<engine::Text>()->text; }

  std::unique_ptr<app::Headless> game;
  MenuManager* manager = nullptr;
  GameObject* messagePopUp = nullptr;
  GameObject* otherPopUp = nullptr;
};

// Walks one popup through its whole life: shown, tapped too early, open, closed and shown again.
// At each stage it checks the record, the stack and the overlay together, since they change at
// different moments.
TEST_F(PopUpTest, MessagePopUpBlocksInputWhileItOpensAndClosesWithItsButton) {
  EXPECT_FALSE(messagePopUp->ActiveSelf()) << "listed in disabledObjects";
  int behindClicks = 0;
  engine::Find("Canvas/ButtonBehind")->GetComponent<engine::Button>()->listeners.push_back([&] { ++behindClicks; });

  manager->ShowPopUpMessage("Sorry", "Video is currently unavailable, please try again later");
  // No frame has run since the call, so these checks show that the object, texts, record, stack
  // entry and overlay are all set at once, not when the animation ends.
  EXPECT_TRUE(messagePopUp->ActiveInHierarchy());
  EXPECT_EQ(Text(kTitlePath), "Sorry");
  EXPECT_EQ(Text(kMessagePath), "Video is currently unavailable, please try again later");
  EXPECT_EQ(MenuManager::activeMenu, "PopUpMessage");
  EXPECT_TRUE(MenuManager::bPopUpVisible);
  EXPECT_EQ(manager->currentPopUpMenu.Get(), messagePopUp->GetComponent<Menu>());
  EXPECT_EQ(StackTopFirst(), (std::vector<std::string>{"ClosePopUpMenuEsc*PopUpMessage"}));
  EXPECT_TRUE(Blocking());

  // Half-way through the opening, the OK button does nothing.
  game->Frames(8);
  // Tap returns true even though the popup ignores the press, so this only shows that the tap
  // could be made. The checks after it show that nothing closed.
  ASSERT_TRUE(game->Tap(kOkPath, nullptr));
  EXPECT_TRUE(messagePopUp->ActiveInHierarchy());
  EXPECT_TRUE(MenuManager::bPopUpVisible);
  EXPECT_EQ(StackTopFirst().size(), 1u);
  EXPECT_TRUE(Blocking());

  // The opening's end gives input back; the veil keeps it from the screen below.
  game->Seconds(0.5);
  EXPECT_FALSE(Blocking());
  // ButtonBehind covers the whole canvas, so this corner lies over it. The same tap after the
  // closing counts one click, which proves that the point does reach the button once the veil is
  // gone.
  game->TapAt({40, 40});
  EXPECT_EQ(behindClicks, 0);

  ASSERT_TRUE(game->Tap(kOkPath, nullptr));
  // The record and the stack are cleared as soon as the close begins, while the object stays
  // active until its closing animation ends. Code that needs the popup gone has to wait for the
  // second.
  EXPECT_EQ(MenuManager::activeMenu, "");
  EXPECT_FALSE(MenuManager::bPopUpVisible);
  EXPECT_TRUE(StackTopFirst().empty());
  EXPECT_TRUE(Blocking()) << "the closing plays";
  EXPECT_TRUE(messagePopUp->ActiveInHierarchy());
  game->Seconds(0.4);
  EXPECT_FALSE(messagePopUp->ActiveSelf());
  EXPECT_FALSE(Blocking());
  game->TapAt({40, 40});
  EXPECT_EQ(behindClicks, 1);

  // Shown again, it plays its opening again.
  manager->ShowPopUpMessage("Again", "");
  game->Seconds(0.5);
  EXPECT_FALSE(Blocking());
  EXPECT_EQ(messagePopUp->GetComponent<engine::Animator>()->CurrentStateName(), "Open");
}

// ExitGame stands for the entry that lies below a popup's own. Closing the popup must take off one
// entry and leave that one in place.
TEST_F(PopUpTest, BackKeyMessageClosesTheNamedOpenPopUpAndPopsOnlyThen) {
  EscapeButtonManager::AddEscapeButonFunction("ExitGame", "");
  manager->ShowPopUpMessage("Sorry", "Later");
  game->Seconds(0.5);
  ASSERT_EQ(StackTopFirst(), (std::vector<std::string>{"ClosePopUpMenuEsc*PopUpMessage", "ExitGame"}));

  GameObject* canvas = engine::Find("Canvas");
  // The argument is the part of the stack entry after the star, as the back key's handler would
  // send it.
  EXPECT_EQ(engine::SendMessage(canvas, "ClosePopUpMenuEsc", std::string("PopUpMessage")), 1);
  EXPECT_EQ(StackTopFirst(), (std::vector<std::string>{"ExitGame"}));
  EXPECT_FALSE(MenuManager::bPopUpVisible);
  game->Seconds(0.4);
  EXPECT_FALSE(messagePopUp->ActiveSelf());
  EXPECT_FALSE(Blocking());

  // No active object by that name (closed, or never there): nothing, and nothing popped.
  for (const char* name : {"PopUpMessage", "PopUpNowhere", ""}) {
    SCOPED_TRACE(name);
    engine::SendMessage(canvas, "ClosePopUpMenuEsc", std::string(name));
    EXPECT_EQ(StackTopFirst(), (std::vector<std::string>{"ExitGame"}));
    EXPECT_FALSE(Blocking());
  }

  // Closing with an empty stack leaves it empty.
  EscapeButtonManager::ResetStatics();
  manager->ShowPopUpMessage("Sorry", "Later");
  EscapeButtonManager::ResetStatics();
  manager->ClosePopUpMenu(messagePopUp);
  EXPECT_TRUE(EscapeButtonManager::EscapeButonFunctionStack.empty());
}

// Unlike a tap on OK, this close is not ignored during the opening. The interrupted opening must
// neither leave the popup on screen nor leave the overlay blocking.
TEST_F(PopUpTest, BackKeyDuringTheOpeningStillEndsClosedWithInputFree) {
  manager->ShowPopUpMessage("Sorry", "Later");
  game->Frames(6);
  manager->ClosePopUpMenuEsc("PopUpMessage");
  game->Seconds(0.6);
  EXPECT_FALSE(messagePopUp->ActiveSelf());
  EXPECT_FALSE(Blocking());
}

// The title setter only stores its text; the message setter is what opens the popup. The message
// and dialog pairs both drive the same PopUpMessage object, so one table covers them.
TEST_F(PopUpTest, TitleAloneWaitsForTheMessageThatShowsBoth) {
  using Setter = std::function<void(MenuManager&, const std::string&)>;
  struct Case {
    const char* name;
    Setter title;
    Setter message;
  };
  const std::vector<Case> cases = {
      {"message", [](MenuManager& m, const std::string& t) { m.ShowPopUpMessageTitleText(t); },
       [](MenuManager& m, const std::string& t) { m.ShowPopUpMessageCustomMessageText(t); }},
      {"dialog", [](MenuManager& m, const std::string& t) { m.ShowPopUpDialogTitleText(t); },
       [](MenuManager& m, const std::string& t) { m.ShowPopUpDialogCustomMessageText(t); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's name makes the titles differ, "Video not available message" and then "Video not
    // available dialog", so the second pass cannot succeed on text left by the first.
    std::string title = "Video not available ";
    title += c.name;
    c.title(*manager, title);
    EXPECT_EQ(Text(kTitlePath), title);
    EXPECT_FALSE(messagePopUp->ActiveSelf());
    EXPECT_FALSE(MenuManager::bPopUpVisible);
    EXPECT_TRUE(StackTopFirst().empty());

    c.message(*manager, "Video is not available at this moment. Thank you for understanding.");
    EXPECT_TRUE(messagePopUp->ActiveInHierarchy());
    EXPECT_EQ(Text(kTitlePath), title);
    EXPECT_EQ(Text(kMessagePath), "Video is not available at this moment. Thank you for understanding.");
    EXPECT_EQ(StackTopFirst(), (std::vector<std::string>{"ClosePopUpMenuEsc*PopUpMessage"}));

    // The next case expects a hidden popup and an empty stack, so this one must finish closing
    // first.
    manager->ClosePopUpMenu(messagePopUp);
    game->Seconds(0.5);
    ASSERT_FALSE(messagePopUp->ActiveSelf());
  }
}

// Closing clears activeMenu when it names the closed popup and leaves it alone otherwise, but
// bPopUpVisible turns false in both cases. So false does not mean that no popup is on screen.
TEST_F(PopUpTest, ClosingTheLowerOfTwoPopUpsKeepsTheUpperNamedButNotVisible) {
  manager->ShowPopUpMessage("A", "below");
  game->Seconds(0.5);
  manager->ShowPopUpMenu(otherPopUp);
  game->Seconds(0.3);
  ASSERT_EQ(StackTopFirst(), (std::vector<std::string>{"ClosePopUpMenuEsc*PopUpOther", "ClosePopUpMenuEsc*PopUpMessage"}));
  EXPECT_EQ(manager->currentPopUpMenu.Get(), otherPopUp->GetComponent<Menu>());

  manager->ClosePopUpMenu(messagePopUp);
  EXPECT_EQ(MenuManager::activeMenu, "PopUpOther");
  EXPECT_FALSE(MenuManager::bPopUpVisible);
  // The top entry goes, whichever popup it belonged to.
  EXPECT_EQ(StackTopFirst(), (std::vector<std::string>{"ClosePopUpMenuEsc*PopUpMessage"}));
  game->Seconds(0.4);
  EXPECT_FALSE(messagePopUp->ActiveSelf());
  EXPECT_TRUE(otherPopUp->ActiveInHierarchy());
  EXPECT_FALSE(Blocking());
}

// HidePopUp plays the closing animation without touching activeMenu, bPopUpVisible or the stack. A
// caller that wants those updated needs ClosePopUpMenu.
TEST_F(PopUpTest, HidePopUpClosesOneFrameLaterAndLeavesTheRecordAlone) {
  manager->ShowPopUpMessage("Sorry", "Later");
  game->Seconds(0.5);
  engine::Animator* animator = messagePopUp->GetComponent<engine::Animator>();
  manager->HidePopUp(messagePopUp);
  // Nothing has happened yet: the overlay is free and the animator is still in Open until the next
  // frame.
  EXPECT_FALSE(Blocking());
  EXPECT_EQ(animator->CurrentStateName(), "Open");
  game->Frames(1);
  EXPECT_TRUE(Blocking()) << "the closing started";
  EXPECT_EQ(MenuManager::activeMenu, "PopUpMessage");
  EXPECT_TRUE(MenuManager::bPopUpVisible);
  EXPECT_EQ(StackTopFirst().size(), 1u);
  game->Seconds(0.4);
  EXPECT_FALSE(messagePopUp->ActiveSelf());
  EXPECT_FALSE(Blocking());
}

TEST_F(PopUpTest, ClosingAHiddenPopUpLeavesInputFree) {
  // A hidden panel plays no closing, so nothing would ever release the overlay.
  manager->ClosePopUpMenu(messagePopUp);
  manager->HidePopUp(otherPopUp);
  // Long enough for HidePopUp's delayed start and a full closing, so a block raised late would
  // still show.
  game->Seconds(0.5);
  EXPECT_FALSE(Blocking());
  EXPECT_FALSE(messagePopUp->ActiveSelf());
  EXPECT_FALSE(otherPopUp->ActiveSelf());
}

TEST_F(PopUpTest, LoadSceneLogsWhatItCannotLoad) {
  struct Case {
    const char* name;
    std::function<void(MenuManager&)> call;
    const char* log;  ///< expected line, "" = no "Can't load" line
    bool loads;
  };
  const std::vector<Case> cases = {
      {"empty name", [](MenuManager& m) { m.LoadScene(""); }, "Can't load scene: Level name to set", false},
      {"empty name, async", [](MenuManager& m) { m.LoadSceneAsync(""); }, "Can't load scene: Level name to set", false},
      {"unknown scene", [](MenuManager& m) { m.LoadScene("NoSuchScene"); }, "Can't load scene: ", false},
      {"unknown scene, async", [](MenuManager& m) { m.LoadSceneAsync("NoSuchScene"); }, "Can't load scene: ", false},
      {"by message", [](MenuManager& m) { engine::SendMessage(m.gameObject(), "LoadScene", std::string(kScene)); }, "", true},
      {"async", [](MenuManager& m) { m.LoadSceneAsync(kScene); }, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Looked up again for each case, because a successful load replaces the scene and its objects,
    // and the fixture's manager pointer would then refer to a destroyed one.
    MenuManager* current = engine::Find("Canvas")->GetComponent<MenuManager>();
    // A marker that no popup has as its name: it survives a refused load and is cleared by a real
    // one, so it tells the two apart.
    MenuManager::activeMenu = "Stale";
    engine::LogCapture log;
    c.call(*current);
    game->Frames(3);
    // An empty string's first character is the terminator, so this is false for the cases that
    // expect no error line.
    if (*c.log) {
      EXPECT_EQ(log.Count(c.log), 1);
    } else {
      EXPECT_EQ(log.Count("Can't load scene"), 0);
    }
    EXPECT_EQ(log.Count("Loaded scene"), c.loads ? 1 : 0);
    // A new scene's manager starts with no popup recorded.
    EXPECT_EQ(MenuManager::activeMenu, c.loads ? "" : "Stale");
  }
}

TEST(EscapeButtonStack, EntriesAreTheNameOrTheNameStarArgument) {
  // This test has no fixture, so it clears the shared stack itself before and after.
  EscapeButtonManager::ResetStatics();
  EscapeButtonManager::AddEscapeButonFunction("ExitGame", "");
  EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "PopUpRate");
  EscapeButtonManager::AddEscapeButonFunction("CloseDailyReward");
  // An empty argument and an omitted one both give the bare name, without a star.
  EXPECT_EQ(StackTopFirst(), (std::vector<std::string>{"CloseDailyReward", "ClosePopUpMenuEsc*PopUpRate", "ExitGame"}));
  EscapeButtonManager::ResetStatics();
  EXPECT_TRUE(EscapeButtonManager::EscapeButonFunctionStack.empty());
}

}  // namespace
