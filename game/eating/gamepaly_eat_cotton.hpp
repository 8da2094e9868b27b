#pragma once
// The eating scene's controller "GamepalyEatCotton", on the scene's "Main Camera": it shows the
// candy the player made (captured in the workshop) over the background, bag, bow and stick they
// chose, wrapped; a tap on the tap-to-eat button unwraps it, and from then on every tap takes a
// bite until less than 0.2 % of the candy is left, when the end popup offers eating again or
// going home.
//
// What is left of the candy is the bite mask (bite_mask.hpp): 400 pixels wide, one byte of alpha
// a pixel, made from the captured picture's alpha. It is shown as the "_AlphaTex" of the candy's
// material, stretched over the candy with smooth filtering, so the bitten edge is soft at any
// screen size; a bite changes the mask on the CPU and uploads it once.
//
// States: loading (the mask is built over about half a second while the cover is closed) →
// wrapped (bEnableEat false) → unwrapping (1.4 s) → eating (bEnableEat true) ⇄ testing a bite
// (0.3 s, bEnableEat false) → finished (end popup open, bEnableEat false for good). Everything
// here starts afresh with every load of the scene; the pictures it shows are process-wide.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/particles/particles.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture2d.hpp"
#include "engine/script.hpp"
#include "engine/ui/ui.hpp"
#include "game/eating/bite_mask.hpp"

class MenuManager;

class GamepalyEatCotton : public engine::Script {
 public:
  /// Shows the captured candy; its material takes the mask as "_AlphaTex".
  engine::Ref<engine::RawImage> cottonImage;
  /// Shows the captured toys, which are never eaten.
  engine::Ref<engine::RawImage> toysImage;
  engine::Ref<engine::UiImage> ImageBackground, ImageCottonBag, ImageBow, ImageStick;
  /// The pictures chosen in the workshop, set by it before it loads this scene; null = none.
  static engine::TexturePtr BackgroundSprite, CottonBagSprite, BowSprite, StickSprite;

  /// The mask: 400 x H, alpha only, made by CreateTexture.
  std::shared_ptr<engine::Texture2D> texCopy;
  /// The bite pattern (at least 128 x 128); only its blue is read.
  std::shared_ptr<engine::Texture2D> BiteTex;
  /// Mask pixels per screen pixel: 400 / screen width.
  float screenScale = 1;
  /// A tap may take a bite now.
  bool bEnableEat = false;
  engine::Ref<engine::GameObject> ButtonTapToEat;
  /// The wrapping over the candy; its state "unwrap" takes it off.
  engine::Ref<engine::Animator> animCottonWrapping;
  /// The mask's bytes, row by row from the bottom row, as last built or tested.
  std::vector<uint8_t> pixelBuffer;
  /// Mask pixels above alphaLimit when the mask was built.
  int activePixelsCount = 0;
  int alphaLimit = eating::kAlphaLimit;
  engine::Ref<MenuManager> menuManager;
  /// The end popup with the replay and home buttons.
  engine::Ref<engine::GameObject> EndMenu;

  /// Crumbs that fly from each bite that takes candy, in the candy's colours there.
  engine::Ref<engine::ParticleSystem> crumbs;
  /// The bite sound's takes: each bite plays the next, so no two bites in a row sound the same.
  std::vector<engine::AudioClipPtr> biteSounds;

  void Start() override;
  void Update() override;
  const engine::MessageTable& Messages() const override;

  void ButtonTapToEatClicked();
  void ButtonReplayClicked();
  void ButtonHomeClicked();

  /// Fills pixelBuffer from `tex`'s alpha (w2 x h2, rows from the bottom) and counts the
  /// visible pixels into activePixelsCount.
  void AlphaScale(const engine::Texture2D& tex, int w2, int h2);
  /// Takes a bite centred on the screen point (pixels from the bottom-left) and starts TestEnd.
  void BiteAt(engine::Vec2 screenPoint);

  /// The mask's current bytes (empty before CreateTexture made it).
  std::span<const uint8_t> Mask() const;
  int MaskWidth() const { return m_mask.width; }
  int MaskHeight() const { return m_mask.height; }
  /// The end test found the candy eaten.
  bool Finished() const { return m_finished; }

  static void ResetStatics();

 private:
  engine::Sequence SceneStart();
  engine::Sequence CreateTexture();
  engine::Sequence Unwrap();
  engine::Sequence TestEnd();
  void EmitCrumbs(engine::Vec2 screenPoint, int px, int py);
  /// Shrinks the candy's image to the box of its visible pixels (the same part of the picture
  /// and of the mask), so each frame draws through the mask only where there is candy.
  void ShowOnlyTheCandysBox();

  eating::MaskSize m_mask;
  std::vector<uint8_t> m_patternBlue;
  size_t m_nextBiteSound = 0;
  bool m_finished = false;
};
