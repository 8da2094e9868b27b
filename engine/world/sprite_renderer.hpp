#pragma once
/// A picture in the world, drawn by every camera that sees its object's layer.
///
/// Size in world units: the explicit `size` when set, else the texture's pixels divided by
/// `pixelsPerUnit` (a 100 x 100 picture is one unit square), then scaled by the object's world
/// transform. Draw order among sprites: lower `sortingOrder` first, then farther first (larger
/// world z: cameras look towards +z), then tree order. Drawn in the frame's render phase.
#include "engine/object.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class SpriteRenderer : public Component {
 public:
  TexturePtr sprite;           ///< null = a solid rectangle of `color` (one unit square unless sized)
  Color color{1, 1, 1, 1};     ///< multiplies the picture
  Vec2 pivot{0.5f, 0.5f};      ///< the object's origin as a fraction of the picture (0, 0 = bottom-left)
  bool flipX = false;          ///< mirror left-right (about the pivot)
  bool flipY = false;          ///< mirror top-bottom (about the pivot)
  int sortingOrder = 0;
  float pixelsPerUnit = 100;
  Vec2 size{0, 0};             ///< world units; 0 = from the texture (one axis 0: keep its shape)
  BlendMode blend = BlendMode::Alpha;

  /// The picture's size in world units, before the object's scale.
  Vec2 Size() const;
};

}  // namespace engine
