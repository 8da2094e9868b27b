/*
 * Builds the boot, splash, transition and home scenes, and registers them with the runtime
 * together with the workshop, eating and shelf scenes built elsewhere. A builder with a canvas
 * gets its pictures ready, makes the camera, then adds objects from back to front and puts the
 * click-blocking overlay on last. The home scene's controller sits on its camera, which is
 * therefore the target of the home buttons. ResetGameState clears the static state that outlives a
 * scene, and RegisterAll hooks it into the runtime's reset.
 */
#include "game/scenes/scenes.hpp"
#include "game/scenes/workshop_content.hpp"
#include "game/scenes/eating_content.hpp"
#include "game/scenes/shelf_content.hpp"

#include "engine/anim/animator.hpp"
#include "engine/runtime.hpp"
#include "game/popups/escape_button_manager.hpp"
#include "game/popups/daily_rewards.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/popups/rate.hpp"
#include "game/progress/game_data.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/shop.hpp"
#include "game/services/sound_manager.hpp"
#include "game/scenes/ads_content.hpp"
#include "game/scenes/catalog.hpp"
#include "game/scenes/cover.hpp"
#include "game/scenes/daily_reward_content.hpp"
#include "game/scenes/popup_catalog.hpp"
#include "game/scenes/popups_content.hpp"
#include "game/scenes/rate_content.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/progress/parent_options.hpp"
#include "game/scenes/parents_corner_content.hpp"
#include "game/scenes/sound_content.hpp"
#include "game/shell/block_clicks.hpp"
#include "game/shell/home_scene.hpp"
#include "game/shell/intro_loading.hpp"
#include "game/shell/level_transition.hpp"
#include "game/shell/splash_scene.hpp"
#include "game/shelf/shelf_scene.hpp"
#include "game/workshop/cotton_stick.hpp"
#include "game/decoration/capture_cotton_stick_img.hpp"
#include "game/eating/gamepaly_eat_cotton.hpp"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kNight{0.16f, 0.10f, 0.22f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Call it first on a new canvas: later siblings are drawn over earlier ones, so a backdrop added
// late would cover them.
void MakeBackdrop(GameObject* canvas) {
  GameObject* bg = engine::CreateObject("Backdrop", canvas);
  Stretch(bg);
  AddImage(bg, Picture(catalog::Backdrop()))->raycastTarget = false;
}

/// A slow float up and down with a little sway: the home screen's emblem breathes while it waits.
void AddIdleBob(GameObject* o, float baseY) {
  // Lets a caller pass the result of Find directly; with no object there is simply no animation.
  if (!o) return;
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "IdleBob";
  clip->length = 3.0f;
  clip->loop = true;
  // The track writes absolute heights, so `baseY` must equal the y the object was placed at, or it
  // jumps when the clip starts. For 330 it rises to 354 at 1.5 seconds and is back at 3.
  engine::AnimationTrack y{"", "anchoredPosition.y", {{0, baseY}, {1.5f, baseY + 24, engine::Ease::InOut}, {3.0f, baseY, engine::Ease::InOut}}};
  // Like the height, the tilt ends on the value it began with, so the loop has no visible seam.
  engine::AnimationTrack r{"", "rotation", {{0, -2.5f}, {1.5f, 2.5f, engine::Ease::InOut}, {3.0f, -2.5f, engine::Ease::InOut}}};
  clip->tracks = {y, r};
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states.push_back({"Idle", clip, 1});
  o->AddComponent<engine::Animator>(controller);
}

// `size` only scales the rectangle. The texture's pixels come from the catalog entry, so the
// emblem at 520, 620 and 700 units shares one texture across the scenes.
void MakeEmblem(GameObject* canvas, Vec2 position, float size) {
  MakeImage(canvas, "Emblem", Picture(catalog::Emblem()), {0.5f, 0.5f}, position, {size, size});
}

/// The game's title in big outlined letters.
void MakeTitle(GameObject* parent, Vec2 position, int size) {
  engine::Text* title = MakeText(parent, "Title", "Sugarspin", size, {0.5f, 0.5f}, position, {1000, 260}, kWhite);
  // Whole-number division keeps the outline in proportion to the letters: size 180 gives 12, and
  // 190 gives 13.
  title->outline = size / 14;
  title->outlineColor = {0.85f, 0.33f, 0.58f, 1};
}

// ---- The first scene: a short intro, and the objects that live for the whole run ----
/// Only what the first frames show, and the cover, which closes over any scene: the demo ad card
/// prepares its own pictures when one is first shown.
std::vector<PictureSpec> BootPictures() {
  // The first frame shows these two; the cover's pictures come after it (BuildCover).
  return {catalog::Backdrop(), catalog::Emblem()};
}

void BuildBoot() {
  // Takes over the work StartPreparingBootPictures began, if it was called, and paints whatever is
  // still missing.
  PreparePictures(BootPictures());
  GameObject* cam = MakeMainCamera(kNight);
  cam->AddComponent<IntroLoading>();

  GameObject* canvas = MakeCanvas("Canvas", 0);
  MakeBackdrop(canvas);
  MakeEmblem(canvas, {0, 80}, 520);
  // Input starts blocked here, as in the home scene; the splash scene starts with it open.
  MakeBlockAll(canvas, true);

  BuildCover();
  BuildSoundManager();
  BuildAdsObjects();
  engine::CreateObject("EscapeButtonManager")->AddComponent<EscapeButtonManager>();
}

// ---- "Splash": counts the start and fills the bar ----
void BuildSplash() {
  // Only the bar's pictures are listed. The backdrop and emblem were painted for the boot scene,
  // and Picture would still paint them on demand if they were not.
  PreparePictures({catalog::ProgressFrame(), catalog::ProgressFill()});
  MakeMainCamera(kNight);
  GameObject* canvas = MakeCanvas("Canvas", 0);
  MakeBackdrop(canvas);
  MakeEmblem(canvas, {0, 260}, 620);
  MakeTitle(canvas, {0, -200}, 180);

  const Vec2 barSize{780, 110};
  GameObject* frame = MakeImage(canvas, "ProgressFrame", Picture(catalog::ProgressFrame()), {0.5f, 0.0f}, {0, 330}, barSize);
  // The fill is 40 units narrower and 36 lower than its frame, so centring it leaves a rim of 20
  // at the sides and 18 above and below.
  const Vec2 fillSize{740, 74};
  GameObject* bar = engine::CreateObject("ProgressBar", frame);
  Place(bar, {0.5f, 0.5f}, {0, 0}, fillSize);
  engine::UiImage* fill =
      AddImage(bar, Picture(catalog::ProgressFill()));
  fill->raycastTarget = false;
  // A filled image shows only the `fillAmount` share of its picture, here from none to the full
  // width. The rectangle keeps its size, so the rounded art is not squashed.
  fill->filled = true;
  fill->fillMethod = engine::UiImage::FillMethod::Horizontal;
  fill->fillAmount = 0;

  MakeBlockAll(canvas, false);
  engine::CreateObject("SplashLoader")->AddComponent<SplashScene>();
}

// ---- "TransitionScene": the relay between any two scenes ----
void BuildTransition() {
  MakeMainCamera(kNight);
  engine::CreateObject("LevelTransition")->AddComponent<LevelTransition>();
}

// ---- "HomeScene" ----
void BuildHome() {
  // The popups are built along with the scene, so their pictures join the same batch instead of
  // being painted one by one later.
  std::vector<PictureSpec> pictures = popup_catalog::All();
  pictures.push_back(catalog::PlayButton());
  pictures.push_back(catalog::SoundButton());
  pictures.push_back(catalog::SoundOffMark());
  PreparePictures(pictures);
  GameObject* cam = MakeMainCamera(kNight);
  // Added before the canvas because the sound button's mark is handed to this script below.
  auto* home = cam->AddComponent<HomeScene>();

  GameObject* canvas = MakeCanvas("Canvas", 0);
  MakeBackdrop(canvas);
  MakeEmblem(canvas, {0, 330}, 700);
  // Passes the same 330 the emblem was placed at, as the animation needs.
  AddIdleBob(canvas->Find("Emblem"), 330);
  MakeTitle(canvas, {0, -140}, 190);

  const Vec2 soundSize{200, 200};
  engine::Button* sound = MakeButton(canvas, "ButtonSound", Picture(catalog::SoundButton()), {1, 1}, {-150, -150},
                                     soundSize, cam, "btnSoundClicked");
  // A child of the button, so it moves with it and is drawn over it. MakeImage leaves it deaf to
  // taps, which therefore still reach the button.
  GameObject* off = MakeImage(sound->gameObject(), "SoundOff", Picture(catalog::SoundOffMark()), {0.5f, 0.5f}, {0, 0},
                              soundSize);
  home->SoundOff = off->GetComponent<engine::UiImage>();
  WidenHitArea(sound, {progress::kLargeTargetMargin, progress::kLargeTargetMargin});

  const Vec2 playSize{380, 380};
  // Its top edge is at -520 + 190 = -330, which is 60 units below the title's box (that ends at
  // -140 - 130 = -270).
  MakeButton(canvas, "ButtonPlay", Picture(catalog::PlayButton()), {0.5f, 0.5f}, {0, -520}, playSize, cam,
             "btnPlayClick");

  // The grown-ups' quiet corner, opposite the sound button, and the candy shelf below it.
  MakeParentsButton(canvas, cam);
  MakeShelfButton(canvas, cam);

  // Made after the buttons so that an open popup covers them. The other popups are added to this
  // same holder.
  GameObject* popups = BuildPopUps(canvas);
  GameObject* rate = BuildRatePopUp(popups);
  BuildDailyReward(popups);
  BuildParentsCorner(popups);
  // The shared message popup answers whatever is open (a video that is not available), so it
  // lies above the other popups.
  GameObject* message = popups->Find("PopUpMessage");
  // Must come after the last popup is built, since any popup created later would lie above the
  // message again.
  message->SetAsLastSibling();
  // The rate popup is built active, so it is listed here with the message for the manager to
  // switch off.
  AddMenuManager(canvas, {message, rate});
  MakeBlockAll(canvas, true);
}

}  // namespace

// Uses the same list as BuildBoot. A picture named in only one of them would be painted for
// nothing or painted late.
void StartPreparingBootPictures() { StartPreparingPictures(BootPictures()); }

// A class that gains static state needs its own line here, or values from one run carry over into
// the next.
void ResetGameState() {
  BlockClicks::Instance.Reset();
  LevelTransition::Instance.Reset();
  LevelTransition::nextLevelName.clear();
  GameData::ResetToInitialState();
  MenuManager::ResetStatics();
  EscapeButtonManager::ResetStatics();
  AdsManager::ResetStatics();
  Shop::ResetStatics();
  SoundManager::ResetStatics();
  Rate::ResetStatics();
  DailyRewards::ResetStatics();
  CottonStick::ResetStatics();
  CaptureCottonStickImg::ResetStatics();
  GamepalyEatCotton::ResetStatics();
}

// Registering only stores the builders under their names; a scene is built when the runtime opens
// it. The names must match the ones used to load the scenes.
void RegisterAll() {
  auto& runtime = engine::Runtime::Get();
  runtime.RegisterScene(kBootScene, BuildBoot);
  runtime.RegisterScene("Splash", BuildSplash);
  runtime.RegisterScene("TransitionScene", BuildTransition);
  runtime.RegisterScene("HomeScene", BuildHome);
  runtime.RegisterScene("Gameplay", BuildGameplay);
  runtime.RegisterScene("Gameplay2", BuildEating);
  runtime.RegisterScene(ShelfScene::kSceneName, BuildShelf);
  // Calling this again registers the scenes again but adds the hook only once, so a reset does not
  // run the same clearing twice.
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    runtime.AddResetHook(ResetGameState);
  }
}

}  // namespace scenes
