#pragma once
// The snapshot of the finished candy, on the workshop's "Main Camera" beside the controller.
//
// When the player has finished decorating, Screenshot1 renders the cotton with its decorations
// and Screenshot2 the toys alone, each into a picture of the capture camera's pixel size that
// outlives the workshop scene: the eating scene shows them, eats the first (its alpha is the
// shape of what can be eaten) and keeps the second standing beside it. The capture camera sees
// only the capture canvas and clears to fully transparent, so a pixel the canvas leaves empty
// has alpha 0 and a half-transparent edge reads as half (straight alpha, never a dark fringe).
//
// The capture canvas is a copy of the workshop's canvas layout (same size and scale): its
// "Cotton" image, "DecorationsHolder" and "ToysHolder" receive the cotton's look and plain
// copies of the placed items (no collider, body or script), placed where the originals are.
#include <memory>
#include <vector>

#include "engine/camera.hpp"
#include "engine/render/texture2d.hpp"
#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

class CaptureCottonStickImg : public engine::Script {
 public:
  /// The wound cotton's image below RTDecorationHolder: the finished cotton stick's candy.
  static constexpr const char* kCottonPath = "CottonStick/CottonShape";

  /// The cotton and its decorations; written by Screenshot1. Null until the first capture.
  static std::shared_ptr<engine::Texture2D> cottonStickFinished;
  /// The toys alone; written by Screenshot2.
  static std::shared_ptr<engine::Texture2D> cottonStickToys;

  /// The capture camera, which renders the capture canvas into a target.
  engine::Ref<engine::Camera> camera2;
  /// The on-screen workshop canvas and the capture canvas.
  engine::Ref<engine::GameObject> canvas1, canvas2;
  /// The on-screen holder of the finished candy: the cotton stick with its cotton image, the
  /// "ToysHolder" and the placed decorations ("_prefabDecoration…") are below it.
  engine::Ref<engine::GameObject> RTDecorationHolder;

  /// The on-screen objects that show the finished candy as the child sees it, back to front
  /// (the chosen background, then the candy's area: the bag, the stick with the cotton, the
  /// decorations, the bow and the toys). Drawn together into the picture kept on the shelf.
  std::vector<engine::Ref<engine::GameObject>> candyView;

  /// Copies the cotton and the decorations to the capture canvas and renders cottonStickFinished.
  void Screenshot1();
  /// Hides the cotton and decoration copies, copies the toys and renders cottonStickToys.
  void Screenshot2();
  /// Keeps the finished candy on the shelf: ShelfPicture() handed to the shelf's writer thread,
  /// which scales, encodes and writes it; this frame only draws and reads back. After Screenshot2.
  void KeepOnShelf();
  /// The finished candy as the child sees it: candyView drawn into one picture of the screen's
  /// shape, at most the kept picture's height (the GPU does most of the scaling, and the
  /// read-back is a quarter of a phone screen's pixels). With a renderer that keeps no pixels
  /// (logic runs) there is no background to draw: the stand-in is the two captured pictures, the
  /// toys over the candy, on transparent. Empty without a renderer or a capture.
  engine::Image ShelfPicture();

  /// Drops both pictures (a new run, tests).
  static void ResetStatics();

 private:
  /// Renders camera2 once into a fresh transparent target and reads it back.
  std::shared_ptr<engine::Texture2D> Render();
};
