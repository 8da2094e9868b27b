#pragma once
/// Named messages on a press and on its release, for controls that act while they are held (a
/// scroll arrow) rather than on a click. The object needs a graphic that takes hits.
///
/// The release reaches the object that took the press wherever the pointer is let go (the event
/// system keeps the press), and also when the object is deactivated or destroyed while held, so
/// a held control is never left pressed.
#include <vector>

#include "engine/object.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

class PointerTrigger : public Component, public PointerHandler {
 public:
  std::vector<MessageTarget> onDown;
  std::vector<MessageTarget> onUp;

  bool IsHeld() const { return m_held; }

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnDisable() override;

 private:
  void Release();
  bool m_held = false;
};

}  // namespace engine
