/*
 * Plays the game without a person, through the pointer input a finger would give. Autoplay builds
 * a Bot and runs it; the bot steps the headless game frame by frame, finds UI objects by path,
 * taps or drags them and checks that the game reacted. A Halt thrown at any depth ends the run and
 * its message becomes the result's message. Waiting goes through WaitUntil and Step, which also
 * watch the time limit, a quitting game and ad cards; ReachablePoint decides whether a button
 * would really take a touch, and where. A run goes from the home screen through the workshop's
 * phases, and on to decorating, eating and home again only when it is to stop at home.
 */
#include "app/harness/autoplay.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "engine/ads/demo_ad_card.hpp"
#include "engine/camera.hpp"
#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_world.hpp"
#include "game/decoration/capture_cotton_stick_img.hpp"
#include "game/eating/bite_mask.hpp"
#include "game/eating/gamepaly_eat_cotton.hpp"
#include "game/decoration/decoration.hpp"
#include "game/decoration/decoration_transform.hpp"
#include "game/decoration/decorations_menu_script.hpp"
#include "game/progress/item_counts.hpp"
#include "game/services/button_controll.hpp"
#include "game/shell/block_clicks.hpp"
#include "game/workshop/cotton_stick.hpp"
#include "game/workshop/gameplay.hpp"

namespace app {

namespace autoplay_paths {
std::string Shape(int n) { return "Canvas/ShapeScreen/ShapeShelf/ShapeButtons/ShapeButton" + std::to_string(n); }
std::string Stick(int n) { return "Canvas/StickScreen/StickShelf/Stick" + std::to_string(n); }
std::string Flavour(int n) { return "Canvas/FlavorScreen/FlavorShelf/Flavor" + std::to_string(n); }
// The menu's two pages hold their buttons under different parents, so the group's page has to be
// worked out first; the button itself keeps the group's number on either page.
std::string DecorationGroup(int group) {
  const char* page = progress::DecorationGroupPage(group) == 1 ? "Decorations1" : "Decorations2";
  return std::string("Canvas/DecorationsMenu/UIFooterHolder1/") + page + "/ButtonDecoration" + std::to_string(group);
}
// The index counts from 0, unlike the shelf paths above. An empty string means that the strip's
// content or that child was not found, and callers test for it before using the path.
std::string StripItem(int i) {
  const engine::GameObject* content = engine::Find(kStripContent);
  const engine::GameObject* button = content ? content->GetChild(i) : nullptr;
  return button ? button->Path() : std::string();
}
}  // namespace autoplay_paths

namespace {

namespace paths = autoplay_paths;
using engine::Vec2;

// Climbs the parent chain from `o`; a null `o` gives false.
bool IsSelfOrBelow(const engine::GameObject* o, const engine::GameObject* root) {
  for (; o; o = o->Parent()) {
    if (o == root) return true;
  }
  return false;
}

// Both borders count as on the screen, so a point at x equal to the width passes.
bool OnScreen(Vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(engine::Screen::Width()) &&
         p.y <= static_cast<float>(engine::Screen::Height());
}

std::string Seconds1(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", s);
  return buf;
}

/// Ends the bot's run from anywhere inside it with the reason.
struct Halt {
  // Autoplay copies this into the result, so it should tell by itself what was awaited or what
  // went wrong.
  std::string message;
};

class Bot {
 public:
  // Keeps references to the game and the options, so both must outlive the bot.
  Bot(Headless& game, const AutoplayOptions& options)
      : m_game(game), m_options(options), m_rng(static_cast<std::mt19937_64::result_type>(options.seed)) {
    m_start = game.Frame();
    // Limits are kept as frame numbers at 60 frames to a game second: a limit of 90 s puts the
    // deadline 5400 frames after the start, however fast the frames really run.
    m_deadline = m_start + std::llround(options.timeLimit * 60.0);
  }

  void Run();
  AutoplayResult& Result() { return m_result; }
  // Game time counted from frames, not wall clock time.
  double Elapsed() const { return static_cast<double>(m_game.Frame() - m_start) / 60.0; }

 private:
  using StopAt = AutoplayOptions::StopAt;

  void Say(const std::string& text) const { engine::LogInfo("[autoplay] " + text + " at " + Seconds1(Elapsed()) + " s"); }
  // Gives 0 when there is no workshop, so a test such as `Phase() != 6` also holds once the scene
  // has been left.
  static int Phase() {
    const Gameplay* w = Workshop();
    return w ? w->GamePhase : 0;
  }
  static std::string Where() {
    std::string where = "scene " + engine::Runtime::Get().ActiveSceneName();
    if (Workshop()) where += ", phase " + std::to_string(Phase());
    return where;
  }

  /// One frame; the whole run's limit and a quitting game end the run. An ad's close button that
  /// takes touches is tapped first, as a child taps an ad away.
  void Step(const std::string& waitingFor) {
    // Checked before the frame is played, so a loop built on Step cannot spin on in a game that
    // has quit or run out of time.
    if (engine::QuitRequested()) throw Halt{"the game quit while waiting for " + waitingFor};
    if (m_game.Frame() >= m_deadline) {
      throw Halt{"the time limit of " + Seconds1(m_options.timeLimit) + " s ran out waiting for " + waitingFor + " (" +
                 Where() + ")"};
    }
    // A rewarded video is watched to the end (closing it early forfeits the reward).
    const engine::GameObject* card = engine::Find("DemoAdCard");
    const auto* demo = card ? card->GetComponent<engine::DemoAdCard>() : nullptr;
    // Stays false for a missing card and for other kinds of card; only those are looked at for a
    // close button below.
    const bool rewarded = demo && demo->kind == engine::DemoAdCard::Kind::Rewarded;
    // Each kind of card is pictured once: the video half a second in, the interstitial as it closes.
    if (rewarded && !m_videoShot && ++m_videoFrames >= 30) {
      // Set before the picture is taken, so one run takes it once only. The frame count is not
      // reset between cards.
      m_videoShot = true;
      Shot("13a-video-ad");
    }
    // ReachablePoint finds nothing until the close button is on the screen, uncovered and
    // pressable, so an ad that cannot be closed yet simply gets another frame.
    if (auto close = rewarded ? std::nullopt : ReachablePoint(paths::kAdClose, false)) {
      if (!m_interstitialShot) {
        m_interstitialShot = true;
        Shot("24a-interstitial-ad");
      }
      Say("close the ad");
      m_game.TapAt(*close);
      return;
    }
    m_game.Frames(1);
  }

  /// Steps until `done` holds (checked before each frame), for at most `timeout` game seconds.
  template <class Done>
  void WaitUntil(const std::string& what, double timeout, Done done) {
    // A timeout of 2 s allows 120 frames. It is separate from the run's own deadline, which Step
    // checks; whichever is reached first ends the run.
    const int64_t until = m_game.Frame() + std::llround(timeout * 60.0);
    // The condition is tested before the timeout, so one that already holds costs no frame, and
    // one that comes true on the last frame still counts.
    while (!done()) {
      if (m_game.Frame() >= until) throw Halt{"timed out after " + Seconds1(timeout) + " s waiting for " + what + " (" + Where() + ")"};
      Step(what);
    }
  }

  /// Waits until the target takes a touch at the same point for a few frames in a row, then for
  /// the bot's short pause (a child looks before tapping); returns the point.
  Vec2 WaitReachable(const std::string& path, const std::string& what, double timeout, bool forDrag) {
    constexpr int kStillFrames = 6;
    std::optional<Vec2> last;
    int still = 0;
    // 18 plus 0 to 30 frames. Each wait draws from the same generator as the picks, so adding or
    // removing a wait changes the later choices made with the same seed.
    const int pauseFrames = 18 + static_cast<int>(m_rng() % 31);  // 0.3 to 0.8 s
    WaitUntil(what, timeout, [&] {
      const auto p = ReachablePoint(path, forDrag);
      // A target that moves half a pixel or more, or that stops taking touches for one frame,
      // starts the count again, pause included. In all it must hold still for 24 to 54 frames in a
      // row, which keeps taps off buttons that are still sliding in.
      if (p && last && std::fabs(p->x - last->x) < 0.5f && std::fabs(p->y - last->y) < 0.5f) {
        ++still;
      } else {
        still = 0;
      }
      last = p;
      return still >= kStillFrames + pauseFrames;
    });
    // Safe to dereference: the count only rises on a frame where a point was found, and that point
    // was then stored in `last`.
    return *last;
  }

  /// Taps the target once it is ready; `before` runs just before the tap (a milestone picture).
  void TapWhenReady(const std::string& path, const std::string& what, double timeout, const std::function<void()>& before = {}) {
    // The point is fixed before `before` runs, so `before` must not do anything that moves the
    // target.
    const Vec2 at = WaitReachable(path, what, timeout, false);
    if (before) before();
    Say("tap " + what);
    m_game.TapAt(at);
  }

  void Shot(const char* name) {
    // Without a screenshot folder every milestone picture is skipped; with one, a picture that
    // cannot be saved ends the run.
    if (m_options.screenshotDir.empty()) return;
    const std::filesystem::path file = m_options.screenshotDir / (std::string(name) + ".png");
    std::string error;
    if (!m_game.Screenshot(file, &error)) throw Halt{"screenshot " + file.string() + ": " + error};
    Say("screenshot " + file.string());
    m_result.screenshots.push_back(file);
  }

  /// The items of a shelf that can be tapped now: 1..n while the path exists, and unlocked.
  template <class PathOf, class Locked>
  std::vector<int> Choices(PathOf pathOf, Locked locked) {
    std::vector<int> out;
    // Counts up from 1 and stops at the first path that finds nothing, so a gap in a shelf's
    // numbering would hide the items after it. The limit of 64 bounds the search.
    for (int n = 1; n <= 64 && engine::Find(pathOf(n)); ++n) {
      if (!locked(n)) out.push_back(n);
    }
    return out;
  }
  // The list must not be empty, since the remainder by a size of 0 is undefined; callers end the
  // run on an empty list first.
  int Pick(const std::vector<int>& choices) { return choices[static_cast<size_t>(m_rng() % choices.size())]; }

  void PlayHome();
  void PlayWorkshop();
  void Wind();
  void PlayEating();
  void Decorate();
  /// Opens group `group`'s strip and waits until its first item takes touches.
  void OpenGroup(int group);
  /// The strip's items that take a touch now and are unlocked (or locked), by index.
  std::vector<int> StripChoices(bool locked) const;
  /// Taps item i of the open strip.
  void TapItem(int i, const std::string& what);
  /// Holds a strip arrow for `seconds`.
  void HoldArrow(const char* path, double seconds);
  /// Taps a locked item and watches its video; false if no video could be had.
  bool UnlockByVideo();
  /// Waits until the click blocker lets presses through.
  void WaitInputFree(const std::string& what);
  /// Presses at `from`, slides the pointer straight to `to` over `seconds` (a move every frame),
  /// rests there for `hold` seconds and lifts it: a child's drag.
  void DragLine(Vec2 from, Vec2 to, double seconds, double hold);
  /// The tool's active decoration once the tool around it is fully shown.
  engine::GameObject* ActiveOnceShown(const std::string& what);
  /// Drags the active decoration far past the candy's right edge; it must stop against the edge.
  void DragAgainstTheEdge(const std::string& what);
  /// Turns and grows the active decoration with the tool's handle.
  void TurnAndGrow(const std::string& what);
  /// Deletes the active decoration with the tool's delete button.
  void DeleteActive(const std::string& what);
  /// Drags the active toy far to the right: it stops at the toys' edge.
  void DragToy();
  static DecorationsMenuScript* Menu() {
    Gameplay* w = Workshop();
    return w ? w->decorationsMenu.Get() : nullptr;
  }
  /// Saves a captured picture beside the milestone screenshots.
  void SavePicture(const engine::Texture2D& picture, const char* name);
  /// The eating scene's controller, or null.
  static GamepalyEatCotton* Eater() {
    // The same object name as in Workshop(); the component on the camera tells the two scenes
    // apart. It is looked up on each call because the scene changes during a run.
    engine::GameObject* cam = engine::Find("Main Camera");
    return cam ? cam->GetComponent<GamepalyEatCotton>() : nullptr;
  }

  Headless& m_game;
  const AutoplayOptions& m_options;
  // The ad cards' pictures, taken once each.
  bool m_videoShot = false, m_interstitialShot = false;
  // Frames seen so far with a rewarded video up; it stops counting once the picture is taken.
  int m_videoFrames = 0;
  // The one source of chance for picks, pauses and bite places, so their order of use matters for
  // repeating a run by its seed.
  std::mt19937_64 m_rng;
  int64_t m_start = 0;
  int64_t m_deadline = 0;
  AutoplayResult m_result;
};

// A game already in the workshop skips the home screen. PlayWorkshop returns early at the earlier
// stops, and only a run that stops at home goes on to decorating and eating.
void Bot::Run() {
  engine::LogInfo("[autoplay] start: seed " + std::to_string(m_options.seed) + ", time limit " + Seconds1(m_options.timeLimit) + " s");
  auto& runtime = engine::Runtime::Get();
  WaitUntil("the home screen or the workshop", 60, [&] {
    const std::string& scene = runtime.ActiveSceneName();
    return (scene == "Gameplay" && app::Workshop()) || scene == "HomeScene";
  });
  if (runtime.ActiveSceneName() == "HomeScene") PlayHome();
  PlayWorkshop();
  if (m_options.stopAt == StopAt::Home) {
    Decorate();
    PlayEating();
  }
}

// Leaves the strip open and at rest, as StripChoices and TapItem need it.
void Bot::OpenGroup(int group) {
  const std::string name = "group " + std::to_string(group);
  TapWhenReady(paths::DecorationGroup(group), name, 10);
  WaitUntil("the items of " + name, 5, [&] {
    const DecorationsMenuScript* menu = Menu();
    // Compares the addresses of the two lists, not their contents: the strip counts as opened only
    // when the menu's items are this group's own list, so a strip left from another group does not
    // pass.
    return menu && menu->items.data() == menu->GroupItems(group).data() && !paths::StripItem(0).empty() &&
           ReachablePoint(paths::StripItem(0), false);
  });
  // Only the waiting matters here and the point is dropped. An item can take touches while the
  // strip still slides, and StripChoices would then judge positions that are about to change.
  WaitReachable(paths::StripItem(0), "the strip to settle", 5, false);
}

// Items scrolled out of view or covered fail ReachablePoint and are left out, so an empty result
// means that none can be tapped now, not that the group has none.
std::vector<int> Bot::StripChoices(bool locked) const {
  std::vector<int> out;
  const DecorationsMenuScript* menu = Menu();
  if (!menu) return out;
  for (int i = 0; i < static_cast<int>(menu->items.size()); ++i) {
    const std::string path = paths::StripItem(i);
    if (path.empty() || !ReachablePoint(path, false)) continue;
    const engine::GameObject* button = engine::Find(path);
    // The lock mark is the item's second child; a change in the order of the button's children
    // would break the test.
    const engine::GameObject* mark = button ? button->GetChild(1) : nullptr;
    const auto* lock = mark ? mark->GetComponent<engine::UiImage>() : nullptr;
    // An item without a lock image counts as unlocked.
    if ((lock && lock->enabled()) == locked) out.push_back(i);
  }
  return out;
}

void Bot::TapItem(int i, const std::string& what) {
  const std::string path = paths::StripItem(i);
  if (path.empty()) throw Halt{"the strip has no item " + std::to_string(i)};
  TapWhenReady(path, what, 5);
  // Every item touch blocks input for half a second.
  m_game.Frames(2);
  // The two frames before this give the block time to begin; without them the wait could pass
  // before the touch had been handled. A missing BlockClicks instance counts as input being free.
  WaitUntil("the touch on " + what + " to be taken", 2, [] { return !BlockClicks::Instance || !BlockClicks::Instance->IsBlocking(); });
}

// Plays its frames directly instead of through Step, so during the hold neither the deadline is
// checked nor an ad closed; keep the hold short. 0.4 s is 24 frames.
void Bot::HoldArrow(const char* path, double seconds) {
  const Vec2 at = WaitReachable(path, "the strip's arrow", 5, false);
  Say("hold the strip's arrow");
  auto& runtime = engine::Runtime::Get();
  runtime.PushInput({engine::InputType::PointerDown, at});
  m_game.Frames(std::llround(seconds * 60.0));
  runtime.PushInput({engine::InputType::PointerUp, at});
  m_game.Frames(1);
}

bool Bot::UnlockByVideo() {
  // The first locked item the strip shows, scrolling on to find one.
  auto locked = StripChoices(true);
  // At most 12 holds of 0.4 s, looking again after each, so a strip with no locked item cannot
  // keep the bot scrolling.
  for (int look = 0; locked.empty() && look < 12; ++look) {
    HoldArrow(paths::kStripRight, 0.4);
    locked = StripChoices(true);
  }
  if (locked.empty()) {
    Say("every item of the open strip is unlocked already");
    return false;
  }
  const int item = locked.front();
  // The index is 0-based; the number in the log is one higher.
  TapItem(item, "locked item " + std::to_string(item + 1));
  const std::string path = paths::StripItem(item);
  // Looks the button up afresh on each call, since many frames pass while the video plays.
  auto lockShown = [&] {
    const engine::GameObject* button = engine::Find(path);
    const engine::GameObject* mark = button ? button->GetChild(1) : nullptr;
    const auto* lock = mark ? mark->GetComponent<engine::UiImage>() : nullptr;
    return lock && lock->enabled();
  };
  // Two outcomes end the wait: the lock goes off after a watched video, or a message with an OK
  // button says that there is none. Step leaves a rewarded card alone, so the video runs to its
  // end meanwhile.
  WaitUntil("the video or its refusal", 20, [&] { return !lockShown() || ReachablePoint(paths::kMessageOk, false); });
  if (!lockShown()) {
    Say("the video was watched: item " + std::to_string(item + 1) + " is unlocked");
    // The lock says nothing about the card itself, which could still cover the menu for the next
    // tap.
    WaitUntil("the ad to close", 10, [] { return !engine::Find("DemoAdCard/Card"); });
    return true;
  }
  Say("no video to watch: the item stays locked");
  TapWhenReady(paths::kMessageOk, "OK on the message", 5, [&] { Shot("13a-no-video"); });
  // The message would otherwise still lie over the strip when the caller goes on.
  WaitUntil("the message to close", 5, [] { return !ReachablePoint(paths::kMessageOk, false); });
  return false;
}

void Bot::Decorate() {
  // Both pages' lists are added up, so the same count serves on page 1 and page 2; without a menu
  // it is 0.
  const auto placed = [] {
    const DecorationsMenuScript* menu = Menu();
    return menu ? menu->decorationsGroup1.size() + menu->decorationsGroup2.size() : size_t{0};
  };
  WaitReachable(paths::DecorationGroup(1), "the decorations menu", 10, false);
  Shot("12-menu-page-1");
  // Indexed by the group number itself, with an empty entry at 0, so the order has to follow the
  // progress::kGroup constants.
  const char* groupNames[] = {"", "pearls", "fruits and cakes", "hearts and flowers", "cotton bags", "bows", "toys", "backgrounds"};
  // Page 1: something from every group on the candy.
  for (int group = progress::kGroupPearls; group <= progress::kGroupHeartsFlowers; ++group) {
    OpenGroup(group);
    if (group == progress::kGroupPearls) Shot("13-strip-with-locked-items");
    const auto choices = StripChoices(false);
    if (choices.empty()) throw Halt{std::string("no unlocked item of the ") + groupNames[group] + " takes a touch"};
    const size_t before = placed();
    TapItem(Pick(choices), std::string("one of the ") + groupNames[group]);
    // Exactly one more is wanted: a touch that placed nothing and one that placed two both end the
    // run.
    if (placed() != before + 1) throw Halt{std::string("a touch on one of the ") + groupNames[group] + " placed nothing"};
  }
  // What a child does with what is on the candy: push one against the edge, turn and grow it,
  // and put one more on only to take it away again.
  const std::string last = std::string("one of the ") + groupNames[progress::kGroupHeartsFlowers];
  // Works on whatever decoration the tool has active, so it has to follow directly on the loop
  // above, whose last tap was in the hearts and flowers group.
  DragAgainstTheEdge(last);
  TurnAndGrow(last);
  {
    const auto choices = StripChoices(false);
    if (choices.empty()) throw Halt{"no unlocked heart or flower takes a touch"};
    const size_t before = placed();
    // The strip of the hearts and flowers is still open from the loop, so the group need not be
    // opened again. This extra one becomes the decoration that DeleteActive takes away.
    TapItem(Pick(choices), "one more of the hearts and flowers");
    if (placed() != before + 1) throw Halt{"a touch on one of the hearts and flowers placed nothing"};
  }
  DeleteActive("the last heart or flower");
  HoldArrow(paths::kStripRight, 1.0);
  Shot("14-strip-scrolled");
  HoldArrow(paths::kStripLeft, 1.0);
  // The result is not used: the run goes on whether an item was unlocked, refused or already free.
  UnlockByVideo();
  Shot("15-page-1-decorated");

  // Page 2: the bag, the bow, the background and a toy.
  TapWhenReady(paths::kNextButton, "next: the second decorating page", 10);
  // Phase 10 is the first decorating page and 11 the second.
  WaitUntil("page 2", 3, [] { return Phase() == 11; });
  WaitReachable(paths::DecorationGroup(progress::kGroupCottonBags), "the page 2 menu", 5, false);
  Shot("16-menu-page-2");
  for (int group : {progress::kGroupCottonBags, progress::kGroupBows, progress::kGroupBackgrounds}) {
    OpenGroup(group);
    const auto choices = StripChoices(false);
    if (choices.empty()) throw Halt{std::string("no unlocked item of the ") + groupNames[group] + " takes a touch"};
    TapItem(Pick(choices), std::string("one of the ") + groupNames[group]);
    m_game.Seconds(0.8);  // the bag and the bow fade in
  }
  // The toy comes last because DragToy works on the active decoration and ends the run if that is
  // not a toy.
  OpenGroup(progress::kGroupToys);
  const auto toys = StripChoices(false);
  if (toys.empty()) throw Halt{"no unlocked toy takes a touch"};
  const size_t before = placed();
  TapItem(Pick(toys), "a toy");
  if (placed() != before + 1) throw Halt{"a touch on a toy placed nothing"};
  DragToy();
  Shot("17-page-2-decorated");
  Say("decorated both pages");
}

namespace {
std::string Num2(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}
// Takes a world point on the plane z = 0. Without a main camera the point comes back unchanged.
Vec2 ToScreen(Vec2 world) {
  const engine::Camera* cam = engine::Camera::Main();
  if (!cam) return world;
  const engine::Vec3 p = cam->WorldToScreenPoint({world.x, world.y, 0});
  return {p.x, p.y};
}
Vec2 XY(engine::Vec3 v) { return {v.x, v.y}; }
/// The outline that holds the decorations now, in world units (the chosen shape's on page 1, the
/// toys' box on page 2): the first active edge object's points.
std::vector<Vec2> ActiveOutline() {
  // Stays empty when there is no workshop, camera or active edge; callers must check the size
  // before measuring against it.
  std::vector<Vec2> out;
  const Gameplay* w = Workshop();
  const engine::Camera* cam = engine::Camera::Main();
  if (!w || !cam) return out;
  for (const auto& ref : w->shapeEdgeColliders) {
    const engine::GameObject* o = ref.Get();
    if (!o || !o->ActiveInHierarchy()) continue;
    const auto* edge = o->GetComponent<engine::EdgeCollider2D>();
    if (!edge) continue;
    const Vec2 at = XY(engine::UiWorldPosition(o));
    // The edge's points are in canvas units around the object, so they are divided down to world
    // units and added to its world position. With 100 canvas units to a unit, a point at (150, 0)
    // lies 1.5 to the right of the object. The object's own turn and scale are not applied.
    for (const Vec2 p : edge->points) out.push_back(at + p * (1.0f / cam->canvasUnitsPerUnit));
    break;
  }
  return out;
}
// Counts how many edges a ray going right from `p` crosses; an odd number means inside. For the
// square (0,0), (2,0), (2,2), (0,2) and p = (1,1), only the edge at x = 2 lies to the right, so
// one crossing gives true. The last point is joined to the first, and an empty loop gives false.
bool InsideLoop(const std::vector<Vec2>& loop, Vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
    const Vec2 a = loop[i], b = loop[j];
    // The first test passes only for edges whose ends lie on different sides of p.y, which also
    // keeps the division from being by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}
// Shortest distance to any edge, the closing one included. For the edge (0,0) to (4,0) and p =
// (1,3), t is 4/16 = 0.25, the nearest point is (1,0) and the distance 3. An empty loop gives 1e9.
float DistanceToLoop(const std::vector<Vec2>& loop, Vec2 p) {
  float best = 1e9f;
  for (size_t i = 0; i < loop.size(); ++i) {
    const Vec2 a = loop[i], b = loop[(i + 1) % loop.size()];
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // The clamp keeps the nearest point on the edge itself instead of on its endless line; two
    // equal points in a row have length 0 and are treated as a single point.
    const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec2 q = a + ab * t;
    best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
  }
  return best;
}
}  // namespace

void Bot::WaitInputFree(const std::string& what) {
  WaitUntil("input to be let through for " + what, 3,
            [] { return !BlockClicks::Instance || !BlockClicks::Instance->IsBlocking(); });
}

// Like HoldArrow, this plays its frames directly, so no ad is closed and no deadline checked until
// the pointer is up again.
void Bot::DragLine(Vec2 from, Vec2 to, double seconds, double hold) {
  auto& runtime = engine::Runtime::Get();
  runtime.PushInput({engine::InputType::PointerDown, from});
  // The press gets a frame of its own, so the game handles it before the first move arrives.
  m_game.Frames(1);
  // At least one move is made even for a drag of 0 s, so the pointer does reach `to`. A drag of
  // 0.4 s makes 24 moves, the last with t = 1.
  const int64_t frames = std::max<int64_t>(1, std::llround(seconds * 60.0));
  for (int64_t i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    runtime.PushInput({engine::InputType::PointerMove, {engine::Lerp(from.x, to.x, t), engine::Lerp(from.y, to.y, t)}});
    m_game.Frames(1);
  }
  // The pause before lifting lets something that trails the pointer come to rest, so callers
  // measure an end position and not one on the way.
  m_game.Frames(std::llround(hold * 60.0));
  runtime.PushInput({engine::InputType::PointerUp, to});
  m_game.Frames(1);
}

// Halts if there is no tool, so a caller that gets a pointer back may use Menu() and its tool
// without another check. The pointer is good only while the decoration exists.
engine::GameObject* Bot::ActiveOnceShown(const std::string& what) {
  const DecorationsMenuScript* menu = Menu();
  DecorationTransform* tool = menu ? menu->decorationTransform.Get() : nullptr;
  if (!tool) throw Halt{"the workshop has no transform tool"};
  WaitUntil("the tool around " + what, 3, [&] { return tool->ActiveDecoration.Get() && tool->IsShown(); });
  WaitInputFree(what);
  return tool->ActiveDecoration.Get();
}

void Bot::DragAgainstTheEdge(const std::string& what) {
  engine::GameObject* d = ActiveOnceShown(what);
  const auto* script = d->GetComponent<Decoration>();
  const auto* circle = d->GetComponent<engine::CircleCollider2D>();
  const engine::Camera* cam = engine::Camera::Main();
  if (!script || !circle || !cam) throw Halt{what + " is not a decoration"};
  // The drag starts at the decoration's own centre, so that the press lands on it.
  const Vec2 from = XY(script->WorldPosition());
  // Far past the candy's right side, still on the screen.
  const Vec2 target{2.4f, from.y};
  Say("drag " + what + " against the candy's edge");
  DragLine(ToScreen(from), ToScreen(target), 0.4, 1.0);
  const Vec2 at = XY(script->WorldPosition());
  const std::vector<Vec2> outline = ActiveOutline();
  if (outline.size() < 3) throw Halt{"no outline holds the decorations"};
  // The collider's radius is in canvas units while the positions and the outline are in world
  // units.
  const float radius = circle->radius / cam->canvasUnitsPerUnit;
  // Room between the rim of the decoration's circle and the outline: a centre 0.50 from the
  // outline with a radius of 0.48 gives 0.02. Zero means touching and a negative gap means
  // sticking out over the edge.
  const float gap = DistanceToLoop(outline, at) - radius;
  // Checked before the edge test, so a decoration that never moved is reported as such and not as
  // having stopped in the wrong place.
  if (at.x <= from.x + 0.05f) throw Halt{what + " did not follow the drag (x " + Num2(from.x) + " to " + Num2(at.x) + ")"};
  // The distance has no sign, so a centre outside the candy could show a fitting gap; the inside
  // test rules that out. The gap may be from 0.05 over the edge to 0.1 short of it.
  if (!InsideLoop(outline, at) || gap < -0.05f || gap > 0.1f) {
    throw Halt{what + " did not stop at the candy's edge: at (" + Num2(at.x) + ", " + Num2(at.y) + "), " + Num2(gap) +
               " units from it"};
  }
  Say(what + " stopped at the candy's edge at (" + Num2(at.x) + ", " + Num2(at.y) + "), short of x " + Num2(target.x));
}

void Bot::TurnAndGrow(const std::string& what) {
  engine::GameObject* d = ActiveOnceShown(what);
  // Menu() and its tool cannot be null here, as ActiveOnceShown would have halted.
  DecorationTransform* tool = Menu()->decorationTransform.Get();
  const float turnBefore = d->transform.rotation, sizeBefore = d->Rect().size.x;
  // The handle taken round the tool's middle by 35 degrees and pulled a fifth further out.
  const Vec2 centre = ToScreen(XY(tool->WorldPosition()));
  const Vec2 handle = tool->HandleScreenPosition();
  const float turn = 35.0f * 3.14159265f / 180.0f, grow = 1.2f;
  // The arm from the tool's middle to its handle is what gets turned and lengthened: an arm of
  // (100, 0) becomes about (98.3, 68.8), that is 120 long at 35 degrees.
  const Vec2 arm = handle - centre;
  const Vec2 to = centre + Vec2{arm.x * std::cos(turn) - arm.y * std::sin(turn), arm.x * std::sin(turn) + arm.y * std::cos(turn)} * grow;
  // A finger cannot leave the screen, so both ends of the drag must lie on it.
  if (!OnScreen(handle) || !OnScreen(to)) throw Halt{"the tool's handle is off the screen"};
  Say("turn and grow " + what + " with the handle");
  DragLine(handle, to, 0.5, 0.2);
  const float turnAfter = d->transform.rotation, sizeAfter = d->Rect().size.x;
  // Asks for far less than the drag aims at: 10 degrees in either direction and 10 units of width.
  // A decoration 100 wide must end at 110 or more.
  if (std::fabs(turnAfter - turnBefore) < 10 || sizeAfter < sizeBefore + 10) {
    throw Halt{"the handle did not turn and grow " + what + " (turn " + Num2(turnBefore) + " to " + Num2(turnAfter) +
               ", size " + Num2(sizeBefore) + " to " + Num2(sizeAfter) + ")"};
  }
  Say(what + " turned from " + Num2(turnBefore) + " to " + Num2(turnAfter) + " degrees and grew from " + Num2(sizeBefore) +
      " to " + Num2(sizeAfter) + " units");
}

void Bot::DeleteActive(const std::string& what) {
  engine::GameObject* d = ActiveOnceShown(what);
  DecorationsMenuScript* menu = Menu();
  DecorationTransform* tool = menu->decorationTransform.Get();
  // The raw pointer must not be followed after the tap; this reference can still be asked whether
  // its object is gone.
  const engine::Ref<engine::GameObject> gone(d);
  const size_t before = menu->decorationsGroup1.size() + menu->decorationsGroup2.size();
  const engine::GameObject* button = tool->ButtonDelete.Get();
  if (!button) throw Halt{"the tool has no delete button"};
  TapWhenReady(button->Path(), "delete on the tool", 5);
  m_game.Frames(2);
  const size_t after = menu->decorationsGroup1.size() + menu->decorationsGroup2.size();
  // Three things must agree: the lists hold one fewer, the object no longer exists and the tool
  // has let go of it. Adding 1 to `after` avoids a wrap below zero if nothing had been placed.
  if (after + 1 != before || !gone.Missing() || tool->ActiveDecoration.Get()) {
    throw Halt{"the delete button did not take " + what + " away (" + std::to_string(before) + " decorations, then " +
               std::to_string(after) + ")"};
  }
  Say("deleted " + what + ": the decorations went from " + std::to_string(before) + " to " + std::to_string(after));
}

void Bot::DragToy() {
  const std::string what = "the toy";
  engine::GameObject* d = ActiveOnceShown(what);
  const auto* script = d->GetComponent<Decoration>();
  if (!script || !script->IsToy()) throw Halt{"the active decoration is not a toy"};
  const Vec2 from = XY(script->WorldPosition());
  // Also aims 0.3 higher than the start, to tell a toy stopped at the side from one that did not
  // move at all.
  const Vec2 target{2.4f, from.y + 0.3f};
  Say("drag the toy to the right");
  DragLine(ToScreen(from), ToScreen(target), 0.4, 1.0);
  const Vec2 at = XY(script->WorldPosition());
  // Only the sideways way is cut off: x must end at the toys' right edge while y must have
  // followed the pointer, each within 0.05.
  if (std::fabs(at.x - Decoration::kToyRight) > 0.05f || std::fabs(at.y - target.y) > 0.05f) {
    throw Halt{"the toy did not stop at the toys' edge: at (" + Num2(at.x) + ", " + Num2(at.y) + ")"};
  }
  Say("the toy stopped at the toys' edge at (" + Num2(at.x) + ", " + Num2(at.y) + ")");
}

// Follows the same rules as Shot: no folder means no picture, and a failed save ends the run.
void Bot::SavePicture(const engine::Texture2D& picture, const char* name) {
  if (m_options.screenshotDir.empty()) return;
  const std::filesystem::path file = m_options.screenshotDir / (std::string(name) + ".png");
  if (!picture.SavePng(file)) throw Halt{"could not save " + file.string()};
  Say("saved " + file.string());
  m_result.screenshots.push_back(file);
}

void Bot::PlayEating() {
  auto& runtime = engine::Runtime::Get();
  // Reached only if the decorating stopped on page 1; after a full Decorate the phase is 11 and
  // this is skipped.
  if (Phase() == 10) {
    TapWhenReady(paths::kNextButton, "next: the second decorating page", 10);
    WaitUntil("the second decorating page", 3, [] { return Phase() == 11; });
  }
  // Kept only to compare addresses, never followed: the old picture may be gone once a new one is
  // taken. It is null when there was none.
  const engine::Texture2D* before = CaptureCottonStickImg::cottonStickToys.get();
  TapWhenReady(paths::kNextButton, "next: the snapshot and the eating", 10);
  WaitUntil("the snapshot", 3, [&] {
    return CaptureCottonStickImg::cottonStickToys && CaptureCottonStickImg::cottonStickToys.get() != before;
  });
  // Waiting on the toys' picture stands for both, so the candy's picture must have been made no
  // later than that one.
  SavePicture(*CaptureCottonStickImg::cottonStickFinished, "18-captured-candy");
  SavePicture(*CaptureCottonStickImg::cottonStickToys, "19-captured-toys");
  WaitUntil("the eating scene", 8, [&] { return runtime.ActiveSceneName() == "Gameplay2" && Eater(); });
  Say("the eating scene");

  TapWhenReady(paths::kTapToEat, "tap to eat", 10, [&] { Shot("20-wrapped"); });
  WaitUntil("the candy unwrapped", 4, [] { return Eater() && Eater()->bEnableEat; });
  Shot("21-unwrapped");

  GamepalyEatCotton* eat = Eater();
  // The share eaten is measured against this first count. With 5000 pixels the half picture comes
  // at 2500 or fewer left and the nearly eaten one at 500 or fewer; the floor of 1 covers a candy
  // that showed nothing.
  const int whole = std::max(eat->activePixelsCount, 1);
  bool half = false, nearly = false;
  int bites = 0;
  while (!eat->Finished()) {
    // Keeps a candy that never finishes from using up the whole run's time limit.
    if (bites >= 400) throw Halt{"the candy was not eaten after 400 bites"};
    // Eating may be switched off between bites. The last bite can finish the candy during this
    // wait, so that ends it as well and is checked again just below.
    WaitUntil("the next bite", 2, [&] { return eat->bEnableEat || eat->Finished(); });
    if (eat->Finished()) break;
    const std::span<const uint8_t> mask = eat->Mask();
    const int left = eating::CountAbove(mask);
    if (!half && left <= whole / 2) {
      Shot("22-half-eaten");
      half = true;
    }
    if (!nearly && left <= whole / 10) {
      Shot("23-nearly-eaten");
      nearly = true;
    }
    // One of the pixels still showing candy; with none left (a candy that showed nothing), the
    // middle of the screen.
    Vec2 point{static_cast<float>(engine::Screen::Width()) / 2, static_cast<float>(engine::Screen::Height()) / 2};
    if (left > 0) {
      // Picks one of the remaining candy pixels by its rank among them, so bites always aim at
      // candy and do not fall on places already eaten.
      int skip = static_cast<int>(m_rng() % static_cast<uint64_t>(left));
      const int w = eat->MaskWidth();
      for (size_t i = 0; i < mask.size(); ++i) {
        // `skip` goes down only for pixels above the limit, because the first test short-circuits:
        // with skip = 2 the first two candy pixels are passed over and the third is taken.
        if (mask[i] <= eating::kAlphaLimit || skip-- > 0) continue;
        // Turns the row by row index into the pixel's centre and then into screen pixels: index 25
        // in a mask 10 wide is column 5, row 2, so (5.5, 2.5), and with a screenScale of 0.5 the
        // tap goes to (11, 5).
        point = {(static_cast<float>(i % w) + 0.5f) / eat->screenScale, (static_cast<float>(i / w) + 0.5f) / eat->screenScale};
        break;
      }
    }
    ++bites;
    if (bites <= 3 || bites % 10 == 0) Say("bite " + std::to_string(bites) + ", " + std::to_string(left) + " candy pixels left");
    m_game.TapAt(point);
  }
  Say("the candy is eaten, in " + std::to_string(bites) + " bites");
  m_result.bites = bites;
  TapWhenReady(paths::kEndHome, "home on the end popup", 10, [&] {
    // Set once the popup's home button is ready for a tap; Autoplay requires it together with
    // homeAgain for a full run.
    m_result.endPopup = true;
    Shot("24-end-popup");
  });
  WaitUntil("the home screen", 20, [&] { return runtime.ActiveSceneName() == "HomeScene"; });
  WaitReachable(paths::kPlay, "the home screen to settle", 10, false);
  // Set only after the play button has come to rest, so a home scene that loaded but never became
  // usable does not count.
  m_result.homeAgain = true;
  Shot("25-home-again");
}

// Each round deals with one thing on the screen, and a popup is followed by another round. Only
// tapping play, or the scene changing by itself, ends it well; eight rounds without either end the
// run.
void Bot::PlayHome() {
  auto& runtime = engine::Runtime::Get();
  auto atHome = [&] { return runtime.ActiveSceneName() == "HomeScene"; };
  // Popups may stand in front of the play button: the daily reward, the rating request.
  for (int round = 0; round < 8; ++round) {
    WaitUntil("a button to tap on the home screen", 30, [&] {
      return !atHome() || ReachablePoint(paths::kDailyRewardCollect, false) || ReachablePoint(paths::kRateNoThanks, false) ||
             ReachablePoint(paths::kPlay, false);
    });
    if (!atHome()) break;
    if (ReachablePoint(paths::kDailyRewardCollect, false)) {
      TapWhenReady(paths::kDailyRewardCollect, "collect on the daily reward", 10, [&] { Shot("01-daily-reward"); });
      // Waits for the popup to go, so the next round does not take the same one for a new one.
      WaitUntil("the daily reward to close", 15, [] { return !ReachablePoint(paths::kDailyRewardCollect, false); });
    } else if (ReachablePoint(paths::kRateNoThanks, false)) {
      TapWhenReady(paths::kRateNoThanks, "no thanks on the rating request", 10, [&] { Shot("01-rate-request"); });
      WaitUntil("the rating request to close", 15, [] { return !ReachablePoint(paths::kRateNoThanks, false); });
    } else {
      TapWhenReady(paths::kPlay, "play", 10, [&] { Shot("02-home"); });
      WaitUntil("the workshop to load", 20, [&] { return runtime.ActiveSceneName() == "Gameplay" && app::Workshop(); });
      return;
    }
  }
  if (atHome()) throw Halt{"the home screen kept showing popups; play was never tapped"};
}

void Bot::PlayWorkshop() {
  auto expectPhase = [&](int from, int to, const std::string& what) {
    // Waits for any change of phase and checks the new one afterwards, so a jump to a wrong phase
    // is reported at once with its number instead of as a timeout.
    WaitUntil("the workshop to take " + what, 2, [&] { return Phase() != from; });
    if (Phase() != to) throw Halt{"after the tap on " + what + " the phase is " + std::to_string(Phase()) + ", not " + std::to_string(to)};
  };
  // The bot may be started on a workshop played part of the way (a benchmark goes on from the
  // screen it measured): each step is played only if the workshop has not gone past it.
  if (Phase() >= 10) return;

  if (Phase() <= 1) {
    // The phase alone is not enough: the shelf may still be on its way in when the phase changes.
    WaitUntil("the shapes", 30, [] { return Phase() == 1 && ReachablePoint(paths::Shape(1), false); });
    const auto shapes = Choices(paths::Shape, [](int) { return false; });
    if (shapes.empty()) throw Halt{"the shape screen shows no shapes"};
    const int shape = Pick(shapes);
    // Noted before the stop test below, so a run that stops at this screen still tells which shape
    // it waited on, though it was not tapped.
    m_result.shape = shape;
    const std::string name = "shape " + std::to_string(shape);
    if (m_options.stopAt == StopAt::Shapes) {
      WaitReachable(paths::Shape(shape), name, 30, false);
      return;
    }
    TapWhenReady(paths::Shape(shape), name, 30, [&] { Shot("03-shapes"); });
    expectPhase(1, 2, name);
  }

  if (Phase() <= 2) {
    // The sticks whose lock mark is off.
    WaitUntil("the sticks", 30, [] { return Phase() == 2 && ReachablePoint(paths::Stick(1), false); });
    const auto sticks = Choices(paths::Stick, [](int n) {
      // A stick without a lock image counts as unlocked, as on the decorations' strip.
      const engine::UiImage* lock = app::Workshop() ? app::Workshop()->StickLock(n) : nullptr;
      return lock && lock->enabled();
    });
    if (sticks.empty()) throw Halt{"every stick is locked"};
    const int stick = Pick(sticks);
    m_result.stick = stick;
    const std::string name = "stick " + std::to_string(stick);
    if (m_options.stopAt == StopAt::Sticks) {
      WaitReachable(paths::Stick(stick), name, 30, false);
      return;
    }
    TapWhenReady(paths::Stick(stick), name, 30, [&] { Shot("04-sticks"); });
    expectPhase(2, 3, name);
  }

  if (Phase() <= 3) {
    WaitUntil("the flavours", 30, [] { return Phase() == 3 && ReachablePoint(paths::Flavour(1), false); });
    const auto flavours = Choices(paths::Flavour, [](int n) {
      const engine::UiImage* lock = app::Workshop() ? app::Workshop()->FlavorLock(n) : nullptr;
      return lock && lock->enabled();
    });
    if (flavours.empty()) throw Halt{"every flavour is locked"};
    const int flavour = Pick(flavours);
    m_result.flavour = flavour;
    const std::string name = "flavour " + std::to_string(flavour);
    if (m_options.stopAt == StopAt::Flavours) {
      WaitReachable(paths::Flavour(flavour), name, 30, false);
      return;
    }
    TapWhenReady(paths::Flavour(flavour), name, 30, [&] { Shot("05-flavours"); });
    expectPhase(3, 4, name);
  }

  // The chosen jar is shown in the middle, then the machine comes in and the sugar goes in. The
  // stick appears once the machine runs.
  if (!engine::Find(paths::kCottonStick)) {
    const int64_t chosenAt = m_game.Frame();
    // Gives the chosen jar up to 3 s (180 frames) on the screen, less if the workshop moves on;
    // the picture is taken only if phase 4 still holds.
    WaitUntil("the flavour to be shown", 30, [&] { return Phase() != 4 || m_game.Frame() - chosenAt >= 180; });
    if (Phase() == 4) Shot("06-flavour-chosen");
    WaitUntil("the machine", 30, [] { return Phase() == 6; });
    const int64_t machineAt = m_game.Frame();
    // This wait cannot time out by itself: after 330 frames, 5.5 s, it goes on even if the button
    // is not ready, as TapWhenReady below does the real waiting.
    WaitUntil("the machine to arrive", 30,
              [&] { return m_game.Frame() - machineAt >= 330 || ReachablePoint(paths::kMachineButton, false); });
    Shot("07-machine-arriving");
    TapWhenReady(paths::kMachineButton, "the machine's start button", 40, [&] { Shot("08-machine-ready"); });
    // The button no longer taking touches is the sign that the tap was accepted.
    WaitUntil("the machine to start", 5, [] { return !ReachablePoint(paths::kMachineButton, false); });
  }

  // On a first run a hand shows how to wind before the stick can be taken.
  WaitUntil("the stick", 30, [] { return engine::Find(paths::kStickHand) || ReachablePoint(paths::kStickGrip, true); });
  if (engine::Find(paths::kStickHand)) {
    const int64_t handAt = m_game.Frame();
    // A little over a second for the hand to show before the picture, or less if it goes away
    // first.
    WaitUntil("the stick's hand to show", 10, [&] { return m_game.Frame() - handAt >= 70 || !engine::Find(paths::kStickHand); });
    Shot("09-stick-tutorial");
  }
  WaitReachable(paths::kStickGrip, "the stick's grip", 30, true);
  // Stops with the grip ready but not yet touched.
  if (m_options.stopAt == StopAt::Winding) return;
  Wind();

  WaitUntil("the decorating page", 20, [] { return Phase() == 10; });
  Shot("11-candy-done");
}

void Bot::Wind() {
  constexpr double kWindingTimeout = 40;
  const int64_t until = m_game.Frame() + std::llround(kWindingTimeout * 60.0);
  bool halfShot = false;
  // Winding is over when the grip is gone, no longer takes a drag or the phase has left 6; any one
  // is enough, since their order is not fixed here.
  auto wound = [] { return !engine::Find(paths::kStickGrip) || !ReachablePoint(paths::kStickGrip, true) || Phase() != 6; };
  for (int grab = 0; !wound(); ++grab) {
    if (m_game.Frame() >= until) throw Halt{"the winding did not end after " + Seconds1(kWindingTimeout) + " s of dragging (" + Where() + ")"};
    // The first grab needs no wait, because PlayWorkshop has just waited for the grip.
    if (grab > 0) WaitReachable(paths::kStickGrip, "the stick's grip", 10, true);
    std::string error;
    // Worked out again for every grab, as the stick may lie elsewhere after it was let go.
    const auto path = FindWindingPath(&error);
    if (!path) throw Halt{"cannot wind: " + error};
    Say(grab == 0 ? "wind the stick over the bowl" : "grab the stick again");
    // The drag gets only the time left, so all grabs together share the 40 s.
    const double left = static_cast<double>(until - m_game.Frame()) / 60.0;
    // The drag below plays its frames without Step, so its stop function makes Step's quit and
    // deadline checks itself. The reason is kept here and thrown afterwards, because throwing from
    // inside the drag would skip lifting the pointer.
    std::string haltMessage;
    DragBackAndForth(m_game, path->press, path->a, path->b, left, [&] {
      if (engine::QuitRequested()) {
        haltMessage = "the game quit while winding";
      } else if (m_game.Frame() >= m_deadline) {
        haltMessage = "the time limit of " + Seconds1(m_options.timeLimit) + " s ran out while winding";
      }
      if (!haltMessage.empty() || wound()) return true;
      const CottonStick* stick = app::Workshop() ? app::Workshop()->cottonStick.Get() : nullptr;
      // The picture called half is taken at 0.65 or more, and once only, however many grabs are
      // needed.
      if (!halfShot && stick && stick->percent >= 0.65f) {
        halfShot = true;
        Shot("10-winding-half");
      }
      return false;
    });
    if (!haltMessage.empty()) throw Halt{haltMessage};
  }
  Say("the candy is wound");
}

}  // namespace

Gameplay* Workshop() {
  engine::GameObject* cam = engine::Find("Main Camera");
  return cam ? cam->GetComponent<Gameplay>() : nullptr;
}

// Works for objects that take no touches, such as the stick's head: it does not ask whether the
// point is on the screen or covered. `error` may be null and is written only on failure.
std::optional<Vec2> ScreenCentreOf(const std::string& path, std::string* error) {
  engine::GameObject* o = engine::Find(path);
  if (!o) {
    if (error) *error = "no active object at " + path;
    return std::nullopt;
  }
  const engine::UiGeometry g = engine::ComputeGeometry(o);
  if (!g.valid) {
    if (error) *error = path + " is not on a canvas";
    return std::nullopt;
  }
  return g.ScreenCenter();
}

namespace {
/// A button clicks when it is interactable, and also when a finger slid off it earlier: its press
/// feedback left it off, and the next press puts it back on before the release clicks.
bool PressableNow(const engine::Button& button) {
  if (button.IsInteractable()) return true;
  const auto* feedback = button.gameObject()->GetComponent<ButtonControll>();
  // The press feedback may have switched the button itself off, but a disabled group above it
  // still blocks the press.
  return feedback && feedback->changeInteractable && engine::GroupsInteractable(button.gameObject());
}
}  // namespace

// Asks what a finger at the target's centre would hit. Each test can fail alone: the object is not
// found, has no canvas geometry, has its centre off the screen, is covered, has no handler for
// this kind of touch or, for a tap, has a button that cannot be pressed now. Only the centre is
// tried, so a target whose centre is covered counts as unreachable.
std::optional<Vec2> ReachablePoint(const std::string& path, bool forDrag) {
  engine::GameObject* o = engine::Find(path);
  if (!o) return std::nullopt;
  const engine::UiGeometry g = engine::ComputeGeometry(o);
  if (!g.valid) return std::nullopt;
  const Vec2 at = g.ScreenCenter();
  if (!OnScreen(at)) return std::nullopt;
  const engine::UiHit hit = engine::RaycastUi(at);
  // A hit on a child, such as a label on a button, counts as the target; a popup lying in front
  // does not.
  if (!hit.object || !IsSelfOrBelow(hit.object, o)) return std::nullopt;
  if (!engine::FindHandler(hit.object, forDrag)) return std::nullopt;
  if (!forDrag) {
    const auto* button = o->GetComponent<engine::Button>();
    if (button && (!button->enabled() || !PressableNow(*button))) return std::nullopt;
  }
  return at;
}

// The first leg goes from the press to `a`, odd legs from `a` to `b` and even ones back. Were a
// leg 30 frames, move 30 would be exactly `a`, and move 45 (leg 1, t = 15/30) halfway to `b`.
// Moves count from 1; anything lower is treated as 1.
Vec2 BackAndForthPoint(Vec2 press, Vec2 a, Vec2 b, int64_t moveFrame) {
  const int64_t i = std::max<int64_t>(moveFrame, 1) - 1;
  const int64_t leg = i / kDragLegFrames;
  const float t = static_cast<float>(i % kDragLegFrames + 1) / static_cast<float>(kDragLegFrames);
  Vec2 from = leg == 0 ? press : (leg % 2 == 1 ? a : b);
  Vec2 to = leg == 0 ? a : (leg % 2 == 1 ? b : a);
  return {engine::Lerp(from.x, to.x, t), engine::Lerp(from.y, to.y, t)};
}

// Returns the number of move frames played. The pointer goes up at its last place however the loop
// ends, so a stop or a quit leaves no finger down.
int64_t DragBackAndForth(Headless& game, Vec2 press, Vec2 a, Vec2 b, double seconds, const std::function<bool()>& stop) {
  auto& runtime = engine::Runtime::Get();
  runtime.PushInput({engine::InputType::PointerDown, press});
  game.Frames(1);
  // A negative time becomes 0 frames: a press and a lift without moves.
  const int64_t frames = std::llround(std::max(0.0, seconds) * 60.0);
  Vec2 at = press;
  int64_t moved = 0;
  while (moved < frames && !engine::QuitRequested()) {
    if (stop && stop()) break;
    ++moved;
    const Vec2 next = BackAndForthPoint(press, a, b, moved);
    // A finger that holds still sends no moves.
    if (next.x != at.x || next.y != at.y) runtime.PushInput({engine::InputType::PointerMove, next});
    at = next;
    game.Frames(1);
  }
  runtime.PushInput({engine::InputType::PointerUp, at});
  game.Frames(1);
  return moved;
}

// Each lookup is tried only if the one before it succeeded, so `error` keeps the first failure.
std::optional<WindingPath> FindWindingPath(std::string* error) {
  const auto grip = ScreenCentreOf(paths::kStickGrip, error);
  const auto stick = grip ? ScreenCentreOf(paths::kCottonStick, error) : std::nullopt;
  const auto head = stick ? ScreenCentreOf(paths::kStickHead, error) : std::nullopt;
  engine::GameObject* bowlObject = head ? engine::Find(paths::kBowl) : nullptr;
  if (head && !bowlObject) {
    if (error) *error = std::string("no active object at ") + paths::kBowl;
    return std::nullopt;
  }
  // Gets here when an earlier lookup failed, with `error` already filled in.
  if (!bowlObject) return std::nullopt;
  // The stick follows the pointer with its middle, so the pointer stays the head's offset below
  // the place the head should be.
  const engine::UiGeometry bowl = engine::ComputeGeometry(bowlObject);
  const Vec2 centre = bowl.ScreenCenter();
  const Vec2 left = bowl.toScreen.Apply({bowl.LocalMin().x, 0}), right = bowl.toScreen.Apply({bowl.LocalMax().x, 0});
  // The head swings a fifth of the bowl's width to each side of the middle: edges at 100 and 600
  // give a swing of 100 and, with the middle at 350, head places at 250 and 450.
  const float halfSwing = 0.2f * std::fabs(right.x - left.x);
  // Taken off both ends of the swing, since it is the head and not the pointer that has to pass
  // over the bowl. A head 80 above the stick's middle puts the pointer 80 lower.
  const Vec2 offset = *head - *stick;
  WindingPath path;
  path.press = *grip;
  path.a = {centre.x - halfSwing - offset.x, centre.y - offset.y};
  path.b = {centre.x + halfSwing - offset.x, centre.y - offset.y};
  return path;
}

// Only Halt is caught, so other exceptions reach the caller. The time and phase are filled in
// after a failure too, and the end state is checked again because a run without a Halt may still
// have ended in the wrong place.
AutoplayResult Autoplay(Headless& game, const AutoplayOptions& options) {
  Bot bot(game, options);
  try {
    bot.Run();
    bot.Result().ok = true;
  } catch (const Halt& halt) {
    bot.Result().message = halt.message;
  }
  AutoplayResult& r = bot.Result();
  r.seconds = bot.Elapsed();
  const Gameplay* w = Workshop();
  r.phase = w ? w->GamePhase : 0;
  // A game started in phase 11, for example, makes PlayWorkshop return at once, and this test then
  // reports it.
  if (r.ok && options.stopAt == AutoplayOptions::StopAt::Decorating && r.phase != 10) {
    r.ok = false;
    r.message = "the run ended in phase " + std::to_string(r.phase) + ", not on the decorating page";
  }
  if (r.ok && options.stopAt == AutoplayOptions::StopAt::Home && !(r.endPopup && r.homeAgain)) {
    r.ok = false;
    r.message = std::string("the run ended without ") + (r.endPopup ? "the home screen after the end popup" : "the end popup");
  }
  if (r.ok && options.stopAt == AutoplayOptions::StopAt::Home) {
    engine::LogInfo("[autoplay] done after " + Seconds1(r.seconds) + " s: eaten in " + std::to_string(r.bites) +
                    " bites, home again");
  } else if (r.ok) {
    engine::LogInfo("[autoplay] done after " + Seconds1(r.seconds) + " s: phase " + std::to_string(r.phase));
  } else {
    engine::LogError("[autoplay] failed after " + Seconds1(r.seconds) + " s: " + r.message);
  }
  return r;
}

}  // namespace app
