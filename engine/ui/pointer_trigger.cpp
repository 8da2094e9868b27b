/*
 * Sends the onDown messages on a press and the onUp messages when that press ends, by pointer up
 * or by disabling.
 */
#include "engine/ui/pointer_trigger.hpp"

namespace engine {

void PointerTrigger::OnPointerDown(const PointerEvent&) {
  m_held = true;
  const std::vector<MessageTarget> targets = onDown;  // a handler may change the list
  for (const MessageTarget& t : targets) t.Send();
}

void PointerTrigger::OnPointerUp(const PointerEvent&) { Release(); }

void PointerTrigger::OnDisable() { Release(); }

void PointerTrigger::Release() {
  if (!m_held) return;
  // Cleared before sending, so a handler that leads back here sends nothing twice.
  m_held = false;
  const std::vector<MessageTarget> targets = onUp;
  for (const MessageTarget& t : targets) t.Send();
}

}  // namespace engine
