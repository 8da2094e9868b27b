#pragma once
// The autoplay bot: plays one cotton candy from wherever the run stands (the first scene, the home
// screen, or the workshop, on any screen before decorating) to the first decorating page, as a
// child would, only with taps and drags at screen points. Each target is found from its object path's rectangle on the screen,
// and it is tapped once a hit test at its centre reaches it (nothing covers it, the click blocker
// is off, its button is enabled) and it has stood still for a moment. Every step is logged as an
// info line starting with "[autoplay]".
//
// The steps: collect the daily reward or turn down the rating request if one is open, tap play,
// tap a random (seeded) shape, an unlocked stick and an unlocked flavour, tap the machine's start
// button once it takes touches, then grab the stick and wind it back and forth over the bowl
// until the candy leaves it, and wait for the decorating page (workshop phase 10). Then decorate:
// open each group of page 1 and place one of its unlocked items, drag the last one against the
// candy's edge (it must stop there), turn and grow it with the tool's handle, place one more and
// delete it with the tool's delete button, scroll a strip with its arrows, ask for a locked item's
// video and watch it to the end (with the demo networks; without a video the message popup is
// closed and the lock stays), Next to page 2, change the bag, the bow and the background, place a
// toy and drag it past the toys' edge (it must stop at the edge). Each of these checks what it did
// (where the item stopped, its turn and size, the count of decorations) and ends the run if
// nothing happened. Then Next again: the snapshot (both captured pictures are saved with the
// milestone screenshots) and the eating scene; tap to eat, then bite where candy is still shown
// (a visible pixel of the bite mask, picked at random, as a child looks at the screen) until the
// end popup opens, and tap its home button; the run is done when the home screen is back.
//
// The pointer helpers below are shared with the script steps.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/harness/game_app.hpp"
#include "engine/math.hpp"

class Gameplay;

namespace app {

struct AutoplayOptions {
  /// Picks the shape, stick and flavour and the bot's small pauses before each tap.
  uint64_t seed = 1;
  /// The whole run's limit in game seconds.
  double timeLimit = 240;
  /// "" = no screenshots; otherwise a PNG per milestone ("03-shapes.png", …). Needs rendering.
  std::filesystem::path screenshotDir;
  /// Where the bot stops: at the end (the candy eaten and the home screen back), or (for
  /// benchmarks) as soon as a screen is ready to be played, before its tap. `Winding` stops when
  /// the stick's grip takes the pointer; `Decorating` on the first decorating page.
  enum class StopAt { Home, Decorating, Shapes, Sticks, Flavours, Winding };
  StopAt stopAt = StopAt::Home;
};

struct AutoplayResult {
  bool ok = false;
  /// What went wrong (a step that timed out, a tap that did nothing), or "" when it went well.
  std::string message;
  /// Game seconds from the bot's start to its end.
  double seconds = 0;
  /// The workshop phase at the end (0 outside the workshop).
  int phase = 0;
  int shape = 0, stick = 0, flavour = 0;
  /// Bites taken in the eating scene; the end popup opened; the home screen came back after it.
  int bites = 0;
  bool endPopup = false, homeAgain = false;
  std::vector<std::filesystem::path> screenshots;
};

AutoplayResult Autoplay(Headless& game, const AutoplayOptions& options = {});

/// The workshop's controller on "Main Camera" in the current scene, or null.
Gameplay* Workshop();

/// The centre of the rectangle of the active object at `path` on the screen, as Headless::Tap
/// finds it; empty (with `error` set) when there is no such active object or it is not on a
/// canvas.
std::optional<engine::Vec2> ScreenCentreOf(const std::string& path, std::string* error);

/// The point where a tap (or, with `forDrag`, a drag) on the active object at `path` would land
/// and be taken by it now: its centre, if a hit test there reaches the object or one of its
/// children, a handler takes it, and the object's button (if any) is enabled and takes a press
/// now: interactable, or left off by a finger that slid off it, which the next press undoes.
std::optional<engine::Vec2> ReachablePoint(const std::string& path, bool forDrag);

/// Frames of one leg of a back-and-forth drag (0.5 s).
inline constexpr int kDragLegFrames = 30;

/// The pointer's place `moveFrame` frames (1-based) into a back-and-forth drag that pressed at
/// `press`: a straight leg to `a`, then legs between `a` and `b`, kDragLegFrames each.
engine::Vec2 BackAndForthPoint(engine::Vec2 press, engine::Vec2 a, engine::Vec2 b, int64_t moveFrame);

/// Presses at `press`, moves the pointer every frame along BackAndForthPoint for `seconds`, then
/// releases. A frame whose point is the last one sends no move, as a finger holding still.
/// `stop`, asked before each frame, ends the moving early. Returns the frames of moving.
int64_t DragBackAndForth(Headless& game, engine::Vec2 press, engine::Vec2 a, engine::Vec2 b, double seconds,
                         const std::function<bool()>& stop = {});

/// Where the bot winds: the press on the stick's grip and the two turning points, with the
/// stick's head over the left and right parts of the bowl. Empty (with `error`) outside the
/// winding.
struct WindingPath {
  engine::Vec2 press, a, b;
};
std::optional<WindingPath> FindWindingPath(std::string* error);

/// The object paths the bot plays through.
namespace autoplay_paths {
inline constexpr const char* kDailyRewardCollect = "Canvas/PopUps/DailyReward/Body/ButtonCollect";
inline constexpr const char* kRateNoThanks = "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ButtonNoThanks";
inline constexpr const char* kPlay = "Canvas/ButtonPlay";
inline constexpr const char* kAdClose = "DemoAdCard/Card/ButtonClose";
inline constexpr const char* kMachineButton = "Canvas/MachineScreen/MachineHolder/Machine/Frame/ButtonMachineOn";
inline constexpr const char* kMachineHand = "Canvas/MachineScreen/MachineHolder/Machine/Hand";
inline constexpr const char* kBowl = "Canvas/MachineScreen/MachineHolder/Machine/Frame/BowlBack";
inline constexpr const char* kCottonStick = "Canvas/CandyArea/StickHolder/CottonStick";
inline constexpr const char* kStickGrip = "Canvas/CandyArea/StickHolder/CottonStick/Stick";
inline constexpr const char* kStickHead = "Canvas/CandyArea/StickHolder/CottonStick/AddCottonTarget";
inline constexpr const char* kStickHand = "Canvas/CandyArea/StickHolder/CottonStick/Hand";
inline constexpr const char* kNextButton = "Canvas/ButtonNext";
inline constexpr const char* kTapToEat = "Canvas/ButtonTapToEat";
inline constexpr const char* kEndHome = "Canvas/PopUps/EndMenu/AnimationHolder/Body/ButtonHome";
inline constexpr const char* kMessageOk = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOK";
inline constexpr const char* kStripContent =
    "Canvas/DecorationsMenu/UIHeaderHolder/TopMenu/ScrollView/DecorationsButtonsHolder";
inline constexpr const char* kStripLeft = "Canvas/DecorationsMenu/UIHeaderHolder/TopMenu/ButtonLeft";
inline constexpr const char* kStripRight = "Canvas/DecorationsMenu/UIHeaderHolder/TopMenu/ButtonRight";
std::string Shape(int n);
std::string Stick(int n);
std::string Flavour(int n);
/// The group button of decoration group 1..7.
std::string DecorationGroup(int group);
/// Item button i (0-based) of the strip as it is now, or "" when there is none.
std::string StripItem(int i);
}  // namespace autoplay_paths

}  // namespace app
