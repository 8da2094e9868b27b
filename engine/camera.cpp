#include "engine/camera.hpp"

#include "engine/runtime.hpp"

namespace engine {

Camera* Camera::Main() {
  for (const auto& root : Runtime::Get().SceneRoots()) {
    if (auto* c = root->GetComponentInChildren<Camera>(); c && c->isMain && c->enabled()) return c;
  }
  return nullptr;
}

}  // namespace engine
