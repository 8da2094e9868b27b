/*
 * Passes animation events on by message name, so the animated object holds no reference to whoever
 * answers. The two finish events leave under other names than they came in with, so a renamed
 * handler must be changed here as well.
 */
#include "game/workshop/animation_events.hpp"

#include "engine/camera.hpp"
#include "engine/particles/particles.hpp"

const engine::MessageTable& AnimationEvents::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<AnimationEvents>({
      {"InsertFlavorAnimationFinished", &AnimationEvents::InsertFlavorAnimationFinished},
      {"MachineStartingAnimationFinished", &AnimationEvents::MachineStartingAnimationFinished},
      {"StartParticles", &AnimationEvents::StartParticles},
  });
  return table;
}

namespace {
// The camera is looked up on every call, so nothing stale is kept; with no main camera the message
// is dropped.
void SendToMainCamera(const char* name) {
  if (engine::Camera* cam = engine::Camera::Main()) engine::SendMessage(cam->gameObject(), name);
}
}  // namespace

void AnimationEvents::InsertFlavorAnimationFinished() { SendToMainCamera("StartTutorial"); }

void AnimationEvents::MachineStartingAnimationFinished() { SendToMainCamera("MachineStarted"); }

void AnimationEvents::StartParticles() {
  if (auto* ps = gameObject()->GetComponentInChildren<engine::ParticleSystem>()) ps->Play();
}
