#pragma once
/// The camera of a scene. The main camera is orthographic, 10 world units high, at z -10 looking
/// towards +z; its object ("Main Camera") also carries the scene's controller scripts, which is
/// where scene-wide named messages are sent.
#include "engine/object.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class Camera : public Component {
 public:
  Color clearColor{0.12f, 0.09f, 0.16f, 1};
  float orthographicSize = 5;  ///< half the view's height in world units
  bool isMain = true;

  /// The active main camera of the current scene, or null.
  static Camera* Main();
};

}  // namespace engine
