#pragma once
// Small builders for scene content: canvases, the click-blocking overlay, pictures, texts and
// buttons placed by anchors in canvas units (1080 x 1920 reference, origin bottom-left).
#include <functional>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/runtime.hpp"
#include "engine/render/assets.hpp"
#include "engine/ui/ui.hpp"

namespace scenes {

/// The scene's camera object "Main Camera", which carries the scene's controller scripts.
engine::GameObject* MakeMainCamera(engine::Color clear);

/// A full-screen canvas root.
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder);

/// The "BlockAll" overlay: a transparent full-screen picture above everything on `canvas`, with
/// its group fader, and the click blocker on the canvas object. Create it last so it lies on top.
engine::GameObject* MakeBlockAll(engine::GameObject* canvas, bool blocking);

/// Places an object's rectangle: anchor point (fractions of the parent), pivot, position, size.
void Place(engine::GameObject* o, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
           engine::Vec2 pivot = {0.5f, 0.5f});
/// Stretches an object over its whole parent.
void Stretch(engine::GameObject* o);

engine::UiImage* AddImage(engine::GameObject* o, engine::TexturePtr sprite, engine::Color color = {1, 1, 1, 1});
engine::GameObject* MakeImage(engine::GameObject* parent, const std::string& name, engine::TexturePtr sprite,
                              engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
engine::Text* MakeText(engine::GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                       engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Color color);
/// A button with a picture, bound to `method` of the scripts on `target`.
engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, engine::TexturePtr sprite,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::GameObject* target,
                           const std::string& method);

/// With the grown-ups' "larger buttons" option on, a small button takes touches from `margin`
/// canvas units around its picture on each side (an invisible hit area over it); otherwise
/// nothing changes. Margins must stay under half the gap to a neighbour, so no press lands on the
/// wrong button.
void WidenHitArea(engine::Button* button, engine::Vec2 margin);
/// The same for any pressable object (a held arrow, say), with the widened area's centre moved by
/// `shift` canvas units, so it can grow away from a close neighbour on one side only.
void WidenHitArea(engine::GameObject* o, engine::Vec2 margin, engine::Vec2 shift = {0, 0});

/// Screen pixels per canvas unit on this screen: the largest scale that keeps the whole
/// 1080 x 1920 reference area on the screen (pictures are made at it).
float PixelsPerUnit();

/// A picture painted by the game's code: its cache key, the canvas units it is shown at, how
/// finely to paint it (1 = one pixel per screen pixel; soft pictures look the same at 0.5 and
/// paint four times faster), and the painter, given the pixel size.
struct PictureSpec {
  std::string key;
  engine::Vec2 units;
  float detail = 1;
  std::function<engine::Image(int, int)> paint;
};

/// The picture's texture at the size it has on the current screen, painted on first use.
engine::TexturePtr Picture(const PictureSpec& spec);
/// Paints every picture not yet made, in parallel, so a scene's pictures cost about as long as
/// the slowest one. Call at the top of a scene's builder with the pictures it uses.
void PreparePictures(const std::vector<PictureSpec>& specs);
/// Starts making pictures on worker threads now, without a renderer yet (a program that knows
/// it will draw them); the PreparePictures that later asks for the same pictures takes them
/// over instead of making them again. The screen size and the disk cache must be set already.
void StartPreparingPictures(const std::vector<PictureSpec>& specs);
/// Lets go of the pictures among `specs` that StartPreparingPictures started and nothing took
/// (a worker still painting one finishes it for nobody; nothing waits). Main thread.
void ForgetStartedPictures(const std::vector<PictureSpec>& specs);
/// A picture a scene hands out before it is needed, while StartPreparingPictures may still be
/// painting it: a texture of the picture's size at once, which becomes the picture the first time
/// it is drawn (taking the worker's pixels, waiting for them if they are not done yet, or making
/// the picture then if it was never started). It is never drawn empty or as a stand-in. With a
/// renderer that draws nothing, the same as Picture. Main thread.
engine::TexturePtr PictureWhenDrawn(const PictureSpec& spec);

}  // namespace scenes
