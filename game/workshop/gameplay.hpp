#pragma once
// The workshop's controller, on the workshop scene's "Main Camera": it leads the player through
// one cotton candy — a shape, a stick and a flavour, the machine and the winding, then the two
// decoration pages and the capture — and keeps the phase every handler tests, so a tap that does
// not belong to the current phase does nothing.
//
// Phases (GamePhase): 1 shape, 2 stick, 3 flavour, 4 flavour presentation, 5 flavour done (moves
// on to 6 in the same step), 6 machine and winding, 10 decoration page 1, 11 page 2, 12 capture.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/particles/particles.hpp"
#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

class CottonStick;
class DecorationsMenuScript;
class DecorationTransform;

class Gameplay : public engine::Script {
 public:
  int GamePhase = 1;
  engine::Ref<engine::GroupFader> SelectedItemHolder;
  /// [0] shape screen, [1] stick screen, [2] flavour screen, [3] machine screen.
  std::array<engine::Ref<engine::Animator>, 4> AnimMiniGames;
  engine::Ref<engine::ParticleSystem> ParticlesSelectShape;
  engine::Ref<engine::UiImage> FlavorCream;
  engine::Ref<engine::UiImage> JarLabel;
  engine::Ref<engine::UiImage> JarText;
  engine::Ref<engine::ParticleSystem> PSFlavor;
  engine::Ref<engine::ParticleSystem> PSFlavorMagic;
  engine::Ref<engine::GameObject> psHolder;
  std::vector<engine::TexturePtr> MagicCottonSprites;
  std::vector<engine::TexturePtr> WhiteCottonSprites;
  std::vector<engine::Ref<engine::UiImage>> CottonImages;
  engine::Ref<engine::UiImage> CottonSpriteSugar;
  engine::Ref<engine::Button> ButtonMachineOn;
  engine::Ref<CottonStick> cottonStick;
  engine::Ref<engine::ParticleSystem> psAddCottonFinished;
  std::vector<engine::TexturePtr> ShapeSprites;
  std::vector<engine::TexturePtr> ShapeSpritesMagic;
  engine::Ref<DecorationsMenuScript> decorationsMenu;
  engine::Ref<DecorationTransform> decorationTransform;
  engine::Ref<engine::GameObject> ButtonHome, ButtonReplay, ButtonNext, ButtonBack;
  int stickToUnlock = 0;
  int flavorToUnlock = 0;
  engine::Ref<engine::GroupFader> Vignete;
  std::array<engine::Ref<engine::GameObject>, 5> shapeEdgeColliders;
  engine::Ref<engine::GameObject> tmp_selectedFlavor;
  engine::Ref<engine::GameObject> tmp_parentOld;

  /// Seconds for an item to glide to the middle while it is presented.
  static constexpr float kMovePeriod = 2.0f;

  void Start() override;
  const engine::MessageTable& Messages() const override;

  // ---- Navigation buttons and the phase's buttons ----
  void SetUIBittons(const std::string& activeBittonsString);
  void SetUnlockedSticks();
  void SetUnlockedFlavors();
  void btnHomeClicked();
  void ButtonNextClicked();
  void ButtonBackClicked();
  void ButtonReplayClicked();

  // ---- Shape, stick and flavour ----
  void ButtonChooseShapeClicked(int shapeIndex);
  void ButtonChooseStickClicked(int stickIndex);
  void ButtonChooseFlavorClicked(int flavorIndex);
  /// The item waiting for a video: unlocks it in the stick and flavour phases.
  void UnlockStick();
  void UnlockFlavor();

  // ---- The machine ----
  void StartTutorial();
  void ButtonMachineOnClicked();
  void MachineStarted();
  void AddCottonFinished();
  /// A rewarded video was watched to the end while the workshop is loaded.
  void EndWatchingVideo();

  // ---- Scene layout the handlers use ----
  engine::GameObject* ShapeScreenRoot() const;
  engine::GameObject* StickScreenRoot() const;
  engine::GameObject* FlavorScreenRoot() const;
  engine::GameObject* MachineScreenRoot() const;
  /// The animated body (child 0) of item n (1-based) on screen 1 (sticks) or 2 (flavours), or null.
  engine::GameObject* ItemBody(int screen, int item) const;
  /// The lock mark of stick or flavour n (1-based), or null.
  engine::UiImage* StickLock(int stick) const;
  engine::UiImage* FlavorLock(int flavor) const;

 private:
  engine::Sequence SceneStart();
  engine::Sequence AnimateSelectShape(engine::Ref<engine::GameObject> icon);
  engine::Sequence AnimateSelectStick(engine::Ref<engine::GameObject> body);
  engine::Sequence AnimateSelectFlavor(engine::Ref<engine::GameObject> body);
  /// The end the shape's and the stick's presentations share: the chosen item shown a moment,
  /// faded, the next screen (1 sticks, 2 flavours) brought in over the one it covers, which is
  /// hidden once the item is back in its place. Input opens when the fade ends (`unblockAtOnce`)
  /// or once the screen has come in.
  engine::Sequence HandOverToScreen(engine::Ref<engine::GameObject> itemRef, engine::Ref<engine::GameObject> parentOld,
                                    int nextScreen, bool unblockAtOnce);
  engine::Sequence ShowMakeCottonGame();
  engine::Sequence DelayTutorial();
  engine::Sequence ShowBottomMenuDly();
  engine::Sequence CaptureAndLoadNext();
  void ApplyFlavor(engine::GameObject* body);
  void ShowVignette();
  /// One frame of a presented item's fade: returns the new timeMove.
  float FadeOutStep(float timeMove);
  /// Activates screen 1 (sticks) or 2 (flavours) and starts its arrival.
  void BringInScreen(int screen);
  /// The screen's shelves come in (their sound, and the empty "dummy" over them).
  engine::GameObject* ShelfArrives(int screen);
  /// A tap on a locked item asks for a video for it and waits for the reward; true if it was locked.
  bool AskForVideoIfLocked(std::span<const bool> unlocked, int item, int& waiting);
  /// One frame of the glide towards `target`: returns the new timeMove.
  float ConvergingMove(engine::GameObject* item, engine::Vec3 target, float timeMove);
  void ShapeMessage(const std::string& arg);
  void StickMessage(const std::string& arg);
  void FlavorMessage(const std::string& arg);
};
